// The Susun table's countdown, score board and captions in the table scene on
// the manual clock: "start_countdown" counts 5 to "GO", closes the board from
// 3 and holds stands back from 1; the board's rows and banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSTranslateText.h"
#include "platform/ui/Build.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "domino_susun/SusunTable.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;

class CountdownAndBoardTest : public SusunTable {
 protected:
  static constexpr const char* kCountdown = "DMSCanvas/DMSNotificationController/countdown";
  static constexpr const char* kBoard = "DMSCanvas/DMSScoreBoardController/ScoreboardPanel";

  DMSNotificationController& Countdown() { return *rt->FindComponent<DMSNotificationController>(); }
  DMSScoreBoardController& Board() { return *rt->FindComponent<DMSScoreBoardController>(); }
  std::string Count() { return TextAt(std::string(kCountdown) + "/timerCountdown"); }
  // Counts since the scene began, over each source in the list, so the figure only grows: a test
  // compares totals, not steps.
  size_t Ticks() {
    size_t n = 0;
    for (const ui::AudioSource* s : rt->FindComponent<DMSAudioManager>()->audioSourceList)
      for (const auto& clip : s->Played()) n += clip == "countdownClip" ? 1 : 0;
    return n;
  }
  std::string Row(size_t row, const char* column) {
    return TextAt(std::string(kBoard) + "/row" + std::to_string(row) + "/" + column);
  }
  // The two rows cover the special values: a total of -1 is drawn as "-", and -2500 as "-2.5K".
  // The lone 3 is the figure behind "Triple x3" on both rows.
  void FillTwoRows() {
    Board().SetScore({"Rina", "me"}, {false, true}, {12, -1}, {3, 0}, 3, {-2500, 0}, {});
  }
};

// The count takes one second a label. A tick sounds with each number but not with "GO", which is
// why the last two moments both expect 5.
TEST_F(CountdownAndBoardTest, CountsFiveToGoClosingTheBoardFromThreeAndHoldingStandsFromOne) {
  Join();
  FillTwoRows();
  Board().setResult(true);
  Deliver("start_countdown");
  ASSERT_TRUE(Shown(kCountdown));
  struct Moment {
    double at;
    std::string label;
    size_t ticks;
    bool boardShown;
    bool standHeld;
  };
  // Delivered in one frame; each moment runs on from the one before.
  const std::vector<Moment> moments = {{0.5, "5", 1, true, false},  {1.5, "4", 2, true, false},
                                       {2.5, "3", 3, false, false}, {3.5, "2", 4, false, false},
                                       {4.5, "1", 5, false, true},  {5.25, "GO", 5, false, true}};
  double now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.label);
    // Turns the gap between moments into frames at 60 a second, rounding to the nearest: 5.25 -
    // 4.5 = 0.75 s gives 45. Waiting m.at itself would add up the earlier moments twice.
    Frames(static_cast<int>((m.at - now) * 60 + 0.5));
    now = m.at;
    EXPECT_EQ(Count(), m.label);
    EXPECT_EQ(Ticks(), m.ticks);
    EXPECT_EQ(Shown(kBoard), m.boardShown);
    EXPECT_EQ(Game().delayStand, m.standHeld);
    // Without this reopening, the hidden board at 3.5 s would prove nothing, since "3" had closed
    // it already.
    if (m.at == 2.5) Board().setResult(false);  // opened again: the next count closes it
  }
  EXPECT_TRUE(Shown(kCountdown));
  // Half a second more reaches 5.75 s, by when "GO" has left the screen.
  Frames(30);
  EXPECT_FALSE(Shown(kCountdown));
  const auto* chat = rt->FindComponent<table_common::ChatReceive>();
  EXPECT_NE(chat->layout.gameLog->text.find("Start Countdown"), std::string::npos);
}

TEST_F(CountdownAndBoardTest, AStoppedCountRunsNothingMore) {
  Join();
  Deliver("start_countdown");
  Frames(90);  // 1.5 s
  Countdown().StopCountdown();
  EXPECT_FALSE(Shown(kCountdown));
  FillTwoRows();
  Board().setResult(true);
  // Five seconds outlast what was left of the count at 1.5 s, so each remaining step would have
  // shown itself by now.
  Frames(300);
  EXPECT_TRUE(Shown(kBoard)) << "no later wake closes the board";
  EXPECT_FALSE(Shown(kCountdown));
  EXPECT_FALSE(Game().delayStand);
  // Stopping hides the node but leaves its text, so the label still reads "4", the second number,
  // with the two ticks heard so far.
  EXPECT_EQ(Count(), "4");
  EXPECT_EQ(Ticks(), 2u);
}

TEST_F(CountdownAndBoardTest, ANewRoundBetweenOneAndGoLeavesTheStandFree) {
  Join();
  Deliver("start_countdown");
  Frames(285);  // 4.75 s: "1" shows, the stand is held
  ASSERT_TRUE(Game().delayStand);
  // The round id is above 32 bits (2^32 + 6). The new round must release the stand in the same
  // delivery, before a frame runs.
  Deliver("newround", {{"roundId", 4294967302LL}, {"totalbet", 1500}, {"firstTurnSeatid", 1}, {"seatids", {1, 3}}});
  EXPECT_FALSE(Game().delayStand);
  // Two seconds carry the clock from 4.75 s past the 5 s mark where "GO" would have held the stand
  // again.
  Frames(120);
  EXPECT_FALSE(Game().delayStand) << "the stopped count's GO holds nothing";
}

// SetScore replaces the whole board on each call. Rows beyond the given names are blank with their
// avatar panels off, and a card figure of 0 gives an empty caption.
TEST_F(CountdownAndBoardTest, TheBoardsRowsAndItsLimit) {
  Join();
  FillTwoRows();
  EXPECT_EQ(Row(0, "username"), "Rina");
  EXPECT_EQ(Row(0, "totalValue"), "12");
  EXPECT_EQ(Row(0, "pass"), "3");
  EXPECT_EQ(Row(0, "profit"), "-2.5K");
  EXPECT_EQ(Row(1, "totalValue"), "-");
  EXPECT_EQ(Row(1, "profit"), "0");
  for (size_t row : {0u, 1u}) EXPECT_EQ(Row(row, "card"), "Triple x3");
  EXPECT_EQ(Row(2, "username"), "");
  EXPECT_TRUE(Board().avatarPanel_[1]->ActiveSelf());
  EXPECT_TRUE(Board().avatarBorder_[1]->ActiveSelf());
  EXPECT_FALSE(Board().avatarPanel_[2]->ActiveSelf());
  // Names are plain text.
  Board().SetScore({"<b>Rina</b>"}, {false}, {1}, {0}, 0, {5}, {});
  EXPECT_EQ(Row(0, "username"), "<b>Rina</b>");
  EXPECT_EQ(Row(0, "card"), "");

  // Five names on four rows leave the board empty.
  Board().SetScore({"a", "b", "c", "d", "e"}, {}, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, 1, {1, 2, 3, 4, 5}, {});
  // Row 0 still held a name from the call before, so an empty row 0 shows that the oversized call
  // clears the board and doesn't merely return.
  for (size_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Row(row, "username"), "");
    EXPECT_FALSE(Board().avatarPanel_[row]->ActiveSelf());
  }
}

TEST_F(CountdownAndBoardTest, TheBannerIsIndonesianForIDOrNoStoredLanguage) {
  struct Case {
    const char* lang;  // nullptr: none stored
    bool win;
    const char* banner;
  };
  // The cases alternate win and lose so that all four banners appear. An unknown stored language
  // such as "xx_XX" gets the English one here, while the pass button's picture falls back to
  // Indonesian.
  for (const Case& c : std::vector<Case>{{nullptr, true, "dms_result_win_id"},
                                         {"ID_id", false, "dms_result_lose_id"},
                                         {"US_en", true, "dms_result_win_en"},
                                         {"xx_XX", false, "dms_result_lose_en"}}) {
    SCOPED_TRACE(c.lang ? c.lang : "none");
    Restart();
    // Stored before Join, so the preference is in place when the table is built and the banner
    // chosen.
    if (c.lang) prefs->SetString("lang_code", c.lang);
    Join();
    EXPECT_FALSE(Shown(kBoard));
    Board().setResult(c.win);
    EXPECT_TRUE(Shown(kBoard));
    EXPECT_EQ(SpriteAt(std::string(kBoard) + "/WinLoseMsg"), c.banner);
  }
}

TEST_F(CountdownAndBoardTest, TheBoardsCaptionsComeFromTheDictionaryWithTheirDefaults) {
  Join();
  EXPECT_EQ(TextAt(std::string(kBoard) + "/header/username"), "Players");
  EXPECT_EQ(TextAt(std::string(kBoard) + "/header/totalValue"), "Card Left");
  EXPECT_EQ(TextAt(std::string(kBoard) + "/header/pass"), "Pass");
  EXPECT_EQ(TextAt(std::string(kBoard) + "/header/card"), "Card Type");
  EXPECT_EQ(TextAt(std::string(kBoard) + "/header/profit"), "Profit");
}

// The pass button's picture, set once when the table starts.
class PassButtonCaptionTest : public ::test::TestWorld {};

// Here only "US_en" gives the English picture. The test uses a bare scene, as the component needs
// no table or connection for this.
TEST_F(PassButtonCaptionTest, EnglishOnlyForUSenIndonesianForIDidNoneOrAnother) {
  struct Case {
    const char* lang;  // nullptr: none stored
    const char* picture;
  };
  for (const Case& c : std::vector<Case>{{"US_en", "dms_pass_button_US_en"},
                                         {"ID_id", "dms_pass_button_ID_id"},
                                         {nullptr, "dms_pass_button_ID_id"},
                                         {"xx_XX", "dms_pass_button_ID_id"}}) {
    SCOPED_TRACE(c.lang ? c.lang : "none");
    Restart();
    if (c.lang) prefs->SetString("lang_code", c.lang);
    ui::Image* button = nullptr;
    // The builder hands the image out through a captured pointer, which stays null unless the
    // scene is really built; hence the check before it is read.
    rt->RegisterScene("Table", [&button](platform::Scene& scene) {
      ui::Node& canvas = scene.AddObject("DMSCanvas");
      button = &ui::AddImage(canvas, "passButtonText");
      // The picture is assigned to the component inside the builder, before the frame below on
      // which the caption is read.
      canvas.AddComponent<DMSTranslateText>().passButtonText = button;
    });
    rt->LoadScene("Table");
    Frames();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->SpriteName(), c.picture);
  }
}

}  // namespace
}  // namespace susun::test
