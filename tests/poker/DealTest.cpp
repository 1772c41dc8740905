/*
 * Runs the card deal on a test table and checks who gets cards, in which order, and what the local
 * player sees. The tests seat players, set the hand and dealer on the game manager, then start
 * AnimCard as a step and advance frames until cardAnimation clears. With hand 3 the cards fly one
 * by one; with 5 or 7 they are in place as soon as the step has started. Further tests cover the
 * pool that lends the dealt cards and the dealer figure, whose frames are cut from one sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ViewTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKDealerAnimation.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"

namespace poker {
namespace {

using platform::ui::Vec2;

TEST(DealOrderTest, FromTheDealersSeatRoundTheTable) {
  struct Case {
    int dealer, maxplayer;
    std::vector<int32_t> seats;
  };
  // A table of 5 uses only the even seats, so from dealer 6 the order is 6, 8, 0, 2, 4. Dealer 1
  // is not one of them, and the round starts at the next one, 2. A dealer outside 0 to 8 gives an
  // empty order.
  const std::vector<Case> cases = {
      {0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {6, 9, {6, 7, 8, 0, 1, 2, 3, 4, 5}},
      {6, 5, {6, 8, 0, 2, 4}},             {1, 5, {2, 4, 6, 8, 0}},
      {-1, 9, {}},                         {9, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dealer " + std::to_string(c.dealer) + " of " + std::to_string(c.maxplayer));
    EXPECT_EQ(TPKAnimation::DealOrder(c.dealer, c.maxplayer), c.seats);
  }
}

class DealTest : public test::ViewTable {
 protected:
  TPKPlayer& InHand(int seat, bool local = false) {
    TPKPlayer& player = Sit(seat, "P" + std::to_string(seat), 100 + seat, 5000, local);
    // Sitting down is not enough to be dealt cards; this flag puts the seat in the hand.
    player.isplay = 1;
    return player;
  }
  // The local player at seat 4, in the hand, with its hole cards and label.
  TPKPlayerCard& Me(int card1, int card2, const char* label) {
    InHand(4, true);
    TPKPlayerCard& mine = Cards(4);
    // The cards and the label are set before the deal starts, because the deal turns up and shows
    // what is already stored here.
    mine.SetCard(card1, card2);
    mine.typeCard = label;
    return mine;
  }
  size_t Dealt(int seat) const { return Seat(seat).playerDealCard->ChildCount(); }
  int DealSounds() const {
    return static_cast<int>(std::count(Effects().begin(), Effects().end(), audio->dealerCardClip_));
  }
  // Runs the deal to its end, noting which seat each card lands on.
  std::vector<int> DealAndWatch() {
    // The counts are taken before the step starts, so cards already lying at a seat are not
    // reported as landed.
    std::vector<size_t> before(TPKUIManager::kSeats);
    for (int s = 0; s < TPKUIManager::kSeats; ++s) before[static_cast<size_t>(s)] = Dealt(s);
    std::vector<int> landed;
    game->StartStep(deal->AnimCard());
    // The limit of 1800 frames ends the loop even if cardAnimation never clears, so a stuck deal
    // fails the test's checks instead of hanging it.
    for (int frame = 0; frame < 60 * 30 && game->cardAnimation; ++frame) {
      Frames(1);
      // Raising the stored count with each entry reports a card once, and reports both if two land
      // at a seat in the same frame. Cards landing together at different seats are listed by seat
      // number.
      for (int s = 0; s < TPKUIManager::kSeats; ++s)
        for (auto& count = before[static_cast<size_t>(s)]; Dealt(s) > count; ++count) landed.push_back(s);
    }
    return landed;
  }
};

TEST_F(DealTest, FiveSeatsAreDealtFromTheDealerTwiceRound) {
  LoadTable(5);
  for (int seat : {0, 2, 4, 6, 8}) InHand(seat);
  game->hand = 3;
  game->dealer = 6;

  const std::vector<int> landed = DealAndWatch();

  EXPECT_EQ(landed, (std::vector<int>{6, 8, 0, 2, 4, 6, 8, 0, 2, 4}));
  EXPECT_FALSE(game->cardAnimation);
  // Size also counts the cards that are out, so an unchanged size means that ten cards, two for
  // each of five seats, were lent without making a new one.
  EXPECT_EQ(deal->dCPool.Size(), static_cast<size_t>(TPKAnimation::kPoolStart)) << "the pool was enough";
  EXPECT_EQ(DealSounds(), 10);
  for (int seat : {0, 2, 4, 6, 8}) {
    SCOPED_TRACE(seat);
    const platform::ui::Node& holder = *Seat(seat).playerDealCard;
    ASSERT_EQ(holder.ChildCount(), 2u);
    EXPECT_TRUE(holder.ActiveSelf());
    // The offset dcardchildx is one static value shared by all seats, so it has to be set for this
    // seat before it is read below.
    TPKObjPosition::SetRelativePos(Seat(seat).tarPos);
    EXPECT_EQ(holder.Child(0)->rect.position, (Vec2{0, 0}));
    EXPECT_EQ(holder.Child(1)->rect.position, (Vec2{TPKObjPosition::dcardchildx, 0}));
    EXPECT_EQ(holder.Child(1)->rect.rotation, 0);
  }
}

TEST_F(DealTest, SeatsOutOfTheHandGetNoCardsAndLoseStaleOnes) {
  LoadTable();
  InHand(0);
  InHand(1).isFold = true;
  TPKPlayer& waiting = Sit(2, "Waiting", 102, 5000);  // seated, not in the hand
  for (const char* stale : {"Old0", "Old1"}) deal->ReturnDealerCardToPool(waiting.playerDealCard->AddChild(stale));
  waiting.playerDealCard->AddChild("Old2").Add<platform::ui::Image>();
  InHand(3).GetNode().SetActive(false);  // no panel
  game->hand = 3;
  // Seat 8 is empty, so the deal passes over it and seat 0 gets the first card. Folded, waiting
  // and hidden seats are passed over in both rounds, which leaves {0, 0}.
  game->dealer = 8;

  const std::vector<int> landed = DealAndWatch();

  EXPECT_EQ(landed, (std::vector<int>{0, 0}));
  EXPECT_EQ(Dealt(1), 0u);
  EXPECT_EQ(Dealt(2), 0u) << "its leftover card went back to the pool";
  EXPECT_EQ(Dealt(3), 0u);
}

TEST_F(DealTest, LocalCardsFlyIntoTheHolderAndTheLabelFollows) {
  LoadTable();
  TPKPlayerCard& mine = Me(14, 27, "High Card");
  InHand(6);
  game->hand = 3;
  game->dealer = 6;

  game->StartStep(deal->AnimCard());
  // The order from dealer 6 reaches seat 4 last, so once seat 6 has its first card the local card
  // is the next to fly, and two more frames catch it in the air.
  ASSERT_TRUE(RunUntil([&] { return Dealt(6) == 1; }));
  Frames(2);
  platform::ui::Node& card0 = *mine.recPCard[0];
  EXPECT_EQ(card0.Parent(), view->pCard[4]);
  EXPECT_TRUE(view->pCard[4]->ActiveSelf());
  EXPECT_NE(card0.rect.rotation, 0) << "turning in flight";
  EXPECT_EQ(mine.imgPCard1->SpriteName(), "card_back") << "face down while flying";

  ASSERT_TRUE(RunUntil([&] { return !game->cardAnimation; }));
  EXPECT_EQ(mine.imgPCard1->SpriteName(), "card_14");
  EXPECT_EQ(mine.imgPCard2->SpriteName(), "card_27");
  EXPECT_EQ(mine.recPCard[1]->rect.position, (Vec2{165, 8}));
  EXPECT_FALSE(mine.playerHandrank->ActiveSelf()) << "two seats in the hand: 0.02 s before the label";
  Frames(2);
  EXPECT_TRUE(mine.playerHandrank->ActiveSelf());
  EXPECT_EQ(mine.txtPlayerHandrank->text, "High Card");
  EXPECT_EQ(Dealt(6), 2u);
}

TEST_F(DealTest, TableStateAfterTheDealPlacesTheCardsAtOnce) {
  LoadTable();
  TPKPlayerCard& mine = Me(1, 2, "Straight");
  InHand(7);
  game->hand = 7;
  game->dealer = 0;

  game->StartStep(deal->AnimCard());

  // Checked before any frame has run: the whole deal has to finish inside StartStep.
  EXPECT_FALSE(game->cardAnimation) << "no motion, no wait";
  EXPECT_TRUE(mine.playerHandrank->ActiveSelf());
  EXPECT_EQ(mine.txtPlayerHandrank->text, "Straight");
  EXPECT_EQ(mine.recPCard[0]->rect.position, (Vec2{80, 6}));
  EXPECT_EQ(mine.recPCard[1]->rect.position, (Vec2{165, 8}));
  EXPECT_EQ(Dealt(7), 2u);
  // The positions hold at once, but the card sizes are checked only after 30 frames.
  Frames(30);
  EXPECT_EQ(mine.recPCard[0]->rect.size, (Vec2{115, 167}));
  EXPECT_EQ(mine.recPCard[1]->rect.size, (Vec2{115, 167}));
}

TEST_F(DealTest, WatchingGetsNoLabelAndABadDealerNoDeal) {
  LoadTable();
  InHand(1);
  game->hand = 5;
  game->dealer = 1;
  game->StartStep(deal->AnimCard());
  EXPECT_EQ(Dealt(1), 2u);
  // With no local player, the label at seat 4 has nobody to belong to and stays hidden.
  EXPECT_FALSE(Cards(4).playerHandrank->ActiveSelf());

  // Takes away the two cards just dealt, so that a count of 0 below proves the second deal placed
  // none.
  Seat(1).CleanDealCard();
  game->dealer = 9;
  game->StartStep(deal->AnimCard());
  EXPECT_EQ(Dealt(1), 0u);
  EXPECT_FALSE(game->cardAnimation);
  EXPECT_TRUE(Logged("dealer seat 9 is outside 0 to 8"));
}

TEST_F(DealTest, DealerCardPoolGrowsOnlyWhenEveryCardIsOut) {
  LoadTable();
  std::vector<platform::ui::Node*> out;
  for (int k = 0; k < TPKAnimation::kPoolStart; ++k) out.push_back(deal->GetDealerCardFromPool());
  EXPECT_EQ(std::set<platform::ui::Node*>(out.begin(), out.end()).size(), out.size()) << "never one twice";
  platform::ui::Node* extra = deal->GetDealerCardFromPool();
  EXPECT_TRUE(extra->ActiveSelf());
  EXPECT_EQ(deal->dCPool.Size(), TPKAnimation::kPoolStart + 1u);

  // The card is moved, shifted and faded as a flight might leave it; returning it has to undo all
  // three, or the next deal would start from that state.
  out[3]->SetParent(*view->ActDealer);
  out[3]->rect.position = {40, 40};
  out[3]->Get<platform::ui::Image>()->color = {1, 1, 1, 0.2f};
  deal->ReturnDealerCardToPool(*out[3]);
  EXPECT_EQ(out[3]->Parent(), deal->dCPool.Parent());
  EXPECT_EQ(out[3]->rect.position, (Vec2{0, 0}));
  EXPECT_EQ(out[3]->Get<platform::ui::Image>()->color, (platform::ui::Color{1, 1, 1, 1}));
  // Every other card is still out, the extra one included, so the returned card is the only one
  // free and no new one is made.
  EXPECT_EQ(deal->GetDealerCardFromPool(), out[3]);
  EXPECT_EQ(deal->dCPool.Size(), TPKAnimation::kPoolStart + 1u);
}

TEST_F(DealTest, DealerGestureRestartsFromItsFirstFrame) {
  LoadTable();
  TPKDealerAnimation& dealer = *deal->_DealerAnim;
  ASSERT_EQ(dealer.spriteCount, 12);
  EXPECT_EQ(dealer.dealerImg->SpriteName(), "dealer_deal#0");
  EXPECT_EQ(dealer.dealerImg->GetNode().rect.size, (Vec2{200, 300}));

  dealer.AnimateDealer();
  Frames(3);
  EXPECT_EQ(dealer.dealerImg->SpriteName(), "dealer_deal#3");
  dealer.AnimateDealer();
  EXPECT_EQ(dealer.dealerImg->SpriteName(), "dealer_deal#0");
  // CurrentClip is the next frame to show, not the one on screen: after a restart frame 0 shows
  // and it is 1. At the end it stays at 12, the frame count, while the picture goes back to frame
  // 0.
  EXPECT_EQ(dealer.CurrentClip, 1);
  Frames(11);
  EXPECT_EQ(dealer.dealerImg->SpriteName(), "dealer_deal#11");
  Frames(1);
  EXPECT_EQ(dealer.dealerImg->SpriteName(), "dealer_deal#0") << "ends on its first frame";
  EXPECT_EQ(dealer.CurrentClip, 12);
}

TEST_F(DealTest, DealerSheetIsCutIntoFrames) {
  LoadTable();
  TPKDealerAnimation& dealer = *deal->_DealerAnim;
  // Two frames of 2 × 1 pixels; each pixel's bytes are its index.
  std::vector<uint8_t> pixels(16);
  // Four bytes make a pixel, so the 4 x 1 sheet holds the values 0 to 3, and the second frame must
  // be pixels 2 and 3.
  for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<uint8_t>(k / 4);
  dealer.texWidth = 2;
  dealer.texHeight = 1;
  dealer.dealerSpriteSheet = std::make_shared<const platform::ui::Sprite>(platform::ui::Sprite{
      "sheet", 4, 1, std::make_shared<const std::vector<uint8_t>>(pixels)});
  dealer.CreateSpriteSheet();
  ASSERT_EQ(dealer.AnimationClip.size(), 2u);
  EXPECT_EQ(*dealer.AnimationClip[1]->pixels, (std::vector<uint8_t>{2, 2, 2, 2, 3, 3, 3, 3}));

  dealer.texHeight = 2;  // taller than the sheet
  dealer.CreateSpriteSheet();
  EXPECT_TRUE(Logged("sheet \"sheet\" is smaller than its frames"));
  // The sheet is refused before the old frames are replaced, so a bad size never leaves the dealer
  // without a picture.
  EXPECT_EQ(dealer.AnimationClip.size(), 2u) << "the figure stays as it was";

  dealer.texHeight = 1;
  // A sheet of 2 x 1 gives a single frame, and one without pixel data can still be cut, since
  // frames are named after the sheet.
  dealer.dealerSpriteSheet = std::make_shared<const platform::ui::Sprite>(platform::ui::Sprite{"still", 2, 1, {}});
  dealer.CreateSpriteSheet();
  dealer.SetSprite();
  dealer.AnimateDealer();
  Frames(2);
  EXPECT_EQ(dealer.dealerImg->SpriteName(), "still#0") << "one frame plays nothing";
  EXPECT_EQ(dealer.CurrentClip, 0);
}

}  // namespace
}  // namespace poker
