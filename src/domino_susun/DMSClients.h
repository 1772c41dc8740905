#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace susun {

// A person in the room, as the controller lists the watchers.
struct DMSClients {
  int32_t uid = 0;
  std::string username;
  // The avatar's picture, for whoever shows it; the record leaves it unset.
  std::shared_ptr<const platform::ui::Sprite> avatarImg;
};

}  // namespace susun
