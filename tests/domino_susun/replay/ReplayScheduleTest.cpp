// The playback's fixed pauses: when each act, the reveal, the payout and
// the board come, the plays' numbers, and where a bad act or end record
// stops the playback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/replay/DMSReplaySchedule.h"

namespace susun::test {
namespace {

using Kind = ReplayStep::Kind;

ReplayAct ActOf(ReplayActCode code, int32_t seat = 0) {
  ReplayAct a;
  a.code = code;
  a.seat = seat;
  return a;
}

DMSReplayLog LogOf(std::vector<ReplayActCode> codes, size_t startPlayers = 3, size_t endPlayers = 3) {
  DMSReplayLog log;
  log.start.players.resize(startPlayers);
  for (ReplayActCode c : codes) log.acts.push_back(ActOf(c));
  log.end.players.resize(endPlayers);
  return log;
}

double AtOf(const std::vector<ReplayStep>& steps, Kind kind, size_t nth = 0) {
  for (const ReplayStep& s : steps)
    if (s.kind == kind && nth-- == 0) return s.at;
  return -1;
}

size_t CountOf(const std::vector<ReplayStep>& steps, Kind kind) {
  size_t n = 0;
  for (const ReplayStep& s : steps) n += s.kind == kind ? 1 : 0;
  return n;
}

constexpr ReplayActCode D = ReplayActCode::Deal, T = ReplayActCode::Tile, P = ReplayActCode::Pass,
                        O = ReplayActCode::Other;

TEST(SusunReplaySchedule, ADealFourTilesAndTwoPassesTakeTheirFixedTimes) {
  const auto steps = DMSReplaySchedule(LogOf({D, T, T, P, T, P, T}));
  EXPECT_EQ(AtOf(steps, Kind::NewRound), 0);
  EXPECT_EQ(AtOf(steps, Kind::Deal), 1.5);
  // Tile acts: the ring at once, the tile 0.5 s later; a pass's payment 0.5 s in.
  EXPECT_EQ(AtOf(steps, Kind::Turn, 0), 3.25);
  EXPECT_EQ(AtOf(steps, Kind::Lay, 0), 3.75);
  EXPECT_EQ(AtOf(steps, Kind::Turn, 2), 6.25);
  EXPECT_EQ(AtOf(steps, Kind::Pass, 0), 6.75);
  EXPECT_EQ(AtOf(steps, Kind::Lay, 2), 8.75);
  EXPECT_EQ(AtOf(steps, Kind::Reveal), 1.5 + 1.75 + 4 * 1.5 + 2 * 2);
  EXPECT_EQ(AtOf(steps, Kind::Payout), 13.25 + 1.5);
  EXPECT_EQ(AtOf(steps, Kind::Board), 14.75 + 1);
  EXPECT_EQ(steps.back().kind, Kind::Board);
  EXPECT_EQ(CountOf(steps, Kind::Stop), 0u);
}

TEST(SusunReplaySchedule, TwoDealActsShowTheHandsOnceInThreeAndAHalfSeconds) {
  const auto steps = DMSReplaySchedule(LogOf({D, D, O}));
  EXPECT_EQ(CountOf(steps, Kind::Deal), 1u);
  EXPECT_EQ(AtOf(steps, Kind::Reveal), 1.5 + 3.5 + 0.5) << "another code takes its 0.5 s";
}

TEST(SusunReplaySchedule, TheViewerHandsEveryPlayToTheLineWithIndex0) {
  // Numbered in act order, so a play that comes while the one before
  // still flies is laid after it rather than held for ever.
  std::vector<int32_t> plays;
  for (const ReplayStep& s : DMSReplaySchedule(LogOf({D, T, P, T, T, O, T})))
    if (s.kind == Kind::Lay) plays.push_back(s.play);
  EXPECT_EQ(plays, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(SusunReplaySchedule, ABadActStopsThePlaybackWhereItComes) {
  DMSReplayLog log = LogOf({D, T, T, P});
  log.acts[2].fault = "log.acts[2].pos: outside 0 to 2";
  const auto steps = DMSReplaySchedule(log);
  ASSERT_EQ(steps.back().kind, Kind::Stop);
  EXPECT_EQ(steps.back().at, 1.5 + 1.75 + 1.5);
  EXPECT_EQ(steps.back().fault, "log.acts[2].pos: outside 0 to 2");
  EXPECT_EQ(CountOf(steps, Kind::Lay), 1u);
  EXPECT_EQ(CountOf(steps, Kind::Reveal), 0u);
}

TEST(SusunReplaySchedule, AnEndRecordThatCannotBeShownStopsBeforeTheResults) {
  DMSReplayLog bad = LogOf({D, T});
  bad.end.fault = "log.end.players[0].val: missing or not an amount";
  DMSReplayLog more = LogOf({D, T}, 2, 3);
  for (const DMSReplayLog& log : {bad, more}) {
    const auto steps = DMSReplaySchedule(log);
    ASSERT_EQ(steps.back().kind, Kind::Stop);
    EXPECT_EQ(steps.back().at, 1.5 + 1.75 + 1.5);
    EXPECT_EQ(CountOf(steps, Kind::Reveal), 0u);
    EXPECT_NE(steps.back().fault, "");
  }
}

}  // namespace
}  // namespace susun::test
