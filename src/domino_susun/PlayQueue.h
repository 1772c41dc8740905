#pragma once
// The order in which reported plays are laid: the server numbers each play
// (`index`, its place in the round's order); the line lays them in that
// order, holding a play that arrives while another is being laid or before
// one it must follow.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "domino_susun/DMSDeck.h"

namespace susun {

// A reported play as the line holds it until it is laid.
struct DMSCardPile {
  int32_t side = -1;
  TilePair card = kHiddenTile;
  int32_t index = -1;
  DMSCardPile() = default;
  DMSCardPile(int32_t side, TilePair card, int32_t index) : side(side), card(card), index(index) {}
};

// What the line does with a play just appended to `piles`.
struct Arrival {
  enum class Step {
    Wait,        // the line is busy: the play is held
    Fly,         // the line is idle and nothing is held beyond it: this play flies in
    LayInOrder,  // later plays are held: lay entry `entry` (the next in order) at once
    Hold,        // later plays are held and the next in order is missing: wait for it
  };
  Step step = Step::Wait;
  size_t entry = 0;
};
// `piles` holds every play since the last reset in arrival order, the new one
// last; `currentIndex` is the number of tiles laid, the index the next play
// in order carries.
Arrival OnArrival(const std::vector<DMSCardPile>& piles, int32_t currentIndex, bool busy);
// The first held play, in arrival order, whose index is `currentIndex`.
std::optional<size_t> NextInOrder(const std::vector<DMSCardPile>& piles, int32_t currentIndex);

}  // namespace susun
