#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ViewTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/TPKBetContainer.h"
#include "poker/TPKBetController.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKSetBetChip.h"
#include "poker/TPKUIManager.h"

namespace poker {
namespace {

using platform::Decimal;
using platform::ui::Node;
using platform::ui::Vec2;

// Chips in front of the seats, the pot stacks and the payout on the poker
// test table, with the big blind 100 (chips of 10 up to 10,000,000).
class BetsAndPotsTest : public test::ViewTable {
 protected:
  void LoadChipTable() {
    LoadTable();
    view->AdjustChip(100);
  }
  TPKBetContainer& Bet(int seat) const { return *view->scriptPlayerAction[static_cast<size_t>(seat)]; }
  Node& ChipArea(int seat) const { return *Bet(seat).recChip; }
  // The pictures of the chips among `node`'s children, from child `from` on.
  static std::vector<std::string> Pictures(const Node& node, size_t from = 0) {
    std::vector<std::string> out;
    for (size_t k = from; k < node.ChildCount(); ++k)
      if (const auto* picture = node.Child(k)->GetInChildren<platform::ui::Image>())
        out.push_back(picture->SpriteName());
    return out;
  }
  std::string PotLabel(size_t pot) const {
    const Node& holder = *pots->Stacks().at(pot)->Child(0);
    return holder.Child(0)->Get<platform::ui::Text>()->text;
  }
  size_t ChipsInPool() const {
    size_t n = 0;
    for (const auto& chip : view->chipPool.Parent()->Children()) n += chip->ActiveSelf() ? 0 : 1;
    return n;
  }
  // The pot area as a betting round leaves it: `amounts` as its stacks.
  void DrawPots(const std::vector<Decimal>& amounts) {
    if (amounts.size() == 1)
      pots->StartStep(pots->OneStackBet(amounts[0]));
    else
      pots->StartStep(pots->SpreadBet(static_cast<int32_t>(amounts.size()), amounts));
    Frames(10);
  }
};

TEST_F(BetsAndPotsTest, ActionsPutTheSeatsChipsInFrontOfIt) {
  LoadChipTable();
  TPKPlayer& seat = Sit(3, "Budi", 13, 9000);
  ASSERT_EQ(PlaceOf(3), 3);

  seat.AnimationAction(TPKPlayer::kRaise, 2750, 6250);
  // Made at the seat's chip anchor, flown over one per frame.
  EXPECT_EQ(seat.posChip->ChildCount() + ChipArea(3).ChildCount(), 6u);
  EXPECT_EQ(ChipArea(3).ChildCount(), 0u);
  Frames(30);
  EXPECT_EQ(seat.posChip->ChildCount(), 0u);
  // The last made lands first, at the bottom.
  EXPECT_EQ(Pictures(ChipArea(3)),
            (std::vector<std::string>{"chip_11", "chip_10", "chip_10", "chip_9", "chip_8", "chip_8"}));
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(ChipArea(3).Child(k)->rect.position, (Vec2{0, 3.0f * static_cast<float>(k)}));
  EXPECT_EQ(Bet(3).setBetChip->betTxt_->text, "2.75K");
  EXPECT_TRUE(Bet(3).recActBet->ActiveSelf());
  EXPECT_EQ(Bet(3).recActBet->rect.position, (Vec2{-50, 30}));
  EXPECT_EQ(Effects(), std::vector<std::string>{"raiseCallClip"});

  // A later bet in the round replaces the chips; the earlier ones go back.
  const size_t pool = ChipsInPool();
  seat.AnimationAction(TPKPlayer::kCall, 4990, 4010);
  EXPECT_EQ(ChipsInPool(), pool + 6 - 14);
  Frames(40);
  ASSERT_EQ(ChipArea(3).ChildCount(), 14u);
  // Place 3 stacks leftwards: the second column of 4 is 54 to the left.
  EXPECT_EQ(ChipArea(3).Child(9)->rect.position, (Vec2{0, 27}));
  EXPECT_EQ(ChipArea(3).Child(10)->rect.position, (Vec2{-54, 0}));
  EXPECT_EQ(Bet(3).recActBet->rect.position, (Vec2{-50, 60}));

  // A check adds nothing and keeps the round's chips.
  seat.AnimationAction(TPKPlayer::kCheck, 0, 4010);
  Frames(40);
  EXPECT_EQ(ChipArea(3).ChildCount(), 14u);
  EXPECT_EQ(Bet(3).setBetChip->betTxt_->text, "4.99K");
}

TEST_F(BetsAndPotsTest, BetLabelStandsClearOfTwoColumns) {
  struct Case {
    int place;
    Vec2 label;
    float secondColumn;
  };
  const Case cases[] = {{2, {-108, -20}, -54}, {4, {50, 60}, 54}, {6, {108, -20}, 54}};
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.place));
    Restart();
    LoadChipTable();
    TPKPlayer& seat = Sit(c.place, "Budi", 13, 9000);
    ASSERT_EQ(PlaceOf(c.place), c.place);
    seat.AnimationAction(TPKPlayer::kBet, 2990, 6010);
    Frames(40);
    ASSERT_EQ(ChipArea(c.place).ChildCount(), 12u);
    EXPECT_EQ(Bet(c.place).recActBet->rect.position, c.label);
    EXPECT_EQ(ChipArea(c.place).Child(11)->rect.position, (Vec2{c.secondColumn, 3}));
  }
}

TEST_F(BetsAndPotsTest, ChipsTakenBackInFlightStayInThePool) {
  LoadChipTable();
  TPKPlayer& seat = Sit(3, "Budi", 13, 9000);
  const size_t pool = ChipsInPool();
  seat.AnimationAction(TPKPlayer::kRaise, 2750, 6250);
  Frames(3);
  // The seat is cleaned while its chips are still on the way.
  seat.resetPosChip();
  Frames(40);
  EXPECT_EQ(ChipArea(3).ChildCount(), 0u);
  EXPECT_EQ(ChipsInPool(), pool);

  // The same on the way to the pot.
  seat.AnimationAction(TPKPlayer::kRaise, 2750, 6250);
  Frames(30);
  game->hand = 5;
  game->chipDealerAnim = true;
  seat.BetToDealer(0.5f);
  Frames(35);
  Bet(3).resetPlayerAction();
  Frames(40);
  EXPECT_EQ(ChipsInPool(), pool);
  for (const auto& chip : view->chipPool.Parent()->Children()) EXPECT_EQ(chip->rect.position, (Vec2{0, 0}));
}

TEST_F(BetsAndPotsTest, DenominationsStayThoseOfTheBigBlindOverRepeatedTableStates) {
  LoadTable();
  for (int state = 0; state < 3; ++state) view->AdjustChip(100);
  EXPECT_EQ(view->multiplier, 10);
  EXPECT_EQ(view->chipValue.back(), 10);
  EXPECT_EQ(view->chipValue.front(), 10000000);
  TPKPlayer& seat = Sit(1, "Budi", 13, 9000);
  seat.AnimationAction(TPKPlayer::kSmallBlind, 5, 8995);
  Frames(20);
  EXPECT_EQ(Pictures(ChipArea(1)), (std::vector<std::string>{"chip_12", "chip_12"}));

  view->AdjustChip(100001);
  EXPECT_EQ(view->chipValue.back(), 10000);
  view->AdjustChip(Decimal::Max());
  EXPECT_TRUE(Logged("too large for the chips"));
  EXPECT_EQ(view->chipValue.back(), 10000);
}

TEST_F(BetsAndPotsTest, RoundClosesIntoOnePot) {
  LoadChipTable();
  TPKPlayer& budi = Sit(1, "Budi", 13, 9000);
  TPKPlayer& citra = Sit(3, "Citra", 17, 9000);
  budi.AnimationAction(TPKPlayer::kRaise, 2750, 6250);
  citra.AnimationAction(TPKPlayer::kCall, 250, 8750);
  Frames(30);
  ASSERT_EQ(pots->Stacks().size(), 1u) << "the hidden default stack";
  const size_t pool = ChipsInPool();

  game->hand = 5;
  game->chipDealerAnim = true;
  budi.BetToDealer(0.5f);
  citra.BetToDealer(0.5f);
  Frames(29);
  EXPECT_FALSE(game->isChipToDealer);
  Frames(2);
  EXPECT_TRUE(game->isChipToDealer);
  EXPECT_FALSE(Bet(1).recActBet->ActiveSelf());
  EXPECT_EQ(Bet(1).target, pots->Stacks().back());
  // Under way: 0.5 s a chip, one started per frame, each back in the pool on landing.
  Frames(20);
  const Node& chip = *ChipArea(1).Child(ChipArea(1).ChildCount() - 1);
  EXPECT_GT(platform::ui::Distance(chip.WorldPosition(), ChipArea(1).WorldPosition()), 1.0f);
  Frames(20);
  EXPECT_EQ(ChipArea(1).ChildCount(), 0u);
  EXPECT_EQ(ChipArea(3).ChildCount(), 0u);
  EXPECT_EQ(ChipsInPool(), pool + 6 + 3);
  EXPECT_EQ(std::count(Effects().begin(), Effects().end(), "chipToDealerClip"), 2);

  // What the game manager does 1.1 s after it sent the bets: one pot.
  game->isChipToDealer = false;
  game->isControlChipDealer = true;
  DrawPots({3000});
  ASSERT_EQ(pots->Stacks().size(), 1u);
  Node& stack = *pots->Stacks()[0];
  EXPECT_TRUE(stack.ActiveSelf());
  EXPECT_EQ(PotLabel(0), "3K");
  EXPECT_EQ(Pictures(stack, 1), (std::vector<std::string>{"chip_8", "chip_8", "chip_8"}));
  EXPECT_EQ(stack.Child(3)->rect.position, (Vec2{0, 6}));
  EXPECT_FALSE(game->isControlChipDealer);
}

TEST_F(BetsAndPotsTest, RoundClosesIntoTheMainPotAndTwoSidePots) {
  LoadChipTable();
  // An earlier round left a main pot and a side pot; this round's bets fly
  // into the last stack before the redraw.
  DrawPots({4000, 1000});
  TPKPlayer& budi = Sit(1, "Budi", 13, 9000);
  budi.AnimationAction(TPKPlayer::kAllIn, 500, 0);
  Frames(20);
  game->hand = 6;
  game->chipDealerAnim = true;
  budi.BetToDealer(0.5f);
  Frames(31);
  EXPECT_EQ(Bet(1).target, pots->Stacks()[1]);
  Frames(40);
  EXPECT_EQ(ChipArea(1).ChildCount(), 0u);

  game->isChipToDealer = false;
  DrawPots({6000, 2000, 500});
  const std::vector<Node*> stacks = pots->Stacks();
  ASSERT_EQ(stacks.size(), 3u);
  EXPECT_EQ(pots->ChipContainer, stacks);
  const char* labels[] = {"6K", "2K", "500"};
  const std::vector<std::vector<std::string>> chips = {{"chip_7", "chip_8"}, {"chip_8", "chip_8"}, {"chip_9"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(stacks[i]->ActiveSelf());
    EXPECT_EQ(stacks[i]->Child(0), pots->textChipContainer[i]);
    EXPECT_EQ(PotLabel(i), labels[i]);
    EXPECT_EQ(Pictures(*stacks[i], 1), chips[i]);
  }
  EXPECT_LT(stacks[0]->rect.position.x, stacks[1]->rect.position.x);
  EXPECT_LT(stacks[1]->rect.position.x, stacks[2]->rect.position.x);

  // A bet sent outside the flight (no flight asked, before phase 12) stays put.
  budi.AnimationAction(TPKPlayer::kBet, 100, 8900);
  Frames(20);
  game->hand = 5;
  game->chipDealerAnim = false;
  game->isChipToDealer = true;
  budi.BetToDealer(0.5f);
  Frames(90);
  EXPECT_FALSE(game->isChipToDealer);
  EXPECT_EQ(ChipArea(1).ChildCount(), 1u);
}

TEST_F(BetsAndPotsTest, PayoutFliesSidePotsThenTheMainPotToTheirWinners) {
  LoadChipTable();
  TPKPlayer& budi = Sit(1, "Budi", 13, 1000);
  TPKPlayer& citra = Sit(3, "Citra", 17, 2000);
  DrawPots({6000, 2000, 500});
  game->hand = 13;
  budi.win = 2000;
  citra.win = 6500;

  // The game manager's payout: the last pot first, 0.1 s to its emptying,
  // 0.8 s to the next.
  struct Pay {
    int pot, seat;
    Decimal amount;
    const char* label;
    Decimal bank;
  };
  const Pay payout[] = {{2, 3, 500, "+500", 2500}, {1, 1, 2000, "+2K", 3000}, {0, 3, 6000, "+6K", 8500}};
  for (const Pay& p : payout) {
    SCOPED_TRACE("pot " + std::to_string(p.pot));
    TPKBetContainer& display = Bet(p.seat);
    Node& holder = *Cards(p.seat).WinChip;
    Node& stack = *pots->Stacks()[static_cast<size_t>(p.pot)];
    display.StartStep(display.ActionWinAnimation(p.amount, p.seat, p.pot));
    Frames(7);
    // The win is stacked on the pot and leaves it for the seat.
    EXPECT_TRUE(view->playerAction[static_cast<size_t>(p.seat)]->ActiveSelf());
    EXPECT_FALSE(display.actBet->ActiveSelf());
    ASSERT_GT(holder.ChildCount(), 0u);
    EXPECT_TRUE(test::SamePlace(holder.WorldPosition(), stack.WorldPosition()));
    pots->CleanChipContainer(p.pot);
    EXPECT_FALSE(stack.Child(0)->ActiveSelf());
    EXPECT_EQ(stack.ChildCount(), 1u);
    Frames(47);
    EXPECT_EQ(holder.ChildCount(), 0u);
    ASSERT_GT(Cards(p.seat).pWin->ChildCount(), 0u);
    const Node& stake = *Cards(p.seat).pWin->Child(Cards(p.seat).pWin->ChildCount() - 1);
    EXPECT_EQ(stake.Get<platform::ui::Text>()->text, p.label);
    EXPECT_EQ(Seat(p.seat).chip, p.bank);
    EXPECT_FALSE(view->playerAction[static_cast<size_t>(p.seat)]->ActiveSelf());
    EXPECT_EQ(holder.rect.position, (Vec2{0, 0}));
  }
  EXPECT_EQ(std::count(Effects().begin(), Effects().end(), "chipToWinnerClip"), 3);
}

TEST_F(BetsAndPotsTest, WinsWithoutAStackOrOutsideThePayout) {
  struct Case {
    const char* name;
    int hand;
    int pot;
    bool panelShown;
    Decimal win;
    Decimal bank;  // after; 1000 before
    bool label;
  };
  const Case cases[] = {
      {"pot without a stack: label and bank, no flight", 13, 4, true, 500, 1500, true},
      {"outside the payout", 12, 0, true, 500, 1000, false},
      {"hidden seat", 13, 0, false, 500, 1000, false},
      {"nothing won", 13, 0, true, 0, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    LoadChipTable();
    TPKPlayer& budi = Sit(1, "Budi", 13, 1000);
    budi.GetNode().SetActive(c.panelShown);
    DrawPots({500});
    game->hand = c.hand;
    budi.win = c.win;
    Bet(1).StartStep(Bet(1).ActionWinAnimation(500, 1, c.pot));
    Frames(30);
    EXPECT_EQ(Cards(1).WinChip->ChildCount(), 0u);
    EXPECT_EQ(budi.chip, c.bank);
    EXPECT_EQ(Cards(1).pWin->ChildCount() > 0, c.label);
    EXPECT_EQ(pots->Stacks()[0]->ChildCount(), 2u) << "the pot's chips stay";
  }
}

TEST_F(BetsAndPotsTest, RedrawAskedDuringACleanupWaitsForIt) {
  LoadChipTable();
  DrawPots({6000, 2000, 500});
  const size_t pool = ChipsInPool();

  pots->StartStep(pots->CleanSpreadBetContainer());
  pots->StartStep(pots->OneStackBet(3000));
  // One stack goes a frame; the redraw starts only when none is left.
  std::vector<size_t> seen;
  for (int f = 0; f < 6; ++f) {
    seen.push_back(pots->Stacks().size());
    Frames(1);
  }
  EXPECT_EQ(seen, (std::vector<size_t>{3, 2, 1, 0, 1, 1}));
  EXPECT_EQ(PotLabel(0), "3K");
  EXPECT_FALSE(pots->inProcess);
  EXPECT_EQ(ChipsInPool(), pool + 5 - 3);
  EXPECT_TRUE(Logged("CLEAN SPREAD BET CONTAINER > HAND : 0"));
  EXPECT_TRUE(Logged("DONE CLEAN SPREAD BET CONTAINER : 0"));
}

TEST_F(BetsAndPotsTest, SeatsAndPotsOutsideTheTableAreDropped) {
  LoadChipTable();
  DrawPots({6000, 2000});
  Bet(1).SendAction(9, 500, 1, false);
  Bet(1).SendAction(-1, 500, 1, false);
  EXPECT_TRUE(Logged("SendAction: seat 9 is outside 0 to 8"));
  EXPECT_FALSE(Bet(1).GetNode().ActiveSelf());
  game->hand = 13;
  Bet(1).StartStep(Bet(1).ActionWinAnimation(500, 9, 0));
  EXPECT_TRUE(Logged("ActionWinAnimation: seat 9 is outside 0 to 8"));

  for (int x : {-1, 2, 99}) pots->CleanChipContainer(x);
  EXPECT_EQ(pots->Stacks()[0]->ChildCount(), 3u);
  EXPECT_EQ(pots->Stacks()[1]->ChildCount(), 3u);

  // More pots asked than amounts given: those given are drawn.
  pots->StartStep(pots->SpreadBet(5, {6000, 2000}));
  Frames(10);
  EXPECT_TRUE(Logged("SpreadBet: 5 pots with 2 amounts"));
  EXPECT_EQ(pots->Stacks().size(), 2u);
}

}  // namespace
}  // namespace poker
