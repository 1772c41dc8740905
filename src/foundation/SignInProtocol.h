#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"

namespace foundation {

// What the login scene and the welcome scene's automatic sign-in share of
// the sign-in conversation: the requests after "login_ok", the readers of
// the replies and the choice of the next scene. Readers check a whole reply
// before they store anything; one that cannot be read is logged and false
// comes back, leaving the stored state as it was.
class SignInProtocol {
 public:
  // A sign-in payload as the log may show it: Log::Dump, and beyond that the
  // password and every "code" (verification codes) hidden.
  static std::string Payload(const platform::Json& value);
  // Sends on ZarnUserData::socket with a log line; false (logged) without one.
  static bool Emit(const std::string& event, const platform::OrderedJson& body);
  static bool Emit(const std::string& event);

  // A number member cut toward zero into an int; nullopt for other kinds and
  // values outside the int range.
  static std::optional<int> TruncatedInt(const platform::Json& obj, const char* key);
  static std::optional<std::string> StringMember(const platform::Json& obj, const char* key);

  // Signed-in "login_ok": stores "session_id", "user_key" and "guid" once all
  // three are readable; otherwise nothing.
  static bool StoreSession(const platform::Json& loginOk);
  // "game_list" and "user_notif" with one session body, then
  // "check_daily_reward" and "get_friend_request" without a body.
  static void SendLobbyDataRequests();

  // "game_ok": ZarnUserData::listAllGame.
  static bool ReadGameList(const SocketIOEvent& e);
  // "daily_reward_available": today's reward and the week; with `readReset`
  // also "isReset", which must then be a JSON boolean too.
  static bool ReadDailyReward(const SocketIOEvent& e, bool readReset);
  // "user_on_game": stored "table_id" and ZarnUserData::ResponseUserOnGame.
  static bool ReadUserOnGame(const SocketIOEvent& e);
  enum class NotifMode { Replace, Append };
  // "user_notif": the entries of "notification" into ZarnUserData::userNotifData.
  static bool ReadUserNotif(const SocketIOEvent& e, NotifMode mode);
  // "get_friend_request": ZarnUserData::requestedFriend emptied, then filled
  // (and newFriendRequest set) when "users" has entries.
  static bool ReadFriendRequest(const SocketIOEvent& e);

  // Once the lobby's data is in: the reported unfinished game when its
  // content is installed (the lobby socket closed, the user no longer
  // signed in, the report dropped), else "LobbyScene" with the report kept.
  static void HandOver(platform::Runtime& rt, bool userOnGame,
                       const std::function<void(const std::string& sceneKey)>& loadScene);

  static const std::vector<std::string>& FacebookReadPermissions();
};

}  // namespace foundation
