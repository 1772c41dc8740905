#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace table_common {

// The frames of an action gift's sheet: the first ones play while it flies,
// the last `frameHit` ones at the receiver.
struct ActionGift {
  // Hit frames of an action gift id ("12" 7, "13" 13, ...); 0 for others.
  static int32_t FrameHit(std::string_view id);
  // Whether the id's throw and hit sounds come from the sound table.
  static bool HasSound(std::string_view id);

  // While flying the sheet wraps once the next index reaches this.
  static int32_t FlightEnd(int32_t sheetLength, int32_t frameHit);
  // First hit frame; nullopt when there are none (0, or more than the sheet).
  static std::optional<int32_t> HitStart(int32_t sheetLength, int32_t frameHit);
};

}  // namespace table_common
