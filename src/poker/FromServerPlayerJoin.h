#pragma once
#include <cstdint>
#include <string>

#include "platform/data/Decimal.h"

namespace poker {

// A seat join ("playerjoin_sender" entry) that came before the table state,
// kept by the game manager until the state is applied.
struct FromServerPlayerJoin {
  std::string name;
  int32_t avatar = 0;
  std::string oauthid;
  int32_t tSeat = 0;
  int32_t playerid = 0;
  platform::Decimal credit;
};

}  // namespace poker
