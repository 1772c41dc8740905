/*
 * Carries the sign-in conversation from the login reply to the choice of the next scene. The
 * readers take a SocketIOEvent, pick typed members out of its JSON with helpers that return an
 * empty result on a mismatch, and write to the static ZarnUserData fields or the stored
 * preferences. They report an unreadable reply by a log line and false. HandOver comes last: it
 * uses the report that ReadUserOnGame left in ZarnUserData::ResponseUserOnGame to pick a game
 * scene or the lobby. The class has no fields of its own, so what one scene reads is there for the
 * next.
 */
#include "foundation/SignInProtocol.h"

#include <cmath>
#include <limits>
#include <utility>

#include "foundation/ConnectionCheck.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Node.h"

namespace foundation {
namespace {

using platform::Json;
using platform::Log;
using platform::Services;

// Members that Log::Dump does not know as secrets but this conversation
// carries: the password of the sign-in bodies and the verification numbers.
// A "code" is hidden whatever its type: a verification code may come as text.
bool IsSignInSecret(std::string_view key) {
  return key == "userpass" || key == "generateValidasiNumber" || key == "code";
}

const Json* ArrayMember(const Json& obj, const char* key) {
  return obj.is_object() ? platform::json::GetArray(obj, key) : nullptr;
}

}  // namespace

std::string SignInProtocol::Payload(const Json& value) { return Log::Dump(value, IsSignInSecret); }

bool SignInProtocol::Emit(const std::string& event, const platform::OrderedJson& body) {
  // The local shared_ptr keeps the socket alive until the send returns, even if
  // ZarnUserData::socket is replaced or cleared meanwhile.
  const std::shared_ptr<platform::SocketIO> socket = ZarnUserData::socket;
  if (!socket) {
    Log::Error(event, "no lobby socket to send on");
    return false;
  }
  // The body is logged through Payload, not directly, so that the password and the verification
  // codes stay out of the log.
  Log::Info("EMIT " + event, Payload(body));
  socket->Emit(event, body);
  return true;
}

bool SignInProtocol::Emit(const std::string& event) {
  const std::shared_ptr<platform::SocketIO> socket = ZarnUserData::socket;
  if (!socket) {
    Log::Error(event, "no lobby socket to send on");
    return false;
  }
  Log::Info("EMIT " + event);
  socket->Emit(event);
  return true;
}

std::optional<int> SignInProtocol::TruncatedInt(const Json& obj, const char* key) {
  if (!obj.is_object()) return std::nullopt;
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return std::nullopt;
  // Integers are range-checked as integers, without a detour through double: 3,000,000,000 gives
  // nullopt instead of a wrapped int.
  if (it->is_number_integer() || it->is_number_unsigned()) {
    const auto exact = platform::json::AsInt(*it);
    if (!exact || !std::in_range<int>(*exact)) return std::nullopt;
    return static_cast<int>(*exact);
  }
  // Cutting comes before the range check, so 2147483647.9 still passes as 2147483647, and -7.9
  // gives -7. The finite test is needed because NaN compares false against both bounds, and
  // casting it or an out-of-range double to int is undefined.
  const double d = std::trunc(it->get<double>());
  if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

std::optional<std::string> SignInProtocol::StringMember(const Json& obj, const char* key) {
  if (!obj.is_object()) return std::nullopt;
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool SignInProtocol::StoreSession(const Json& loginOk) {
  // All three members are read before the first write, so an incomplete reply cannot leave a mix
  // of old and new session values.
  const auto sessionId = StringMember(loginOk, "sessionId");
  const auto userKey = StringMember(loginOk, "userKey");
  const auto guid = StringMember(loginOk, "guid");
  if (!sessionId || !userKey || !guid) {
    Log::Error("LOGIN OK", "the session is incomplete; nothing stored");
    return false;
  }
  auto& prefs = Services::Prefs();
  prefs.SetString(SettingKeys::session_id, *sessionId);
  prefs.SetString(SettingKeys::user_key, *userKey);
  prefs.SetString(SettingKeys::guid, *guid);
  return true;
}

void SignInProtocol::SendLobbyDataRequests() {
  // One body serves both requests. The results of Emit are ignored, so without a socket each of
  // the four sends logs its own error and the caller is not told.
  const platform::OrderedJson session = ZarnHelperFunction::SessionBody();
  Emit("game_list", session);
  Emit("user_notif", session);
  Emit("check_daily_reward");
  Emit("get_friend_request");
}

bool SignInProtocol::ReadGameList(const SocketIOEvent& e) {
  const Json* data = ArrayMember(e.data, "data");
  if (!data) {
    Log::Error("ON GAME", "no \"data\" array");
    return false;
  }
  // Replaces the earlier list; an empty "data" array is valid and leaves no games.
  ZarnUserData::listAllGame.assign(data->begin(), data->end());
  return true;
}

bool SignInProtocol::ReadDailyReward(const SocketIOEvent& e, bool readReset) {
  const Json& d = e.data;
  const Json* today = d.is_object() ? platform::json::GetObject(d, "todayReward") : nullptr;
  const Json* info = ArrayMember(d, "dailyRewardInfo");
  if (!today || !info) {
    Log::Error("ON DAILY REWARD ", "no \"todayReward\" object or \"dailyRewardInfo\" array");
    return false;
  }
  // The availability values are JSON booleans; 0/1 does not count.
  auto boolean = [](const Json& obj, const char* key) -> std::optional<bool> {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
  };
  const auto available = boolean(*today, "isAvailable");
  const auto deviceAvailable = boolean(*today, "isDeviceAvailable");
  // A day of 3 or 3.0 is accepted, the text "3" is not; the reward, by contrast, must be text.
  const auto day = TruncatedInt(*today, "day");
  const auto reward = StringMember(*today, "reward");
  if (!available || !deviceAvailable || !day || !reward) {
    Log::Error("ON DAILY REWARD ", "todayReward lacks isAvailable, isDeviceAvailable, day or reward");
    return false;
  }
  // Without `readReset` the optional holds false rather than nothing, so the check below passes
  // and a missing "isReset" is no error.
  const auto reset = readReset ? boolean(d, "isReset") : std::optional<bool>(false);
  if (!reset) {
    Log::Error("ON DAILY REWARD ", "no \"isReset\" boolean");
    return false;
  }
  // Storing starts here, after the last check that can refuse the reply; a new check belongs above
  // this line to keep the update all or nothing.
  ZarnHelperFunction::isDailyGiftChecked = false;
  ZarnUserData::rewardIsAvailable = *available;
  ZarnUserData::deviceRewardIsAvailable = *deviceAvailable;
  ZarnUserData::currentDayReward = *day;
  ZarnUserData::todayReward = *reward;
  ZarnUserData::listDailyReward.assign(info->begin(), info->end());
  // Without `readReset` the flag from an earlier reply stays as it is.
  if (readReset) ZarnUserData::resetDailyReward = *reset;
  return true;
}

bool SignInProtocol::ReadUserOnGame(const SocketIOEvent& e) {
  const auto id = TruncatedInt(e.data, "id");
  const auto code = StringMember(e.data, "gameCode");
  if (!id || !code) {
    Log::Error("USER ON GAME", "no table \"id\" or \"gameCode\"");
    return false;
  }
  Services::Prefs().SetInt(SettingKeys::table_id, *id);
  // The whole event is kept because HandOver later takes "gameCode" from it.
  ZarnUserData::ResponseUserOnGame = e;
  return true;
}

bool SignInProtocol::ReadUserNotif(const SocketIOEvent& e, NotifMode mode) {
  const Json* list = ArrayMember(e.data, "notification");
  if (!list) {
    Log::Error("USER NOTIF RESPONSE ", "no \"notification\" array");
    return false;
  }
  auto& stored = ZarnUserData::userNotifData;
  if (mode == NotifMode::Replace) stored.clear();
  // Entries are added as they come, with no check for duplicates: appending the same reply twice
  // lists its notifications twice.
  stored.insert(stored.end(), list->begin(), list->end());
  return true;
}

bool SignInProtocol::ReadFriendRequest(const SocketIOEvent& e) {
  ZarnUserData::requestedFriend.clear();
  const Json* users = ArrayMember(e.data, "users");
  if (!users) {
    Log::Error("SocketIO ON GET FRIEND LIST REQUEST ", "ON FRIEND REQUEST ERROR: no \"users\" array");
    return false;
  }
  // An empty list is a success but does not lower newFriendRequest, so a flag raised by an earlier
  // reply stays up.
  if (users->empty()) return true;
  ZarnUserData::newFriendRequest = true;
  ZarnUserData::requestedFriend.assign(users->begin(), users->end());
  return true;
}

void SignInProtocol::HandOver(platform::Runtime& rt, bool userOnGame,
                              const std::function<void(const std::string&)>& loadScene) {
  // The game scene needs the caller's flag, a kept report, a "gameCode", its asset flag stored as
  // 1 and a scene of that name. If one of these fails, control falls through to the lobby at the
  // end with connection and report untouched.
  if (userOnGame && ZarnUserData::ResponseUserOnGame) {
    const std::string gameCode = StringMember(ZarnUserData::ResponseUserOnGame->data, "gameCode").value_or("");
    // A gameCode of "TPK" gives the key "tpk_asset". The scene is looked up with the code as
    // received, not in lower case.
    const std::string flag = StringShortcut::ConvertStringCase(gameCode, StringShortcut::kLower) + "_asset";
    if (!gameCode.empty() && Services::Prefs().GetInt(flag) == 1) {
      if (rt.HasScene(gameCode)) {
        // The ConnectionCheck component is switched off before the socket closes, so it is already
        // disabled when the deliberate disconnect happens.
        if (LobbySocketObject* holder = LobbySocketObject::Instance())
          if (auto* check = holder->GetNode().GetComponent<ConnectionCheck>()) check->SetEnabled(false);
        if (ZarnUserData::socket) ZarnUserData::socket->Close();
        ZarnUserData::isLoggedIn = false;
        loadScene(gameCode);
        // Dropping the report after the load is fine because gameCode is a copy; the reset keeps a
        // later HandOver from entering the same game again on this report.
        ZarnUserData::ResponseUserOnGame.reset();
        return;
      }
      Log::Error("USER ON GAME", "no scene " + gameCode + " in this build; going to the lobby");
    }
  }
  loadScene("LobbyScene");
}

const std::vector<std::string>& SignInProtocol::FacebookReadPermissions() {
  // Built once on the first call; the returned reference stays valid until the program ends.
  static const std::vector<std::string> permissions = {"public_profile", "email", "user_friends"};
  return permissions;
}

}  // namespace foundation
