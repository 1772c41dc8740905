// The turn time's looks at both domino tables: the speed caption and the
// ring's colour.
#include <gtest/gtest.h>

#include "domino/TurnTime.h"
#include "foundation/GlobalVariable.h"
#include "platform/Reset.h"

namespace domino {
namespace {

using platform::ui::Color;

// Checks the speed caption with platform state reset before and after, since the test fills a
// static dictionary that would otherwise outlive it.
class SpeedTextTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetAll(); }
  void TearDown() override { platform::ResetAll(); }
};

TEST_F(SpeedTextTest, OnlyASevenSecondTurnIsFastAndTheDictionaryNamesIt) {
  EXPECT_EQ(SpeedText(7), "Fast");
  EXPECT_EQ(SpeedText(10), "Normal");
  EXPECT_EQ(SpeedText(6), "Normal");
  foundation::GlobalVariable::dictionaryLanguage = {{"L_FAST", "CEPAT"}};
  // The entry is in capitals but the caption comes out with only its first letter raised.
  EXPECT_EQ(SpeedText(7), "Cepat");
}

TEST(TurnRingTest, TheRingTurnsFromGreenThroughYellowToRed) {
  const struct {
    float v;
    // Red rises from 100 to 50, then green falls from 50 to 25: at 37.5 green is 12.5/25 = 0.5.
    // Below 25 the ring stays red.
    Color colour;
  } cases[] = {{100, {0, 1, 0, 1}}, {75, {0.5f, 1, 0, 1}}, {50, {1, 1, 0, 1}},
               {37.5f, {1, 0.5f, 0, 1}}, {25, {1, 0, 0, 1}}, {5, {1, 0, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    const Color got = RingColour(c.v);
    EXPECT_FLOAT_EQ(got.r, c.colour.r);
    EXPECT_FLOAT_EQ(got.g, c.colour.g);
    EXPECT_FLOAT_EQ(got.b, c.colour.b);
    EXPECT_FLOAT_EQ(got.a, 1);
  }
}

}  // namespace
}  // namespace domino
