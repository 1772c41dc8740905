/*
 * Turns loosely typed server replies into checked values. Both readers take their numbers through
 * IntegerPart, which gives nullopt instead of a guess. They differ in strictness: the table list
 * drops a bad record and keeps the rest, while the quick-play reply is refused whole at the first
 * failed check, with the reason in its error text.
 */
#include "lobby/PlayNowReplies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "lobby/LobbyScene.h"
#include "platform/Log.h"

namespace lobby {
using platform::Json;
namespace json = platform::json;

namespace {

constexpr int64_t kSeated = 200;
constexpr int64_t kNotEnoughChip = 1500;

}  // namespace

// Integers skip the floating-point path, so large ones lose no digits and the 2^53 limit does not
// apply to them.
std::optional<int64_t> IntegerPart(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  if (value.is_number_integer()) return json::AsInt(value);
  // Truncation goes toward zero, so -9.7 gives -9.
  const double whole = std::trunc(value.get<double>());
  // This must come before the cast, since converting an out-of-range double to int64_t is
  // undefined. NaN would pass the size comparison, so isfinite has to catch it. The limit is 2^53,
  // itself allowed; above it a double can no longer hold every integer.
  if (!std::isfinite(whole) || std::fabs(whole) > 9007199254740992.0) return std::nullopt;
  return static_cast<int64_t>(whole);
}

std::optional<int64_t> IntegerPart(const Json& obj, const char* key) {
  if (!obj.is_object()) return std::nullopt;
  const auto it = obj.find(key);
  return it == obj.end() ? std::nullopt : IntegerPart(*it);
}

namespace {

// Kind is left alone because a fresh QuickPlayReply is already Unreadable.
QuickPlayReply Unreadable(std::string why) {
  QuickPlayReply r;
  r.error = std::move(why);
  return r;
}

}  // namespace

// The caller may pass a null error pointer. If every record is dropped the result is an empty
// list, not nullopt.
std::optional<std::vector<Json>> SortTablesByPlayerCount(const Json& reply, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::vector<Json>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const Json* tables = reply.is_object() ? json::GetArray(reply, "tables") : nullptr;
  if (!tables) return fail("no \"tables\" array");
  // Each count is kept beside its record, so it is parsed once and not again for each comparison.
  std::vector<std::pair<int64_t, Json>> keyed;
  keyed.reserve(tables->size());
  for (size_t i = 0; i < tables->size(); ++i) {
    const auto count = IntegerPart((*tables)[i], "playerCount");
    if (!count) {
      // One bad record is not a bad list: the others still go to the view.
      platform::Log::Error("ON TABLE LIST RESPONSE ERROR: ",
                           "table " + std::to_string(i) + " has no readable \"playerCount\"; dropped");
      continue;
    }
    keyed.emplace_back(*count, (*tables)[i]);
  }
  // Counts 2, 5, 2 come out as 5, then the two 2s in their original order; a plain sort could swap
  // those.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Json> sorted;
  sorted.reserve(keyed.size());
  for (auto& k : keyed) sorted.push_back(std::move(k.second));
  return sorted;
}

// The checks run from the outside in, and each later one relies on those before it.
QuickPlayReply ReadQuickPlay(const Json& reply) {
  const auto code = IntegerPart(reply, "code");
  if (!code) return Unreadable("no readable \"code\"");
  // Answered before "data" is looked at, so this reply does not need one.
  if (*code == kNotEnoughChip) {
    QuickPlayReply r;
    r.kind = QuickPlayReply::Kind::NotEnoughChip;
    return r;
  }
  if (*code != kSeated) return Unreadable("unknown code " + std::to_string(*code));
  const Json* data = json::GetObject(reply, "data");
  if (!data) return Unreadable("no \"data\"");
  const Json* tables = json::GetArray(*data, "tables");
  if (!tables || tables->empty()) return Unreadable("no tables to play at");
  // The table id is the first one's integer part, as a 32-bit id.
  const auto tableId = IntegerPart(tables->front());
  // Tested on the 64-bit value, since narrowing first would turn an oversized id into a different
  // one.
  if (!tableId || *tableId < std::numeric_limits<int32_t>::min() || *tableId > std::numeric_limits<int32_t>::max())
    return Unreadable("the first table id is not a number within a table id's range");
  const auto buyInText = json::GetString(*data, "buyIn");
  const auto buyIn = buyInText ? platform::Decimal::ParsePlain(*buyInText) : std::nullopt;
  if (!buyIn) return Unreadable("\"buyIn\" is not a decimal text");
  const auto gameCode = json::GetString(*data, "gameCode");
  if (!gameCode) return Unreadable("no \"gameCode\"");
  if (!foundation::IsGameCode(*gameCode)) return Unreadable("a seat in " + *gameCode + ", a game this client cannot enter");
  // Filled only once every check has passed, so a caller never gets a half-read seat.
  QuickPlayReply r;
  r.kind = QuickPlayReply::Kind::Seated;
  r.tables = std::vector<Json>(tables->begin(), tables->end());
  r.tableId = static_cast<int32_t>(*tableId);
  r.buyIn = *buyIn;
  r.gameCode = *gameCode;
  return r;
}

}  // namespace lobby
