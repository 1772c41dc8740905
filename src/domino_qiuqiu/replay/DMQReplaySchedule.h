#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "domino_qiuqiu/replay/DMQReplayLog.h"
#include "platform/data/Decimal.h"

namespace qiuqiu {

// One thing the playback does, `at` seconds after it starts.
struct ReplayStep {
  enum class Kind {
    NewRound,    // antes, dealer icon
    Deal,        // the deal animation of `tiles` tiles
    Phase2,      // the first betting round closes
    Turn,        // the ring at act `index`'s seat
    Act,         // act `index` itself
    ActionDone,  // the acts are over
    Reveal,      // every start player's hand, then the open hands
    Payout,      // the pots to the winners
    Jackpot,     // end player `index`'s jackpot, the label showing `jackpotTotal`
    Discard,     // the table cleared; the playback ends
  };
  double at = 0;
  Kind kind = Kind::NewRound;
  size_t index = 0;
  int32_t tiles = 0;
  platform::Decimal jackpotTotal;
  friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
};

// The log holds no times: the playback's pauses are fixed. 1.5 s after the
// antes the acts follow in order; a deal act lasts 2 s in the first deal and
// 0.5 s in the second, whose first act waits 0.5 s more before the betting
// round closes; a betting act shows its ring for 0.5 s; other codes take no
// time. Then 0.5 s, the end of the acts, 0.5 s, the reveal, 1 s, the payout,
// 1 s, each jackpot followed by 1 s, 2 s, the clearing. The first
// `players` deal acts (one per start player) make the first deal. Each
// jackpot total is the start total less every jackpot paid so far.
std::vector<ReplayStep> DMQReplaySchedule(const DMQReplayLog& log);

}  // namespace qiuqiu
