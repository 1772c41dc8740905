#include "domino_susun/replay/DMSReplaySchedule.h"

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
  std::vector<ReplayStep> steps;
  double t = 0;
  auto add = [&steps, &t](Kind kind, double in = 0, size_t index = 0) -> ReplayStep& {
    ReplayStep step;
    step.at = t + in;
    step.kind = kind;
    step.index = index;
    steps.push_back(step);
    return steps.back();
  };
  add(Kind::NewRound);
  t += kRoundStartSeconds;

  bool drawn = false;
  int32_t plays = 0;
  for (size_t i = 0; i < log.acts.size(); ++i) {
    const ReplayAct& act = log.acts[i];
    if (!act.fault.empty()) {
      add(Kind::Stop, 0, i).fault = act.fault;
      return steps;
    }
    switch (act.code) {
      case ReplayActCode::Deal:
        if (!drawn) add(Kind::Deal, 0, i);
        drawn = true;
        t += kDealSeconds;
        break;
      case ReplayActCode::Tile:
        add(Kind::Turn, 0, i);
        add(Kind::Lay, kActPause, i).play = plays++;
        t += kTileSeconds;
        break;
      case ReplayActCode::Pass:
        add(Kind::Turn, 0, i);
        add(Kind::Pass, kActPause, i);
        t += kPassSeconds;
        break;
      case ReplayActCode::Other:
        t += kActPause;
        break;
    }
  }

  if (!log.end.fault.empty()) {
    add(Kind::Stop).fault = log.end.fault;
    return steps;
  }
  if (log.end.players.size() > log.start.players.size()) {
    add(Kind::Stop).fault = "log.end.players: " + std::to_string(log.end.players.size()) + " players for " +
                            std::to_string(log.start.players.size()) + " at the start";
    return steps;
  }
  add(Kind::Reveal);
  t += kRevealSeconds;
  add(Kind::Payout);
  t += kPayoutSeconds;
  add(Kind::Board);
  return steps;
}

}  // namespace susun
