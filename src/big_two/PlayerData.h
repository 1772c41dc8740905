#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/data/Decimal.h"

namespace big_two {

// One seat of the Big Two table as the server reports it. An empty `Id`
// is a free seat. The user id travels as its exact decimal text and the
// chips at the table as money, never through a float.
class PlayerData {
 public:
  PlayerData() = default;
  PlayerData(std::string getId, std::string getName, platform::Decimal GetBalance, int32_t getCardLeft,
             int32_t avatar, std::string oauthid)
      : Id(std::move(getId)),
        Name(std::move(getName)),
        Balance(GetBalance),
        Avatar(avatar),
        OAuthid(std::move(oauthid)),
        CardLeft(getCardLeft) {}

  std::string Id;
  std::string Name;
  platform::Decimal Balance;
  int32_t Avatar = 0;
  std::string OAuthid;
  // Cards left in the hand; 0 = not in the running round.
  int32_t CardLeft = 0;

  bool Free() const { return Id.empty(); }
};

}  // namespace big_two
