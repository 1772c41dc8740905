#pragma once
#include "platform/Component.h"

namespace platform::ui {
class Button;
class Node;
class Text;
}  // namespace platform::ui

namespace lobby {

class ShopPort;

// The lobby's not-enough-chip popup for play now, on the scene object
// "popup_playnow", hidden until a play-now reply says the chips are too few.
// Its shop button opens the shop on the chip tab; the device's back key
// closes it, and while it shows the lobby's and the sub-lobbies' back keys
// leave everything else alone.
class ZarnPopupPlayNow : public platform::Component {
 public:
  static constexpr const char* kObjectName = "popup_playnow";
  // The one instance while it exists.
  static ZarnPopupPlayNow* zarnPopupPlayNow;

  explicit ZarnPopupPlayNow(ShopPort* popup_shop);
  ~ZarnPopupPlayNow() override;

  struct Layout {
    platform::ui::Node* notEnoughChip = nullptr;
    platform::ui::Text* message = nullptr;
    platform::ui::Button* btnClosePanel = nullptr;
    platform::ui::Button* btnGoToShop = nullptr;
    platform::ui::Text* txtBtnGoToShop = nullptr;
  };
  Layout layout;

  void Awake() override;
  void Start() override;
  // Late, so that the other back-key handlers of the frame still see it open.
  void LateUpdate() override;

  void Show();
  // Whether the popup holds the back key.
  static bool HoldsBackKey();

 private:
  ShopPort* popup_shop_;
};

}  // namespace lobby
