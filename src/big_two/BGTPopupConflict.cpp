/*
 * Sends the player to one of two scenes when the conflict popup is answered, through a handler set
 * in Start.
 */
#include "big_two/BGTPopupConflict.h"

#include "foundation/PopupConflict.h"

namespace big_two {

namespace {
constexpr int kSignOutTarget = 5;
constexpr int kSubLobbyTarget = 2;
}  // namespace

void BGTPopupConflict::Start() {
  if (foundation::PopupConflict* popup = Peers().ScriptPopupConflict)
    popup->BackDelegateMethod = Guard([this](bool logout) { OnClickQuit(logout); });
}

void BGTPopupConflict::OnClickQuit(bool Logout) {
  if (ScriptSystem) ScriptSystem->GoScene(Logout ? kSignOutTarget : kSubLobbyTarget);
}

void BGTPopupConflict::DeleteReference() {
  // The handler captures this component, so the popup's slot is emptied before the base class
  // cleans up.
  if (foundation::PopupConflict* popup = Peers().ScriptPopupConflict) popup->BackDelegateMethod = nullptr;
  BGTComponent::DeleteReference();
}

}  // namespace big_two
