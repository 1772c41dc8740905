/*
 * Lists the five-card combinations of a hand by trying the ids from 52 down to 1 as top cards.
 * HeldCards turns the hand into a lookup by id and a list in power order; the Add helpers read
 * these and append to one shared result vector. They do not list every choice of cards: straights
 * take the weakest lower cards, and fours and full houses are filled up with the lowest cards that
 * fit. A combination that cannot be completed adds nothing.
 */
#include "big_two/CombinationCheck.h"

#include <algorithm>

#include "big_two/CardRules.h"

namespace big_two {

namespace {

constexpr int kRankSeven = 4, kRankTwo = 12;
constexpr int kSpades = 3;

int IdOf(int rank, int suit) { return suit * 13 + rank + 1; }

// Which ids the hand holds, and the hand in power order (rank, then suit).
struct HeldCards {
  std::array<bool, kCardCount + 1> held{};
  std::vector<int> byPower;

  explicit HeldCards(std::span<const int> hand) {
    for (int id : hand)
      if (IsCardId(id)) held[static_cast<size_t>(id)] = true;
    // Walking rank first, then suit, puts cards of one rank side by side with the weakest in
    // front; AddFullHouse finds its pair and AddFourOfAKind its lowest fifth card through this
    // order.
    for (int rank = 0; rank < 13; ++rank)
      for (int suit = 0; suit < 4; ++suit)
        if (Has(IdOf(rank, suit))) byPower.push_back(IdOf(rank, suit));
  }
  bool Has(int id) const { return IsCardId(id) && held[static_cast<size_t>(id)]; }
  // The weakest held card of a rank (diamonds first), 0 for none.
  int Weakest(int rank) const {
    for (int suit = 0; suit < 4; ++suit)
      if (Has(IdOf(rank, suit))) return IdOf(rank, suit);
    return 0;
  }
};

// The top card and the four ids below it, all held, of one suit (a top of
// rank 7 or more keeps the run inside its suit), and not J-Q-K-A-2.
bool IsStraightFlushTop(const HeldCards& h, int top) {
  if (CardRank(top) < kRankSeven || CardRank(top) == kRankTwo) return false;
  for (int id = top; id > top - 5; --id)
    if (!h.Has(id)) return false;
  return true;
}

void AddStraights(const HeldCards& h, int rank, std::vector<PresetCombination>& out) {
  // A straight topped by a 2 is J-Q-K-A-2.
  if (rank < kRankSeven || rank == kRankTwo) return;
  for (int suit = kSpades; suit >= 0; --suit) {
    const int top = IdOf(rank, suit);
    if (!h.Has(top)) continue;
    PresetCombination c{kStraight, {}};
    bool whole = true;
    for (int k = 1; k <= 4 && whole; ++k) {
      // A top of 7S looks for a 6, 5, 4 and 3 in turn, filling places 0 to 3. A 0 means the rank
      // is not held, and the half-filled combination is dropped.
      c.cards[static_cast<size_t>(k - 1)] = h.Weakest(rank - k);
      whole = c.cards[static_cast<size_t>(k - 1)] != 0;
    }
    if (!whole) continue;
    c.cards[4] = top;
    const bool oneSuit = std::all_of(c.cards.begin(), c.cards.end(), [suit](int id) { return CardSuit(id) == suit; });
    // Five of one suit are left to AddFlushes, which lists the same run as a straight flush.
    if (!oneSuit) out.push_back(c);
  }
}

void AddFourOfAKind(const HeldCards& h, int rank, std::vector<PresetCombination>& out) {
  PresetCombination c{kFourofaKind, {}};
  for (int suit = kSpades; suit >= 0; --suit) {
    if (!h.Has(IdOf(rank, suit))) return;
    c.cards[static_cast<size_t>(kSpades - suit)] = IdOf(rank, suit);
  }
  const auto fifth = std::find_if(h.byPower.begin(), h.byPower.end(), [rank](int id) { return CardRank(id) != rank; });
  // A hand of nothing but these four cards has no fifth to add.
  if (fifth == h.byPower.end()) return;
  c.cards[4] = *fifth;
  out.push_back(c);
}

void AddFullHouse(const HeldCards& h, int rank, std::vector<PresetCombination>& out) {
  PresetCombination c{kFullHouse, {}};
  size_t n = 0;
  // Going down from the spades, a rank held four times gives its three strongest cards and leaves
  // the diamond out.
  for (int suit = kSpades; suit >= 0 && n < 3; --suit)
    if (h.Has(IdOf(rank, suit))) c.cards[n++] = IdOf(rank, suit);
  if (n < 3) return;
  // The lowest pair of another rank: two neighbours of one rank going up.
  for (size_t i = 1; i < h.byPower.size(); ++i) {
    const int a = h.byPower[i - 1], b = h.byPower[i];
    // The pair may be split from a triple: 4D, 4C and 4H give 4D and 4C.
    if (CardRank(a) == CardRank(b) && CardRank(a) != rank) {
      c.cards[3] = a;
      c.cards[4] = b;
      out.push_back(c);
      return;
    }
  }
}

void AddFlushes(const HeldCards& h, int top, std::vector<PresetCombination>& out) {
  PresetCombination flush{kFlush, {}};
  size_t n = 0;
  const int lowest = CardSuit(top) * 13 + 1;
  // Takes the top and the next held cards below it, stopping at the suit's 3: for a top of 26 that
  // is id 14.
  for (int id = top; id >= lowest && n < 5; --id)
    if (h.Has(id)) flush.cards[n++] = id;
  if (n == 5 && !IsStraightFlushTop(h, top)) out.push_back(flush);
  if (IsStraightFlushTop(h, top)) out.push_back({kStraightFlush, {top, top - 1, top - 2, top - 3, top - 4}});
}

}  // namespace

const char* CombinationTitle(int kind) {
  switch (kind) {
    case kStraight:
      return "Straight";
    case kFlush:
      return "Flush";
    case kFullHouse:
      return "Full House";
    case kFourofaKind:
      return "Four of a Kind";
    case kStraightFlush:
      return "Straight Flush";
    default:
      return "";
  }
}

std::vector<PresetCombination> CombinationCheck(std::span<const int> hand) {
  const HeldCards h(hand);
  std::vector<PresetCombination> found;
  for (int top = kCardCount; top >= 1; --top) {
    const int rank = CardRank(top);
    // The spade ids pass each rank once, held or not, so they serve as the turn for the tests that
    // span all suits.
    if (CardSuit(top) == kSpades) {
      AddStraights(h, rank, found);
      AddFourOfAKind(h, rank, found);
      AddFullHouse(h, rank, found);
    }
    // Below a 7 a suit has fewer than four lower cards, too few to fill five.
    if (h.Has(top) && rank >= kRankSeven) AddFlushes(h, top, found);
  }
  return found;
}

}  // namespace big_two
