/*
 * Turns the JSON reply to "get_log" into typed round data and checks each value as it is read.
 * StartIn reads the table first, because its seat count bounds the seats and list sizes that
 * ActsIn and EndIn accept. The `where` and `at` strings carry the path of the current value, so
 * that a fault can name the exact entry.
 */
#include "domino_qiuqiu/replay/DMQReplayLog.h"

#include <set>
#include <utility>

#include "domino/Domino.h"
#include "domino/ReplayFields.h"
#include "platform/data/Json.h"

namespace qiuqiu {

namespace {

using platform::Json;
namespace json = platform::json;

namespace fields = domino::replay_fields;

// Compared for exact equality, as the log writes them.
ReplayActCode CodeOf(float code) {
  // These small whole numbers are exact in a float, so no tolerance is needed. A code such as 2.5
  // matches none and becomes Other.
  if (code == 9) return ReplayActCode::Deal;
  if (code == 2) return ReplayActCode::Check;
  if (code == 1) return ReplayActCode::Call;
  if (code == 3) return ReplayActCode::Raise;
  if (code == 10) return ReplayActCode::AllIn;
  if (code == 4) return ReplayActCode::Fold;
  return ReplayActCode::Other;
}

// Accepts fewer than four tiles, even none, and keeps them in log order.
std::vector<int32_t> HandIn(const Json& player, const std::string& where) {
  const Json& hand = fields::ArrayIn(player, "hand", where, 4);
  std::vector<int32_t> tiles;
  for (size_t i = 0; i < hand.size(); ++i) {
    const auto tile = json::AsInt(hand[i]);
    // The dereference below relies on Fault not returning. The index is checked before it is
    // narrowed to int32_t.
    if (!tile || !domino::Domino::ValidIndex(*tile))
      fields::Fault(fields::Entry(fields::Member(where, "hand"), i), "not a tile index 0 to 27");
    tiles.push_back(static_cast<int32_t>(*tile));
  }
  return tiles;
}

ReplayStart StartIn(const Json& log) {
  const std::string where = "log.start";
  const Json& s = fields::ObjectIn(log, "start", "log");
  ReplayStart start;
  start.jp = fields::AmountIn(s, "jp", where);
  start.maxPlayer = fields::WholeIn(s, "maxPlayer", where, 0, 7);
  // The range check above still lets through counts such as 5, and only the 4-seat and 7-seat
  // tables exist here.
  if (start.maxPlayer != 7 && start.maxPlayer != 4) fields::Fault(fields::Member(where, "maxPlayer"), "neither 7 nor 4");
  fields::TableIn(s, where, start);
  const int32_t lastSeat = start.maxPlayer - 1;
  start.turn = fields::WholeIn(s, "turn", where, 0, lastSeat);
  const Json& players = fields::ArrayIn(s, "players", where, static_cast<size_t>(start.maxPlayer));
  // Shared by all the entries of the list, so that SeatIn can tell when a second player claims a
  // seat.
  std::set<int32_t> taken;
  fields::EachObject(players, fields::Member(where, "players"), [&](const Json& entry, const std::string& at) {
    ReplayStartPlayer p;
    fields::SeatIn(entry, at, lastSeat, taken, p);
    p.hand = HandIn(entry, at);
    start.players.push_back(std::move(p));
  });
  return start;
}

std::vector<ReplayAct> ActsIn(const Json& log, int32_t lastSeat) {
  const Json& acts = fields::ArrayIn(log, "acts", "log", kReplayMaxActs);
  std::vector<ReplayAct> out;
  fields::EachObject(acts, "log.acts", [&](const Json& entry, const std::string& at) {
    ReplayAct act;
    act.code = CodeOf(fields::NumberIn(entry, "act", at));
    // Other and Deal entries keep seat -1 and are still appended, so an act's index in the result
    // equals its index in the log. For a check, call or fold, bet keeps its default.
    if (act.code != ReplayActCode::Other && act.code != ReplayActCode::Deal) {
      act.seat = fields::WholeIn(entry, "seat", at, 0, lastSeat);
      act.chip = fields::AmountIn(entry, "chip", at);
      if (act.code == ReplayActCode::Raise || act.code == ReplayActCode::AllIn) act.bet = fields::AmountIn(entry, "bet", at);
    }
    out.push_back(act);
  });
  return out;
}

std::vector<ReplayEndPlayer> EndIn(const Json& log, int32_t maxPlayer) {
  const Json& end = fields::ObjectIn(log, "end", "log");
  const Json& players = fields::ArrayIn(end, "players", "log.end", static_cast<size_t>(maxPlayer));
  std::vector<ReplayEndPlayer> out;
  fields::EachObject(players, "log.end.players", [&](const Json& entry, const std::string& at) {
    ReplayEndPlayer p;
    fields::PayoutIn(entry, at, 0, maxPlayer - 1, p);
    p.jp = fields::AmountIn(entry, "jp", at);
    out.push_back(p);
  });
  return out;
}

}  // namespace

std::optional<ReplayReply> ReadReplayReply(const Json& reply, std::string& error) {
  return fields::ReadReply<ReplayReply>(reply, error, [](const Json& log, ReplayReply& out) {
    out.log.start = StartIn(log);
    // Needs the start already read: at a 4-seat table the last valid seat is 3, at a 7-seat table
    // 6.
    out.log.acts = ActsIn(log, out.log.start.maxPlayer - 1);
    out.log.end = EndIn(log, out.log.start.maxPlayer);
  });
}

}  // namespace qiuqiu
