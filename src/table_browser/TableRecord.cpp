/*
 * Turns the lobby's JSON into checked TableRecords. ReadTableRecords hands each element to
 * ReadTableRecord, which pulls the keys through one Reader, then tests the values against each
 * other and reads the players with ReadPlayer. A bad key, a negative count or an inverted buy-in
 * range costs the whole record, which is logged and dropped, while a bad player costs just that
 * player. The game decides which money keys are read and where a player's seat number comes from.
 */
#include "table_browser/TableRecord.h"

#include <algorithm>
#include <limits>

#include "foundation/GameCodes.h"
#include "lobby/PlayNowReplies.h"
#include "platform/Log.h"

namespace table_browser {
using platform::Decimal;
using platform::Json;
namespace json = platform::json;

namespace {

// Reads the keys of one record in turn; the first one that fails names
// itself in `error` and every later read is skipped.
class Reader {
 public:
  // Keeps a reference to the object and the raw `error` pointer, so both must outlive the reader;
  // `error` may be null. `obj` has to be a JSON object, which both users check first.
  Reader(const Json& obj, std::string* error) : obj_(obj), error_(error) {}

  bool ok() const { return ok_; }

  void Id(const char* key, int64_t& out) {
    if (!ok_) return;
    const auto it = obj_.find(key);
    const auto v = it != obj_.end() && it->is_number() ? json::AsInt(*it) : std::nullopt;
    if (!v) return Fail(key, "is not a whole number");
    out = *v;
  }
  void Count(const char* key, int& out) {
    if (!ok_) return;
    const auto v = lobby::IntegerPart(obj_, key);
    // The range is tested before the cast: 2147483648 fails here instead of turning into some
    // other int.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
      return Fail(key, "is not a number within range");
    out = static_cast<int>(*v);
  }
  void Text(const char* key, std::string& out) {
    if (!ok_) return;
    auto v = json::GetString(obj_, key);
    if (!v) return Fail(key, "is not a string");
    out = std::move(*v);
  }
  void Money(const char* key, Decimal& out) {
    if (!ok_) return;
    const auto text = json::GetString(obj_, key);
    const auto v = text ? Decimal::ParsePlain(*text) : std::nullopt;
    if (!v) return Fail(key, "is not decimal text");
    out = *v;
  }
  // Null means this read or an earlier one failed; otherwise the pointer leads into the record's
  // own JSON.
  const Json* Array(const char* key) {
    if (!ok_) return nullptr;
    const Json* a = json::GetArray(obj_, key);
    if (!a) Fail(key, "is not an array");
    return a;
  }

 private:
  // Runs at most once per reader, because each read returns early when ok_ is false; the message
  // therefore names the first bad key.
  void Fail(const char* key, const char* why) {
    ok_ = false;
    if (error_) *error_ = std::string("\"") + key + "\" " + why;
  }

  const Json& obj_;
  std::string* error_;
  bool ok_ = true;
};

std::optional<TablePlayer> ReadPlayer(const Json& element, Game game, int index) {
  if (!element.is_object()) return std::nullopt;
  TablePlayer p;
  // The index is the seat unless the game is poker, where "seatid" replaces it or fails the
  // player.
  p.seat = index;
  Reader r(element, nullptr);
  if (game == Game::TPK) r.Count("seatid", p.seat);
  r.Text("username", p.username);
  r.Count("avatar", p.avatar);
  r.Text("oauth_id", p.oauthId);
  if (!r.ok()) return std::nullopt;
  return p;
}

}  // namespace

std::optional<Game> GameFromCode(std::string_view code) {
  const int i = foundation::GameIndex(code);
  if (i < 0) return std::nullopt;
  // The cast relies on Game listing its values in the order of kGameCodes; GameCode relies on the
  // same order the other way round.
  return static_cast<Game>(i);
}

const char* GameCode(Game game) { return foundation::kGameCodes[static_cast<size_t>(game)]; }

const TablePlayer* TableRecord::PlayerAt(int seat) const {
  // Two poker players on one seat: the later one in the list shows.
  for (auto p = players.rbegin(); p != players.rend(); ++p)
    if (p->seat == seat) return &*p;
  return nullptr;
}

std::optional<TableRecord> ReadTableRecord(const Json& record, Game game, std::string* error) {
  if (!record.is_object()) {
    if (error) *error = "not an object";
    return std::nullopt;
  }
  TableRecord t;
  Reader r(record, error);
  r.Id("id", t.id);
  r.Text("name", t.name);
  r.Count("playerCount", t.playerCount);
  r.Count("maxPlayer", t.maxPlayer);
  r.Count("timer", t.timer);
  r.Money("minBuy", t.minBuy);
  r.Money("maxBuy", t.maxBuy);
  r.Text("category", t.category);
  if (game == Game::TPK) {
    r.Money("smallBlind", t.smallBlind);
    r.Money("bigBlind", t.bigBlind);
  } else {
    r.Money("stake", t.stake);
  }
  const Json* players = r.Array("players");
  // Has to come before `players` is used: the pointer is null whenever a read has failed.
  if (!r.ok()) return std::nullopt;
  if (t.playerCount < 0 || t.maxPlayer < 0) {
    if (error) *error = t.playerCount < 0 ? "\"playerCount\" is negative" : "\"maxPlayer\" is negative";
    return std::nullopt;
  }
  // No buy-in lies in such a range.
  if (t.maxBuy < t.minBuy) {
    if (error) *error = "\"maxBuy\" " + t.maxBuy.ToString() + " is below \"minBuy\" " + t.minBuy.ToString();
    return std::nullopt;
  }
  t.playersLength = players->size();
  for (size_t i = 0; i < players->size(); ++i) {
    // The position in the JSON array is passed on, not the count of players read so far: if
    // element 1 is unreadable, elements 0 and 2 still get seats 0 and 2. The clamp keeps the cast
    // to int in range.
    auto p = ReadPlayer((*players)[i], game, static_cast<int>(std::min<size_t>(i, std::numeric_limits<int>::max())));
    if (p) t.players.push_back(std::move(*p));
  }
  return t;
}

// After a drop the result is shorter, so an index into it no longer matches the index in
// `records`; the log line gives the latter.
std::vector<TableRecord> ReadTableRecords(const std::vector<Json>& records, Game game, std::string_view logTitle) {
  std::vector<TableRecord> out;
  out.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    std::string error;
    auto t = ReadTableRecord(records[i], game, &error);
    if (t) {
      out.push_back(std::move(*t));
    } else {
      const Json& r = records[i];
      const auto id = r.is_object() && r.contains("id") ? json::AsText(r["id"]) : std::nullopt;
      platform::Log::Error(logTitle, "table record " + std::to_string(i) + (id ? " (id " + *id + ")" : "") +
                                         " dropped: " + error);
    }
  }
  return out;
}

}  // namespace table_browser
