/*
 * Runs a seat's turn timer over simulated frames, 60 to the second, and checks the ring, the
 * sounds and the vibrations. Each test loads a table, prepares a seat and sets startTurnTimer on
 * the game state before it calls StartTimerMove with the seconds left. The ring then moves as
 * Frames advances, and sounds are read from the list of effects already played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ViewTable.h"
#include "foundation/SettingKeys.h"
#include "platform/ui/Image.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKCircularTimer.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"

namespace poker {
namespace {

class TurnTimerTest : public test::ViewTable {
 protected:
  int Count(const std::string& clip) const {
    return static_cast<int>(std::count(Effects().begin(), Effects().end(), clip));
  }
};

TEST_F(TurnTimerTest, RingEmptiesOverTheTimeLeftAndWarnsInItsLastFourSeconds) {
  struct Case {
    const char* name;
    bool localTurn;
    float timeLeft;  // on a 15 s turn
    int vibrate;
    float startFill;
    int warnings;
    int vibrations;
  };
  // startFill is timeLeft over the 15 s turn, so 5 s gives 1/3. The resumed turn still gets all 6
  // warnings, because they belong to the last four seconds.
  const std::vector<Case> cases = {
      {"full ring on the local turn", true, 15, 1, 1, 6, 1},
      {"resumed turn with 5 s left", true, 5, 1, 1.0f / 3, 6, 1},
      {"vibration switched off", true, 15, 0, 1, 6, 0},
      {"another seat's turn", false, 15, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    prefs->SetInt(foundation::SettingKeys::vibrate, c.vibrate);
    LoadTable(9, 15);
    Sit(2, "Ani", 12, 5000, true);
    game->move = c.localTurn ? 2 : 5;
    game->startTurnTimer = true;
    TPKPlayer& seat = Seat(c.localTurn ? 2 : 5);
    seat.GetNode().SetActive(true);
    const int vibrationsBefore = device->VibrateCount();

    seat.StartTimerMove(c.timeLeft);
    TPKCircularTimer& timer = *seat.scriptCt;
    EXPECT_FLOAT_EQ(timer.imgLoadingBar->fillAmount, c.startFill);
    EXPECT_TRUE(seat.playerCircularTimer->ActiveSelf());
    Frames(1);
    if (c.startFill < 0.5f) {
      const auto colour = timer.imgLoadingBar->color;
      EXPECT_EQ(colour.r, 1);
      EXPECT_GT(colour.g, 0);
      EXPECT_LT(colour.g, TPKCircularTimer::kYellow.g) << "between yellow and red";
    } else {
      EXPECT_GT(timer.imgLoadingBar->color.g, 0.9f) << "green";
    }
    // With 15 s left this stops at frame 891 of 900, counting the one run above, and the 20 frames
    // below go on to 911, past the end. With 5 s the two stops are 291 and 311, around 300.
    Frames(static_cast<int>(c.timeLeft * 60) - 10);
    EXPECT_TRUE(seat.playerCircularTimer->ActiveSelf()) << "still running just before its end";
    Frames(20);
    EXPECT_FALSE(seat.playerCircularTimer->ActiveSelf());
    EXPECT_EQ(timer.imgLoadingBar->fillAmount, 0);
    EXPECT_EQ(timer.imgLoadingBar->color, TPKCircularTimer::kWhite);

    EXPECT_EQ(Count(audio->startTimerClip_), c.localTurn ? 1 : 0);
    EXPECT_EQ(Count(audio->warnTimerClip_), c.warnings);
    EXPECT_EQ(device->VibrateCount() - vibrationsBefore, c.vibrations);
  }
}

TEST_F(TurnTimerTest, ClearedTurnStopsTheRing) {
  LoadTable(9, 15);
  TPKPlayer& seat = Sit(3, "Budi", 13, 5000);
  game->move = 3;
  game->startTurnTimer = true;
  seat.StartTimerMove(15);
  Frames(60);
  EXPECT_TRUE(seat.playerCircularTimer->ActiveSelf());
  // About 14 s are still left, so the ring goes out because the flag was cleared and not because
  // time ran out.
  game->startTurnTimer = false;
  Frames(2);
  EXPECT_FALSE(seat.playerCircularTimer->ActiveSelf());
  EXPECT_EQ(seat.scriptCt->imgLoadingBar->fillAmount, 0);
  EXPECT_FALSE(seat.scriptCt->CenterKnob->ActiveSelf());
}

TEST_F(TurnTimerTest, FoldedSeatGetsNoTimer) {
  LoadTable(9, 15);
  TPKPlayer& seat = Sit(3, "Budi", 13, 5000);
  seat.isFold = true;
  game->startTurnTimer = true;
  // No frame is run before the check, so the ring has to be inactive as soon as the call returns.
  seat.StartTimerMove(15);
  EXPECT_FALSE(seat.playerCircularTimer->ActiveSelf());
}

}  // namespace
}  // namespace poker
