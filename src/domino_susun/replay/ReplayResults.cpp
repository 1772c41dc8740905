/*
 * Works out the results board's rows from the acts and the end record. The acts are walked once
 * for each end player, and each player adds one entry to every list, so one index means the same
 * player throughout.
 */
#include "domino_susun/replay/ReplayResults.h"

#include <algorithm>

namespace susun {

ReplayResults ResultsOf(const std::vector<ReplayAct>& acts, const std::vector<ReplayEndPlayer>& end) {
  // What reaches the payee of a pass; the tenth left is the fee.
  static const platform::Decimal kPayeeShare = platform::Decimal::FromText("0.9");
  ReplayResults r;
  for (const ReplayEndPlayer& p : end) {
    platform::Decimal profit;
    if (p.wins) {
      r.winnerSeat = p.seat;
      r.betwin = p.val;
      r.fee = p.fee;
      r.currentChip = p.chip;
      r.winType = p.type;
      profit = p.val - p.fee;
    } else {
      profit = -p.val;
    }
    int32_t passes = 0;
    // A winner with val 100 and fee 5 starts at 95; an own pass of 10 makes 85, and a pass of 20
    // paid to the seat adds 18, giving 103.
    for (const ReplayAct& act : acts) {
      if (act.code != ReplayActCode::Pass) continue;
      if (act.seat == p.seat) {
        ++passes;
        profit -= act.bet;
      }
      if (act.passTo == p.seat) profit += act.bet * kPayeeShare;
    }
    r.seats.push_back(p.seat);
    r.handTotals.push_back(std::max(p.total, 0));
    r.passTotals.push_back(passes);
    r.profits.push_back(profit);
  }
  return r;
}

}  // namespace susun
