/*
 * Reads the log server's JSON reply into the typed round log and checks it on the way. Small
 * readers each fetch one member, test its type and range and throw a fault naming its path; the
 * start, acts and end readers are built from them. The start is read first, because its table size
 * bounds the seats of the other two. The entry point turns a fault into an error text, so a log is
 * returned whole or not at all.
 */
#include "domino_qiuqiu/replay/ReplayLog.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "domino_qiuqiu/Domino.h"
#include "platform/data/Json.h"

namespace qiuqiu {

namespace {

using platform::Decimal;
using platform::Json;
namespace json = platform::json;

// A type of its own, so that the catch in ReadReplayReply takes only faults found in the log and
// lets other exceptions through.
struct LogFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fault(const std::string& where, const std::string& what) { throw LogFault(where + ": " + what); }

std::string Member(const std::string& where, const char* key) { return where + "." + key; }
// Builds paths such as log.start.players[2], which lead straight to the bad entry.
std::string Entry(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

const Json& ObjectIn(const Json& obj, const char* key, const std::string& where) {
  const Json* v = json::GetObject(obj, key);
  if (!v) Fault(Member(where, key), "missing or not an object");
  return *v;
}

// The size is checked before any entry is read, so an oversized array costs no parsing.
const Json& ArrayIn(const Json& obj, const char* key, const std::string& where, size_t most) {
  const Json* v = json::GetArray(obj, key);
  if (!v) Fault(Member(where, key), "missing or not an array");
  if (v->size() > most) Fault(Member(where, key), "more than " + std::to_string(most) + " entries");
  return *v;
}

float NumberIn(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetFloat(obj, key);
  // NaN has to be stopped here: it fails every comparison and would slip through the range checks
  // of the callers.
  if (!v || !std::isfinite(*v)) Fault(Member(where, key), "missing or not a number");
  return *v;
}

// A number used as a whole one: cut toward zero, then held to [least, most].
int32_t WholeIn(const Json& obj, const char* key, const std::string& where, int32_t least, int32_t most) {
  // 3.9 becomes 3 and -0.5 becomes 0. The range is tested while the value is still a double, since
  // casting one that does not fit int32_t is undefined.
  const double cut = std::trunc(static_cast<double>(NumberIn(obj, key, where)));
  if (cut < least || cut > most)
    Fault(Member(where, key), "outside " + std::to_string(least) + " to " + std::to_string(most));
  return static_cast<int32_t>(cut);
}

int32_t IdIn(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetInt32(obj, key);
  if (!v) Fault(Member(where, key), "missing or not a whole number");
  return *v;
}

// Zero is allowed; negative amounts are faults, so the playback can take stacks, bets and fees as
// 0 or more.
Decimal AmountIn(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetDecimal(obj, key);
  if (!v) Fault(Member(where, key), "missing or not an amount");
  if (v->IsNegative() || *v > Decimal(kReplayMaxAmount)) Fault(Member(where, key), "outside 0 to 10^18");
  return *v;
}

std::string TextIn(const Json& obj, const char* key, const std::string& where) {
  auto v = json::GetString(obj, key);
  if (!v) Fault(Member(where, key), "missing or not a text");
  // The limit counts bytes, so a name with multibyte characters reaches it with fewer letters.
  if (v->size() > kReplayMaxNameBytes) Fault(Member(where, key), "longer than " + std::to_string(kReplayMaxNameBytes));
  return std::move(*v);
}

// Compared for exact equality, as the log writes them.
ReplayActCode CodeOf(float code) {
  // A value between two codes, such as 2.5, matches none and ends as Other instead of being cut to
  // a valid act.
  if (code == 9) return ReplayActCode::Deal;
  if (code == 2) return ReplayActCode::Check;
  if (code == 1) return ReplayActCode::Call;
  if (code == 3) return ReplayActCode::Raise;
  if (code == 10) return ReplayActCode::AllIn;
  if (code == 4) return ReplayActCode::Fold;
  return ReplayActCode::Other;
}

std::vector<int32_t> HandIn(const Json& player, const std::string& where) {
  // At most four tiles; fewer, even none, are accepted.
  const Json& hand = ArrayIn(player, "hand", where, 4);
  std::vector<int32_t> tiles;
  for (size_t i = 0; i < hand.size(); ++i) {
    const auto tile = json::AsInt(hand[i]);
    if (!tile || !Domino::ValidIndex(*tile))
      Fault(Entry(Member(where, "hand"), i), "not a tile index 0 to 27");
    tiles.push_back(static_cast<int32_t>(*tile));
  }
  return tiles;
}

ReplayStart StartIn(const Json& log) {
  const std::string where = "log.start";
  const Json& s = ObjectIn(log, "start", "log");
  ReplayStart start;
  start.jp = AmountIn(s, "jp", where);
  start.maxPlayer = WholeIn(s, "maxPlayer", where, 0, 7);
  // WholeIn lets 0 to 7 through, but only these two table sizes are played.
  if (start.maxPlayer != 7 && start.maxPlayer != 4) Fault(Member(where, "maxPlayer"), "neither 7 nor 4");
  // The fraction is dropped: a stake of 100.7 is kept as 100. The start stacks below are cut the
  // same way, while the amounts in the acts and at the end keep theirs.
  start.stake = AmountIn(s, "stake", where).Truncate();
  start.name = TextIn(s, "name", where);
  start.timer = NumberIn(s, "timer", where);
  if (start.timer <= 0 || start.timer > kReplayMaxTimerSeconds) Fault(Member(where, "timer"), "outside 0 to 3600 s");
  // Seats count from 0, so a table of 4 accepts 0 to 3 for the turn and for the players.
  const int32_t lastSeat = start.maxPlayer - 1;
  start.turn = WholeIn(s, "turn", where, 0, lastSeat);
  const Json& players = ArrayIn(s, "players", where, static_cast<size_t>(start.maxPlayer));
  std::set<int32_t> taken;
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string at = Entry(Member(where, "players"), i);
    if (!players[i].is_object()) Fault(at, "not an object");
    ReplayStartPlayer p;
    p.uid = IdIn(players[i], "uid", at);
    p.username = TextIn(players[i], "username", at);
    p.chip = AmountIn(players[i], "chip", at).Truncate();
    p.seat = WholeIn(players[i], "seat", at, 0, lastSeat);
    // insert reports false for a seat already in the set. Seats must be unique because the acts
    // name a player by seat alone.
    if (!taken.insert(p.seat).second) Fault(Member(at, "seat"), "seat " + std::to_string(p.seat) + " taken twice");
    p.avatar = WholeIn(players[i], "avatar", at, 0, 1'000'000);
    p.hand = HandIn(players[i], at);
    start.players.push_back(std::move(p));
  }
  return start;
}

std::vector<ReplayAct> ActsIn(const Json& log, int32_t lastSeat) {
  const Json& acts = ArrayIn(log, "acts", "log", kReplayMaxActs);
  std::vector<ReplayAct> out;
  for (size_t i = 0; i < acts.size(); ++i) {
    const std::string at = Entry("log.acts", i);
    if (!acts[i].is_object()) Fault(at, "not an object");
    ReplayAct act;
    act.code = CodeOf(NumberIn(acts[i], "act", at));
    // Deals and unknown codes carry no seat or amounts that are used, so those members may be
    // absent and keep their defaults.
    if (act.code != ReplayActCode::Other && act.code != ReplayActCode::Deal) {
      act.seat = WholeIn(acts[i], "seat", at, 0, lastSeat);
      act.chip = AmountIn(acts[i], "chip", at);
      // Only these two acts state their bet; for a call the viewer works it out.
      if (act.code == ReplayActCode::Raise || act.code == ReplayActCode::AllIn) act.bet = AmountIn(acts[i], "bet", at);
    }
    // Unknown acts are kept as well, so an index here equals the position in the server's array.
    out.push_back(act);
  }
  return out;
}

std::vector<ReplayEndPlayer> EndIn(const Json& log, int32_t maxPlayer) {
  const Json& end = ObjectIn(log, "end", "log");
  const Json& players = ArrayIn(end, "players", "log.end", static_cast<size_t>(maxPlayer));
  std::vector<ReplayEndPlayer> out;
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string at = Entry("log.end.players", i);
    if (!players[i].is_object()) Fault(at, "not an object");
    ReplayEndPlayer p;
    p.seat = WholeIn(players[i], "seat", at, 0, maxPlayer - 1);
    // Exactly 1 marks a winner; any other number does not, and a missing stat is a fault.
    p.wins = NumberIn(players[i], "stat", at) == 1;
    p.val = AmountIn(players[i], "val", at);
    p.fee = AmountIn(players[i], "fee", at);
    p.chip = AmountIn(players[i], "chip", at);
    p.jp = AmountIn(players[i], "jp", at);
    out.push_back(p);
  }
  return out;
}

}  // namespace

// Three outcomes: nullopt with `error` set, a reply with only `code` filled, or a reply with the
// full log. `error` is not touched on success, and a caller has to look at `code` before using the
// log.
std::optional<ReplayReply> ReadReplayReply(const Json& reply, std::string& error) {
  if (!reply.is_object()) {
    error = "the reply is not an object";
    return std::nullopt;
  }
  ReplayReply out;
  // A code takes precedence: when present, the log is not read even if the reply holds one.
  if (reply.contains("code")) {
    // A code GetText gives nothing for is kept as its raw JSON text, so the answer is still
    // reported.
    out.code = json::GetText(reply, "code").value_or(reply["code"].dump());
    return out;
  }
  try {
    const Json& log = ObjectIn(reply, "log", "reply");
    out.log.start = StartIn(log);
    out.log.acts = ActsIn(log, out.log.start.maxPlayer - 1);
    out.log.end = EndIn(log, out.log.start.maxPlayer);
  } catch (const LogFault& fault) {
    error = fault.what();
    return std::nullopt;
  }
  return out;
}

}  // namespace qiuqiu
