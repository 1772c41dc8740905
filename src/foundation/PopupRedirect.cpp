/*
 * Builds the popup's nodes hidden in Awake, dresses them for the stored game code in Start, and
 * shows or hides them through Operate. Create applies the layout by node path straight after
 * AddComponent, so the names given in Awake must match the paths in the redirect layout. A click
 * on the button runs whatever callback the game has put in ChangeTableDelegateMethod.
 */
#include "foundation/PopupRedirect.h"

#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "foundation/Layouts.h"

namespace foundation {
namespace ui = platform::ui;

namespace {
PopupRedirect::SpritePtr MakeSprite(const char* name) {
  return std::make_shared<const ui::Sprite>(ui::Sprite{name, 0, 0, {}});
}
}  // namespace

PopupRedirect& PopupRedirect::Create(platform::Scene& scene) {
  auto& popup = scene.AddObject("PopupRedirect").AddComponent<PopupRedirect>();
  layouts::PopupRedirect(popup.GetNode());
  return popup;
}

void PopupRedirect::Awake() {
  PopupRedirectCanvas = &GetNode().AddChild("PopupRedirectCanvas");
  ImgBgGradient = &ui::AddImage(*PopupRedirectCanvas, "ImgBgGradient", "redirect_bg_gradient");
  ImgBorder = &ui::AddImage(*PopupRedirectCanvas, "ImgBorder", "redirect_border");
  textMessage = &ui::AddText(*PopupRedirectCanvas, "textMessage");
  ui::Button& button =
      ui::AddCaptionButton(*PopupRedirectCanvas, "btnChangeTable", "textButton", "button_change_table");
  button.onClick.Add(LifeToken(), [this] { OnClickChangeTable(); });
  textButton = ui::Caption(&button);
  PopupRedirectCanvas->SetActive(false);

  SpriteBgGradientBGT = MakeSprite("redirect_bg_gradient_bgt");
  SpriteBgGradientTPK = MakeSprite("redirect_bg_gradient_tpk");
  SpriteBgGradientDMQ = MakeSprite("redirect_bg_gradient_dmq");
  SpriteBgGradientDMS = MakeSprite("redirect_bg_gradient_dms");
  SpriteBorderBGT = MakeSprite("redirect_border_bgt");
  SpriteBorderTPK = MakeSprite("redirect_border_tpk");
  SpriteBorderDMQ = MakeSprite("redirect_border_dmq");
  SpriteBorderDMS = MakeSprite("redirect_border_dms");
}

void PopupRedirect::Start() {
  if (textButton) textButton->text = StringShortcut::GetText("L_CHANGE_TABLE", "GANTI MEJA", 1);
  const std::string code = platform::Services::Prefs().GetString(SettingKeys::GameCode);
  SpritePtr gradient, border;
  // Gradient and border are picked as a pair, so "DMQ" gets both of its own images and never a mix
  // of two games.
  if (code == "BGT") {
    gradient = SpriteBgGradientBGT, border = SpriteBorderBGT;
  } else if (code == "TPK") {
    gradient = SpriteBgGradientTPK, border = SpriteBorderTPK;
  } else if (code == "DMQ") {
    gradient = SpriteBgGradientDMQ, border = SpriteBorderDMQ;
  } else if (code == "DMS") {
    gradient = SpriteBgGradientDMS, border = SpriteBorderDMS;
  } else {
    return;  // the laid-out images stay
  }
  if (ImgBgGradient) ImgBgGradient->sprite = gradient;
  if (ImgBorder) ImgBorder->sprite = border;
}

void PopupRedirect::OnDestroy() { DeleteReference(); }

void PopupRedirect::Operate(const std::string& message) {
  // DeleteReference nulls the canvas but leaves textMessage as it was, so this check also keeps a
  // late call from writing through that pointer.
  if (!PopupRedirectCanvas) return;
  if (message.empty()) {
    PopupRedirectCanvas->SetActive(false);
    return;
  }
  textMessage->text = message;
  PopupRedirectCanvas->SetActive(true);
}

void PopupRedirect::OnClickChangeTable() {
  if (ChangeTableDelegateMethod) {
    // The copy keeps the running function alive if it replaces or clears
    // ChangeTableDelegateMethod, for instance by way of DeleteReference.
    auto change = ChangeTableDelegateMethod;
    change();
  }
}

// Afterwards Operate returns at once and a click on the button does nothing.
void PopupRedirect::DeleteReference() {
  PopupRedirectCanvas = nullptr;
  ChangeTableDelegateMethod = nullptr;
}

}  // namespace foundation
