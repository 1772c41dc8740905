/*
 * Fills the picture holders with built-in sprites when they are constructed and empties them again
 * on request. One macro list names the fields of the general holder, and both its constructor and
 * its DeleteReference expand that list, so loading and dropping cover the same fields.
 */
#include "table_browser/InstantiateGeneralLobbyImage.h"

#include <string>

#include "platform/ui/Build.h"

namespace table_browser {

// Every picture field, in declaration order.
#define ZARN_GENERAL_LOBBY_PICTURES(X) \
  X(btnDefaultCategoryNovice_ID) \
  X(btnDefaultCategoryIntermediate_ID) \
  X(btnDefaultCategoryPro_ID) \
  X(btnCategoryNoviceClicked_ID) \
  X(btnCategoryIntermediateClicked_ID) \
  X(btnCategoryProClicked_ID) \
  X(btnMainNovice_ID) \
  X(btnMainIntermediate_ID) \
  X(btnMainPro_ID) \
  X(btnNotEnoughChip_ID) \
  X(btnDefaultCategoryNovice_EN) \
  X(btnDefaultCategoryIntermediate_EN) \
  X(btnDefaultCategoryPro_EN) \
  X(btnCategoryNoviceClicked_EN) \
  X(btnCategoryIntermediateClicked_EN) \
  X(btnCategoryProClicked_EN) \
  X(btnMainNovice_EN) \
  X(btnMainIntermediate_EN) \
  X(btnMainPro_EN) \
  X(btnNotEnoughChip_EN) \
  X(btnDefaultCategoryNovice) \
  X(btnDefaultCategoryIntermediate) \
  X(btnDefaultCategoryPro) \
  X(btnNotEnoughChip) \
  X(btnIncreaseChipBuyIn) \
  X(btnDecreaseChipBuyIn) \
  X(imgHandleHorizontal) \
  X(imgHandleVertical) \
  X(imgHoverTable) \
  X(imgBackgroundBuyIn) \
  X(imgIconSpeed) \
  X(imgIconPlayer) \
  X(imgToogleSliderChipBuyIn) \
  X(imgSliderChipNovice) \
  X(imgSliderChipIntermediate) \
  X(imgSliderChipPro) \
  X(backgroundBottomBGTTPK) \
  X(sliderBackground) \
  X(sliderFillNovice) \
  X(sliderFillIntermediate) \
  X(sliderFillPro) \
  X(sliderHandle) \
  X(iconSpeed) \
  X(iconPlayer) \
  X(radioBtnChecked) \
  X(radioBtnUnchecked) \
  X(backgroundDropUp) \
  X(backgroundClickedDropUp) \
  X(upperArrow) \
  X(dMSDMQButtonDefault) \
  X(bGTDefaultButton) \
  X(backgroundAvailableTable) \
  X(iconSit) \
  X(maskingAvatar) \
  X(borderAvatar) \
  X(backgroundShadow) \
  X(stakeInTable) \
  X(minBuyIcon)

InstantiateGeneralLobbyImage::InstantiateGeneralLobbyImage() {
// The field's own name becomes the sprite name: iconSpeed asks for "iconSpeed". Renaming a field
// therefore changes the picture it loads.
#define ZARN_NAME(f) f = platform::ui::NamedSprite(#f);
  // A field declared in the header but left out of the list would stay null here.
  ZARN_GENERAL_LOBBY_PICTURES(ZARN_NAME)
#undef ZARN_NAME
}

// Gives up this holder's references only; a sprite lives on while another shared pointer holds it.
// Nothing here refills the fields, so AssignFindRoomImages would afterwards put null sprites on
// the views.
void InstantiateGeneralLobbyImage::DeleteReference() {
#define ZARN_DROP(f) f.reset();
  ZARN_GENERAL_LOBBY_PICTURES(ZARN_DROP)
#undef ZARN_DROP
}

// The names are written out here, so a new title needs its own entry both here and in
// DeleteReference.
InstantiateFindRoomArt::InstantiateFindRoomArt()
    : headingId(platform::ui::NamedSprite("headingId")), headingEn(platform::ui::NamedSprite("headingEn")) {}

void InstantiateFindRoomArt::DeleteReference() {
  headingId.reset();
  headingEn.reset();
}

}  // namespace table_browser
