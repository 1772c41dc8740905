#pragma once
#include "platform/Component.h"

namespace foundation {

// Sits on each button of the profile screen's avatar chooser: the button's
// position (from 1) and the avatar id it stands for. The chooser writes and
// reads them.
class AvatarHandler : public platform::Component {
 public:
  int countAvatar = 0;
  int avatarId = 0;
};

}  // namespace foundation
