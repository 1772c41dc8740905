#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Step.h"

namespace platform::ui {
class Image;
}

namespace lobby {

// Puts a stored avatar picture (data folder + "/avatars/avatar" + number +
// ".jpg") into an image, showing a placeholder until the file is there.
class LoadDefaultAvatar : public platform::Component {
 public:
  static constexpr const char* kPlaceholder = "ZarnLobby/scene_profile/skeleton_avatar";

  void loadDefaultAvatar(int avatar, platform::ui::Image* avatarImage);
  static std::string PathOf(int avatar);

 private:
  // False when the file is missing; a file that does not decode is logged
  // and counts as there (it will not become a picture by waiting).
  bool TryLoad(const std::string& path, platform::ui::Image& image);
  platform::Step WaitForFile(std::string path, platform::ui::Image* image, std::weak_ptr<const void> life);
};

}  // namespace lobby
