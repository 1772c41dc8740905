#pragma once
#include <cstdint>
#include <vector>

#include "domino_susun/replay/DMSReplayLog.h"
#include "platform/data/Decimal.h"

namespace susun {

// The results board's rows, in end-record order, and the winner's payout.
struct ReplayResults {
  int32_t winnerSeat = -1;
  platform::Decimal betwin;
  platform::Decimal fee;
  platform::Decimal currentChip;
  int32_t winType = 0;
  std::vector<int32_t> seats;
  std::vector<int32_t> handTotals;  // a negative total shows as 0
  std::vector<int32_t> passTotals;
  std::vector<platform::Decimal> profits;
};

// Each end player's profit: the winner's "val" less "fee", a loser's -"val";
// less the "bet" of every own pass, plus nine tenths of every pass paid to
// its seat. The last end player with "stat" 1 is the winner.
ReplayResults ResultsOf(const std::vector<ReplayAct>& acts, const std::vector<ReplayEndPlayer>& end);

}  // namespace susun
