#pragma once
// The requests every table's chat, emoticons, gifts and seat profiles send,
// fields in the order they travel.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/JsonRecord.h"

namespace table_common {

// "player_chat".
struct ChatRequest {
  std::string msg;
  static auto JsonFields() { return std::tuple{platform::Field("msg", &ChatRequest::msg)}; }
};

// "player_emoticon".
struct EmoticonRequest {
  int32_t emotId = 0;
  static auto JsonFields() { return std::tuple{platform::Field("emotId", &EmoticonRequest::emotId)}; }
};

// A gift to the user ids of `receiver` (a table may send -1 for an empty
// seat).
struct GiftRequest {
  int32_t sender = 0;
  int32_t giftId = 0;
  int32_t category = 0;
  std::vector<int32_t> receiver;
  static auto JsonFields() {
    using R = GiftRequest;
    using platform::Field;
    return std::tuple{Field("sender", &R::sender), Field("giftId", &R::giftId), Field("category", &R::category),
                      Field("receiver", &R::receiver)};
  }
};

// "request_profile" of a seated player.
struct ProfileRequest {
  std::string sessionId;
  std::string userKey;
  int32_t requestUserId = 0;
  static auto JsonFields() {
    using R = ProfileRequest;
    using platform::Field;
    return std::tuple{Field("sessionId", &R::sessionId), Field("userKey", &R::userKey),
                      Field("requestUserId", &R::requestUserId)};
  }
};

}  // namespace table_common
