#pragma once
#include "platform/ui/Geometry.h"

namespace susun {

// The two tile sizes, width x height in layout units.
struct DMSDomino {
  // A tile of the local player's hand.
  static constexpr platform::ui::Vec2 CARD_SIZE_LOCAL{115, 230};
  // A tile of another seat's hand, and the base size of a tile on the line.
  static constexpr platform::ui::Vec2 CARD_SIZE{65, 130};
};

}  // namespace susun
