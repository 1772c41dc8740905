#pragma once
#include "platform/Component.h"
#include "platform/ui/Button.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace lobby {

// The widgets of one search result row of the friends screen.
class SearchFriendList : public platform::Component {
 public:
  platform::ui::Image* userImg = nullptr;
  platform::ui::Button* userImgBtn = nullptr;
  platform::ui::Image* userStatusColorIcon = nullptr;
  platform::ui::Text* username = nullptr;
  platform::ui::Text* userStatus = nullptr;
  platform::ui::Button* addUser = nullptr;

  void disableButton() {
    if (addUser) addUser->interactable = false;
  }
};

}  // namespace lobby
