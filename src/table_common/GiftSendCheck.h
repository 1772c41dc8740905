#pragma once
#include <cstdint>

#include "platform/data/Decimal.h"

namespace table_common {

// Which send buttons of the gift picker show and take presses once an item
// is clicked: to one player when the chips cover the price, to everyone
// when they cover the price for every seated player (never for an action).
struct GiftSendCheck {
  static constexpr int kActionCategory = 4;

  struct Buttons {
    bool oneShown = false;
    bool allShown = false;
    bool oneClickable = false;
    bool allClickable = false;
    friend bool operator==(const Buttons&, const Buttons&) = default;
  };

  static Buttons Check(int32_t selectedGift, int32_t selectedCategory, const platform::Decimal& chips,
                       float price, int32_t playerCount);
};

}  // namespace table_common
