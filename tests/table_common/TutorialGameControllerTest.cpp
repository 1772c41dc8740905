/*
 * Drives the tutorial through its buttons and reads the result from node visibility, the page
 * count and the captions' positions. Each test loads a fresh tutorial through LoadTutorial, which
 * sets the pointer the helpers use, so it must come before them. Whether the tutorial appears
 * depends on the static round counters in ZarnUserData, which have to be set before loading.
 */
#include "table_common/TutorialGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestTable.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Button.h"

namespace table_common {
namespace {

using foundation::ZarnUserData;

class TutorialTest : public test::TestTable {
 protected:
  void LoadTutorial(int pages = 3) {
    Load([this, pages](platform::Scene& s) { tutorial = &TutorialGameController::Create(s, pages); });
  }
  bool RootShown() const { return Shown("TutorialGameController/tutorial"); }
  bool PageShown(int i) const { return Shown("TutorialGameController/tutorial/pages/page" + std::to_string(i)); }
  bool CaptionShown(int i) const {
    return Shown("TutorialGameController/tutorial/pages/page" + std::to_string(i) + "/caption");
  }
  bool ButtonsShown() const { return Shown("TutorialGameController/tutorial/buttonObjects"); }
  bool PressNext() { return Press("TutorialGameController/tutorial/buttonObjects/next"); }
  bool PressSkip() { return Press("TutorialGameController/tutorial/buttonObjects/skip"); }
  float CaptionY(int i) const { return tutorial->tutorialsTextObject[static_cast<size_t>(i)]->rect.position.y; }

  TutorialGameController* tutorial = nullptr;
};

TEST_F(TutorialTest, OnlyAPlayerWithoutRoundsInTheFourGamesSeesIt) {
  struct Case {
    const char* name;
    // Points straight at a static counter, so a case can set it after the reset without a switch
    // over the games.
    int* counter;  // set to 1; nullptr: none
    bool shown;
  } cases[] = {
      {"no rounds anywhere", nullptr, true},          {"one poker round", &ZarnUserData::tpk_round, false},
      {"one Big Two round", &ZarnUserData::bgt_round, false}, {"one QiuQiu round", &ZarnUserData::dmq_round, false},
      {"one Susun round", &ZarnUserData::dms_round, false},  {"the fifth code does not count", &ZarnUserData::dmb_round, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the round left by the previous case; without it, every case after the first poker
    // round would start with a played game.
    ZarnUserData::Reset();
    if (c.counter) *c.counter = 1;
    LoadTutorial();
    EXPECT_EQ(RootShown(), c.shown);
    EXPECT_EQ(ButtonsShown(), c.shown);
    EXPECT_EQ(PageShown(0), c.shown);
    EXPECT_EQ(CaptionShown(0), c.shown);
  }
}

TEST_F(TutorialTest, ATableWithoutPagesShowsNoEmptyOverlayToANewPlayer) {
  ZarnUserData::Reset();
  LoadTutorial(0);
  EXPECT_FALSE(RootShown());
  EXPECT_FALSE(ButtonsShown());
}

TEST_F(TutorialTest, NextStepsThroughThePagesAndTheLastOneHidesEverything) {
  LoadTutorial(3);
  ASSERT_TRUE(PressNext());
  EXPECT_FALSE(PageShown(0));
  EXPECT_TRUE(PageShown(1));
  EXPECT_TRUE(CaptionShown(1));
  EXPECT_EQ(tutorial->startCount, 1);
  ASSERT_TRUE(PressNext());
  EXPECT_TRUE(PageShown(2));
  EXPECT_EQ(tutorial->startCount, 2);

  // The count runs 0, 1, 2 over three pages. This third press finds no further page, so it hides
  // the overlay and does not move the count to 3.
  ASSERT_TRUE(PressNext());  // on the last page
  EXPECT_FALSE(RootShown());
  EXPECT_FALSE(ButtonsShown());
  EXPECT_FALSE(tutorial->tutorialsTextObject[2]->ActiveSelf());
  EXPECT_EQ(tutorial->startCount, 2) << "left as it is";
}

TEST_F(TutorialTest, SkipHidesEverythingAndRestartsTheCount) {
  LoadTutorial(3);
  ASSERT_TRUE(PressNext());
  ASSERT_TRUE(PressSkip());
  EXPECT_FALSE(RootShown());
  EXPECT_FALSE(ButtonsShown());
  // ActiveSelf reads the node's own flag. Shown would already be false because the root is hidden,
  // and would not prove that the page itself was switched off.
  EXPECT_FALSE(tutorial->tutorialsObject[1]->ActiveSelf());
  EXPECT_FALSE(tutorial->tutorialsTextObject[1]->ActiveSelf());
  EXPECT_EQ(tutorial->startCount, 0);
}

TEST_F(TutorialTest, DeactivationRestartsTheCountAndUnbindsTheButtons) {
  LoadTutorial(3);
  ASSERT_TRUE(PressNext());
  tutorial->GetNode().SetActive(false);
  EXPECT_EQ(tutorial->startCount, 0);
  EXPECT_EQ(tutorial->next->onClick.Count(), 0u);
  EXPECT_EQ(tutorial->skip->onClick.Count(), 0u);
  tutorial->GetNode().SetActive(true);
  // Exactly one listener shows that reactivation binds the button again without stacking a second
  // handler, which would turn two pages per press.
  EXPECT_EQ(tutorial->next->onClick.Count(), 1u);
}

TEST_F(TutorialTest, TheFirstCaptionBobsBetweenItsEdges) {
  LoadTutorial(2);
  const float start = CaptionY(0);
  float highest = start, lowest = start;
  // 1 / 0.05 = 20 units a second: 0.5 s up by 10, 1 s down by 20, and back.
  for (int frame = 0; frame < 180; ++frame) {
    // 180 frames are 3 s, longer than the 2 s cycle, so both edges are reached: the top at 0.5 s
    // and the bottom at 1.5 s.
    Frames();
    highest = std::max(highest, CaptionY(0));
    lowest = std::min(lowest, CaptionY(0));
  }
  // At 20 units a second a frame moves the caption about 0.33, so a turn seen one frame early or
  // late stays within 0.5.
  EXPECT_NEAR(highest, start + tutorial->topEdge, 0.5);
  EXPECT_NEAR(lowest, start - tutorial->botEdge, 0.5);

  ASSERT_TRUE(PressNext());
  const float second = CaptionY(1);
  Frames(30);
  EXPECT_EQ(CaptionY(1), second) << "the bobbing stays with the caption it started on";
}

TEST_F(TutorialTest, ZeroSecondsIsRefusedAndTheCaptionStaysStill) {
  LoadTutorial(2);
  // Loading has already started the bobbing with the default time; left running, it would move the
  // caption and hide what the refused call does.
  tutorial->StopAllSteps();
  tutorial->seconds = 0;
  // Emptied just before the call, so that an error found at the end cannot come from loading.
  errors.clear();
  tutorial->runAnimation(0);
  const float y = CaptionY(0);
  Frames(30);
  EXPECT_EQ(CaptionY(0), y);
  EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace table_common
