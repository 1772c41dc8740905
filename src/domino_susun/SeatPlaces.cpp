#include "domino_susun/SeatPlaces.h"

#include <array>

namespace susun {

namespace {

using Parts = SeatPlaces::Parts;

// Place 0 twice (the local player's view, then another's when watching),
// then places 1 to 3. Place 0 stands at the canvas's left edge, so a
// watcher's seat there keeps its hand and marks on the table's side, as at
// place 1 (its PASS mark clear of the chip plate).
const std::array<Parts, 5> kSeatPartsAtInit = {{
    {{211, 0}, {{10, -17}}, {-104, 3}, {-120, 80}, {118, 79}, std::nullopt, {80, 125}},
    {{147, 9}, {{0, 0}}, {-86, 0}, {211, 8}, {147, -91}, {{147, 9}}, {147, -135}},
    {{147, 0}, std::nullopt, {-86, 0}, {211, 8}, {147, -91}, {{144, 8}}, {110, -135}},
    {{146, 0}, std::nullopt, {-86, 0}, {211, 5}, {146, -93}, {{146, 5}}, {250, -92}},
    {{-150, 9}, std::nullopt, {86, 0}, {-220, 5}, {-150, -93}, {{-150, 6}}, {-115, -135}},
}};

// The revealed rows (seven tiles 68 apart: rightward at places 0 and 1,
// leftward at 2 and 3) stay on the canvas and clear of the room strip, the
// log's button, the chip plates and the pass counters: the side seats' rows
// below their plates, the top seat's beside its avatar, toward the prize pool.
const std::array<platform::ui::Vec2, 5> kShownHandOrigins = {{{146, -36}, {250, -55}, {-50, -215}, {518, 20}, {50, -215}}};
const std::array<platform::ui::Vec2, 5> kHandOrigins = {{{211, 0}, {147, 9}, {147, 9}, {146, 0}, {-150, 9}}};

std::optional<size_t> SeatPartsRow(int32_t place, bool local) {
  if (!SeatPlaces::Valid(place)) return std::nullopt;
  if (place == 0) return local ? 0 : 1;
  return static_cast<size_t>(place) + 1;
}

}  // namespace

int32_t SeatPlaces::PlaceOf(int32_t seat, int32_t localSeat) {
  if (!Valid(seat)) return -1;
  if (!Valid(localSeat)) return seat;
  return (seat - localSeat + kSeats) % kSeats;
}

std::optional<Parts> SeatPlaces::InitLayout(int32_t place, bool local) {
  const auto row = SeatPartsRow(place, local);
  if (!row) return std::nullopt;
  return kSeatPartsAtInit[*row];
}

std::optional<Parts> SeatPlaces::ChangeLayout(int32_t place, bool local) {
  std::optional<Parts> parts = InitLayout(place, local);
  if (!parts) return parts;
  if (place == 1) {
    parts->hand = {147, 9};
    parts->cardCounter = Vec2{147, 9};
  } else if (place == 2) {
    parts->cardCounter = Vec2{146, 6};
  }
  return parts;
}

std::optional<platform::ui::Vec2> SeatPlaces::ShownHandOrigin(int32_t place, bool local) {
  const auto row = SeatPartsRow(place, local);
  if (!row) return std::nullopt;
  return kShownHandOrigins[*row];
}

std::optional<platform::ui::Vec2> SeatPlaces::HandOrigin(int32_t place, bool local) {
  const auto row = SeatPartsRow(place, local);
  if (!row) return std::nullopt;
  return kHandOrigins[*row];
}

}  // namespace susun
