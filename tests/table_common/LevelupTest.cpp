/*
 * Drives the level-up banner through simulated time and checks its size, its turning star and the
 * moment it hides. Operative(true) starts a showing made of timed steps, and RunFor moves the
 * clock that plays them. The times inside a test add up, so every check depends on the RunFor
 * calls before it. The number of remaining steps shows whether a showing has really ended or was
 * merely hidden.
 */
#include "table_common/Levelup.h"

#include <gtest/gtest.h>

#include "TestTable.h"
#include "platform/ui/Image.h"

namespace table_common {
namespace {

class LevelupTest : public test::TestTable {
 protected:
  void SetUp() override {
    TestTable::SetUp();
    LoadBanner();
  }
  // Kept apart from SetUp so that the language test can build a new banner after changing the
  // stored language.
  void LoadBanner() {
    Load([this](platform::Scene& s) { banner = &Levelup::Create(s); });
  }
  float Scale() const { return banner->LevelupObject->rect.scale.x; }
  bool BannerShown() const { return Shown("Levelup/LevelupCanvas"); }
  float Star() const { return banner->BgStar->rect.rotation; }

  Levelup* banner = nullptr;
};

TEST_F(LevelupTest, GrowsHoldsShrinksAndHidesItselfAfterThreeSeconds) {
  EXPECT_FALSE(BannerShown());
  banner->Operative(true);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(Scale(), 0);

  // The banner grows from 0 to 1 in 0.5 s, so at 0.25 s it is about half size. The tolerance
  // allows for the frame on which the clock stops.
  rt->RunFor(0.25);
  EXPECT_NEAR(Scale(), 0.5, 0.04);
  rt->RunFor(0.3);
  EXPECT_EQ(Scale(), 1) << "full size from 0.5 s";
  EXPECT_EQ(banner->LevelupObject->rect.scale.y, 1);
  rt->RunFor(1.9);  // 2.45 s
  EXPECT_EQ(Scale(), 1);
  rt->RunFor(0.3);  // 2.75 s
  // Shrinking takes the last 0.5 s, from 2.5 to 3 s, so 2.75 s is again the halfway point.
  EXPECT_NEAR(Scale(), 0.5, 0.04);
  EXPECT_NEAR(Star(), 27.5, 0.5) << "10 degrees a second, counter-clockwise";
  rt->RunFor(0.3);  // 3.05 s
  EXPECT_FALSE(BannerShown());
  EXPECT_NEAR(Scale(), 0, 0.04);
  EXPECT_EQ(rt->Steps().Count(), 0u) << "the star stops with the banner";
}

TEST_F(LevelupTest, HidingEarlyStopsAtOnceAndFreezesTheStar) {
  banner->Operative(true);
  rt->RunFor(1);
  banner->Operative(false);
  EXPECT_FALSE(BannerShown());
  const float star = Star();
  rt->RunFor(1);
  EXPECT_EQ(Star(), star);
  EXPECT_EQ(rt->Steps().Count(), 0u);
}

// Two level-ups close together: the second banner gets its full 3 s rather
// than ending with the first one's hide step.
TEST_F(LevelupTest, ASecondBannerStartsOverAndLastsItsFullTime) {
  banner->Operative(true);
  rt->RunFor(2);
  banner->Operative(true);
  EXPECT_EQ(Scale(), 0) << "it starts from nothing again";
  // One showing consists of four steps. A higher count would mean that the first showing's hide
  // step is still waiting and would cut the second short.
  EXPECT_EQ(rt->Steps().Count(), 4u) << "the first showing's steps are gone";
  rt->RunFor(1.5);  // 3.5 s from the first call
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(Scale(), 1);
  rt->RunFor(1.45);  // 2.95 s from the second
  EXPECT_TRUE(BannerShown());
  rt->RunFor(0.1);
  EXPECT_FALSE(BannerShown());
}

TEST_F(LevelupTest, TheRibbonFollowsTheStoredLanguage) {
  struct Case {
    const char* stored;  // nullptr: missing
    const char* sprite;
  } cases[] = {{nullptr, "levelup_ribbon_id"}, {"ID_id", "levelup_ribbon_id"}, {"US_en", "levelup_ribbon_en"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    // Stored values last from row to row, so the row without a language has to come first.
    if (c.stored) prefs->SetString("lang_code", c.stored);
    LoadBanner();
    EXPECT_EQ(banner->Ribbon->SpriteName(), c.sprite);
  }
}

}  // namespace
}  // namespace table_common
