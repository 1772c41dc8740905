// The QiuQiu chips on a small scene and the manual clock: seat piles and
// their labels, the collection into the pot, the gathering into one stack
// per pot and the payout last pot first (also at a low frame rate), a single
// pot paid straight to its winner, and the chip pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "domino_qiuqiu/SmallTable.h"
#include "domino_qiuqiu/Vec2Printer.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;
using platform::Decimal;
using ui::Vec2;

// Drives the bet controller through its chip movements on a hand-built table of seven seats and
// reads the result from the scene nodes. SetUp creates the controller first and then one player
// widget for each place, so a test can lay piles, move them to the pot and pay them out. Time
// passes only where a test runs the clock, so the checks between two runs describe one fixed
// moment of a flight or a payout. The small readers turn piles, gain texts and balances into
// counts and strings that can be compared at such a moment.
class ChipsTest : public SmallTable {
 protected:
  void SetUp() override {
    SmallTable::SetUp();
    Build([this](ui::Node& table) {
      bets = &DMQBetController::Create(table, audio, dealer);
      // The pot's area gets its size and place by hand, since this scene is built in code and has
      // no layout to take them from.
      bets->dealerBetSpreadRT->rect.size = {320, 110};
      bets->dealerBetSpreadRT->rect.position = {0, -10};
      for (size_t s = 0; s < seatPlaces.size(); ++s) {
        ui::Node& seat = table.AddChild("seat" + std::to_string(s));
        seat.rect.position = seatPlaces[s];
        // The same index serves as place, widget and seat number, so widgets[2], PileOf(2) and
        // Label(2) belong together throughout the tests.
        widgets.push_back(&DMQPlayerTemplate::Create(seat, "p" + std::to_string(s), false, dealer));
        // Each player starts with 1,000, the base of the balances checked later: 1,000 plus a pot
        // of 3,000 less a fee of 100 gives 3,900.
        widgets.back()->InitPlayer(100 + static_cast<int32_t>(s), "p" + std::to_string(s), 1000, 0, "",
                                   static_cast<int32_t>(s), static_cast<int32_t>(s), 7, false);
      }
    });
    // A fixed seed makes random choices of the controller repeat from run to run.
    bets->Seed(7);
    // The chip values depend on this call, so it has to come before a bet is laid. With 1,000
    // here, 2,000 becomes two chips and 5,000 a single one.
    bets->AdjustChip(1000);  // 10,000,000 down to 10
  }
  // The second argument is what the seat had already bet. It is 0 here, so the whole amount is
  // laid as new chips; the raise in the first test calls SetBetPlayer itself to pass 2,000.
  void Pile(int32_t seat, const Decimal& bet, bool animate) {
    DMQPlayerTemplate& w = *widgets[static_cast<size_t>(seat)];
    bets->SetBetPlayer(bet, 0, w.BetContainerPos(), seat, w.EmoticonPos(), animate);
  }
  // The label is the first child of the seat's container, and the chips lie under the separate
  // node that PileOf returns, so counting a pile does not count its label.
  ui::Node* Label(int32_t seat) const { return bets->playerChipContainer[static_cast<size_t>(seat)]->Child(0); }
  size_t Spread() const { return DMQBetController::ChipsIn(bets->dealerBetSpreadRT); }
  size_t Wins() const { return Played("playerWinClip"); }
  std::vector<std::string> Gains() const {
    std::vector<std::string> texts;
    // A text that is already marked for destruction can still be listed among the children, so it
    // is skipped here.
    for (const auto& child : bets->chipWinContainer->Children())
      if (!child->PendingDestroy()) texts.push_back(child->Get<ui::Text>()->text);
    return texts;
  }
  // Balances are compared as text in seat order, which shows the exact decimal and lets one
  // comparison cover the seven seats.
  std::vector<std::string> Chips() const {
    std::vector<std::string> chips;
    for (const DMQPlayerTemplate* w : widgets) chips.push_back(w->Chip().ToString());
    return chips;
  }

  // Seats 1 to 3 mirror seats 6 to 4 across the vertical axis. The label test relies on this: seat
  // 2 has its label on the right and seat 5 on the left, both toward the middle.
  const std::vector<Vec2> seatPlaces = {{0, -240}, {-560, -30}, {-500, 130}, {-230, 250},
                                        {230, 250}, {500, 130}, {560, -30}};
  DMQBetController* bets = nullptr;
  std::vector<DMQPlayerTemplate*> widgets;
};

TEST_F(ChipsTest, ABetFliesFromTheSeatIntoItsPileAndItsLabelLiesTowardTheMiddle) {
  Pile(2, 2000, true);
  ui::Node* pile = bets->PileOf(2);
  ASSERT_EQ(DMQBetController::ChipsIn(pile), 2u) << "2,000 is two chips of 1,000";
  EXPECT_EQ(pile->Child(0)->Get<ui::Image>()->SpriteName(), "dmq_chip_8");
  EXPECT_EQ(pile->Child(0)->WorldPosition(), widgets[2]->EmoticonPos()) << "the chips leave from the seat";
  EXPECT_TRUE(Label(2)->ActiveSelf()) << "shown as the flight starts";
  rt->RunFor(0.4);
  // Landed chips share one x and rise by 3 units each: 5 for the first, 8 for the second.
  EXPECT_EQ(pile->Child(0)->rect.position, (Vec2{-10, 5}));
  EXPECT_EQ(pile->Child(1)->rect.position, (Vec2{-10, 8}));
  EXPECT_EQ(bets->playerChipContainer[2]->WorldPosition(), widgets[2]->BetContainerPos());
  const ui::Text* text = ui::ChildText(Label(2));
  EXPECT_EQ(text->text, "2K");
  const float width = text->PreferredWidth();
  // The label is sized from the measured text, 20 units wider than it, so the expectation uses
  // PreferredWidth and not a number tied to one font.
  EXPECT_EQ(Label(2)->rect.size, (Vec2{width + 20, 30}));
  EXPECT_EQ(Label(2)->rect.position, (Vec2{width, 40})) << "perspective 2: right of the pile";

  // A raise adds only what is new; the label shows the whole bet.
  bets->SetBetPlayer(2500, 2000, widgets[2]->BetContainerPos(), 2, widgets[2]->EmoticonPos(), false);
  // Only the difference of 500 is laid, as one chip, on top of the two chips of 1,000.
  EXPECT_EQ(DMQBetController::ChipsIn(pile), 3u);
  EXPECT_EQ(ui::ChildText(Label(2))->text, "2.5K");
  Pile(5, 0, false);
  EXPECT_EQ(DMQBetController::ChipsIn(bets->PileOf(5)), 1u) << "no bet is one smallest chip";
  EXPECT_EQ(bets->PileOf(5)->Child(0)->Get<ui::Image>()->SpriteName(), "dmq_chip_12");
  EXPECT_LT(Label(5)->rect.position.x, 0) << "perspective 5: left of the pile";
}

TEST_F(ChipsTest, ARoundsPilesAreCollectedStackedAsThreePotsAndPaidLastPotFirst) {
  Pile(1, 1000, true);
  Pile(3, 2000, true);
  Pile(5, 3000, true);
  // The piles have to land before they are collected; the first test finds them in place after 0.4
  // s.
  rt->RunFor(0.5);
  bets->ToDealer(0);
  EXPECT_TRUE(bets->betContainerText_->ActiveSelf());
  rt->RunFor(1);
  // The bets of 1,000, 2,000 and 3,000 were one, two and three chips, and the same six now lie in
  // the pot.
  EXPECT_EQ(Spread(), 6u);
  for (int32_t seat : {1, 3, 5}) {
    EXPECT_EQ(DMQBetController::ChipsIn(bets->PileOf(seat)), 0u) << seat;
    EXPECT_FALSE(Label(seat)->ActiveSelf()) << seat;
  }

  // The lists run in parallel, main pot first: winner, the place to fly to, pot, fee and the
  // balance after the win. The last pot gives seat 6 its 1,000 plus 1,000, which is 2,000.
  bets->ToWinnerStack({widgets[0], widgets[4], widgets[6]}, {{0, -200}, {230, 290}, {560, 10}}, {3000, 2000, 1000},
                      {100, 0, 0}, {3900, 3000, 2000});
  // Stops just short of the 1.5 s that the payout waits, when the stacks are complete and nobody
  // has been paid.
  rt->RunFor(1.45);
  ASSERT_EQ(bets->potStacks_.size(), 3u);
  EXPECT_EQ(Spread(), 0u);
  // The main pot stands in the middle and the two side pots 110 units to its left and right.
  const std::vector<Vec2> places = {{0, 0}, {-110, 0}, {110, 0}};
  for (size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(bets->potStacks_[p]->rect.position, places[p]) << p;
    EXPECT_TRUE(bets->potStacks_[p]->Child(0)->ActiveSelf()) << "its label after the stacking";
  }
  EXPECT_EQ(ui::ChildText(bets->potStacks_[0]->Child(0))->text, "3K");
  // The new balances were handed over with the call, but a widget shows its own only when its
  // stack arrives.
  EXPECT_EQ(Chips(), (std::vector<std::string>(7, "1000")));

  rt->RunFor(0.75);  // 2.2 s: the last pot has reached its winner
  EXPECT_EQ(Chips()[6], "2000");
  EXPECT_EQ(Chips()[4], "1000");
  EXPECT_FALSE(bets->potStacks_[2]->ActiveSelf());
  EXPECT_EQ(Gains(), (std::vector<std::string>{"+1K"}));
  // The pots follow each other about a second apart, so this stop falls between the second payment
  // and the main pot's.
  rt->RunFor(1.1);  // 3.3 s
  EXPECT_EQ(Chips()[4], "3000");
  EXPECT_EQ(Chips()[0], "1000");
  rt->RunFor(1.2);  // 4.5 s
  EXPECT_EQ(Chips()[0], "3900") << "the main pot less its fee";
  // The win sound plays once per pot, three times in this payout.
  EXPECT_EQ(Wins(), 3u);
  EXPECT_FALSE(bets->betContainerText_->ActiveSelf());
}

TEST_F(ChipsTest, AtALowFrameRateAStackIsPaidOnlyOnceTheStacksExist) {
  // 60 chips leave the pot in 15 waves: at 5 frames a second the gathering
  // ends after the 1.5 s the payout first waits.
  bets->InitBet({Decimal::FromText("600000000")});
  // 600,000,000 in chips of 10,000,000 makes 60. The pot's spread holds them all, unlike a stack,
  // which stops at 51.
  ASSERT_EQ(Spread(), 60u);
  bets->ToWinnerStack({widgets[1], widgets[2]}, {{}, {}}, {Decimal::FromText("400000000"), 200000000}, {0, 0},
                      {Decimal::FromText("400001000"), 200001000});
  // The second argument is the frame rate. At 5 frames a second each step lasts 0.2 s, so delays
  // that end between two frames are stretched and the gathering falls behind the clock.
  rt->RunFor(1.8, 5);
  EXPECT_GT(Spread(), 0u);
  // An empty list here means that a payout going by time alone would find no stack to send.
  EXPECT_TRUE(bets->potStacks_.empty());
  EXPECT_EQ(Chips()[2], "1000") << "nothing paid before its stack exists";
  // Waits for the change instead of a fixed time, since at this frame rate the moment depends on
  // how the waves fall on the frames.
  ASSERT_TRUE(RunUntil([&] { return Chips()[2] != "1000"; }, 30, 5));
  EXPECT_EQ(Chips()[2], "200001000");
  EXPECT_EQ(Chips()[1], "1000") << "the main pot last";
  // The paid stack stays in the list, so the indexes of the remaining pots do not shift during the
  // payout.
  EXPECT_EQ(bets->potStacks_.size(), 2u);
  EXPECT_TRUE(bets->potStacks_[0]->Child(0)->ActiveSelf()) << "the main pot's stack is whole and labelled";
  ASSERT_TRUE(RunUntil([&] { return Chips()[1] != "1000"; }, 30, 5));
  EXPECT_EQ(Chips()[1], "400001000");
}

TEST_F(ChipsTest, ASinglePotFliesStraightToItsWinner) {
  bets->InitBet({5000});
  EXPECT_TRUE(bets->betContainerText_->ActiveSelf());
  ASSERT_EQ(Spread(), 1u);
  EXPECT_EQ(bets->dealerBetSpreadRT->Child(0)->Get<ui::Image>()->SpriteName(), "dmq_chip_7");
  // The arguments after the place are the pot, the fee and the final balance. 5,000 less 250 is
  // the 4,750 of the gain text, and with the starting 1,000 it makes 5,750.
  bets->ToWinnerSpread(widgets[3], {-230, 290}, 5000, 250, 5750);
  EXPECT_FALSE(bets->betContainerText_->ActiveSelf());
  rt->RunFor(0.7);
  EXPECT_EQ(Spread(), 0u);
  // With a single pot there is no gathering step, so no stack may appear on the way.
  EXPECT_TRUE(bets->potStacks_.empty());
  EXPECT_EQ(Chips()[3], "5750");
  EXPECT_EQ(Gains(), (std::vector<std::string>{"+4.75K"}));
  rt->RunFor(1);
  EXPECT_TRUE(Gains().empty()) << "the gain text rises and goes";
}

TEST_F(ChipsTest, AFullPoolMakesAFiftyFirstChipThatStaysInThePool) {
  ASSERT_EQ(bets->chipPool.size(), 50u);
  // The amount would take 60 chips. The stack stops at 51, one more than the pool holds, which
  // forces the pool to grow by exactly one.
  bets->SetBetStack({Decimal::FromText("600000000")}, false);
  ASSERT_EQ(bets->potStacks_.size(), 1u);
  ui::Node* chips = bets->potStacks_[0]->Child(1);
  EXPECT_EQ(DMQBetController::ChipsIn(chips), 51u) << "a stack holds 51 chips";
  EXPECT_EQ(ui::ChildText(bets->potStacks_[0]->Child(0))->text, "600M") << "labelled with the whole pot";
  EXPECT_EQ(bets->potStacks_[0]->rect.size, (Vec2{130, 60}));
  EXPECT_EQ(bets->chipPool.size(), 51u);
  // Pool chips are named by their index from 0, so the fifty-first is "50".
  EXPECT_EQ(bets->chipPool.back()->Name(), "50");
  // The second column is drawn behind the first.
  EXPECT_EQ(chips->Child(0)->rect.position, (Vec2{-30, -30}));

  // The reset has to hand the chips back to the pool: the next stack needs 500,000,000 /
  // 10,000,000 = 50, and without their return the pool would have to grow again.
  bets->ResetBetStack();
  bets->SetBetStack({Decimal::FromText("500000000")}, false);
  EXPECT_EQ(bets->chipPool.size(), 51u) << "the pool keeps its chips and grows no more";
  bets->ResetChipPool();
  for (const ui::Node* chip : bets->chipPool) EXPECT_FALSE(chip->ActiveSelf());
}

}  // namespace
}  // namespace qiuqiu::test
