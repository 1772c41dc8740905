/*
 * Tells the player that the chips are too few and offers the way to the shop. Awake builds the
 * nodes and hides the root, Start fills in the texts and click handlers, and Show only switches
 * the root on. Either button or the back key switches it off again. The static instance pointer
 * lets HoldsBackKey answer callers that have no reference to the popup.
 */
#include "lobby/ZarnPopupPlayNow.h"

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "lobby/LobbyLayout.h"
#include "lobby/ShopPort.h"
#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/data/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;

ZarnPopupPlayNow* ZarnPopupPlayNow::zarnPopupPlayNow = nullptr;

namespace {
// The constant exists for its initialiser, which registers the reset of the instance pointer.
[[maybe_unused]] const bool kZarnPopupPlayNowReset =
    platform::ResetRegistry::Add("ZarnPopupPlayNow", [] { ZarnPopupPlayNow::zarnPopupPlayNow = nullptr; });
}  // namespace

ZarnPopupPlayNow::ZarnPopupPlayNow(ShopPort* popup_shop) : popup_shop_(popup_shop) { zarnPopupPlayNow = this; }

ZarnPopupPlayNow::~ZarnPopupPlayNow() {
  // Cleared only if it still names this object, so destroying an older popup does not drop a newer
  // one that has taken its place.
  if (zarnPopupPlayNow == this) zarnPopupPlayNow = nullptr;
}

void ZarnPopupPlayNow::Awake() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  l.notEnoughChip = &ui::AddImage(root, "notEnoughChip", "popup_panel").GetNode();
  l.message = &ui::AddText(*l.notEnoughChip, "message");
  l.btnClosePanel = &ui::AddButton(*l.notEnoughChip, "btnClosePanel", "button_close");
  l.btnGoToShop = &ui::AddCaptionButton(*l.notEnoughChip, "btnGoToShop", "txtBtnGoToShop", "button_green");
  l.txtBtnGoToShop = ui::Caption(l.btnGoToShop);
  ApplyPlayNowLayout(root);
  root.SetActive(false);
}

void ZarnPopupPlayNow::Start() {
  layout.message->text =
      foundation::ZarnHelperFunction::DictionaryTextOrKey("L_PLAYER_NOT_ENOUGH_CHIP", "ZarnPopupPlayNow");
  layout.txtBtnGoToShop->text =
      foundation::ZarnHelperFunction::DictionaryTextOrKey("L_POPUP_BUY_CHIP_BTN", "ZarnPopupPlayNow");
  layout.btnClosePanel->onClick.Add(LifeToken(), [this] { GetNode().SetActive(false); });
  layout.btnGoToShop->onClick.Add(LifeToken(), [this] {
    GetNode().SetActive(false);
    // Without a shop the popup still closes and the setting is still written.
    if (popup_shop_) popup_shop_->onSceneActive();
    // The chip tab opens when the shop's chip offers arrive.
    platform::Services::Prefs().SetString(foundation::SettingKeys::shop_open, "item_gold");
  });
}

void ZarnPopupPlayNow::LateUpdate() {
  if (GetNode().ActiveInHierarchy() && GetRuntime().GetInput().GetKeyDown(platform::Key::Back))
    GetNode().SetActive(false);
}

void ZarnPopupPlayNow::Show() { GetNode().SetActive(true); }

// False with no instance, and also before Awake, while notEnoughChip is null. The panel is a child
// of the root, so hiding the root makes this false too.
bool ZarnPopupPlayNow::HoldsBackKey() {
  return zarnPopupPlayNow && zarnPopupPlayNow->layout.notEnoughChip &&
         zarnPopupPlayNow->layout.notEnoughChip->ActiveInHierarchy();
}

}  // namespace lobby
