/*
 * Reads the chip and gold packages out of shop replies, all or nothing. ReadItems walks the list
 * and hands each entry to the caller's lambda, which reads the members as optionals and lets Need
 * report the first one absent through the shared `error` text.
 */
#include "shop/ShopItems.h"

#include "shop/ShopBooking.h"

namespace shop {
namespace json = platform::json;
using platform::Json;

namespace {

// The index counts from 0, so a bad price in the third entry reads: item 2: "price" is missing or
// mistyped.
template <class T>
bool Need(const std::optional<T>& v, const char* key, size_t index, std::string& error) {
  if (v) return true;
  error = "item " + std::to_string(index) + ": \"" + key + "\" is missing or mistyped";
  return false;
}

// `readOne` must fill `error` itself before returning false. The first bad entry also discards
// those already read, while an empty list succeeds with no items.
template <class Item, class ReadOne>
std::optional<std::vector<Item>> ReadItems(const Json& reply, std::string& error, ReadOne readOne) {
  const Json* items = json::GetArray(reply, "items");
  if (!items) {
    error = "\"items\" is missing or not a list";
    return std::nullopt;
  }
  std::vector<Item> out;
  for (size_t i = 0; i < items->size(); ++i) {
    const Json& entry = (*items)[i];
    if (!entry.is_object()) {
      error = "item " + std::to_string(i) + " is not an object";
      return std::nullopt;
    }
    Item item;
    if (!readOne(entry, i, item)) return std::nullopt;
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

std::optional<std::vector<ChipItem>> ReadChipItems(const Json& reply, std::string& error) {
  return ReadItems<ChipItem>(reply, error, [&error](const Json& e, size_t i, ChipItem& item) {
    const auto id = json::GetInt32(e, "itemId");
    const auto name = json::GetString(e, "name");
    const auto price = ReadAmount(e, "price");
    const auto itemGet = ReadAmount(e, "itemGet");
    const auto bonusType = json::GetInt32(e, "bonusType");
    const auto bonusGet = json::GetText(e, "bonusGet");
    // The checks stop at the first failure, so `error` names one member, and the dereferences
    // below depend on all of them having passed.
    if (!Need(id, "itemId", i, error) || !Need(name, "name", i, error) || !Need(price, "price", i, error) ||
        !Need(itemGet, "itemGet", i, error) || !Need(bonusType, "bonusType", i, error) ||
        !Need(bonusGet, "bonusGet", i, error))
      return false;
    // Filled by position in the order of ChipItem's members. The bonus stays text here, not
    // checked as an amount, unlike in GoldItem.
    item = {*id, *name, *price, *itemGet, *bonusType, *bonusGet};
    return true;
  });
}

std::optional<std::vector<GoldItem>> ReadGoldItems(const Json& reply, std::string& error) {
  return ReadItems<GoldItem>(reply, error, [&error](const Json& e, size_t i, GoldItem& item) {
    const auto id = json::GetInt32(e, "itemId");
    const auto key = json::GetString(e, "googleKey");
    const auto name = json::GetString(e, "name");
    const auto price = ReadAmount(e, "price");
    const auto itemGet = ReadAmount(e, "itemGet");
    const auto bonusGet = ReadAmount(e, "bonusGet");
    const auto bonusType = json::GetInt32(e, "bonusType");
    if (!Need(id, "itemId", i, error) || !Need(key, "googleKey", i, error) || !Need(name, "name", i, error) ||
        !Need(price, "price", i, error) || !Need(itemGet, "itemGet", i, error) ||
        !Need(bonusGet, "bonusGet", i, error) || !Need(bonusType, "bonusType", i, error))
      return false;
    // GoldItem has its bonus amount before the bonus type, the reverse of ChipItem. Swapping two
    // amounts would still compile, so keep to the struct's order.
    item = {*id, *key, *name, *price, *itemGet, *bonusGet, *bonusType};
    return true;
  });
}

}  // namespace shop
