#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace foundation {

class PopupConfirmation;

// Why the player must leave the table, shown on the scene's confirmation
// dialog with one button that leaves; with a logout the stored session is
// wiped first so the way out leads to sign-in.
class PopupConflict : public platform::Component, public platform::SharedInstance<PopupConflict> {
 public:
  using BackDelegate = std::function<void(bool Logout)>;

  // The scene object "PopupConflict"; it uses the scene's PopupConfirmation.
  static PopupConflict& Create(platform::Scene& scene);

  // The scene's confirmation dialog; found in the scene when not set.
  PopupConfirmation* ScriptPopupConfirmation = nullptr;
  bool Logout = false;
  BackDelegate BackDelegateMethod;

  void Operate(const std::string& message, bool _Logout);
  // The leave action: the game's BackDelegateMethod, or "LoginScene".
  void GoOut();
  void DeleteReference();

  void Start() override;
  void OnDestroy() override;

 private:
  PopupConfirmation* Confirmation();
};

}  // namespace foundation
