/*
 * Looks up an action gift's hit frames and sound flag in a fixed table, and splits a sheet's
 * length into flight frames and hit frames.
 */
#include "table_common/ActionGift.h"

#include <algorithm>
#include <string_view>

namespace table_common {
namespace {
struct Entry {
  std::string_view id;
  int32_t frameHit;
  bool sound;
};
constexpr Entry kActions[] = {{"12", 7, true},  {"13", 13, true},  {"19", 7, true}, {"20", 28, true},
                              {"21", 34, true}, {"60", 18, false}, {"61", 21, false}};
const Entry* Find(std::string_view id) {
  for (const Entry& e : kActions)
    if (e.id == id) return &e;
  return nullptr;
}
}  // namespace

int32_t ActionGift::FrameHit(std::string_view id) {
  const Entry* e = Find(id);
  return e ? e->frameHit : 0;
}

bool ActionGift::HasSound(std::string_view id) {
  const Entry* e = Find(id);
  return e && e->sound;
}

int32_t ActionGift::FlightEnd(int32_t sheetLength, int32_t frameHit) {
  // With 20 frames and 7 of them for the hit, the flight wraps at 13, the index HitStart also
  // returns. The outer max leaves frame 0 for the flight even when the hit takes the whole sheet.
  return std::max<int32_t>(1, sheetLength - std::max<int32_t>(0, frameHit));
}

std::optional<int32_t> ActionGift::HitStart(int32_t sheetLength, int32_t frameHit) {
  if (frameHit <= 0 || frameHit > sheetLength) return std::nullopt;
  return sheetLength - frameHit;
}

}  // namespace table_common
