/*
 * Sends join_player and handles its reply, with one app-wide flag that admits a single waiting
 * request. CheckAutoJoin() raises the flag and sets a deadline; JoinRoomFriend() lowers it when a
 * reply comes, and Update() lowers it when none comes in time. StartSocket() has to come first,
 * because without a socket no request is sent.
 */
#include "foundation/Joining.h"

#include "foundation/GlobalVariable.h"
#include "foundation/PopupNotification.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/net/SocketIO.h"

namespace foundation {
using platform::Log;

namespace {
[[maybe_unused]] const bool kJoiningReset = platform::ResetRegistry::Add("Joining", &Joining::Reset);
}  // namespace

// Only the deadline is cleared here; the flag belongs to GlobalVariable and its own reset.
void Joining::Reset() { replyDeadline = 0; }

// The handler captures this component, so it must be off the socket before the component is gone.
void Joining::OnDestroy() { DisconnectSocket(); }

void Joining::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  SocketIO = std::move(socketGame);
  if (!listeners_.Attach(SocketIO, "Joining")) return;
  listeners_.On("join_room_friend", [this](const platform::Json& body) { JoinRoomFriend(body); });
}

void Joining::DisconnectSocket() { listeners_.Clear(); }

void Joining::CheckAutoJoin(bool _downloaded) {
  Log::Info("CheckAutoJoin", GlobalVariable::isRequestJoinPlayer ? "isRequestJoinPlayer true" : "isRequestJoinPlayer false");
  if (!_downloaded) {
    if (PopupNotification* popup = ScriptPopup)
      popup->ShowPopUpNotif(2, StringShortcut::GetText("L_DOWNLOAD_GAME", "Harap download game terlebih dahulu", 0));
    return;
  }
  // A second request during the wait is dropped without a notice.
  if (GlobalVariable::isRequestJoinPlayer) return;
  // Without a socket nothing is sent, so nothing may wait for a reply.
  if (!SocketIO) {
    Log::Error("CheckAutoJoin", "no socket to send join_player on");
    return;
  }
  GlobalVariable::isRequestJoinPlayer = true;
  // With 15 seconds, a request sent at clock time 100 stops waiting at 115.
  replyDeadline = GetRuntime().GetClock().RealTime() + kReplySeconds;
  const nlohmann::ordered_json body = {{"tableId", GlobalVariable::tableId},
                                       {"userId", ZarnUserData::userId},
                                       {"gameCode", GlobalVariable::targetGameCode}};
  Log::Info("join_player", body.dump());
  SocketIO->Emit("join_player", body);
}

void Joining::Update() {
  // Whoever cleared the flag (the reply, a scene start) ended this wait.
  if (!GlobalVariable::isRequestJoinPlayer) replyDeadline = 0;
  if (replyDeadline == 0 || GetRuntime().GetClock().RealTime() < replyDeadline) return;
  replyDeadline = 0;
  GlobalVariable::isRequestJoinPlayer = false;
  Log::Error("join_player", "no join_room_friend within " + std::to_string(static_cast<int>(kReplySeconds)) +
                                " s; the next join may be sent");
}

void Joining::JoinRoomFriend(const platform::Json& dt) {
  Log::Info("join_room_friend", Log::Dump(dt));
  // Lowered before the reply is looked at, so that a malformed or refused one also frees the next
  // join.
  GlobalVariable::isRequestJoinPlayer = false;
  if (!dt.is_object()) {
    Log::Error("join_room_friend", "the reply is not an object; dropped");
    return;
  }
  // The mere presence of "code" means refusal; its value is not read.
  if (dt.contains("code")) {
    GlobalVariable::isAutoJoin = false;
    if (PopupNotification* popup = ScriptPopup)
      popup->ShowPopUpNotif(2, StringShortcut::GetText("L_CHIP_NOT_ENOUGH_IN_TABLE",
                                                       "You don't have enough chip to play there", 0));
    return;
  }
  // Leaves isAutoJoin as it was.
  if (isFriendPopUpActive) return;
  GlobalVariable::isAutoJoin = true;
  PopupNotification* popup = ScriptPopup;
  if (!popup || !popup->AutoJoinMethod) {
    Log::Error("join_room_friend", "the scene set no auto-join action");
    return;
  }
  // Runs a copy, so the callable stays alive even if the action replaces AutoJoinMethod or
  // destroys the popup.
  auto autoJoin = popup->AutoJoinMethod;
  autoJoin();
}

}  // namespace foundation
