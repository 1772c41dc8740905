/*
 * Turns a parsed catalogue reply into entries and picture keys, and groups sprite names into frame
 * sheets, keeping no state between calls. Read checks the outer shape first, then takes each entry
 * through ReadId and ReadCut; the first failure drops the whole reply and leaves its reason in the
 * caller's error text. SheetsOf runs SheetsWith once per prefix, and SheetFrame relies on IdOf for
 * both numbers in a name.
 */
#include "table_common/GiftCatalogue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "platform/Log.h"
#include "platform/ui/Build.h"

namespace table_common {
namespace json = platform::json;
using platform::Json;

namespace {

// Returns false so that a bool reader can fail in one statement; a null `error` just loses the
// reason.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// A number cut toward zero, as a 32-bit float would give it.
bool ReadCut(const Json& entry, const char* key, int32_t& out, std::string* error) {
  if (!entry.contains(key)) return Fail(error, std::string("an entry has no \"") + key + "\"");
  const std::optional<float> v = json::GetFloat(entry, key);
  if (!v || !std::isfinite(*v)) return Fail(error, std::string("\"") + key + "\" is not a number");
  // 3.9 becomes 3 and -3.9 becomes -3. Going through a float means whole numbers beyond 16777216
  // can lose their last digits, which is why ids go through ReadId.
  const float cut = std::trunc(*v);
  // The upper test is >= because 2147483648 is one past the int32 maximum, and that maximum has no
  // exact float. Casting a value outside the range would be undefined.
  if (cut < -2147483648.0f || cut >= 2147483648.0f) return Fail(error, std::string("\"") + key + "\" out of range");
  out = static_cast<int32_t>(cut);
  return true;
}

bool ReadId(const Json& entry, int32_t& out, std::string* error) {
  if (!entry.contains("id")) return Fail(error, "an entry has no \"id\"");
  const Json& v = entry.at("id");
  if (!v.is_number()) return Fail(error, "\"id\" is not a number");
  const std::optional<int64_t> id = json::AsInt(v);
  if (!id || *id < std::numeric_limits<int32_t>::min() || *id > std::numeric_limits<int32_t>::max())
    return Fail(error, "\"id\" is not a whole int32: " + v.dump());
  out = static_cast<int32_t>(*id);
  return true;
}

// PREFIX + id + "_" + frame, each number written as std::to_string writes it.
bool SheetFrame(std::string_view name, std::string_view prefix, int32_t& id, int32_t& frame) {
  // With prefix "gift_", "gift_12_3" leaves "12_3", cut at 2 into id 12 and frame 3. The outputs
  // are written only on success.
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  const size_t cut = name.find('_');
  if (cut == std::string_view::npos) return false;
  const std::string_view idText = name.substr(0, cut), frameText = name.substr(cut + 1);
  const auto i = GiftCatalogue::IdOf(idText);
  const auto f = GiftCatalogue::IdOf(frameText);
  // Comparing the text with the number written back refuses "gift_012_3": SheetsWith rebuilds
  // names from the numbers and would ask for "gift_12_3" instead.
  if (!i || !f || *i < 1 || *i > std::numeric_limits<int16_t>::max() || *f < 0 || std::to_string(*i) != idText ||
      std::to_string(*f) != frameText)
    return false;
  id = *i;
  frame = *f;
  return true;
}

std::vector<AnimationExtra> SheetsWith(const std::vector<std::string>& names, std::string_view prefix) {
  // The map yields sheets in rising id order, and the set folds a repeated name into one frame.
  std::map<int32_t, std::set<int32_t>> frames;
  for (const std::string& name : names) {
    int32_t id = 0, frame = 0;
    if (SheetFrame(name, prefix, id, frame)) frames[id].insert(frame);
  }
  std::vector<AnimationExtra> sheets;
  for (const auto& [id, present] : frames) {
    AnimationExtra sheet{id, {}};
    for (int32_t f = 0; present.count(f); ++f)
      sheet.SpriteArray.push_back(platform::ui::NamedSprite(std::string(prefix) + std::to_string(id) + "_" +
                                                            std::to_string(f)));
    // The loop stops at the first gap, so the sheet's size is also the missing frame's number:
    // frames 0, 1 and 3 give two pictures and report frame 2. Without frame 0 the sheet is empty
    // and is not returned.
    if (sheet.SpriteArray.size() != present.size())
      platform::Log::Info("GiftCatalogue", std::string(prefix) + std::to_string(id) + ": frame " +
                                               std::to_string(sheet.SpriteArray.size()) +
                                               " is missing; the frames after it are left out");
    if (!sheet.SpriteArray.empty()) sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace

std::optional<GiftCatalogue::Reply> GiftCatalogue::Read(const Json& body, Kind kind, std::string* error) {
  Reply reply;
  // An empty object is a valid answer without data, while an object with other keys but no
  // "response" array is an error.
  if (body.is_object() && body.empty()) {
    reply.noData = true;
    return reply;
  }
  const Json* response = body.is_object() ? json::GetArray(body, "response") : nullptr;
  if (!response) {
    Fail(error, "no \"response\" array");
    return std::nullopt;
  }
  if (response->empty()) {
    reply.noData = true;
    return reply;
  }
  if (response->size() > kMaxEntries) {
    Fail(error, "more than " + std::to_string(kMaxEntries) + " entries");
    return std::nullopt;
  }
  reply.entries.reserve(response->size());
  reply.images.reserve(response->size());
  for (const Json& entry : *response) {
    if (!entry.is_object()) {
      Fail(error, "an entry is not an object");
      return std::nullopt;
    }
    int32_t id = 0, category = 0, frame = 0, width = 0, height = 0, version = 0, price = 0;
    if (!ReadId(entry, id, error)) return std::nullopt;
    if (kind == Kind::Gift && !ReadCut(entry, "category_id", category, error)) return std::nullopt;
    if (!ReadCut(entry, "frame", frame, error) || !ReadCut(entry, "width", width, error) ||
        !ReadCut(entry, "height", height, error) || !ReadCut(entry, "image_version", version, error) ||
        !ReadCut(entry, "price", price, error))
      return std::nullopt;
    // Entries are appended further down, so this holds for the first entry only and its category
    // decides the tab for the whole reply. Emoticons skip the category and leave it 0.
    if (reply.entries.empty()) reply.category = category;
    const std::string text = std::to_string(id);
    // Both lists grow together, so entries[i] and images[i] describe the same item.
    reply.entries.emplace_back(-1, std::vector<int32_t>{}, text, frame, width, height, version, price);
    reply.images.push_back(ImageCustom{text, frame, width, height});
  }
  reply.tab = TabOfCategory(reply.category);
  return reply;
}

int GiftCatalogue::TabOfCategory(int categoryId) {
  switch (categoryId) {
    case 3: return 0;
    case 1: return 1;
    case 2: return 2;
    default: return 3;
  }
}

int GiftCatalogue::CategoryOfTab(int tab) {
  static constexpr int kCategories[kTabCount] = {3, 1, 2, 4};
  // A tab outside 0 to 3 gives 0, which RequestCategory turns into "0".
  return tab >= 0 && tab < kTabCount ? kCategories[tab] : 0;
}

std::string GiftCatalogue::RequestCategory(int tab) { return std::to_string(CategoryOfTab(tab)); }

std::optional<int32_t> GiftCatalogue::IdOf(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // An overflow shows in `ec`, and trailing text as in "12a" stops `ptr` short of the end. A minus
  // sign and leading zeros pass, so "007" gives 7.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

GiftCatalogue::Sheets GiftCatalogue::SheetsOf(const std::vector<std::string>& spriteNames) {
  return {SheetsWith(spriteNames, "gift_"), SheetsWith(spriteNames, "emoticon_")};
}

}  // namespace table_common
