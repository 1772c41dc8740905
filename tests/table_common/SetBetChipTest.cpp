/*
 * Checks how a bet becomes chips, first through the static functions that need no scene and then
 * through the widget. An amount is split into denominations, each chip gets a position, and the
 * widget makes one image per chip and writes the shortened amount. SetBet and SetBetSpread start a
 * new list of chips, whereas SetBetPlayer adds to the present one.
 */
#include "table_common/SetBetChip.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestTable.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace {

TEST(SetBetChipSplitTest, DenominationsSplitsAndLabels) {
  // The result is the largest chip not above the bet, so 1234 gives 1000 and 7 gives 5. Below 5 no
  // chip fits, and the largest one is returned instead, for zero and negative bets too.
  EXPECT_EQ(SetBetChip::BetToChip(1234), 1000);
  EXPECT_EQ(SetBetChip::BetToChip(5'000'000), 5'000'000);
  EXPECT_EQ(SetBetChip::BetToChip(7), 5);
  EXPECT_EQ(SetBetChip::BetToChip(3), 5'000'000);
  EXPECT_EQ(SetBetChip::BetToChip(0), 5'000'000);
  EXPECT_EQ(SetBetChip::BetToChip(-20), 5'000'000);

  struct Split {
    int bet;
    std::vector<int> chips;
  };
  // The largest fitting chip is taken again and again: 1234 leaves 234 after the 1000, 34 after
  // two 100s, and 4 after three 10s.
  const Split splits[] = {
      {1234, {1000, 100, 100, 10, 10, 10}},  // the 4 above the multiple of 5 make no chip
      {25, {10, 10, 5}},
      {10'500'005, {5'000'000, 5'000'000, 500'000, 5}},
      {4, {}},
      {0, {}},
      {-700, {}},
  };
  for (const Split& s : splits) {
    SCOPED_TRACE(s.bet);
    EXPECT_EQ(SetBetChip::Split(s.bet), s.chips);
  }

  struct Label {
    int bet;
    const char* text;
  };
  // Decimals are cut, not rounded, so 999999 stays "999.99K" instead of becoming 1000K, and
  // trailing zeros are dropped, as in "1.5B".
  const Label labels[] = {{1'234'567, "1.23M"}, {1'999, "1.99K"}, {1'000, "1K"},     {999, "999"},
                          {-5, "-5"},           {999'999, "999.99K"}, {2'000'000'000, "2B"}, {1'500'000'000, "1.5B"}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.bet);
    EXPECT_EQ(SetBetChip::BetLabel(l.bet), l.text);
  }
}

TEST(SetBetChipSplitTest, StacksAreColumnsOfTenAlternatingAroundTheMiddle) {
  const auto at = SetBetChip::StackPositions(35);
  ASSERT_EQ(at.size(), 35u);
  EXPECT_EQ(at[0], (platform::ui::Vec2{0, 15}));
  EXPECT_EQ(at[9], (platform::ui::Vec2{0, 42}));
  EXPECT_EQ(at[10], (platform::ui::Vec2{40, 0}));
  EXPECT_EQ(at[20], (platform::ui::Vec2{-40, 0}));
  // Chip 34 is the fifth in the fourth column: four steps of 3 give y 12. The columns go 0, 40,
  // -40, 80, and the middle one starts at 15, so its tenth chip is at 15 + 27 = 42.
  EXPECT_EQ(at[34], (platform::ui::Vec2{80, 12}));
}

class SetBetChipTest : public test::TestTable {
 protected:
  void SetUp() override {
    TestTable::SetUp();
    Load([this](platform::Scene&) {
      widget = &table->AddChild("bet").AddComponent<SetBetChip>();
      widget->betTxt_ = &platform::ui::AddText(*table, "betTxt");
      // Adds one sprite per denomination in the order of CHIP_VALUE, named after its value so that
      // a test can read a chip's worth from its image.
      for (int v : ChipValue::CHIP_VALUE) widget->SetChipTexs(Sprite("chip_" + std::to_string(v)));
    });
    // A fixed seed makes the scattered positions the same on each run.
    widget->Seed(7);
  }
  static SetBetChip::SpritePtr Sprite(std::string name) {
    return std::make_shared<platform::ui::Sprite>(platform::ui::Sprite{std::move(name), 0, 0, {}});
  }
  std::vector<std::string> ChipSprites() {
    std::vector<std::string> out;
    // Needs chips that still exist: after ResetBet the entries give null, so this must not be
    // called then.
    for (const auto& c : widget->chips) out.push_back(c.Get()->Get<platform::ui::Image>()->SpriteName());
    return out;
  }
  SetBetChip* widget = nullptr;
};

TEST_F(SetBetChipTest, SetBetMakesTheChipsInAColumnAndWritesTheAmount) {
  widget->SetBet(25);
  EXPECT_EQ(ChipSprites(), (std::vector<std::string>{"chip_10", "chip_10", "chip_5"}));
  std::vector<float> heights;
  for (const auto& c : widget->chips) {
    heights.push_back(c.Get()->rect.position.y);
    EXPECT_EQ(c.Get()->rect.position.x, 0);
    EXPECT_EQ(c.Get()->rect.size, (platform::ui::Vec2{54, 54}));
  }
  EXPECT_EQ(heights, (std::vector<float>{15, 18, 21}));
  EXPECT_EQ(widget->TotalBet(), 25);
  EXPECT_FALSE(widget->isSetBet);

  widget->SetBet(1234);
  // Six chips for 1234 and not nine, so the three from the earlier bet of 25 are gone from the
  // list.
  EXPECT_EQ(widget->chips.size(), 6u) << "a new list";
  EXPECT_EQ(widget->betTxt_->text, "1.23K");
}

TEST_F(SetBetChipTest, PilesAppendSpreadsScatterAndResetClearsTheArea) {
  widget->SetBet(25);
  widget->SetBetPlayer(1234);
  ASSERT_EQ(widget->chips.size(), 9u) << "appended to the list";
  // Entries 0 to 2 belong to the bet of 25, so the pile's first chip is entry 3.
  const auto first = widget->chips[3].Get()->rect.position;
  EXPECT_EQ(first, (platform::ui::Vec2{-10, 5})) << "the first pile starts at (-10, 5)";

  widget->SetBetSpread(150);
  ASSERT_EQ(widget->chips.size(), 2u);
  // Each chip is placed relative to the one before, the first relative to (0, 0). The limit of 10
  // is therefore per step, and the second chip may lie up to 20 from the start.
  platform::ui::Vec2 previous{0, 0};
  for (const auto& c : widget->chips) {
    const auto step = c.Get()->rect.position - previous;
    EXPECT_LE(std::abs(step.x), 10);
    EXPECT_LE(std::abs(step.y), 10);
    previous = c.Get()->rect.position;
  }

  widget->ResetBet();
  Frames();
  EXPECT_EQ(widget->containerRT_->ChildCount(), 0u);
  ASSERT_EQ(widget->chips.size(), 2u) << "the list keeps its entries";
  // An entry refers to its chip without keeping it alive, so it turns null once the chip is
  // removed.
  EXPECT_EQ(widget->chips[0].Get(), nullptr);
}

}  // namespace
}  // namespace table_common
