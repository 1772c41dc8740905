// The card model and the play check as plain functions of values: the power
// scale the server shares, every combination with its power, the fields each
// may be played on, and the Play button's decision.
#include "big_two/CardRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardByName.h"

namespace big_two {
namespace {

// Power is rank times 4 plus suit plus 1, with ranks from 3 = 0 to 2 = 12 and suits D, C, H, S = 0
// to 3. The 4 of diamonds gives 1 * 4 + 0 + 1 = 5, the 2 of spades 12 * 4 + 3 + 1 = 52. Entry 0
// belongs to no card, since ids start at 1.
TEST(CardRulesTest, EachCardHasItsPowerRankFirstThenSuit) {
  const auto& power = CardPowerTable();
  EXPECT_EQ(power[0], 0);
  EXPECT_EQ(power[static_cast<size_t>(Card("3", 'D'))], 1);
  EXPECT_EQ(power[static_cast<size_t>(Card("3", 'C'))], 2);
  EXPECT_EQ(power[static_cast<size_t>(Card("4", 'D'))], 5);
  EXPECT_EQ(power[static_cast<size_t>(Card("2", 'S'))], 52);
  // Every single card has its own power.
  std::vector<int> seen(power.begin() + 1, power.end());
  // Once sorted, the powers must read 1 to 52, which rules out both a repeat and a gap.
  std::sort(seen.begin(), seen.end());
  for (int i = 0; i < 52; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i + 1);
}

// CardFaceName takes an index from 0, while Card gives an id from 1, so a caller with an id
// subtracts 1. Index 48 is 3 * 13 + 9, suit S and rank Q; 33 is 2 * 13 + 7, the 10 of hearts.
// Index 52 is one past the last card and gives an empty name.
TEST(CardRulesTest, TheFaceOfCardIndex48IsTheQueenOfSpadesAndIndex39TheThree) {
  // The rank text of i mod 13 and the suit letter of i div 13, for every card.
  EXPECT_EQ(CardFaceName(48), "QS");
  EXPECT_EQ(CardFaceName(39), "3S");
  EXPECT_EQ(CardFaceName(0), "3D");
  EXPECT_EQ(CardFaceName(9), "QD");
  EXPECT_EQ(CardFaceName(33), "10H");
  EXPECT_EQ(CardFaceName(51), "2S");
  EXPECT_EQ(CardFaceName(52), "");
}

// One row of the table below: the chosen cards, the power lying on the field (0 for a free lead)
// and the result wanted. Rows that end in a bare {} expect the default result, that of a refused
// selection.
struct Selection {
  const char* name;
  std::vector<int> cards;
  int field;
  CardCheckResult expected;
};

// CardCheck decides whether the cards form a combination that may go on this kind of field, not
// whether they beat it: the clubs of power 718 are still valid on 719. PlayDecision makes the
// comparison afterwards.
TEST(CardRulesTest, SelectionsClassifyWithTheirPowerOnTheFieldsTheyFit) {
  const int s3 = Card("3", 'D'), s4 = Card("4", 'C'), s5 = Card("5", 'H'), s6 = Card("6", 'S'), s7 = Card("7", 'D');
  // Mixed suits keep this a plain straight. Its top card, the 7 of diamonds, has power 4 * 4 + 0 +
  // 1 = 17, hence 317.
  const std::vector<int> straight37 = {s3, s4, s5, s6, s7};
  const std::vector<int> clubs37 = {Card("3", 'C'), Card("4", 'C'), Card("5", 'C'), Card("6", 'C'), Card("7", 'C')};
  // A flush does not add its top card's power: 439 is 400 plus 39, which is the id of the 2 of
  // hearts (2 * 13 + 12 + 1), whereas that card's power as a single is 51.
  const std::vector<int> heartsJto2 = {Card("J", 'H'), Card("Q", 'H'), Card("K", 'H'), Card("A", 'H'),
                                       Card("2", 'H')};
  // The three decide the power and the pair adds nothing: the 8 of spades has power 5 * 4 + 3 + 1
  // = 24, hence 524.
  const std::vector<int> fullHouse = {Card("8", 'D'), Card("8", 'C'), Card("8", 'S'), Card("4", 'D'), Card("4", 'H')};
  // The king of spades has power 44, hence 644; the 3 that fills the fifth place does not count.
  const std::vector<int> fourKings = {Card("K", 'D'), Card("K", 'C'), Card("K", 'H'), Card("K", 'S'), Card("3", 'D')};
  const std::vector<Selection> cases = {
      {"a single on a free lead", {Card("2", 'S')}, 0, {true, 52}},
      {"a single on a single", {Card("9", 'D')}, 12, {true, 25}},
      {"a pair: 100 + its higher card", {Card("9", 'S'), Card("9", 'C')}, 0, {true, 128}},
      {"a pair on a pair field", {Card("9", 'S'), Card("9", 'C')}, 127, {true, 128}},
      {"a triple: 200 + its highest card", {Card("5", 'D'), Card("5", 'C'), Card("5", 'H')}, 0, {true, 211}},
      {"3-7 straight", straight37, 0, {true, 317}},
      {"10-A straight", {Card("10", 'D'), Card("J", 'C'), Card("Q", 'H'), Card("K", 'S'), Card("A", 'S')}, 0,
       {true, 348}},
      {"J-2 of hearts: a flush, never a straight", heartsJto2, 0, {true, 439}},
      {"a flush on a straight field", heartsJto2, 317, {true, 439}},
      {"a full house: 500 + the highest of its three", fullHouse, 0, {true, 524}},
      {"four of a kind with any fifth card", fourKings, 0, {true, 644}},
      {"3-7 of clubs: a straight flush", clubs37, 0, {true, 718}},
      {"four of a kind on a single 2", fourKings, 51, {true, 644}},
      {"a straight flush on a single 2", clubs37, 49, {true, 718}},
      {"a straight flush on a five-card field", clubs37, 719, {true, 718}},
      // What is never a combination, or not on that field.
      {"four cards, even four of a kind", {Card("K", 'D'), Card("K", 'C'), Card("K", 'H'), Card("K", 'S')}, 0, {}},
      {"A-2-3-4-5", {Card("A", 'D'), Card("2", 'C'), Card("3", 'H'), Card("4", 'S'), Card("5", 'D')}, 0, {}},
      {"2-3-4-5-6", {Card("2", 'D'), Card("3", 'C'), Card("4", 'H'), Card("5", 'S'), Card("6", 'D')}, 0, {}},
      {"mixed J-Q-K-A-2", {Card("J", 'D'), Card("Q", 'C'), Card("K", 'H'), Card("A", 'S'), Card("2", 'D')}, 0, {}},
      {"five of two suits", {Card("3", 'D'), Card("5", 'D'), Card("7", 'D'), Card("9", 'C'), Card("J", 'C')}, 0, {}},
      {"a pair of two ranks", {Card("9", 'S'), Card("10", 'C')}, 0, {}},
      {"a single on a pair field", {Card("2", 'S')}, 127, {}},
      {"a pair on a triple field", {Card("9", 'S'), Card("9", 'C')}, 211, {}},
      {"a straight on a single 2", straight37, 51, {}},
      {"a flush on a single 2", heartsJto2, 52, {}},
      {"a full house on a single 2", fullHouse, 50, {}},
      {"five cards on a field of 300", fullHouse, 300, {}},
      {"five cards on a pair field", fullHouse, 120, {}},
      {"a card twice", {Card("9", 'S'), Card("9", 'S')}, 0, {}},
      {"no card", {}, 0, {}},
  };
  for (const Selection& c : cases) {
    // Names the row in a failure message, since the rows share one expectation line.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CardCheck(c.cards, c.field), c.expected);
  }
}

// The reasons are tested in a fixed order, and the first that applies is the verdict. Power is
// compared last, and only a lower one is refused: the 2 of hearts (51) may be played on 51, the 2
// of diamonds (49) may not.
TEST(CardRulesTest, ThePlayDecisionRefusesInItsOrderAndPlaysAnEqualPower) {
  struct Case {
    const char* name;
    bool myTurn;
    std::vector<int> cards;
    int field;
    PlayVerdict expected;
    const char* key;
  };
  const std::vector<int> clubs37 = {Card("3", 'C'), Card("4", 'C'), Card("5", 'C'), Card("6", 'C'), Card("7", 'C')};
  const std::vector<int> straight = {Card("3", 'D'), Card("4", 'C'), Card("5", 'H'), Card("6", 'S'), Card("7", 'D')};
  const std::vector<int> flush = {Card("3", 'H'), Card("5", 'H'), Card("7", 'H'), Card("9", 'H'), Card("J", 'H')};
  // The first rows each meet more than one reason, so they pin the order. With no card on another
  // seat's turn the verdict is the turn; with no card on the player's own turn it is the missing
  // card, although an empty selection is not valid either.
  const std::vector<Case> cases = {
      {"another seat's turn comes first", false, {}, 0, PlayVerdict::NotPlayerTurn, "L_NOT_PLAYER_TURN"},
      {"then no card", true, {}, 0, PlayVerdict::NoSelectedCard, "L_NO_SELECTED_CARD"},
      {"then no combination", true, {Card("3", 'D'), Card("4", 'D')}, 0, PlayVerdict::NotValid,
       "L_SELECTED_CARD_NOT_VALID"},
      {"then a weaker one", true, {Card("2", 'D')}, 51, PlayVerdict::Weak, "L_SELECTED_CARD_WEAK"},
      {"2 of spades on 2 of hearts", true, {Card("2", 'S')}, 51, PlayVerdict::Play, ""},
      {"an equal power", true, {Card("2", 'H')}, 51, PlayVerdict::Play, ""},
      {"3-7 of clubs on 718", true, clubs37, 718, PlayVerdict::Play, ""},
      {"3-7 of clubs on 719", true, clubs37, 719, PlayVerdict::Weak, "L_SELECTED_CARD_WEAK"},
      {"a flush on a straight", true, flush, 317, PlayVerdict::Play, ""},
      {"a straight on a flush", true, straight, 431, PlayVerdict::Weak, "L_SELECTED_CARD_WEAK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same field goes to both calls: here it limits the kinds that fit, and in PlayDecision it
    // is the power to reach.
    const CardCheckResult check = CardCheck(c.cards, c.field);
    const PlayVerdict verdict =
        PlayDecision(c.myTurn, static_cast<int>(c.cards.size()), check.valid, check.power, c.field);
    EXPECT_EQ(verdict, c.expected);
    EXPECT_STREQ(NoticeOf(verdict).key, c.key);
  }
  EXPECT_STREQ(NoticeOf(PlayVerdict::NotPlayerTurn).defaultText, "Giliran pemain lain sedang berlangsung");
  EXPECT_STREQ(NoticeOf(PlayVerdict::NoSelectedCard).defaultText, "Tidak ada kartu yang terpilih");
  EXPECT_STREQ(NoticeOf(PlayVerdict::NotValid).defaultText, "Kartu tidak tepat dimainkan");
  EXPECT_STREQ(NoticeOf(PlayVerdict::Weak).defaultText, "Kartu tidak dapat melawan");
}

// The 2s come first although they are the highest rank; the rest follow by rising rank, not by id.
// By id the 5 of diamonds (3) and the ace of clubs (25) would come before the 3 of hearts (27).
TEST(CardRulesTest, PlaysAreSentTwosFirstAndLoggedWithTheirSuitMarks) {
  const std::vector<int> sorted = SortPlayCard(
      {Card("5", 'D'), Card("2", 'S'), Card("A", 'C'), Card("2", 'D'), Card("3", 'H')});
  EXPECT_EQ(sorted, (std::vector<int>{Card("2", 'S'), Card("2", 'D'), Card("3", 'H'), Card("5", 'D'), Card("A", 'C')}));
  // The text keeps the order given and does not sort. The sprite number is the suit's place in D,
  // C, H, S, so the 10 of hearts becomes "10<sprite=2>".
  const std::vector<int> play = {Card("10", 'H'), Card("2", 'S'), Card("3", 'D'), Card("Q", 'C')};
  EXPECT_EQ(ConvertCards(play), "10<sprite=2>,2<sprite=3>,3<sprite=0>,Q<sprite=1>");
  EXPECT_EQ(ConvertCards({}), "");
}

}  // namespace
}  // namespace big_two
