#include "poker/TPKEnteringMode.h"

#include <array>

namespace poker {

TPKEnteringMode ChooseEnteringMode(const platform::Decimal& handedOver, int64_t storedSeat) {
  TPKEnteringMode mode;
  if (handedOver > 0) {
    mode.buyInActive = handedOver;
  } else if (handedOver == -1) {
    mode.buyInPos = storedSeat >= 0 && storedSeat <= 8 ? static_cast<int32_t>(storedSeat) : -1;
  } else if (handedOver == -2) {
    mode.buyInActive = -2;
  }
  return mode;
}

bool IsGameCode(std::string_view code) {
  static constexpr std::array<std::string_view, 4> kCodes = {"TPK", "DMQ", "DMS", "BGT"};
  for (std::string_view known : kCodes)
    if (code == known) return true;
  return false;
}

}  // namespace poker
