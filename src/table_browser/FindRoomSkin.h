#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "table_browser/TableRecord.h"

namespace platform::ui {
class Image;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace table_browser {

class InstantiateGeneralLobbyImage;

// The views of a find-room carousel that take pictures at each of its
// resets; a view a game's carousel lacks stays null.
struct FindRoomArtViews {
  using Image = platform::ui::Image;
  // The pictures of a drop-down: its face, its opened list, the checked and
  // unchecked marks of its option rows.
  struct Dropdown {
    Image *face = nullptr, *list = nullptr, *checked = nullptr, *unchecked = nullptr;
  };
  Image* imgBackground = nullptr;
  Image* backgroundBottom = nullptr;
  // Novice, Intermediate, Pro.
  std::array<Image*, 3> sliderBackground{}, sliderFill{}, handle{}, defaultBtn{}, btnCategory{};
  Image* backgroundAvailableTable = nullptr;
  Image* speedIconToggle = nullptr;
  Image* playerIconToggle = nullptr;
  Dropdown speed, player;
  Image* arrowSpeed = nullptr;
  Image* arrowPlayer = nullptr;
  Image* imgAllTableToggleSwitch = nullptr;
  Image* imgAvailableTableToggleSwitch = nullptr;
  Image* findroomTitle = nullptr;
};

// The carousel's own pictures (poker's title comes from its find-room art
// holder, InstantiateTPKFindRoom).
struct FindRoomOwnPictures {
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  SpritePtr background;  // Big Two
  SpritePtr headingId, headingEn;
  // Poker's category buttons in their normal state, Novice, Intermediate, Pro.
  std::array<SpritePtr, 3> btnCategoryDefault_ID, btnCategoryDefault_EN;
};

// A carousel's AssignImageFromAsset: each view its picture as its game has
// it; the title and poker's category buttons by the stored language (poker
// and Susun keep the layout's title for a language they have none for).
void AssignFindRoomImages(Game game, const FindRoomArtViews& views, const InstantiateGeneralLobbyImage& art,
                          const FindRoomOwnPictures& own);

struct FindRoomTexts {
  platform::ui::Text* availableText = nullptr;
  platform::ui::Text* allTableText = nullptr;
  // Poker only.
  platform::ui::Text *textNovice = nullptr, *textIntermediate = nullptr, *textPro = nullptr;
};
// A carousel's AssignText; false at the first missing dictionary key, whose
// label and those after it keep their text.
bool AssignFindRoomText(Game game, const FindRoomTexts& texts, std::string_view owner);

}  // namespace table_browser
