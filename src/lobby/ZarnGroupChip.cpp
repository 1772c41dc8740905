/*
 * Builds the balance and level widget, keeps its bar and level line current, and opens the shop
 * from its button. Awake creates the nodes and fills the layout pointers, which Start and
 * ShowLevel then use without a null test. The level figures are read from the shared ZarnUserData,
 * so a changed value shows at the next Update without any notification.
 */
#include "lobby/ZarnGroupChip.h"

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/LevelUp.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyLayout.h"
#include "lobby/LobbyScene.h"
#include "lobby/ShopPort.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;

void ZarnGroupChip::Awake() {
  Layout& l = layout;
  ui::Node& root = GetNode();
  ui::Node& holder = ui::AddImage(root, "chipHolder", "chip_holder").GetNode();
  l.txtChip = &ui::AddText(holder, "txtChip");
  l.btnShop = &ui::AddButton(root, "btnShop", "button_add_chip");
  l.expBar = &ui::AddImage(root, "expBar", "level_bar_fill");
  l.expText = &ui::AddText(root, "expText");
  // A small header line: at this size a usual rank name fits the widths.
  l.expText->fontSize = kLevelFontSize;
  // Comes after the children are made, because the layout tables address them by path.
  ApplyGroupChipLayout(root);
}

void ZarnGroupChip::Start() {
  layout.btnShop->onClick.Add(LifeToken(), [this] {
    auto& prefs = platform::Services::Prefs();
    // Both settings are written before onSceneActive, so the tab is already stored when the shop
    // opens.
    prefs.SetString(SettingKeys::last_scene, LobbyScene::kSceneKey);
    prefs.SetString(SettingKeys::shop_open, "item_gold");
    if (with_.ShopUI)
      with_.ShopUI->onSceneActive();
    else
      platform::Log::Error(kObjectName, "no shop to open");
    if (with_.scene) with_.scene->SetActive(false);
  });
  ShowLevel();
}

void ZarnGroupChip::Update() { ShowLevel(); }

void ZarnGroupChip::ShowLevel() {
  layout.expBar->SetFill(
      ZarnHelperFunction::levelBarPercentage(ZarnUserData::experience, ZarnUserData::minExp, ZarnUserData::maxExp));
  shortenRankName(ZarnUserData::rank, *layout.expText);
}

void ZarnGroupChip::shortenRankName(const std::string& rankName, ui::Text& label) const {
  // The main lobby allows a wider line, 150 units against 115 elsewhere.
  ShowLevelLine(rankName, label, with_.isInMainLobby ? kMainLobbyRankWidth : kRankWidth);
}

void ZarnGroupChip::profileRequest() {
  EmitOnLobbySocket("user_profile", ZarnHelperFunction::SessionBody(), LogBody::No);
}

}  // namespace lobby
