/*
 * Links the friend list and the notification popup to the table's exit, and shows a notice for an
 * invitation's response. Both auto-join entries end in CheckAutoJoin, which drops what was pending
 * before it starts to leave.
 */
#include "big_two/BGTFriend.h"

#include <exception>

#include "big_two/BGTSystemSettings.h"
#include "foundation/PopupNotification.h"
#include "platform/Log.h"
#include "table_common/InviteNotice.h"
#include "table_common/Menu.h"

namespace big_two {

using platform::Log;

void BGTFriend::AddHooks(table_common::TableComponents::Hooks& hooks) {
  hooks.friends.AutoJoinFunction = Guard([this] { CheckAutoJoin(); });
  hooks.friends.ResponseInviteFunction = Guard([this](int64_t code) { ResponseInvite(code); });
}

void BGTFriend::CallStart() {
  BGTComponent::CallStart();
  if (foundation::PopupNotification* notices = Peers().ScriptNotification)
    notices->AssignAutoJoin(Guard([this] { CheckAutoJoin(); }));
}

void BGTFriend::CheckAutoJoin() {
  try {
    if (!ScriptSystem) throw std::runtime_error("the table is being left");
    // Cleared before Leaving, so an earlier wish to go to the shop no longer stands when the exit
    // begins.
    ScriptSystem->GoToShop = false;
    // Cancels a pending stand or new table through the menu's own slots.
    if (table_common::Menu* menu = Peers().ScriptMenu) menu->OnClickAutoJoin();
    ScriptSystem->Leaving();
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("CheckAutoJoin: ") + error.what());
  }
}

// InviteNotice turns the code into the notice; without a table system the response is dropped
// silently.
void BGTFriend::ResponseInvite(int64_t responseCode) {
  try {
    if (!ScriptSystem) return;
    ScriptSystem->NewNotification(table_common::InviteNotice(responseCode), BGTSystemSettings::kNoticeSeconds);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("ResponseInvite: ") + error.what());
  }
}

}  // namespace big_two
