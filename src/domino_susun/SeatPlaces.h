#pragma once
#include <cstdint>
#include <optional>

#include "platform/ui/Geometry.h"

namespace susun {

// Where the four seats of a Susun table are drawn, and where a seat view's
// parts stand at each place. Seats are the server's numbers, places the
// screen's (place 0 is the local player's); both run 0 to 3.
struct SeatPlaces {
  using Vec2 = platform::ui::Vec2;
  static constexpr int32_t kSeats = 4;

  static constexpr bool Valid(int64_t seatOrPlace) { return seatOrPlace >= 0 && seatOrPlace < kSeats; }

  // The place of `seat` while the local player sits at `localSeat`; a
  // watcher (-1, or any seat off the table) sees every seat at its own
  // number. -1 for a seat off the table.
  static int32_t PlaceOf(int32_t seat, int32_t localSeat);

  // The seat view's parts, from the seat group's origin. `self` is where the
  // view itself goes (only at place 0); a part without a value stays where
  // it is.
  struct Parts {
    Vec2 hand;
    std::optional<Vec2> self;
    Vec2 giftButton;
    Vec2 turnIcon;
    Vec2 passCollection;
    std::optional<Vec2> cardCounter;
    Vec2 passMark;
  };
  // The layout a seat view gets when it is made, and the one it gets when
  // the seats are laid again; they differ at places 1 and 2. None for a
  // place off the table.
  static std::optional<Parts> InitLayout(int32_t place, bool local);
  static std::optional<Parts> ChangeLayout(int32_t place, bool local);

  // The hand's origin at the round's end, when the hands are shown, and its
  // usual one.
  static std::optional<Vec2> ShownHandOrigin(int32_t place, bool local);
  static std::optional<Vec2> HandOrigin(int32_t place, bool local);
};

}  // namespace susun
