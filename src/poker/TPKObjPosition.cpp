/*
 * Copies one row of a fixed layout table into static members, so that a caller picks a screen
 * place by index and then reads the offsets directly. Values that depend only on the half of the
 * screen come from SetSide, the rest from the row. One set of statics serves every caller, so each
 * SetRelativePos call overwrites the previous layout.
 */
#include "poker/TPKObjPosition.h"

#include <array>

#include "platform/Reset.h"

namespace poker {

float TPKObjPosition::giftx = 0;
float TPKObjPosition::actposx = 0;
float TPKObjPosition::actposy = 0;
float TPKObjPosition::icnact = 0;
float TPKObjPosition::acnhorLbl = 0;
float TPKObjPosition::lblactx = 0;
float TPKObjPosition::lblacty = 0;
float TPKObjPosition::poschip = 0;
float TPKObjPosition::dcardx = 0;
float TPKObjPosition::dcardy = 0;
float TPKObjPosition::dcardchildx = 0;
float TPKObjPosition::rotdealz = 0;
float TPKObjPosition::icnbetx = 0;
float TPKObjPosition::icnbety = 0;
float TPKObjPosition::icnoutbetx = 0;
float TPKObjPosition::icnoutbety = 0;
platform::ui::Vec2 TPKObjPosition::poslblwinner{};
int32_t TPKObjPosition::posbubble = 0;

namespace {

[[maybe_unused]] const bool kTPKObjPositionReset =
    platform::ResetRegistry::Add("TPKObjPosition", &TPKObjPosition::Reset);

// The rows of kTable are filled by position, so the field order here must match their columns: row
// 3 begins with icnbetx 77 and icnbety 110 and ends with lblactx -50 and lblacty 30.
struct Place {
  float icnbetx, icnbety, icnoutbetx, icnoutbety, dcardx, dcardy, dcardchildx, rotdealz;
  float actposx, actposy, acnhorLbl, lblactx, lblacty;
};

// Places 0..3 are on the left half, 4..8 on the right: they differ in the
// side values set by SetSide.
constexpr std::array<Place, TPKObjPosition::kPlaces> kTable = {{
    {88, -141, 122, -155, 37, -151, 10, 0, -76, -156, 0, 0, -54},
    {-125, -23, -155, 5, -138, -76, 10, 90, -260, -78, 1, 0, -54},
    {-125, -33, -155, -60, -136, 23, -10, 90, -170, 73, 1, -50, -20},
    {77, 110, 113, 100, 25, 119, 10, 0, -86, 110, 1, -50, 30},
    {-75, 120, -110, 110, -20, 116, -10, 0, 95, 106, 0, 50, 30},
    {-60, 120, -95, 110, -10, 119, -10, 0, 103, 110, 0, 50, 30},
    {130, -33, 155, -65, 145, 20, -10, 90, 160, 70, 0, 50, -20},
    {130, -23, 155, 9, 140, -78, 10, 90, 262, -78, 0, 0, -54},
    {-90, -141, -125, -155, -37, -151, -10, 0, 76, -156, 1, 0, -54},
}};

void SetSide(bool left) {
  TPKObjPosition::giftx = left ? 85 : -85;
  TPKObjPosition::icnact = left ? 60 : -60;
  TPKObjPosition::poschip = left ? -54 : 54;
  TPKObjPosition::posbubble = left ? 1 : 0;
  TPKObjPosition::poslblwinner = {0, -3};
}

}  // namespace

void TPKObjPosition::SetRelativePos(int32_t pos) {
  // Runs before the range check: place -1 still gets the left side (giftx 85) and place 9 the
  // right (giftx -85), while the row values stay as they were.
  SetSide(pos < 4);
  if (pos < 0 || pos >= kPlaces) return;
  const Place& p = kTable[static_cast<size_t>(pos)];
  icnbetx = p.icnbetx;
  icnbety = p.icnbety;
  icnoutbetx = p.icnoutbetx;
  icnoutbety = p.icnoutbety;
  dcardx = p.dcardx;
  dcardy = p.dcardy;
  dcardchildx = p.dcardchildx;
  rotdealz = p.rotdealz;
  actposx = p.actposx;
  actposy = p.actposy;
  acnhorLbl = p.acnhorLbl;
  lblactx = p.lblactx;
  lblacty = p.lblacty;
}

// Restores the zeros of the definitions above; a new static must be added here too, or it outlives
// the reset.
void TPKObjPosition::Reset() {
  giftx = actposx = actposy = icnact = acnhorLbl = lblactx = lblacty = poschip = 0;
  dcardx = dcardy = dcardchildx = rotdealz = icnbetx = icnbety = icnoutbetx = icnoutbety = 0;
  poslblwinner = {};
  posbubble = 0;
}

}  // namespace poker
