/*
 * Turns the hand and the power on the field into candidate plays. Search picks the finders by the
 * range the field power falls in, runs them in order and keeps the ones that found something. The
 * turn check needs only to know whether that result is empty, while the Hint button stores the
 * wider list and steps through it until ResetPlayableCard marks a new turn.
 */
#include "big_two/BGTHint.h"

#include <optional>

#include "big_two/CardRules.h"
#include "platform/Log.h"

namespace big_two {

namespace {

constexpr const char* kHintTitle = "BGTSystemSettings";

// The finders the field asks for, run in order; the turn check looks at
// singles only on a free lead, the list at every kind.
std::vector<Candidate> Search(std::span<const int> sscan, int fieldPower, bool firstTurn, bool everyKind) {
  std::vector<std::optional<Candidate>> finds;
  const size_t held = sscan.size();
  // The first turn is tested before the field power, so it yields at most one single, even when
  // every kind is asked for.
  if (firstTurn) {
    finds.push_back(AICheckSingle(sscan, fieldPower));
  } else if (fieldPower == 0) {
    finds.push_back(AICheckSingle(sscan, fieldPower));
    if (everyKind) {
      finds.push_back(AICheckPairs(sscan, fieldPower));
      finds.push_back(AICheckTriples(sscan, fieldPower));
      finds.push_back(AICheckFiveCards(sscan, fieldPower));
    }
  } else if (fieldPower >= 1 && fieldPower <= 99) {
    finds.push_back(AICheckSingle(sscan, fieldPower));
    if (IsFieldCardSingleTwo(fieldPower)) {
      if (!everyKind) platform::Log::Info(kHintTitle, "Card 2 with possible BOOM");
      finds.push_back(CheckBoom(sscan, fieldPower));
    }
  } else if (fieldPower >= 100 && fieldPower <= 199) {
    if (held >= 2) finds.push_back(AICheckPairs(sscan, fieldPower));
  } else if (fieldPower >= 200 && fieldPower <= 299) {
    // A hand too small for the kind skips the finder: two cards against a field power of 250 give
    // no candidates.
    if (held >= 3) finds.push_back(AICheckTriples(sscan, fieldPower));
  } else if (fieldPower >= 301 && held >= 5) {
    // Hint walks every play that beats the field, the weakest first.
    if (!everyKind) finds.push_back(AICheckFiveCards(sscan, fieldPower));
    else
      for (Candidate& play : FiveCardPlays(sscan, fieldPower)) finds.push_back(std::move(play));
  }
  std::vector<Candidate> found;
  for (auto& find : finds)
    if (find) found.push_back(std::move(*find));
  return found;
}

}  // namespace

bool BGTHint::CheckPlayable(std::span<const int> sscan, int fieldPower, bool firstTurn) {
  platform::Log::Game(kHintTitle, "CheckPlayableCard");
  Data.PlayableCard = !Search(sscan, fieldPower, firstTurn, false).empty();
  platform::Log::Game(kHintTitle, "CheckPlayable End");
  return Data.PlayableCard;
}

void BGTHint::ResetPlayableCard() {
  ListPlayableCard.clear();
  ListPlayableCardLoaded = false;
}

Candidate BGTHint::GetPlayable(std::span<const int> sscan, int fieldPower, bool firstTurn) {
  platform::Log::Game(kHintTitle, "GetPlayable");
  if (!ListPlayableCardLoaded) {
    // The list is kept even when it is empty, so later presses ignore their arguments and search
    // again only after ResetPlayableCard.
    ListPlayableCard = PlayableList(sscan, fieldPower, firstTurn);
    Data.PlayableCard = !ListPlayableCard.empty();
    ListPlayableCardLoaded = true;
    Data.ListPlayableCardIndex = 0;
  }
  if (ListPlayableCard.empty()) return {};
  // With three candidates the presses return entries 0, 1 and 2 and leave the index at 3; the
  // fourth press finds 3 out of range and starts again at 0.
  if (Data.ListPlayableCardIndex < 0 || static_cast<size_t>(Data.ListPlayableCardIndex) >= ListPlayableCard.size())
    Data.ListPlayableCardIndex = 0;
  return ListPlayableCard[static_cast<size_t>(Data.ListPlayableCardIndex++)];
}

std::vector<Candidate> BGTHint::PlayableList(std::span<const int> sscan, int fieldPower, bool firstTurn) {
  return Search(sscan, fieldPower, firstTurn, true);
}

}  // namespace big_two
