#pragma once
#include <cstdint>

#include "platform/ui/Geometry.h"

namespace poker {

// The layout table of the nine screen places: the offsets with which a seat,
// its bet, chips, cards and dealt cards are drawn at a place so that they
// point toward the table centre. One current layout in static values:
// SetRelativePos fills it and the caller reads it straight after, never
// across a wait.
struct TPKObjPosition {
  static constexpr int32_t kPlaces = 9;

  static float giftx;
  static float actposx, actposy;
  static float icnact;
  static float acnhorLbl;
  static float lblactx, lblacty;
  static float poschip;
  static float dcardx, dcardy;
  static float dcardchildx;
  static float rotdealz;
  static float icnbetx, icnbety;
  static float icnoutbetx, icnoutbety;
  static platform::ui::Vec2 poslblwinner;
  static int32_t posbubble;

  // A place outside 0..8 sets only the side values (gift x, bet icon, chip
  // spacing, bubble side, winner label) of the nearer half and keeps the rest.
  static void SetRelativePos(int32_t pos);
  static void Reset();
};

}  // namespace poker
