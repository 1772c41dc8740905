/*
 * Reads the server's JSON reply into a typed log, checking ranges and sizes on the way. The small
 * readers each fetch one value and throw a fault that names its path. How far a fault reaches
 * depends on who catches it: one in the start record, or in the shape of the log itself, refuses
 * the whole reply, while one in an act or in the end record is stored there as text. The schedule
 * later stops at such a stored fault, so the acts before it can still be shown.
 */
#include "domino_susun/replay/ReplayLog.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "domino_susun/DMSDeck.h"
#include "platform/data/Json.h"

namespace susun {

namespace {

using platform::Decimal;
using platform::Json;
namespace json = platform::json;

// A type of its own, so the catches below take only faults in the log and let other exceptions
// through.
struct SusunLogFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Never returns, which is why the readers can use their value right after the check.
[[noreturn]] void LogFault(const std::string& where, const std::string& what) {
  throw SusunLogFault(where + ": " + what);
}

// Together these build the path in a fault's text, such as log.start.players[2].seat.
std::string KeyOf(const std::string& where, const char* key) { return where + "." + key; }
std::string EntryOf(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// The reference points into obj, so the reply must outlive its use; ArrayAt works the same way.
const Json& ObjectAt(const Json& obj, const char* key, const std::string& where) {
  const Json* v = json::GetObject(obj, key);
  if (!v) LogFault(KeyOf(where, key), "missing or not an object");
  return *v;
}

const Json& ArrayAt(const Json& obj, const char* key, const std::string& where, size_t most) {
  const Json* v = json::GetArray(obj, key);
  if (!v) LogFault(KeyOf(where, key), "missing or not an array");
  // The size is checked before any entry is read, so an oversized list costs no parsing.
  if (v->size() > most) LogFault(KeyOf(where, key), "more than " + std::to_string(most) + " entries");
  return *v;
}

float FloatAt(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetFloat(obj, key);
  if (!v || !std::isfinite(*v)) LogFault(KeyOf(where, key), "missing or not a number");
  return *v;
}

// An exact integer (ids, seats, indexes never go through a float).
int32_t IntAt(const Json& obj, const char* key, const std::string& where, int32_t least, int32_t most) {
  const auto v = json::GetInt(obj, key);
  if (!v) LogFault(KeyOf(where, key), "missing or not a whole number");
  // The range is checked on the value as read, before the cast to 32 bits could change it.
  if (*v < least || *v > most) LogFault(KeyOf(where, key), "outside " + std::to_string(least) + " to " + std::to_string(most));
  return static_cast<int32_t>(*v);
}

// Seats, win types and totals the log may hold; the steps judge them.
constexpr int32_t kAnySeat = 1'000'000;

Decimal AmountAt(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetDecimal(obj, key);
  if (!v) LogFault(KeyOf(where, key), "missing or not an amount");
  if (v->IsNegative() || *v > Decimal(kReplayMaxAmount)) LogFault(KeyOf(where, key), "outside 0 to 10^18");
  return *v;
}

std::string NameAt(const Json& obj, const char* key, const std::string& where) {
  auto v = json::GetString(obj, key);
  if (!v) LogFault(KeyOf(where, key), "missing or not a text");
  // Counts bytes, not characters, so a name in a multi-byte script reaches the limit sooner.
  if (v->size() > kReplayMaxNameBytes) LogFault(KeyOf(where, key), "longer than " + std::to_string(kReplayMaxNameBytes));
  return std::move(*v);
}

int32_t TileAt(const Json& v, const std::string& where) {
  const auto tile = json::AsInt(v);
  if (!tile || !DMSDeck::ValidIndex(*tile)) LogFault(where, "not a tile index 0 to 27");
  return static_cast<int32_t>(*tile);
}

// Compared for exact equality, as the log writes them.
ReplayActCode SusunCodeOf(float code) {
  // A code such as 5.5 matches none of these and becomes Other, which the schedule turns into a
  // short wait.
  if (code == 9) return ReplayActCode::Deal;
  if (code == 5) return ReplayActCode::Tile;
  if (code == 6) return ReplayActCode::Pass;
  return ReplayActCode::Other;
}

// Catches nothing: without a whole start record there is no table to show, so a fault goes up to
// ReadReplayReply.
ReplayStart StartOf(const Json& log) {
  const std::string where = "log.start";
  const Json& s = ObjectAt(log, "start", "log");
  ReplayStart start;
  start.name = NameAt(s, "name", where);
  // The stake and the players' chips lose their fraction here; amounts in the acts and the end
  // record are kept as read.
  start.stake = AmountAt(s, "stake", where).Truncate();
  start.timer = FloatAt(s, "timer", where);
  // Zero is refused, the upper limit itself is allowed.
  if (start.timer <= 0 || start.timer > kReplayMaxTimerSeconds) LogFault(KeyOf(where, "timer"), "outside 0 to 3600 s");
  start.turn = IntAt(s, "turn", where, 0, 3);
  const Json& players = ArrayAt(s, "players", where, kReplayMaxPlayers);
  std::set<int32_t> taken;
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string at = EntryOf(KeyOf(where, "players"), i);
    if (!players[i].is_object()) LogFault(at, "not an object");
    ReplayStartPlayer p;
    p.uid = IntAt(players[i], "uid", at, INT32_MIN, INT32_MAX);
    p.username = NameAt(players[i], "username", at);
    p.avatar = IntAt(players[i], "avatar", at, 0, 1'000'000);
    p.chip = AmountAt(players[i], "chip", at).Truncate();
    p.seat = IntAt(players[i], "seat", at, 0, 3);
    // insert gives false in second when the seat is already there. As seats run from 0 to 3, this
    // also limits the list to four players.
    if (!taken.insert(p.seat).second) LogFault(KeyOf(at, "seat"), "seat " + std::to_string(p.seat) + " taken twice");
    start.players.push_back(std::move(p));
  }
  return start;
}

// A fault stays with its own act, and the fields read before it keep their values. Check fault
// before using the rest.
ReplayAct ActOf(const Json& a, const std::string& at) {
  ReplayAct act;
  try {
    if (!a.is_object()) LogFault(at, "not an object");
    act.code = SusunCodeOf(FloatAt(a, "act", at));
    // A seat nobody holds is read: its steps do nothing.
    act.seat = IntAt(a, "seat", at, -kAnySeat, kAnySeat);
    act.passTo = IntAt(a, "passTo", at, -kAnySeat, kAnySeat);
    // Only the fields that the act's kind uses are required, so a pass without a card or a tile
    // without a bet reads well. Of a card list, only the first entry is used.
    if (act.code == ReplayActCode::Tile) {
      const Json& card = ArrayAt(a, "card", at, 4);
      if (card.empty()) LogFault(KeyOf(at, "card"), "empty");
      act.tile = TileAt(card[0], EntryOf(KeyOf(at, "card"), 0));
      act.pos = IntAt(a, "pos", at, 0, 2);
    } else if (act.code == ReplayActCode::Pass) {
      act.bet = AmountAt(a, "bet", at);
    }
  } catch (const SusunLogFault& fault) {
    act.fault = fault.what();
  }
  return act;
}

ReplayEnd EndOf(const Json& log) {
  ReplayEnd out;
  try {
    const Json& end = ObjectAt(log, "end", "log");
    const Json& players = ArrayAt(end, "players", "log.end", kReplayMaxPlayers);
    for (size_t i = 0; i < players.size(); ++i) {
      const std::string at = EntryOf("log.end.players", i);
      if (!players[i].is_object()) LogFault(at, "not an object");
      ReplayEndPlayer p;
      const Json& hand = ArrayAt(players[i], "hand", at, 7);
      for (size_t t = 0; t < hand.size(); ++t) p.hand.push_back(TileAt(hand[t], EntryOf(KeyOf(at, "hand"), t)));
      p.seat = IntAt(players[i], "seat", at, -kAnySeat, kAnySeat);
      p.wins = FloatAt(players[i], "stat", at) == 1;
      p.val = AmountAt(players[i], "val", at);
      p.fee = AmountAt(players[i], "fee", at);
      p.chip = AmountAt(players[i], "chip", at);
      p.type = IntAt(players[i], "type", at, -kAnySeat, kAnySeat);
      p.total = IntAt(players[i], "total", at, -kAnySeat, kAnySeat);
      out.players.push_back(std::move(p));
    }
  } catch (const SusunLogFault& fault) {
    // Drops the players read before the fault, so the end record is either complete or empty with
    // a fault.
    out.players.clear();
    out.fault = fault.what();
  }
  return out;
}

}  // namespace

// Three results are possible: nothing, with error set; a reply holding only a code; or a reply
// holding a log. Callers have to look at code before they use the log.
std::optional<ReplayReply> ReadReplayReply(const Json& reply, std::string& error) {
  if (!reply.is_object()) {
    error = "the reply is not an object";
    return std::nullopt;
  }
  ReplayReply out;
  if (reply.contains("code")) {
    // A code that cannot be had as text is kept as its JSON text. When this key is present, any
    // log beside it is not read.
    out.code = json::GetText(reply, "code").value_or(reply["code"].dump());
    return out;
  }
  try {
    const Json& log = ObjectAt(reply, "log", "reply");
    out.log.start = StartOf(log);
    const Json& acts = ArrayAt(log, "acts", "log", kReplayMaxActs);
    for (size_t i = 0; i < acts.size(); ++i) out.log.acts.push_back(ActOf(acts[i], EntryOf("log.acts", i)));
    out.log.end = EndOf(log);
  } catch (const SusunLogFault& fault) {
    error = fault.what();
    return std::nullopt;
  }
  return out;
}

}  // namespace susun
