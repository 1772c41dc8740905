// The hint finders and the turn check against a brute-force search over every
// subset of the hand, and the fixtures where the search order matters.
#include "big_two/BGTHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CardByName.h"

#include "big_two/BGTFinder.h"
#include "big_two/CardRules.h"
#include "support/TestWorld.h"

namespace big_two::hint_test {
namespace {

// Checks the hint search against two measures: a search over every subset of a random hand, and
// fixed hands whose candidates are written out in order. PowerOf, BruteForce and ExpectPlayable
// all rest on CardCheck, so the hints are held to the rule that judges a play. Deal supplies
// repeatable random cards, and RandomCombination turns cards outside the hand into a field to
// beat. The later tests keep one BGTHint across several calls, because its candidate list and its
// place in that list last until ResetPlayableCard.
int PowerOf(const std::vector<int>& cards) { return CardCheck(cards, 0).power; }

// Every legal play of the hand on the field, the weakest power per size.
struct Legal {
  // Keyed by the number of cards. The map is ordered, so its first entry is the smallest size that
  // can be played, which the random test relies on.
  std::map<size_t, int> weakest;
  std::set<int> fivePowers;  // every power a five-card play reaches
  bool Any() const { return !weakest.empty(); }
  bool Has(size_t size) const { return weakest.count(size) > 0; }
};
Legal BruteForce(const std::vector<int>& hand, int field) {
  Legal legal;
  const unsigned n = static_cast<unsigned>(hand.size());
  // Each mask from 1 up is one non-empty subset, with bit i standing for hand[i]. A hand of 13
  // gives 8191 of them. The shift needs a hand of fewer than 32 cards.
  for (unsigned mask = 1; mask < (1u << n); ++mask) {
    const int size = std::popcount(mask);
    // No play has four cards, and five is the most, so these masks are passed over before the
    // costly check.
    if (size == 4 || size > 5) continue;
    std::vector<int> subset;
    for (unsigned i = 0; i < n; ++i)
      if (mask & (1u << i)) subset.push_back(hand[i]);
    const CardCheckResult check = CardCheck(subset, field);
    // A valid combination that merely equals the field does not beat it.
    if (!check.valid || check.power <= field) continue;
    if (size == 5) legal.fivePowers.insert(check.power);
    auto [it, fresh] = legal.weakest.emplace(subset.size(), check.power);
    // When the size is already there, emplace leaves the old entry, so the lower power is written
    // by hand.
    if (!fresh) it->second = std::min(it->second, check.power);
  }
  return legal;
}

class Deal {
 public:
  // `n` must be above zero, as it is the divisor. The plain remainder keeps the draws the same
  // with every standard library, which a standard distribution would not promise.
  int Below(size_t n) { return static_cast<int>(rng_() % n); }
  std::vector<int> Pick(std::vector<int> from, size_t k) {
    // A shuffle stopped after `k` steps: step i swaps in a card from the places i to the end, so
    // none is drawn twice. For 3 out of 52 the choices are 52, 51 and 50. `k` must not exceed the
    // number of cards. The list is a copy, so the caller's deck keeps its order.
    for (size_t i = 0; i < k; ++i) std::swap(from[i], from[i + static_cast<size_t>(Below(from.size() - i))]);
    from.resize(k);
    return from;
  }

 private:
  // The fixed seed deals the same hands in each run, so a failure can be repeated.
  std::mt19937 rng_{20261228};
};

std::vector<int> Where(const std::vector<int>& cards, auto keep) {
  std::vector<int> out;
  std::copy_if(cards.begin(), cards.end(), std::back_inserter(out), keep);
  return out;
}
// Ranks run from 0 for the 3 to 12 for the 2.
std::vector<int> OfRank(const std::vector<int>& cards, int rank) {
  return Where(cards, [rank](int id) { return CardRank(id) == rank; });
}

// A random combination of `kind` (1, 2, 3 cards of one rank; 5 a five-card
// kind picked at random) from `cards`; none when they hold no such thing.
std::optional<std::vector<int>> RandomCombination(const std::vector<int>& cards, int kind, Deal& deal) {
  if (kind <= 3) {
    std::vector<int> ranks;
    // Only ranks with enough cards enter the draw, so the Pick below is never asked for more than
    // the rank holds.
    for (int r = 0; r < 13; ++r)
      if (OfRank(cards, r).size() >= static_cast<size_t>(kind)) ranks.push_back(r);
    if (ranks.empty()) return std::nullopt;
    return deal.Pick(OfRank(cards, ranks[static_cast<size_t>(deal.Below(ranks.size()))]), static_cast<size_t>(kind));
  }
  // A drawn kind may not be found in these cards, so another is drawn, up to ten times, before the
  // answer is none.
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::vector<int> five;
    switch (deal.Below(5)) {
      case 0: {  // straight
        // The lowest rank is 0 to 7, so the highest run is 7 to 11, 10 to ace, and a 2 never
        // enters.
        const int low = deal.Below(8);
        for (int r = low; r < low + 5; ++r) {
          const std::vector<int> held = OfRank(cards, r);
          // Leaves only the loop over the ranks. The run stays short of five cards and is turned
          // down by the size test below.
          if (held.empty()) break;
          five.push_back(held[static_cast<size_t>(deal.Below(held.size()))]);
        }
        break;
      }
      case 1: {  // flush
        const int suit = deal.Below(4);
        const std::vector<int> held = Where(cards, [suit](int id) { return CardSuit(id) == suit; });
        if (held.size() >= 5) five = deal.Pick(held, 5);
        break;
      }
      case 2: {  // full house
        const auto three = RandomCombination(cards, 3, deal);
        if (!three) break;
        const int rank = CardRank((*three)[0]);
        // The pair comes from the other ranks, as the rank of the three is used up and could give
        // the same card again.
        const auto two = RandomCombination(Where(cards, [rank](int id) { return CardRank(id) != rank; }), 2, deal);
        if (!two) break;
        five = *three;
        five.insert(five.end(), two->begin(), two->end());
        break;
      }
      case 3: {  // four of a kind
        const auto four = RandomCombination(cards, 4, deal);
        if (!four || cards.size() < 5) break;
        const int rank = CardRank((*four)[0]);
        const std::vector<int> rest = Where(cards, [rank](int id) { return CardRank(id) != rank; });
        five = *four;
        five.push_back(rest[static_cast<size_t>(deal.Below(rest.size()))]);
        break;
      }
      default: {  // straight flush
        // Each suit holds 13 ids in a row, starting with the 3. Suit 1 and low 7 give 21, so the
        // run is 21 to 25, the 10 to the ace of clubs, and stops before the 2 of clubs at 26.
        const int base = deal.Below(4) * 13 + deal.Below(8) + 1;
        for (int id = base; id < base + 5; ++id)
          if (std::find(cards.begin(), cards.end(), id) != cards.end()) five.push_back(id);
        break;
      }
    }
    // The last word is CardCheck's: the drawn kind is only an aim, and five suited cards may turn
    // out to be a straight flush.
    if (five.size() == 5 && CardCheck(five, 0).valid) return five;
  }
  return std::nullopt;
}

// A candidate is cards of the hand, each once, that the Play button plays on
// the field, with a power above it.
void ExpectPlayable(const Candidate& candidate, const std::vector<int>& hand, int field) {
  // A card from outside the hand would still pass the power checks below, so membership is tested
  // first.
  for (int id : candidate) EXPECT_NE(std::find(hand.begin(), hand.end(), id), hand.end()) << id;
  const CardCheckResult check = CardCheck(candidate, field);
  EXPECT_TRUE(check.valid);
  EXPECT_GT(check.power, field);
  EXPECT_EQ(PlayDecision(true, static_cast<int>(candidate.size()), check.valid, check.power, field),
            PlayVerdict::Play);
}

// The log stays in memory: the search writes a line or two per check.
class HintTest : public ::test::TestWorld {};

// Each round deals 1 to 13 cards and tries them on up to seven fields. The answers of
// CheckPlayable and PlayableList must agree with the subsets, first on whether anything can be
// played, then on which plays are offered and in what order.
TEST_F(HintTest, TheFindersAgreeWithEverySubsetOfRandomHands) {
  Deal deal;
  std::vector<int> deck;
  for (int id = 1; id <= kCardCount; ++id) deck.push_back(id);
  int fieldsTried = 0, bombFields = 0, fiveCardFields = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::vector<int> hand = deal.Pick(deck, static_cast<size_t>(1 + deal.Below(13)));
    // Fields are built from the cards not in the hand, so no card is on the table and in the hand
    // at once.
    const std::vector<int> others =
        Where(deck, [&](int id) { return std::find(hand.begin(), hand.end(), id) == hand.end(); });
    // 0 is the empty field. Five-card kinds are drawn twice to get more of the fields that need
    // the longest search.
    std::vector<int> fields = {0};
    for (int kind : {1, 2, 3, 5, 5})
      if (auto combination = RandomCombination(others, kind, deal)) fields.push_back(PowerOf(*combination));
    // A single 2 is added on purpose, since a random single is rarely one and only there do bombs
    // come in. With all four 2s in the hand there is none to add.
    if (const std::vector<int> twos = OfRank(others, 12); !twos.empty())
      fields.push_back(PowerOf({twos[static_cast<size_t>(deal.Below(twos.size()))]}));

    // The search wants the hand in power order; the subset search takes it as dealt.
    const std::vector<int> sscan = SScanOf(hand);
    for (int field : fields) {
      SCOPED_TRACE("hand " + ConvertCards(sscan) + " on " + std::to_string(field));
      ++fieldsTried;
      const Legal legal = BruteForce(hand, field);
      BGTHint hint;
      EXPECT_EQ(hint.CheckPlayable(sscan, field, false), legal.Any());
      EXPECT_EQ(hint.Data.PlayableCard, legal.Any());

      const std::vector<Candidate> list = BGTHint::PlayableList(sscan, field, false);
      EXPECT_EQ(!list.empty(), legal.Any());
      for (const Candidate& candidate : list) ExpectPlayable(candidate, hand, field);
      if (field == 0) {
        // The weakest single, pair and triple, then a five-card play, each when the hand has one.
        std::vector<size_t> sizes;
        for (size_t size : {1u, 2u, 3u, 5u})
          if (legal.Has(size)) sizes.push_back(size);
        ASSERT_EQ(list.size(), sizes.size());
        for (size_t i = 0; i < list.size(); ++i) {
          EXPECT_EQ(list[i].size(), sizes[i]);
          // This holds for the five-card play too: it must be the weakest that any subset reaches.
          EXPECT_EQ(PowerOf(list[i]), legal.weakest.at(sizes[i])) << "the weakest of its size";
        }
      } else if (field < 300 && !list.empty()) {
        // The smallest legal size is the field's own size when that can be beaten. On a single 2
        // with no higher 2 in the hand it is 5, the bomb.
        const size_t size = legal.weakest.begin()->first;
        EXPECT_EQ(list[0].size(), size);
        EXPECT_EQ(PowerOf(list[0]), legal.weakest.at(size)) << "the weakest of the field's kind";
        if (IsFieldCardSingleTwo(field)) {
          bombFields += legal.Has(5);
          // On a single 2 there are at most two candidates, one higher 2 and one bomb.
          EXPECT_EQ(list.size(), (legal.Has(1) ? 1u : 0u) + (legal.Has(5) ? 1u : 0u));
          if (legal.Has(5)) {
            EXPECT_EQ(list.back().size(), 5u) << "the bomb after the single";
          }
        }
      } else if (field > 300) {
        fiveCardFields += legal.Any();
        // Every power that beats the field, from the weakest up, one play each.
        std::vector<int> powers;
        for (const Candidate& candidate : list) powers.push_back(PowerOf(candidate));
        // The set is sorted and holds each power once, so this checks order, gaps and repeats
        // together. Different cards that reach the same power count as one play.
        EXPECT_EQ(powers, std::vector<int>(legal.fivePowers.begin(), legal.fivePowers.end()));
      }
    }
  }
  // The random hands reach every road, bombs on a single 2 included.
  EXPECT_GT(fieldsTried, 6000);
  EXPECT_GT(bombFields, 5);
  EXPECT_GT(fiveCardFields, 300);
}

struct SearchCase {
  const char* name;
  std::vector<int> hand;
  int field;
  std::vector<Candidate> list;
};

TEST_F(HintTest, TheSearchOffersWhatThePlayCheckPlays) {
  // A single's power is its place from the 3 of diamonds at 1 to the 2 of spades at 52. A pair
  // adds 100 and a straight 300 to that of its highest card: 7D is 17, so 3 to 7 gives 317 and
  // loses to 320, while 8C is 22 and gives 322. In the case of the three 5s the field is 111. The
  // 5 of spades is 12, so 5H and 5S reach 112; 5D and 5S would too, but are not offered.
  const std::vector<SearchCase> cases = {
      {"3-7 (317) refused on 320, the run moves up to 4-8 topped by the 8 of clubs (322)",
       {Card("3", 'D'), Card("4", 'C'), Card("5", 'D'), Card("6", 'D'), Card("7", 'D'), Card("8", 'C')},
       320,
       {{Card("4", 'C'), Card("5", 'D'), Card("6", 'D'), Card("7", 'D'), Card("8", 'C')}}},
      {"the straight 4-8 (321) before the diamond flush (406) on 320",
       {Card("3", 'D'), Card("4", 'D'), Card("5", 'D'), Card("6", 'D'), Card("8", 'D'), Card("7", 'C')},
       320,
       {{Card("4", 'D'), Card("5", 'D'), Card("6", 'D'), Card("7", 'C'), Card("8", 'D')},
        {Card("3", 'D'), Card("4", 'D'), Card("5", 'D'), Card("6", 'D'), Card("8", 'D')}}},
      {"four 9s (628) before a straight flush (718) on a full house",
       {Card("9", 'D'), Card("9", 'C'), Card("9", 'H'), Card("9", 'S'), Card("3", 'C'), Card("4", 'C'), Card("5", 'C'),
        Card("6", 'C'), Card("7", 'C')},
       520,
       {{Card("9", 'D'), Card("9", 'C'), Card("9", 'H'), Card("9", 'S'), Card("3", 'C')},
        {Card("3", 'C'), Card("4", 'C'), Card("5", 'C'), Card("6", 'C'), Card("7", 'C')}}},
      {"on a single 2 the higher 2 comes before the bomb",
       {Card("2", 'S'), Card("9", 'D'), Card("9", 'C'), Card("9", 'H'), Card("9", 'S'), Card("4", 'D')},
       CardPowerTable()[static_cast<size_t>(Card("2", 'H'))],
       {{Card("2", 'S')}, {Card("9", 'D'), Card("9", 'C'), Card("9", 'H'), Card("9", 'S'), Card("4", 'D')}}},
      {"a straight flush alone beats a single 2",
       {Card("5", 'C'), Card("6", 'C'), Card("7", 'C'), Card("8", 'C'), Card("9", 'C'), Card("3", 'D')},
       52,
       {{Card("5", 'C'), Card("6", 'C'), Card("7", 'C'), Card("8", 'C'), Card("9", 'C')}}},
      {"A-2-3-4-5 and 2-3-4-5-6 of one suit are no bomb",
       {Card("A", 'D'), Card("2", 'D'), Card("3", 'D'), Card("4", 'D'), Card("5", 'D'), Card("6", 'D')},
       52,
       {}},
      {"four of a kind takes the weakest card outside the four",
       {Card("3", 'D'), Card("3", 'C'), Card("3", 'H'), Card("3", 'S'), Card("K", 'D'), Card("A", 'S')},
       540,
       {{Card("3", 'D'), Card("3", 'C'), Card("3", 'H'), Card("3", 'S'), Card("K", 'D')}}},
      {"a full house takes the lowest pair",
       {Card("J", 'D'), Card("J", 'C'), Card("J", 'S'), Card("5", 'D'), Card("5", 'H'), Card("9", 'C'), Card("9", 'S')},
       0,
       {{Card("5", 'D')}, {Card("5", 'D'), Card("5", 'H')}, {Card("J", 'D'), Card("J", 'C'), Card("J", 'S')},
        {Card("J", 'D'), Card("J", 'C'), Card("J", 'S'), Card("5", 'D'), Card("5", 'H')}}},
      {"only neighbours pair: the upper two 5s beat the pair of the 5 of hearts",
       {Card("5", 'D'), Card("5", 'H'), Card("5", 'S')},
       100 + CardPowerTable()[static_cast<size_t>(Card("5", 'H'))],
       {{Card("5", 'H'), Card("5", 'S')}}},
      {"three 3s under a single 3 of spades: nothing", {Card("3", 'D'), Card("3", 'C'), Card("3", 'H')}, 4, {}},
      {"a pair field and one card: nothing", {Card("2", 'S')}, 102, {}},
      {"a five-card field and four cards: nothing",
       {Card("10", 'D'), Card("J", 'D'), Card("Q", 'D'), Card("K", 'D')}, 317, {}},
      {"a field of 300 takes nothing",
       {Card("3", 'D'), Card("4", 'D'), Card("5", 'D'), Card("6", 'D'), Card("7", 'D')}, 300, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> sscan = SScanOf(c.hand);
    // The whole list is compared, so the order of the candidates and of the cards within each one
    // counts.
    EXPECT_EQ(BGTHint::PlayableList(sscan, c.field, false), c.list);
    BGTHint hint;
    EXPECT_EQ(hint.CheckPlayable(sscan, c.field, false), !c.list.empty());
  }
  EXPECT_EQ(PowerOf({Card("4", 'C'), Card("5", 'D'), Card("6", 'D'), Card("7", 'D'), Card("8", 'C')}), 322);
}

// A flush or straight whose top card closes a held straight flush was ranked
// as that straight flush while its own cards were offered: a hint the play
// check refuses as weak, and no pass mark with nothing else to play.
TEST_F(HintTest, AStraightFlushClosedByTheTopCardIsOfferedAsItsOwnFiveCards) {
  // On a full house of 510 neither a straight nor a flush is enough, so only the straight flush
  // inside each hand can be offered, even though other cards of the hand share its top card.
  const Candidate hearts610 = {Card("6", 'H'), Card("7", 'H'), Card("8", 'H'), Card("9", 'H'), Card("10", 'H')};
  const Candidate diamonds610 = {Card("6", 'D'), Card("7", 'D'), Card("8", 'D'), Card("9", 'D'), Card("10", 'D')};
  const std::vector<SearchCase> cases = {
      {"the straight 6-10 topped by the 10 of hearts",
       {Card("6", 'D'), Card("3", 'H'), Card("4", 'H'), Card("6", 'H'), Card("7", 'H'), Card("8", 'H'), Card("9", 'H'),
        Card("10", 'H')},
       510,
       {hearts610}},
      {"the diamond flush of the four lowest diamonds and the 10",
       {Card("3", 'D'), Card("4", 'D'), Card("6", 'D'), Card("7", 'D'), Card("8", 'D'), Card("9", 'D'),
        Card("10", 'D')},
       510,
       {diamonds610}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> sscan = SScanOf(c.hand);
    EXPECT_EQ(BGTHint::PlayableList(sscan, c.field, false), c.list);
    // The last card offered is the top one and sets the power: the 10 of hearts is 31, giving 731,
    // and the 10 of diamonds 29, giving 729.
    EXPECT_EQ(PowerOf(c.list[0]), 700 + CardPowerTable()[static_cast<size_t>(c.list[0].back())]);
  }
}

TEST_F(HintTest, EachHintPressTakesTheNextCandidateAndStartsOver) {
  const std::vector<int> sscan = SScanOf(std::vector<int>{Card("8", 'S'), Card("8", 'D'), Card("8", 'C'), Card("9", 'H'),
                                          Card("10", 'C'), Card("J", 'D'), Card("Q", 'S'), Card("4", 'S')});
  // The four candidates that this hand has on an empty field, in the order of the presses: the
  // weakest single, pair and triple, then the straight 8 to queen with the lowest 8.
  const Candidate single = {Card("4", 'S')}, pair = {Card("8", 'D'), Card("8", 'C')},
                  triple = {Card("8", 'D'), Card("8", 'C'), Card("8", 'S')},
                  straight = {Card("8", 'D'), Card("9", 'H'), Card("10", 'C'), Card("J", 'D'), Card("Q", 'S')};
  BGTHint hint;
  std::vector<Candidate> pressed;
  // Five presses on a list of four, so the last one has to be back at the single.
  for (int press = 0; press < 5; ++press) pressed.push_back(hint.GetPlayable(sscan, 0, false));
  EXPECT_EQ(pressed, (std::vector<Candidate>{single, pair, triple, straight, single}));

  // The list lives for the turn: a new field counts only after the reset.
  EXPECT_EQ(hint.GetPlayable(sscan, 12, false), pair);
  hint.ResetPlayableCard();
  // 12 is the 5 of spades. The 4 of spades is 8 and too low, so the 8 of diamonds at 21 is the
  // weakest answer. It is the only entry, and the next press returns it again.
  EXPECT_EQ(hint.GetPlayable(sscan, 12, false), Candidate{Card("8", 'D')});
  EXPECT_EQ(hint.GetPlayable(sscan, 12, false), Candidate{Card("8", 'D')});

  // The round's first turn offers the weakest single at every press.
  hint.ResetPlayableCard();
  for (int press = 0; press < 3; ++press) EXPECT_EQ(hint.GetPlayable(sscan, 0, true), single);

  // Nothing beats a 2 of spades: every press selects nothing.
  hint.ResetPlayableCard();
  // An empty candidate stands for nothing to play, and the flag must say the same.
  EXPECT_EQ(hint.GetPlayable(sscan, 52, false), Candidate{});
  EXPECT_FALSE(hint.Data.PlayableCard);
  EXPECT_EQ(hint.GetPlayable(sscan, 52, false), Candidate{});
}

TEST_F(HintTest, TheScanOrdersTheHandByPowerAndDropsWhatIsNoCard) {
  // The 0, the 53 and the second 3 of spades go. The rest stand by power: 3D is 1, 3S is 4, KH is
  // 43 and 2D is 49.
  EXPECT_EQ(SScanOf(std::vector<int>{Card("2", 'D'), Card("3", 'S'), 0, Card("3", 'D'), 53, Card("3", 'S'), Card("K", 'H')}),
            (std::vector<int>{Card("3", 'D'), Card("3", 'S'), Card("K", 'H'), Card("2", 'D')}));
  EXPECT_TRUE(Logged("UpdateSScan: card 53 dropped"));
}

}  // namespace
}  // namespace big_two::hint_test
