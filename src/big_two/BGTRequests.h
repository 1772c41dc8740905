#pragma once
// The bodies of the table's requests, each field in the order the server
// expects it. They go out through BGTSystemSettings::SocketEmit.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/JsonRecord.h"

namespace big_two {

// "get_join_room". The session travels in "guid"; the two session keys are
// always sent empty. "tableid" follows when a table is stored.
struct JoinRoomRequest {
  int32_t type = 1;
  bool admin = false;
  int64_t userid = 0;
  std::string sessionid;
  std::string userkey;
  std::string deviceId;
  std::string guid;
  std::string lang_code;
  static auto JsonFields() {
    using R = JoinRoomRequest;
    return std::tuple{platform::Field("type", &R::type),         platform::Field("admin", &R::admin),
                      platform::Field("userid", &R::userid),     platform::Field("sessionid", &R::sessionid),
                      platform::Field("userkey", &R::userkey),   platform::Field("deviceId", &R::deviceId),
                      platform::Field("guid", &R::guid),         platform::Field("lang_code", &R::lang_code)};
  }
};

// "get_connect_admin": the developer login of web mode.
struct ConnectAdminRequest {
  std::string username;
  std::string password;
  int64_t tableid = 0;
  static auto JsonFields() {
    using R = ConnectAdminRequest;
    return std::tuple{platform::Field("username", &R::username), platform::Field("password", &R::password),
                      platform::Field("tableid", &R::tableid)};
  }
};

// "get_join_table": sit down.
struct JoinTableRequest {
  int64_t tableid = 0;
  int32_t seatid = -1;
  platform::Decimal buyin;  // as decimal text
  bool auto_buyin = false;
  static auto JsonFields() {
    using R = JoinTableRequest;
    return std::tuple{platform::Field("tableid", &R::tableid), platform::Field("seatid", &R::seatid),
                      platform::Field("buyin", &R::buyin), platform::Field("auto_buyin", &R::auto_buyin)};
  }
};

// "get_turn_action": a play (the ids sorted by SortPlayCard, twice) or a
// pass (both lists empty).
struct TurnActionRequest {
  std::vector<int32_t> sendcardaction;
  std::vector<int32_t> cards;
  bool idle = false;
  static auto JsonFields() {
    using R = TurnActionRequest;
    return std::tuple{platform::Field("sendcardaction", &R::sendcardaction), platform::Field("cards", &R::cards),
                      platform::Field("idle", &R::idle)};
  }
};

struct AutoPlayRequest {
  bool autoPlay = false;
  static auto JsonFields() { return std::tuple{platform::Field("auto", &AutoPlayRequest::autoPlay)}; }
};

// "get_play_now": the table ids of the last play-now answer.
struct PlayNowRequest {
  std::vector<int64_t> listtableid;
  static auto JsonFields() { return std::tuple{platform::Field("listtableid", &PlayNowRequest::listtableid)}; }
};

struct ChatRequest {
  std::string message;
  static auto JsonFields() { return std::tuple{platform::Field("message", &ChatRequest::message)}; }
};

struct SendGiftRequest {
  int64_t id = 0;
  int32_t sender = -1;
  std::vector<int32_t> receiver;
  static auto JsonFields() {
    using R = SendGiftRequest;
    return std::tuple{platform::Field("id", &R::id), platform::Field("sender", &R::sender),
                      platform::Field("receiver", &R::receiver)};
  }
};

struct SendEmoticonRequest {
  int64_t id = 0;
  int32_t sender = -1;
  static auto JsonFields() {
    return std::tuple{platform::Field("id", &SendEmoticonRequest::id),
                      platform::Field("sender", &SendEmoticonRequest::sender)};
  }
};

// "get_disconnect": the goodbye before the socket closes.
struct DisconnectRequest {
  std::string message = "force disconnect client";
  static auto JsonFields() { return std::tuple{platform::Field("message", &DisconnectRequest::message)}; }
};

// "request_profile": the seat's user id as its decimal text.
struct ProfileRequest {
  std::string requestUserId;
  static auto JsonFields() { return std::tuple{platform::Field("requestUserId", &ProfileRequest::requestUserId)}; }
};

}  // namespace big_two
