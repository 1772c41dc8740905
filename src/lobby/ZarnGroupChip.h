#pragma once
#include <string>

#include "platform/Component.h"

namespace platform::ui {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform::ui

namespace lobby {

class ShopPort;

// The chip and level widget in a screen's header: the chip label (one of the
// lobby's balance labels), the level bar and the "lvl. <level> <rank>" line
// kept current every frame, and a shop button that opens the chip tab and
// hides the screen it sits on. Its shop button does not take the lobby's
// button lock.
class ZarnGroupChip : public platform::Component {
 public:
  static constexpr const char* kObjectName = "ZarnGroupChip";
  // The widest level line, in the label's own width units.
  static constexpr float kMainLobbyRankWidth = 150, kRankWidth = 115;
  static constexpr float kLevelFontSize = 14;

  struct Collaborators {
    ShopPort* ShopUI = nullptr;
    // Hidden when the shop opens; may be null.
    platform::ui::Node* scene = nullptr;
    bool isInMainLobby = false;
  };
  explicit ZarnGroupChip(Collaborators collaborators) : with_(collaborators) {}

  struct Layout {
    platform::ui::Text* txtChip = nullptr;
    platform::ui::Image* expBar = nullptr;
    platform::ui::Text* expText = nullptr;
    platform::ui::Button* btnShop = nullptr;
  };
  Layout layout;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Fits the level line with `rankName` into the widget's width.
  void shortenRankName(const std::string& rankName, platform::ui::Text& label) const;
  // Asks the lobby server for the profile. No control of the lobby is bound
  // to it, and the lobby does not read the "user_profile" answer.
  void profileRequest();

 private:
  void ShowLevel();

  Collaborators with_;
};

}  // namespace lobby
