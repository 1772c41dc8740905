/*
 * Runs a reusable dialog whose buttons carry whatever actions the latest opening gave them. Awake
 * builds the panel hidden and Start wires the buttons once, to confirm and cancel, not to the
 * caller's actions. openPopup then swaps texts and stored actions and shows the panel, and a press
 * looks up the action stored at that moment. It therefore has to run after Awake, since it uses
 * the nodes without checking them.
 */
#include "foundation/PopupConfirmation.h"

#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "foundation/Layouts.h"

namespace foundation {
namespace ui = platform::ui;

PopupConfirmation& PopupConfirmation::Create(platform::Scene& scene) {
  auto& popup = scene.AddObject("PopupConfirmation").AddComponent<PopupConfirmation>();
  layouts::PopupConfirmation(popup.GetNode());
  return popup;
}

void PopupConfirmation::Awake() {
  Panel = &ui::AddImage(GetNode(), "Panel", "popup_confirmation").GetNode();
  textDescription = &ui::AddText(*Panel, "textDescription");

  buttonConfirm = &ui::AddCaptionButton(*Panel, "buttonConfirm", "textConfirm", "button_confirm");
  textConfirm = ui::Caption(buttonConfirm);

  // The button sits in a wrapper node, and openPopup shows or hides that wrapper instead of the
  // button. The cross below works the same way.
  gameObjectCancel = &Panel->AddChild("gameObjectCancel");
  buttonCancel = &ui::AddCaptionButton(*gameObjectCancel, "buttonCancel", "textCancel", "button_cancel");
  textCancel = ui::Caption(buttonCancel);
  // Each caption reads centred on its button.
  for (ui::Text* caption : {textConfirm, textCancel})
    if (caption) caption->align = ui::TextAlign::Center;

  gameObjectX = &Panel->AddChild("gameObjectX");
  buttonX = &ui::AddButton(*gameObjectX, "buttonX", "button_close");

  gameObjectCancel->SetActive(false);
  gameObjectX->SetActive(false);
  Panel->SetActive(false);
}

void PopupConfirmation::Start() {
  buttonConfirm->onClick.Add(LifeToken(), [this] { confirm(); });
  buttonCancel->onClick.Add(LifeToken(), [this] { cancel(); });
  // The cross shares the cancel action, so a caller sees no difference between the two.
  buttonX->onClick.Add(LifeToken(), [this] { cancel(); });
}

void PopupConfirmation::openPopup(int type, const std::string& _message, const std::string& _confirm,
                                  ConfirmDelegate _confirmDelegate, const std::string& _cancel,
                                  CancelDelegate _cancelDelegate) {
  // Both optional buttons are set in each known type, because the last opening may have left
  // either one showing.
  switch (type) {
    case kConfirmOnly:
      gameObjectX->SetActive(false);
      gameObjectCancel->SetActive(false);
      textConfirm->text = _confirm;
      confirmFunction = std::move(_confirmDelegate);
      break;
    case kConfirmCancel:
      gameObjectX->SetActive(false);
      gameObjectCancel->SetActive(true);
      textConfirm->text = _confirm;
      textCancel->text = _cancel;
      confirmFunction = std::move(_confirmDelegate);
      cancelFunction = std::move(_cancelDelegate);
      break;
    // The cross has no caption, so _cancel is not used here.
    case kConfirmClose:
      gameObjectX->SetActive(true);
      gameObjectCancel->SetActive(false);
      textConfirm->text = _confirm;
      confirmFunction = std::move(_confirmDelegate);
      cancelFunction = std::move(_cancelDelegate);
      break;
    // Buttons, captions and actions stay from the opening before.
    default:
      break;
  }
  textDescription->text = _message;
  // Shown last, when the texts and actions are in place.
  operate(true);
}

void PopupConfirmation::operate(bool active) { Panel->SetActive(active); }

bool PopupConfirmation::IsOpen() const { return Panel->ActiveSelf(); }

namespace {
// Runs a button's action, or closes the popup when it has none. A copy: the
// action may open the popup again with a new one.
template <class Action>
void RunOrClose(PopupConfirmation& popup, const Action& stored) {
  // An empty action closes the popup. A stored one does not close it by itself: the caller's
  // function has to call operate(false) if the dialog should go.
  if (stored) {
    auto action = stored;
    action();
  } else {
    popup.operate(false);
  }
}
}  // namespace

void PopupConfirmation::confirm() { RunOrClose(*this, confirmFunction); }

void PopupConfirmation::cancel() { RunOrClose(*this, cancelFunction); }

}  // namespace foundation
