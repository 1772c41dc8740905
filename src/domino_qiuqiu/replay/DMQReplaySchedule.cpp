/*
 * Turns a round's log into a flat list of timed steps. A timeline keeps the running time: Wait
 * moves it on and Add places a step at it, so the order of these calls is the schedule. Steps
 * refer to acts and end players by index, so they are valid only with the log they were made from.
 */
#include "domino_qiuqiu/replay/DMQReplaySchedule.h"

#include <utility>

#include "domino/ReplayTimeline.h"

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
  domino::ReplayTimeline<ReplayStep> line;
  line.Add(Kind::NewRound);
  line.Wait(kAntesSeconds);

  const size_t players = log.start.players.size();
  size_t deals = 0;
  bool phase2 = false;
  bool drawn = false;
  for (size_t i = 0; i < log.acts.size(); ++i) {
    switch (log.acts[i].code) {
      case ReplayActCode::Deal:
        // With 3 start players, deal acts 1 to 3 are the first deal and the 4th opens the second.
        if (++deals > players && !phase2) {
          phase2 = true;
          drawn = false;
          line.Wait(kPhase2Seconds);
          line.Add(Kind::Phase2);
        }
        // One animation covers a whole deal; the further deal acts only add time, so 4 players
        // make a first deal of 8 s.
        if (!drawn) {
          line.Add(Kind::Deal).tiles = phase2 ? 1 : 3;
          drawn = true;
        }
        line.Wait(phase2 ? kSecondDealSeconds : kFirstDealSeconds);
        break;
      case ReplayActCode::Other:
        break;
      default:
        line.Add(Kind::Turn, i);
        line.Wait(kTurnSeconds);
        line.Add(Kind::Act, i);
        break;
    }
  }

  line.Wait(kActionDoneSeconds);
  line.Add(Kind::ActionDone);
  line.Wait(kRevealSeconds);
  line.Add(Kind::Reveal);
  line.Wait(kPayoutSeconds);
  line.Add(Kind::Payout);
  line.Wait(kJackpotsSeconds);
  platform::Decimal total = log.start.jp;
  for (size_t i = 0; i < log.end.size(); ++i) {
    if (log.end[i].jp <= 0) continue;
    // Subtracted before the step is added: a start total of 1000 with jackpots of 100 and 50 shows
    // 900, then 850.
    total -= log.end[i].jp;
    line.Add(Kind::Jackpot, i).jackpotTotal = total;
    line.Wait(kEachJackpotSeconds);
  }
  line.Wait(kDiscardSeconds);
  line.Add(Kind::Discard);
  return std::move(line).Steps();
}

}  // namespace qiuqiu
