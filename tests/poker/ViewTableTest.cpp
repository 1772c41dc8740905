/*
 * Drives the view through a single hand with its parts wired together, calling the seat and card
 * methods directly. State carries over from step to step: the seat turned to at the start is the
 * one whose cards, timer and fold are checked later. Frames is run where a result takes time, and
 * other results are read straight after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ViewTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/HandLabel.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKCircularTimer.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"

namespace poker {
namespace {

class ViewTableTest : public test::ViewTable {};

// One hand on the test table, as the handlers will drive it: players sit,
// the table turns to the local seat, cards come with their label, a player
// acts, the local turn's timer runs.
TEST_F(ViewTableTest, SeatsTurnAndShowPlayersActionsCardsLabelAndTimer) {
  LoadTable(9, 15);
  Sit(1, "Budi", 13, 9000);
  Sit(7, "Citra", 17, 12000);
  TPKPlayer& local = Sit(6, "Ani", 12, 5000, true);
  Rotate(6);
  // Seat 6 goes to place 4, a shift of 2 back, and the others keep their order around it: 7 goes
  // to 5, and 1 would go to -1, which wraps to 8 on nine seats.
  EXPECT_EQ(PlaceOf(6), 4);
  EXPECT_EQ(PlaceOf(7), 5);
  EXPECT_EQ(PlaceOf(1), 8);
  EXPECT_EQ(Seat(1).playerLblName->text, "Budi");
  EXPECT_EQ(Seat(7).LblChip->text, "12K");

  game->hand = 4;
  TPKPlayerCard& cards = Cards(6);
  view->pCard[6]->SetActive(true);
  std::vector<int> known = {1, 14};
  cards.SetCard(1, 14);
  cards.PositionStartLocalCard(0);
  cards.PositionStartLocalCard(1);
  cards.TypeCard(std::string(HandLabel(known)));
  cards.updateTypeCard();
  Frames(30);
  EXPECT_EQ(cards.imgPCard2->SpriteName(), "card_14");
  EXPECT_EQ(cards.txtPlayerHandrank->text, "One Pair");
  EXPECT_EQ(cards.playerHandrank->rect.position, (platform::ui::Vec2{123, -80}));
  // Cards 1 and 14 make a pair, so ranks repeat every 13. Of the seven cards now known, 26 and 14
  // to 17 form the straight flush, with 26 wrapping round below 14; 19 stays out because 18 is
  // missing.
  for (int tableCard : {15, 16, 17, 19, 26}) known.push_back(tableCard);
  cards.TypeCard(std::string(HandLabel(known)));
  cards.updateTypeCard();
  EXPECT_EQ(cards.txtPlayerHandrank->text, "Straight Flush");

  Seat(1).AnimationAction(TPKPlayer::kCall, 200, 8800);
  EXPECT_EQ(Seat(1).playerLblActionPlayer->text, "IKUT");
  EXPECT_NE(GameLog().find("Budi ikut 200"), std::string::npos);

  game->move = 6;
  game->startTurnTimer = true;
  local.StartTimerMove(game->turnTime);
  EXPECT_EQ(Effects().back(), audio->startTimerClip_);
  // 300 frames are 5 s of the 15 s turn, which leaves 10/15 of the ring.
  Frames(60 * 5);
  EXPECT_TRUE(local.playerCircularTimer->ActiveSelf());
  EXPECT_NEAR(local.scriptCt->imgLoadingBar->fillAmount, 10.0f / 15, 0.01f);

  game->startTurnTimer = false;
  local.SetInactiveTimer();
  local.AnimationAction(TPKPlayer::kFold, 0, 5000);
  EXPECT_FALSE(local.playerCircularTimer->ActiveSelf());
  EXPECT_EQ(cards.imgPCard1->color, TPKPlayer::kFoldTint);
  EXPECT_NE(GameLog().find("Ani Balik"), std::string::npos);
}

}  // namespace
}  // namespace poker
