#pragma once
#include <span>
#include <vector>

#include "big_two/BGTData.h"
#include "big_two/BGTFinder.h"

namespace big_two {

// The local player's turn against the field: the turn check (is anything in
// the hand playable?) and the Hint button's list of candidates, walked one
// press at a time. The hand is given in SScan order (SScanOf).
class BGTHint {
 public:
  // Whether some play beats the field; also kept in Data.PlayableCard. On the
  // round's first turn and on a free lead only singles are looked at.
  bool CheckPlayable(std::span<const int> sscan, int fieldPower, bool firstTurn);

  // A new turn: the next press builds a new list.
  void ResetPlayableCard();

  // The candidate this press selects: the list is built on the turn's first
  // press, and each press takes the next entry, starting over after the last.
  // Empty when the hand has nothing to offer.
  Candidate GetPlayable(std::span<const int> sscan, int fieldPower, bool firstTurn);

  // The turn's candidates in the order found: on a free lead the weakest
  // single, pair and triple and one five-card play; on a single 2 the single
  // before the bomb; otherwise at most one of the field's kind.
  static std::vector<Candidate> PlayableList(std::span<const int> sscan, int fieldPower, bool firstTurn);

  std::vector<Candidate> ListPlayableCard;
  bool ListPlayableCardLoaded = false;
  BGTData Data;
};

}  // namespace big_two
