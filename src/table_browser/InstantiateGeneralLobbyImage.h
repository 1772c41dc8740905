#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/ui/Sprite.h"

namespace table_browser {

// The lobby's shared pictures of the table browsers, given with the lobby
// layout: each is the built-in sprite of its own name. A view keeps one on
// its own object and drops it with the view.
class InstantiateGeneralLobbyImage : public platform::Component {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;

  InstantiateGeneralLobbyImage();

  // Table lists.
  SpritePtr btnDefaultCategoryNovice_ID, btnDefaultCategoryIntermediate_ID, btnDefaultCategoryPro_ID;
  SpritePtr btnCategoryNoviceClicked_ID, btnCategoryIntermediateClicked_ID, btnCategoryProClicked_ID;
  SpritePtr btnMainNovice_ID, btnMainIntermediate_ID, btnMainPro_ID, btnNotEnoughChip_ID;
  SpritePtr btnDefaultCategoryNovice_EN, btnDefaultCategoryIntermediate_EN, btnDefaultCategoryPro_EN;
  SpritePtr btnCategoryNoviceClicked_EN, btnCategoryIntermediateClicked_EN, btnCategoryProClicked_EN;
  SpritePtr btnMainNovice_EN, btnMainIntermediate_EN, btnMainPro_EN, btnNotEnoughChip_EN;
  SpritePtr btnDefaultCategoryNovice, btnDefaultCategoryIntermediate, btnDefaultCategoryPro, btnNotEnoughChip;
  SpritePtr btnIncreaseChipBuyIn, btnDecreaseChipBuyIn, imgHandleHorizontal, imgHandleVertical, imgHoverTable;
  SpritePtr imgBackgroundBuyIn, imgIconSpeed, imgIconPlayer, imgToogleSliderChipBuyIn;
  SpritePtr imgSliderChipNovice, imgSliderChipIntermediate, imgSliderChipPro;
  // Carousels.
  SpritePtr backgroundBottomBGTTPK, sliderBackground, sliderFillNovice, sliderFillIntermediate, sliderFillPro;
  SpritePtr sliderHandle, iconSpeed, iconPlayer, radioBtnChecked, radioBtnUnchecked, backgroundDropUp;
  SpritePtr backgroundClickedDropUp, upperArrow, dMSDMQButtonDefault, bGTDefaultButton, backgroundAvailableTable;
  // Carousel cards.
  SpritePtr iconSit, maskingAvatar, borderAvatar, backgroundShadow, stakeInTable, minBuyIcon;

  // Drops every picture.
  void DeleteReference();
};

// A find-room carousel's own art holder (InstantiateTPKFindRoom,
// InstantiateDMQFindRoom), given with the layout: its titles in the two
// languages, each the built-in sprite of its own name.
class InstantiateFindRoomArt : public platform::Component {
 public:
  using SpritePtr = InstantiateGeneralLobbyImage::SpritePtr;
  InstantiateFindRoomArt();
  SpritePtr headingId, headingEn;
  void DeleteReference();
};
class InstantiateTPKFindRoom : public InstantiateFindRoomArt {};
class InstantiateDMQFindRoom : public InstantiateFindRoomArt {};

}  // namespace table_browser
