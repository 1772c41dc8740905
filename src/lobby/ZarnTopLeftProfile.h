#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace lobby {

class ZarnUIProfile;
class ShopPort;

// The profile strip of a sub-lobby: the add-chip button opens the shop's
// chip tab, the avatar button the own profile on the statistics of the game
// whose sub-lobby shows the strip. Both take the lobby's button lock.
class ZarnTopLeftProfile : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TopLeftProfile";

  struct Collaborators {
    ShopPort* ShopUI = nullptr;
    ZarnUIProfile* zarnUIProfile = nullptr;
  };
  explicit ZarnTopLeftProfile(Collaborators collaborators) : with_(collaborators) {}

  struct Layout {
    platform::ui::Button* btnAddChip = nullptr;
    platform::ui::Button* btnAvatar = nullptr;
    // The player's avatar inside the button's frame (the lobby draws the loaded one into it).
    platform::ui::Image* imgAvatar = nullptr;
  };
  Layout layout;

  // The game code of the sub-lobby that shows the strip; it writes it when it opens.
  std::string lobbyGameName;

  void Awake() override;
  void Start() override;

 private:
  Collaborators with_;
};

}  // namespace lobby
