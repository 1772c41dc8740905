/*
 * Checks the bubble over a player's seat: how a line is cut to fit it, and how long it stays up.
 * FitText is tested alone with a measurer of fixed width; the timing tests use a seat in a loaded
 * scene and move its clock with RunFor.
 */
#include "table_common/ChatBubblePlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "ChatTable.h"

namespace table_common {
namespace {

using test::FixedWidth;

TEST(ChatBubblePlayerFitTest, CutsThreeCodeUnitsAtATimeUntilItFits) {
  const std::string smile = "\xF0\x9F\x98\x80";
  auto rep = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    const char* name;
    float perUnit;
    std::string in;
    // A round takes three code units off and adds two dots, so the text shrinks by one unit each
    // time: 17 units at 10 become 14 + 2 = 16, which is exactly 160. Nine emoji are 18 units;
    // taking three would leave half a pair, so seven emoji remain.
    std::string out;
  } cases[] = {
      {"fits in 160: whole", 10, "abcdefghijklmnop", "abcdefghijklmnop"},
      {"one round: 3 off, .. on", 10, "abcdefghijklmnopq", "abcdefghijklmn.."},
      // Later rounds take the previous ".." and one character.
      {"several rounds", 10, "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmn.."},
      {"a pair is never split", 10, rep(smile, 9), rep(smile, 7) + ".."},
      {"under 3 code units and still too wide: ..", 100, "ab", ".."},
      {"dots that never fit end the cut", 100, "abcdef", ".."},
      {"empty", 10, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChatBubblePlayer::FitText(c.in, FixedWidth(c.perUnit)), c.out);
  }
}

class ChatBubblePlayerTest : public test::ChatTable {
 protected:
  void SetUp() override {
    ChatTable::SetUp();
    LoadChat();
    seat = game->seats.at(8);
  }
  ChatBubblePlayer* seat = nullptr;
};

TEST_F(ChatBubblePlayerTest, ShowsForItsSecondsAndANewLineRestartsTheTime) {
  EXPECT_FALSE(SeatShown(8));
  seat->NewChat("halo", 3);
  EXPECT_TRUE(SeatShown(8));
  EXPECT_EQ(SeatText(8), "halo");

  rt->RunFor(2);
  seat->NewChat("lagi", 3);  // restarts the 3 s
  // Now 4.5 s in: the first line's time would have run out at 3 s, the second's runs out at 5 s.
  rt->RunFor(2.5);
  EXPECT_TRUE(SeatShown(8));
  EXPECT_EQ(SeatText(8), "lagi");
  rt->RunFor(0.6);
  EXPECT_FALSE(SeatShown(8));
}

TEST_F(ChatBubblePlayerTest, CloseAndDeactivationHideTheBubbleAndStopItsTimer) {
  seat->NewChat("halo", 3);
  seat->CloseChat();
  EXPECT_FALSE(SeatShown(8));
  EXPECT_EQ(rt->Steps().Count(), 0u);

  seat->NewChat("halo", 3);
  // Deactivating the seat ends the line for good: switching it on again brings back neither bubble
  // nor timer.
  seat->GetNode().SetActive(false);
  seat->GetNode().SetActive(true);
  EXPECT_FALSE(SeatShown(8));
  EXPECT_EQ(rt->Steps().Count(), 0u);
}

}  // namespace
}  // namespace table_common
