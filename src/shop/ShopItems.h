#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/Json.h"

namespace shop {

// One chip package of the "item_gold" reply.
struct ChipItem {
  int itemId = 0;
  std::string name;
  platform::Decimal price;
  platform::Decimal itemGet;
  int bonusType = 0;
  std::string bonusGet;
};

// One gold package of the "item_cash" reply.
struct GoldItem {
  int itemId = 0;
  std::string googleKey;  // the store product id
  std::string name;
  platform::Decimal price;
  platform::Decimal itemGet;
  platform::Decimal bonusGet;
  int bonusType = 0;
};

// The reply's "items", each read whole; nullopt with the reason in `error`
// when the list or any member of an item is missing or mistyped (money is
// decimal text that is not negative, as ReadAmount reads it).
std::optional<std::vector<ChipItem>> ReadChipItems(const platform::Json& reply, std::string& error);
std::optional<std::vector<GoldItem>> ReadGoldItems(const platform::Json& reply, std::string& error);

}  // namespace shop
