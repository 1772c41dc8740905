#include "table_common/GiftSendCheck.h"

#include <exception>
#include <optional>

namespace table_common {
using platform::Decimal;

GiftSendCheck::Buttons GiftSendCheck::Check(int32_t selectedGift, int32_t selectedCategory, const Decimal& chips,
                                            float price, int32_t playerCount) {
  Buttons b;
  if (selectedGift > 0) {
    b.oneShown = true;
    b.allShown = selectedCategory != kActionCategory;
  }
  // Compared as money, so large stacks are not rounded through a float.
  const std::optional<Decimal> one = Decimal::FromDouble(price);
  if (!one) return b;
  bool coversAll = false;
  try {
    coversAll = !(chips < *one * Decimal(playerCount));
  } catch (const std::exception&) {
    coversAll = false;  // a product beyond the money range: no chips cover it
  }
  if (coversAll) {
    b.oneClickable = b.allClickable = true;
  } else {
    b.allClickable = false;
    b.oneClickable = !(chips < *one);
  }
  return b;
}

}  // namespace table_common
