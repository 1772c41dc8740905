#pragma once
#include <optional>
#include <string_view>

#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"

namespace shop {

// The three balances of the signed-in user.
struct Balances {
  platform::Decimal chip, gold, point;
  friend bool operator==(const Balances&, const Balances&) = default;
};

// Bonus types of a shop item: 0 none, 1 chips, 2 gold, 3 points.
enum BonusType { kBonusNone = 0, kBonusChip = 1, kBonusGold = 2, kBonusPoint = 3 };

// Shop money as the servers send it: plain decimal text that is not
// negative. Anything else is nullopt, a JSON number included, so that a
// reply with a mistyped amount books nothing.
std::optional<platform::Decimal> ParseAmount(std::string_view text);
std::optional<platform::Decimal> ReadAmount(const platform::Json& obj, std::string_view key);

// A bonus is there when its value is not zero: "0" and "0.00" alike.
bool HasBonus(const platform::Decimal& bonus);

// The balances after a chip purchase: the reply's chip and gold, the bonus
// added by the bonus type of the item sent (points to the point balance
// held, as the reply carries none). Any other bonus type books no bonus.
// nullopt when a sum overflows.
std::optional<Balances> BookChipPurchase(const Balances& held, const platform::Decimal& chip,
                                         const platform::Decimal& gold, const platform::Decimal& bonus, int bonusType);

// The balances after a verified gold purchase: the award added to gold and
// the bonus to the balance of its type. nullopt when a sum overflows.
std::optional<Balances> BookGoldPurchase(const Balances& held, const platform::Decimal& award,
                                         const platform::Decimal& bonus, int bonusType);

// The bonus icon of a bonus type; nullptr for a type outside 1 to 3.
const char* BonusIcon(int bonusType);

}  // namespace shop
