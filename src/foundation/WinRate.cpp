#include "foundation/WinRate.h"

#include <charconv>
#include <cmath>

namespace foundation {

std::string WinRate(int winGame, int totalGame) {
  if (totalGame < 1) return "0";
  const float r = static_cast<float>(winGame) / static_cast<float>(totalGame) * 1000.f;
  // The default rounding mode sends halves to the even neighbour.
  const float tenths = std::nearbyint(r) / 10.f;
  // The shortest text that reads back as the same float, without exponent.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, tenths, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

}  // namespace foundation
