#include "domino_qiuqiu/replay/DMQReplayLog.h"

#include <set>
#include <utility>

#include "domino/Domino.h"
#include "domino/ReplayFields.h"
#include "platform/data/Json.h"

namespace qiuqiu {

namespace {

using platform::Decimal;
using platform::Json;
namespace json = platform::json;

namespace fields = domino::replay_fields;

// Compared for exact equality, as the log writes them.
ReplayActCode CodeOf(float code) {
  if (code == 9) return ReplayActCode::Deal;
  if (code == 2) return ReplayActCode::Check;
  if (code == 1) return ReplayActCode::Call;
  if (code == 3) return ReplayActCode::Raise;
  if (code == 10) return ReplayActCode::AllIn;
  if (code == 4) return ReplayActCode::Fold;
  return ReplayActCode::Other;
}

std::vector<int32_t> HandIn(const Json& player, const std::string& where) {
  const Json& hand = fields::ArrayIn(player, "hand", where, 4);
  std::vector<int32_t> tiles;
  for (size_t i = 0; i < hand.size(); ++i) {
    const auto tile = json::AsInt(hand[i]);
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
  if (start.maxPlayer != 7 && start.maxPlayer != 4) fields::Fault(fields::Member(where, "maxPlayer"), "neither 7 nor 4");
  start.stake = fields::AmountIn(s, "stake", where).Truncate();
  start.name = fields::TextIn(s, "name", where);
  start.timer = fields::NumberIn(s, "timer", where);
  if (start.timer <= 0 || start.timer > kReplayMaxTimerSeconds) fields::Fault(fields::Member(where, "timer"), "outside 0 to 3600 s");
  const int32_t lastSeat = start.maxPlayer - 1;
  start.turn = fields::WholeIn(s, "turn", where, 0, lastSeat);
  const Json& players = fields::ArrayIn(s, "players", where, static_cast<size_t>(start.maxPlayer));
  std::set<int32_t> taken;
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string at = fields::Entry(fields::Member(where, "players"), i);
    if (!players[i].is_object()) fields::Fault(at, "not an object");
    ReplayStartPlayer p;
    p.uid = fields::IdIn(players[i], "uid", at);
    p.username = fields::TextIn(players[i], "username", at);
    p.chip = fields::AmountIn(players[i], "chip", at).Truncate();
    p.seat = fields::WholeIn(players[i], "seat", at, 0, lastSeat);
    if (!taken.insert(p.seat).second) fields::Fault(fields::Member(at, "seat"), "seat " + std::to_string(p.seat) + " taken twice");
    p.avatar = fields::WholeIn(players[i], "avatar", at, 0, 1'000'000);
    p.hand = HandIn(players[i], at);
    start.players.push_back(std::move(p));
  }
  return start;
}

std::vector<ReplayAct> ActsIn(const Json& log, int32_t lastSeat) {
  const Json& acts = fields::ArrayIn(log, "acts", "log", kReplayMaxActs);
  std::vector<ReplayAct> out;
  for (size_t i = 0; i < acts.size(); ++i) {
    const std::string at = fields::Entry("log.acts", i);
    if (!acts[i].is_object()) fields::Fault(at, "not an object");
    ReplayAct act;
    act.code = CodeOf(fields::NumberIn(acts[i], "act", at));
    if (act.code != ReplayActCode::Other && act.code != ReplayActCode::Deal) {
      act.seat = fields::WholeIn(acts[i], "seat", at, 0, lastSeat);
      act.chip = fields::AmountIn(acts[i], "chip", at);
      if (act.code == ReplayActCode::Raise || act.code == ReplayActCode::AllIn) act.bet = fields::AmountIn(acts[i], "bet", at);
    }
    out.push_back(act);
  }
  return out;
}

std::vector<ReplayEndPlayer> EndIn(const Json& log, int32_t maxPlayer) {
  const Json& end = fields::ObjectIn(log, "end", "log");
  const Json& players = fields::ArrayIn(end, "players", "log.end", static_cast<size_t>(maxPlayer));
  std::vector<ReplayEndPlayer> out;
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string at = fields::Entry("log.end.players", i);
    if (!players[i].is_object()) fields::Fault(at, "not an object");
    ReplayEndPlayer p;
    p.seat = fields::WholeIn(players[i], "seat", at, 0, maxPlayer - 1);
    p.wins = fields::NumberIn(players[i], "stat", at) == 1;
    p.val = fields::AmountIn(players[i], "val", at);
    p.fee = fields::AmountIn(players[i], "fee", at);
    p.chip = fields::AmountIn(players[i], "chip", at);
    p.jp = fields::AmountIn(players[i], "jp", at);
    out.push_back(p);
  }
  return out;
}

}  // namespace

std::optional<ReplayReply> ReadReplayReply(const Json& reply, std::string& error) {
  return fields::ReadReply<ReplayReply>(reply, error, [](const Json& log, ReplayReply& out) {
    out.log.start = StartIn(log);
    out.log.acts = ActsIn(log, out.log.start.maxPlayer - 1);
    out.log.end = EndIn(log, out.log.start.maxPlayer);
  });
}

}  // namespace qiuqiu
