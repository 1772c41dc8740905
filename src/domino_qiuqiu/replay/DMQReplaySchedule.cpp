#include "domino_qiuqiu/replay/DMQReplaySchedule.h"

namespace qiuqiu {

namespace {
constexpr double kAntesSeconds = 1.5;
constexpr double kFirstDealSeconds = 2;
constexpr double kSecondDealSeconds = 0.5;
constexpr double kPhase2Seconds = 0.5;
constexpr double kTurnSeconds = 0.5;
constexpr double kActionDoneSeconds = 0.5;
constexpr double kRevealSeconds = 0.5;
constexpr double kPayoutSeconds = 1;
constexpr double kJackpotsSeconds = 1;
constexpr double kEachJackpotSeconds = 1;
constexpr double kDiscardSeconds = 2;
}  // namespace

std::vector<ReplayStep> DMQReplaySchedule(const DMQReplayLog& log) {
  using Kind = ReplayStep::Kind;
  std::vector<ReplayStep> steps;
  double t = 0;
  auto add = [&steps, &t](Kind kind, size_t index = 0) {
    ReplayStep step;
    step.at = t;
    step.kind = kind;
    step.index = index;
    steps.push_back(step);
    return &steps.back();
  };
  add(Kind::NewRound);
  t += kAntesSeconds;

  const size_t players = log.start.players.size();
  size_t deals = 0;
  bool phase2 = false;
  bool drawn = false;
  for (size_t i = 0; i < log.acts.size(); ++i) {
    switch (log.acts[i].code) {
      case ReplayActCode::Deal:
        if (++deals > players && !phase2) {
          phase2 = true;
          drawn = false;
          t += kPhase2Seconds;
          add(Kind::Phase2);
        }
        if (!drawn) {
          add(Kind::Deal)->tiles = phase2 ? 1 : 3;
          drawn = true;
        }
        t += phase2 ? kSecondDealSeconds : kFirstDealSeconds;
        break;
      case ReplayActCode::Other:
        break;
      default:
        add(Kind::Turn, i);
        t += kTurnSeconds;
        add(Kind::Act, i);
        break;
    }
  }

  t += kActionDoneSeconds;
  add(Kind::ActionDone);
  t += kRevealSeconds;
  add(Kind::Reveal);
  t += kPayoutSeconds;
  add(Kind::Payout);
  t += kJackpotsSeconds;
  platform::Decimal total = log.start.jp;
  for (size_t i = 0; i < log.end.size(); ++i) {
    if (log.end[i].jp <= 0) continue;
    total -= log.end[i].jp;
    add(Kind::Jackpot, i)->jackpotTotal = total;
    t += kEachJackpotSeconds;
  }
  t += kDiscardSeconds;
  add(Kind::Discard);
  return steps;
}

}  // namespace qiuqiu
