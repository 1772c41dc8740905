/*
 * Turns the JSON reply into a typed round log, checking ranges and sizes on the way. Faults travel
 * as exceptions, and where they are caught decides how much is lost: a bad act or end record keeps
 * its message in its own `fault`, while a bad start record passes out of the reading callback. The
 * start is read first, then the acts in log order, then the end.
 */
#include "domino_susun/replay/DMSReplayLog.h"

#include <set>
#include <utility>

#include "domino/ReplayFields.h"
#include "domino_susun/DMSDeck.h"
#include "platform/data/Json.h"

namespace susun {

namespace {

using platform::Json;
namespace json = platform::json;

namespace fields = domino::replay_fields;

// Seats, win types and totals the log may hold; the steps judge them.
constexpr int32_t kAnySeat = 1'000'000;

// Relies on Fault throwing, since the value is dereferenced right after it. The range is checked
// before the narrowing cast, so a large number cannot wrap into a valid index.
int32_t TileAt(const Json& v, const std::string& where) {
  const auto tile = json::AsInt(v);
  if (!tile || !DMSDeck::ValidIndex(*tile)) fields::Fault(where, "not a tile index 0 to 27");
  return static_cast<int32_t>(*tile);
}

// Compared for exact equality, as the log writes them.
ReplayActCode SusunCodeOf(float code) {
  if (code == 9) return ReplayActCode::Deal;
  if (code == 5) return ReplayActCode::Tile;
  if (code == 6) return ReplayActCode::Pass;
  return ReplayActCode::Other;
}

ReplayStart StartOf(const Json& log) {
  const std::string where = "log.start";
  const Json& s = fields::ObjectIn(log, "start", "log");
  ReplayStart start;
  fields::TableIn(s, where, start);
  start.turn = fields::WholeIn(s, "turn", where, 0, 3);
  const Json& players = fields::ArrayIn(s, "players", where, kReplayMaxPlayers);
  // Shared by all entries of this record, so that a seat named twice can be noticed.
  std::set<int32_t> taken;
  fields::EachObject(players, fields::Member(where, "players"), [&](const Json& entry, const std::string& at) {
    ReplayStartPlayer p;
    fields::SeatIn(entry, at, 3, taken, p);
    start.players.push_back(std::move(p));
  });
  return start;
}

// Does not let a log fault out: the act comes back with `fault` set and holds whatever was read
// before it. A bad `pos`, for example, leaves code, seat and tile filled in, so test `fault`
// before using the fields.
ReplayAct ActOf(const Json& a, const std::string& at) {
  ReplayAct act;
  try {
    if (!a.is_object()) fields::Fault(at, "not an object");
    act.code = SusunCodeOf(fields::NumberIn(a, "act", at));
    // A seat nobody holds is read: its steps do nothing.
    act.seat = fields::WholeIn(a, "seat", at, -kAnySeat, kAnySeat);
    act.passTo = fields::WholeIn(a, "passTo", at, -kAnySeat, kAnySeat);
    if (act.code == ReplayActCode::Tile) {
      // Up to four entries are accepted, but only the first is read as the tile.
      const Json& card = fields::ArrayIn(a, "card", at, 4);
      if (card.empty()) fields::Fault(fields::Member(at, "card"), "empty");
      act.tile = TileAt(card[0], fields::Entry(fields::Member(at, "card"), 0));
      act.pos = fields::WholeIn(a, "pos", at, 0, 2);
    } else if (act.code == ReplayActCode::Pass) {
      act.bet = fields::AmountIn(a, "bet", at);
    }
  } catch (const fields::ReplayLogFault& fault) {
    act.fault = fault.what();
  }
  return act;
}

ReplayEnd EndOf(const Json& log) {
  ReplayEnd out;
  try {
    const Json& end = fields::ObjectIn(log, "end", "log");
    const Json& players = fields::ArrayIn(end, "players", "log.end", kReplayMaxPlayers);
    fields::EachObject(players, "log.end.players", [&](const Json& entry, const std::string& at) {
      ReplayEndPlayer p;
      const Json& hand = fields::ArrayIn(entry, "hand", at, 7);
      for (size_t t = 0; t < hand.size(); ++t) p.hand.push_back(TileAt(hand[t], fields::Entry(fields::Member(at, "hand"), t)));
      fields::PayoutIn(entry, at, -kAnySeat, kAnySeat, p);
      p.type = fields::WholeIn(entry, "type", at, -kAnySeat, kAnySeat);
      p.total = fields::WholeIn(entry, "total", at, -kAnySeat, kAnySeat);
      out.players.push_back(std::move(p));
    });
  } catch (const fields::ReplayLogFault& fault) {
    // Players read before the fault are dropped, so the results are either whole or absent, never
    // a partial list.
    out.players.clear();
    out.fault = fault.what();
  }
  return out;
}

}  // namespace

std::optional<ReplayReply> ReadReplayReply(const Json& reply, std::string& error) {
  return fields::ReadReply<ReplayReply>(reply, error, [](const Json& log, ReplayReply& out) {
    out.log.start = StartOf(log);
    const Json& acts = fields::ArrayIn(log, "acts", "log", kReplayMaxActs);
    // A faulty act is still appended, which keeps positions in `acts` equal to those in the log;
    // playback steps refer to acts by that position.
    for (size_t i = 0; i < acts.size(); ++i) out.log.acts.push_back(ActOf(acts[i], fields::Entry("log.acts", i)));
    // Without its end record the playback has no result to reach: the log is
    // refused whole.
    fields::ObjectIn(log, "end", "log");
    out.log.end = EndOf(log);
  });
}

}  // namespace susun
