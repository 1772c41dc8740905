/*
 * Turns the money text of replies into decimals and works out the balances a purchase leaves.
 * Nothing is stored here: both booking functions return new balances and leave `held` as it was,
 * and both end in AddBonus.
 */
#include "shop/ShopBooking.h"

#include <stdexcept>

#include "platform/data/Json.h"
#include "shop/ZarnUIShop.h"

namespace shop {
using platform::Decimal;

std::optional<Decimal> ParseAmount(std::string_view text) {
  auto value = Decimal::ParsePlain(text);
  if (!value || value->IsNegative()) return std::nullopt;
  return value;
}

std::optional<Decimal> ReadAmount(const platform::Json& obj, std::string_view key) {
  const auto text = platform::json::GetString(obj, key);
  return text ? ParseAmount(*text) : std::nullopt;
}

bool HasBonus(const Decimal& bonus) { return !bonus.IsZero(); }

namespace {
// `b` is a copy, so when an addition throws, the half-done sum is dropped with it. An unknown type
// returns the balances unchanged.
std::optional<Balances> AddBonus(Balances b, const Decimal& bonus, int bonusType) {
  if (!HasBonus(bonus)) return b;
  try {
    switch (bonusType) {
      case kBonusChip: b.chip += bonus; break;
      case kBonusGold: b.gold += bonus; break;
      case kBonusPoint: b.point += bonus; break;
      default: break;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return b;
}
}  // namespace

// The reply's chip and gold replace those held. With 10 points held, a bonus of 5 of type 3 gives
// 15.
std::optional<Balances> BookChipPurchase(const Balances& held, const Decimal& chip, const Decimal& gold,
                                         const Decimal& bonus, int bonusType) {
  return AddBonus({chip, gold, held.point}, bonus, bonusType);
}

// Gold 100, award 50 and a bonus of 10 of type 2 give 160. The award needs its own try, as
// AddBonus guards only the bonus.
std::optional<Balances> BookGoldPurchase(const Balances& held, const Decimal& award, const Decimal& bonus,
                                         int bonusType) {
  Balances b = held;
  try {
    b.gold += award;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return AddBonus(b, bonus, bonusType);
}

const char* BonusIcon(int bonusType) {
  switch (bonusType) {
    case kBonusChip: return ZarnUIShop::spriteChip;
    case kBonusGold: return ZarnUIShop::spriteCoin;
    case kBonusPoint: return ZarnUIShop::spritePoint;
    default: return nullptr;
  }
}

}  // namespace shop
