/*
 * Turns a log that has been read into a flat list of timed steps; nothing is played here. The
 * timeline keeps a running time that Wait moves on, while the pause given to Add shifts only that
 * one step. A fault adds a Stop and returns at once, so the steps before it still play.
 */
#include "domino_susun/replay/DMSReplaySchedule.h"

#include <utility>

#include "domino/ReplayTimeline.h"

namespace susun {

namespace {
constexpr double kRoundStartSeconds = 1.5;
constexpr double kDealSeconds = 1.75;
constexpr double kActPause = 0.5;
constexpr double kTileSeconds = 1.5;
constexpr double kPassSeconds = 2;
constexpr double kRevealSeconds = 1.5;
constexpr double kPayoutSeconds = 1;
}  // namespace

std::vector<ReplayStep> DMSReplaySchedule(const DMSReplayLog& log) {
  using Kind = ReplayStep::Kind;
  domino::ReplayTimeline<ReplayStep> line;
  line.Add(Kind::NewRound);
  line.Wait(kRoundStartSeconds);

  bool drawn = false;
  int32_t plays = 0;
  for (size_t i = 0; i < log.acts.size(); ++i) {
    const ReplayAct& act = log.acts[i];
    if (!act.fault.empty()) {
      line.Add(Kind::Stop, i).fault = act.fault;
      return std::move(line).Steps();
    }
    switch (act.code) {
      case ReplayActCode::Deal:
        // A later deal act adds no step but still takes its time.
        if (!drawn) line.Add(Kind::Deal, i);
        drawn = true;
        line.Wait(kDealSeconds);
        break;
      case ReplayActCode::Tile:
        line.Add(Kind::Turn, i);
        // Turn, lay and next act for a tile right after one deal: 1.5 + 1.75 = 3.25 s, 3.75 s and
        // 4.75 s. Only tiles raise the play number, so passes leave no gaps in it.
        line.Add(Kind::Lay, i, kActPause).play = plays++;
        line.Wait(kTileSeconds);
        break;
      case ReplayActCode::Pass:
        line.Add(Kind::Turn, i);
        line.Add(Kind::Pass, i, kActPause);
        line.Wait(kPassSeconds);
        break;
      case ReplayActCode::Other:
        line.Wait(kActPause);
        break;
    }
  }

  if (!log.end.fault.empty()) {
    line.Add(Kind::Stop).fault = log.end.fault;
    return std::move(line).Steps();
  }
  if (log.end.players.size() > log.start.players.size()) {
    line.Add(Kind::Stop).fault = "log.end.players: " + std::to_string(log.end.players.size()) + " players for " +
                                 std::to_string(log.start.players.size()) + " at the start";
    return std::move(line).Steps();
  }
  line.Add(Kind::Reveal);
  line.Wait(kRevealSeconds);
  line.Add(Kind::Payout);
  line.Wait(kPayoutSeconds);
  line.Add(Kind::Board);
  return std::move(line).Steps();
}

}  // namespace susun
