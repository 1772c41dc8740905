/*
 * The tests load the table, bring one seat's card view into a known state, run one step of it and
 * read the nodes back. In the card steps the phase in game->hand selects the branch taken, so it
 * is set before the call. Some results are read at once and others after Frames has let the
 * started animations run. Looped cases begin with Restart and LoadTable, so the sound count and
 * node state of one case do not leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ViewTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/HandLabel.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"

namespace poker {
namespace {

class PlayerCardTest : public test::ViewTable {
 protected:
  int OpenSounds() const {
    return static_cast<int>(std::count(Effects().begin(), Effects().end(), audio->openPlayerCardClip_));
  }
};

TEST_F(PlayerCardTest, LocalCardsFlipOpenWhileDealtAndNotAtTheShowdown) {
  struct Case {
    int phase;
    bool flips;
  };
  // Phases 11 and 12 are the two sides of the boundary: 11 still flips the cards, 12 lays them
  // open without a flip.
  for (const Case c : {Case{4, true}, Case{11, true}, Case{12, false}, Case{13, false}}) {
    SCOPED_TRACE("phase " + std::to_string(c.phase));
    Restart();
    LoadTable();
    game->hand = c.phase;
    TPKPlayerCard& cards = Cards(4);
    view->pCard[4]->SetActive(true);
    cards.card1 = 14;
    cards.card2 = 27;
    const auto placeBefore = cards.recPCard[1]->rect.position;

    cards.PositionStartLocalCard(0);
    cards.PositionStartLocalCard(1);

    EXPECT_EQ(cards.imgPCard1->SpriteName(), "card_14");
    EXPECT_EQ(cards.imgPCard2->SpriteName(), "card_27");
    EXPECT_GT(cards.recPCard[1]->SiblingIndex(), cards.recPCard[0]->SiblingIndex()) << "card 1 above card 0";
    EXPECT_GT(cards.playerHandrank->SiblingIndex(), cards.recPCard[1]->SiblingIndex()) << "the hand label above both";
    if (c.flips) {
      // Read before any frame has run, so it sees the first pose of the flip: a narrow card at its
      // start position. Without a flip the card is at full size at once and has not moved from
      // placeBefore.
      EXPECT_LT(cards.recPCard[1]->rect.size.x, 20) << "closed, opening";
      EXPECT_EQ(cards.recPCard[1]->rect.position, (platform::ui::Vec2{165, 8}));
    } else {
      EXPECT_EQ(cards.recPCard[1]->rect.size, TPKPlayerCard::kCardSize);
      EXPECT_EQ(cards.recPCard[1]->rect.position, placeBefore);
    }
    Frames(30);
    EXPECT_EQ(cards.recPCard[0]->rect.size, TPKPlayerCard::kCardSize);
    // The flip ends with the pair fanned 11 degrees each way; cards laid without a flip stay
    // upright.
    EXPECT_EQ(cards.recPCard[0]->rect.rotation, c.flips ? 11 : 0);
    EXPECT_EQ(cards.recPCard[1]->rect.rotation, c.flips ? -11 : 0);
    EXPECT_EQ(OpenSounds(), c.flips ? 1 : 0) << "two flips started together sound once";
  }
}

TEST_F(PlayerCardTest, WinLabelOnlyInThePayoutPhase) {
  struct Case {
    int phase;
    const char* typewin;
    const char* sprite;  // "": not shown
  };
  // An empty or unknown text in phase 13 falls back to the general label. In phase 12 even
  // "WINNER" shows nothing, so the text alone is not enough.
  const std::vector<Case> cases = {
      {13, "WINNER", "win_label_winner"}, {13, "SPLIT", "win_label_split"}, {13, "", "win_label_other"},
      {13, "JACKPOT", "win_label_other"}, {12, "WINNER", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.phase) + " " + c.typewin);
    Restart();
    LoadTable();
    game->hand = c.phase;
    TPKPlayerCard& cards = Cards(6);
    cards.typewin = c.typewin;
    cards.StartStep(cards.MarkWinner());
    EXPECT_EQ(cards.playerWinLabel->ActiveSelf(), c.sprite[0] != '\0');
    if (c.sprite[0]) {
      EXPECT_EQ(cards.imgWinLabel->SpriteName(), c.sprite);
    }
  }
}

TEST_F(PlayerCardTest, CleaningAHiddenViewResetsItAtOnce) {
  LoadTable();
  game->hand = 14;
  TPKPlayerCard& cards = Cards(2);
  cards.typeCard = "One Pair";
  cards.imgPCard1->SetSprite("card_5");
  // The card node was not activated here and no frame follows, so the cleanup has to finish inside
  // StartStep.
  view->StartStep(cards.CleanCard());
  EXPECT_FALSE(game->cardAnimation);
  EXPECT_EQ(cards.typeCard, "");
  EXPECT_EQ(cards.imgPCard1->SpriteName(), "card_back");
}

TEST_F(PlayerCardTest, CleaningDuringAHandSendsTheCardsAwayAndKeepsTheView) {
  LoadTable();
  game->hand = 6;
  TPKPlayerCard& cards = Cards(2);
  view->pCard[2]->SetActive(true);
  cards.card1 = 3;
  cards.card2 = 4;
  cards.AnimaPlayerCard();
  // Lets the opening animation play before the cleanup starts, so the two do not overlap.
  Frames(60);
  view->StartStep(cards.CleanCard());
  EXPECT_TRUE(game->cardAnimation);
  Frames(40);
  EXPECT_FALSE(game->cardAnimation);
  EXPECT_TRUE(cards.GetNode().ActiveSelf());
  EXPECT_FALSE(cards.recPCard[0]->ActiveSelf());
  EXPECT_FALSE(cards.recPCard[1]->ActiveSelf());
}

TEST_F(PlayerCardTest, CardOutsideTheDeckShowsTheBack) {
  LoadTable();
  // Both numbers lie just outside the accepted range: 53 is one past 52, and -1 is one below 0.
  EXPECT_EQ(view->CardSprite(53), "card_back");
  EXPECT_EQ(view->CardSprite(-1), "card_back");
  EXPECT_TRUE(Logged("card 53 is outside 0 to 52"));
}

}  // namespace
}  // namespace poker
