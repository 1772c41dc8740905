// Each end player's pass count and profit and the winner's payout, read
// from the acts and the end record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/replay/ReplayResults.h"

namespace susun::test {
namespace {

using platform::Decimal;

ReplayAct Pass(int32_t seat, int32_t passTo, int64_t bet) {
  ReplayAct a;
  a.code = ReplayActCode::Pass;
  a.seat = seat;
  a.passTo = passTo;
  a.bet = bet;
  return a;
}

ReplayAct Tile(int32_t seat) {
  ReplayAct a;
  a.code = ReplayActCode::Tile;
  a.seat = seat;
  a.passTo = 0;  // a tile act's payee takes nothing
  return a;
}

ReplayEndPlayer End(int32_t seat, bool wins, int64_t val, int64_t fee = 0, int32_t total = 10) {
  ReplayEndPlayer p;
  p.seat = seat;
  p.wins = wins;
  p.val = val;
  p.fee = fee;
  p.chip = 5000;
  p.type = wins ? 3 : 0;
  p.total = total;
  return p;
}

// The amounts as whole numbers where they are (450.0 reads as 450).
std::vector<std::string> Texts(const std::vector<Decimal>& amounts) {
  std::vector<std::string> out;
  for (const Decimal& d : amounts) out.push_back(d == d.Truncate() ? d.Truncate().ToString() : d.ToString());
  return out;
}

TEST(SusunReplayResults, ProfitsTakeOwnPassesOffAndAddNineTenthsOfPassesReceived) {
  // The loser at seat 1 passes 500 to seat 2 and takes 500 from seat 2.
  const std::vector<ReplayAct> acts = {Tile(0), Pass(1, 2, 500), Pass(2, 1, 500), Tile(0)};
  const ReplayResults r = ResultsOf(acts, {End(1, false, 3000), End(0, true, 4000, 200), End(2, false, 1000)});
  EXPECT_EQ(r.seats, (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(Texts(r.profits), (std::vector<std::string>{"-3050", "3800", "-1050"}));
  EXPECT_EQ(r.passTotals, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(r.winnerSeat, 0);
  EXPECT_EQ(r.betwin.ToString(), "4000");
  EXPECT_EQ(r.fee.ToString(), "200");
  EXPECT_EQ(r.currentChip.ToString(), "5000");
  EXPECT_EQ(r.winType, 3);
}

TEST(SusunReplayResults, ANegativeHandTotalShowsAsZero) {
  const ReplayResults r = ResultsOf({}, {End(0, true, 10, 0, -1), End(1, false, 10, 0, 0), End(2, false, 10, 0, 33)});
  EXPECT_EQ(r.handTotals, (std::vector<int32_t>{0, 0, 33}));
}

TEST(SusunReplayResults, WithoutAWinnerThereIsNoPayoutAndNoWinType) {
  const ReplayResults r = ResultsOf({Pass(0, 1, 100)}, {End(0, false, 10), End(1, false, 20)});
  EXPECT_EQ(r.winnerSeat, -1);
  EXPECT_EQ(r.winType, 0);
  EXPECT_EQ(r.betwin.ToString(), "0");
  EXPECT_EQ(Texts(r.profits), (std::vector<std::string>{"-110", "70"}));
}

}  // namespace
}  // namespace susun::test
