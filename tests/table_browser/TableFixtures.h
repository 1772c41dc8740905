#pragma once
#include <cstdint>
#include <string>

#include "platform/data/Json.h"

namespace table_browser::test {

// A seated player element (QiuQiu, Susun and Big Two by index; poker adds "seatid").
inline platform::Json Player(const std::string& name, int avatar) {
  return {{"username", name}, {"avatar", avatar}, {"oauth_id", ""}};
}

// A record as the lobby server sends it for QiuQiu, Susun or Big Two.
inline platform::Json StakeRecord(int64_t id, const std::string& name, int count, int max, const std::string& category,
                                  const std::string& minBuy, const std::string& maxBuy, int timer = 0,
                                  const std::string& stake = "") {
  return {{"id", id},
          {"name", name},
          {"playerCount", count},
          {"maxPlayer", max},
          {"timer", timer},
          {"minBuy", minBuy},
          {"maxBuy", maxBuy},
          {"category", category},
          {"stake", stake.empty() ? minBuy : stake},
          {"players", platform::Json::array()}};
}

// A poker record: its blinds are a hundredth and a fiftieth of "minBuy" unless given.
inline platform::Json PokerRecord(int64_t id, const std::string& name, int count, int max, const std::string& category,
                                  const std::string& minBuy, const std::string& maxBuy, int timer = 0,
                                  const std::string& smallBlind = "", const std::string& bigBlind = "") {
  platform::Json r = StakeRecord(id, name, count, max, category, minBuy, maxBuy, timer);
  r.erase("stake");
  const auto min = platform::Decimal::ParsePlain(minBuy).value_or(platform::Decimal(100));
  r["smallBlind"] = smallBlind.empty() ? (min / platform::Decimal(100)).ToString() : smallBlind;
  r["bigBlind"] = bigBlind.empty() ? (min / platform::Decimal(50)).ToString() : bigBlind;
  return r;
}

}  // namespace table_browser::test
