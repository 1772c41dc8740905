#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "domino_susun/replay/DMSReplayLog.h"

namespace susun {

// One thing the playback does, `at` seconds after its first frame.
struct ReplayStep {
  enum class Kind {
    NewRound,  // the round start
    Deal,      // the hands, at the first deal act only
    Turn,      // the ring at act `index`'s seat
    Lay,       // act `index`'s tile on the line, as play number `play`
    Pass,      // act `index`'s pass and its payment
    Reveal,    // the tiles left, face up
    Payout,    // the winner's chips
    Board,     // the results board; the playback ends
    Stop,      // `fault`: the playback ends here
  };
  double at = 0;
  Kind kind = Kind::NewRound;
  size_t index = 0;
  int32_t play = 0;
  std::string fault;
  friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
};

// The log holds no times: 1.5 s after the round start the acts follow in
// order, a deal act taking 1.75 s, a tile act 1.5 s (its tile 0.5 s in), a
// pass 2 s (its payment 0.5 s in) and any other 0.5 s. The tiles left are
// shown after the last act, the payout 1.5 s later and the board 1 s after
// that. The plays are numbered in act order, so the line lays a play that
// comes while the one before still flies after it. The schedule stops at
// the first act that cannot be read, or before the results when the end
// record cannot be shown.
std::vector<ReplayStep> DMSReplaySchedule(const DMSReplayLog& log);

}  // namespace susun
