/*
 * Holds the profile screen's calculations as free functions that keep no state: the win rate text,
 * the user name length check, the rename failure notice and the avatar strip's positions.
 */
#include "lobby/ProfileStatistics.h"

#include <charconv>
#include <cmath>

namespace lobby {

std::string WinRate(int won, int played) {
  if (played == 0) return "0";
  // 2 of 7 gives about 28.5714; times ten that rounds to 286, so the text is "28.6".
  const float rate = static_cast<float>(won) / static_cast<float>(played) * 100.f;
  // The default rounding mode sends halves to the even neighbour.
  const double rounded = std::nearbyint(static_cast<double>(rate) * 10.0) / 10.0;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded);
  // to_chars writes no terminator, so the end comes from res.ptr.
  return std::string(buf, res.ptr);
}

bool UsernameLengthAllowed(const std::string& name) {
  size_t units = 0;
  for (unsigned char c : name) {
    // Only the first byte of each UTF-8 character is counted.
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    units += c >= 0xF0 ? 2 : 1;        // four-byte characters need a surrogate pair
  }
  return units >= 4 && units <= 16;
}

UsernameNotice UsernameChangeNotice(int errCode, const std::string& langCode) {
  switch (errCode) {
    case 1501: return {"L_USERNAME_NOT_CHANGED"};
    case 1503: return {"E_1503"};
    case 1517: return {"E_1517"};
    default:
      return {langCode == "ID_id" ? "Nama sudah sudah pernah diubah" : "Name already changed", false};
  }
}

std::vector<AvatarSlot> AvatarStrip(const std::map<int, std::string>& catalogue, int provider, float spacing) {
  std::vector<AvatarSlot> slots;
  int position = 0, offset = 0;
  // The map iterates by ascending id, which sets the strip's order.
  for (const auto& [id, path] : catalogue) {
    ++position;
    if (path == "facebook.jpg" && provider != 2) {
      offset = 1;
      continue;
    }
    // With the second of three entries skipped and spacing 150, positions 1 and 3 land at x 150
    // and 300.
    slots.push_back({id, position, path, static_cast<float>(position - offset) * spacing});
  }
  return slots;
}

}  // namespace lobby
