#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"
#include "table_common/AnimationExtra.h"
#include "table_common/GiftEmoticonCustom.h"

namespace table_common {

// Reading of the gift and emoticon catalogue replies ("get_gift_ok",
// "get_emoticon_ok") and the tab rules, without a scene.
struct GiftCatalogue {
  static constexpr int kTabCount = 4;
  // More entries than a picker can hold: the reply is dropped.
  static constexpr size_t kMaxEntries = 1000;

  enum class Kind { Gift, Emoticon };
  struct Reply {
    bool noData = false;  // "{}" or an empty "response"
    int category = 0;     // "category_id" of the first entry (gifts)
    int tab = 0;          // the tab it fills (gifts)
    std::vector<GiftEmoticonCustom> entries;
    std::vector<ImageCustom> images;
  };

  // The whole reply or nothing: nullopt with the reason in `error` when an
  // entry lacks a key, holds a non-number or an id that is not a whole number.
  static std::optional<Reply> Read(const platform::Json& body, Kind kind, std::string* error);

  // Tab of a server category: 3 gift, 1 food, 2 animal, anything else action.
  static int TabOfCategory(int categoryId);
  // Server category of a tab (3, 1, 2, 4).
  static int CategoryOfTab(int tab);
  // The category text a tab is requested with ("3", "1", "2", "4").
  static std::string RequestCategory(int tab);

  // An item id text back to its number; nullopt for anything but a whole
  // int32 in plain digits.
  static std::optional<int32_t> IdOf(std::string_view text);

  // The sprite sheets among a picture bundle's sprite names
  // "gift_ID_FRAME" and "emoticon_ID_FRAME" (ID 1 to 32767): each id's
  // frames from 0 up to the first one missing, in order, as pictures known by
  // name. Other names are left out; frames after a gap are logged and left out.
  struct Sheets {
    std::vector<AnimationExtra> gifts, emoticons;
  };
  static Sheets SheetsOf(const std::vector<std::string>& spriteNames);
};

}  // namespace table_common
