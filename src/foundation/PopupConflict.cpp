/*
 * Tells the player why they must leave and takes them out on the button press. Operate clears the
 * stored session if asked and opens the scene's PopupConfirmation with GoOut as its action; GoOut
 * then calls the game's delegate or loads the login scene.
 */
#include "foundation/PopupConflict.h"

#include "foundation/PopupConfirmation.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace foundation {

PopupConflict& PopupConflict::Create(platform::Scene& scene) {
  return scene.AddObject("PopupConflict").AddComponent<PopupConflict>();
}

void PopupConflict::Start() { Confirmation(); }

void PopupConflict::OnDestroy() { DeleteReference(); }

PopupConfirmation* PopupConflict::Confirmation() {
  // Looked up again on each call until one is found, so a dialog added after Start still works.
  if (!ScriptPopupConfirmation) ScriptPopupConfirmation = GetRuntime().FindComponent<PopupConfirmation>();
  return ScriptPopupConfirmation;
}

void PopupConflict::Operate(const std::string& message, bool _Logout) {
  // Kept for later: GoOut hands it to the delegate when the button is pressed.
  Logout = _Logout;
  if (_Logout) {
    // Wiped now, so the session ends even if the button is never pressed.
    auto& prefs = platform::Services::Prefs();
    prefs.SetString(SettingKeys::session_id, "");
    prefs.SetString(SettingKeys::user_key, "");
    prefs.SetString(SettingKeys::guid, "");
  }
  PopupConfirmation* popup = Confirmation();
  if (!popup) {
    platform::Log::Error("PopupConflict", "no confirmation popup in the scene");
    return;
  }
  popup->openPopup(PopupConfirmation::kConfirmOnly, message,
                   StringShortcut::GetText("L_USER_CONFLICT_BTN", "Keluar", 0), Guard([this] { GoOut(); }), "",
                   nullptr);
}

void PopupConflict::GoOut() {
  if (BackDelegateMethod) {
    // Called through a copy, because leaving may run DeleteReference and clear the member while
    // the function is still running.
    auto back = BackDelegateMethod;
    back(Logout);
  } else {
    GetRuntime().LoadScene("LoginScene");
  }
}

void PopupConflict::DeleteReference() { BackDelegateMethod = nullptr; }

}  // namespace foundation
