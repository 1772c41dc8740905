#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/data/Decimal.h"
#include "platform/data/JsonRecord.h"

namespace susun {

// A seated player of the join reply's "players" list, as the controller gets
// it. The chip count travels as a number and is kept exact.
struct DMSPlayerStat {
  int32_t uid = 0;
  std::string username;
  int32_t avatar = 0;
  std::string oauthid;
  platform::Decimal chip;
  int32_t seatid = 0;
  bool isPlay = false;  // "isplay" on the wire
  int32_t cardCount = 0;
  int32_t passCount = 0;
  int32_t itemGift = 0;  // 0 none
  static auto JsonFields() {
    using R = DMSPlayerStat;
    using platform::Field;
    return std::tuple{
        Field("uid", &R::uid),          Field("username", &R::username),   Field("avatar", &R::avatar),
        Field("oauthid", &R::oauthid),  Field("chip", &R::chip),           Field("seatid", &R::seatid),
        Field("isplay", &R::isPlay),    Field("cardCount", &R::cardCount), Field("passCount", &R::passCount),
        Field("itemGift", &R::itemGift)};
  }
};

}  // namespace susun
