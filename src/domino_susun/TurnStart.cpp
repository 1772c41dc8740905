/*
 * Searches the hand with Playable to settle the dimming, the pass button and the automatic pass;
 * both ways to an automatic pass rest on that one search, so they agree on when nothing fits.
 */
#include "domino_susun/TurnStart.h"

#include <algorithm>

namespace susun {

namespace {

bool AnyPlayable(const std::vector<TilePair>& hand, const LineEnds& ends) {
  // False is passed because the callers settle `canPlayAny` themselves.
  return std::any_of(hand.begin(), hand.end(), [&](const TilePair& t) { return Playable(t, ends, false); });
}

}  // namespace

TurnStart CheckTurnStart(const std::vector<TilePair>& hand, const LineEnds& ends, bool canPlayAny, bool autoPlay) {
  TurnStart out;
  if (canPlayAny || hand.empty()) return out;
  out.dim = ends.Empty() ? TurnStart::Dim::NonDoubles : TurnStart::Dim::ByEnds;
  if (AnyPlayable(hand, ends)) return out;
  out.passButton = true;
  // On an empty line a hand without doubles gets the pass button but no blocker.
  out.blocker = !ends.Empty();
  if (!autoPlay) out.autoPassAfter = TurnStart::kAutoPassSeconds;
  return out;
}

bool NothingToLay(const std::vector<TilePair>& hand, const LineEnds& ends, bool canPlayAny) {
  return !canPlayAny && !hand.empty() && !AnyPlayable(hand, ends);
}

std::optional<float> AutoPassAfterAutoplayOff(const std::vector<TilePair>& hand, const LineEnds& ends,
                                              bool canPlayAny) {
  if (!NothingToLay(hand, ends, canPlayAny)) return std::nullopt;
  return TurnStart::kAfterAutoplayOffSeconds;
}

}  // namespace susun
