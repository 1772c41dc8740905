/*
 * Drives the buy-in panel through its buttons and slider in a loaded table scene and reads back
 * the amount, the labels and the table's callbacks. Chips, limits and steps go in first, then the
 * panel opens; after that the slider's position decides BuyinValue. Confirming calls BuyinFunction
 * and then puts the slider back to the minimum, so a callback has to read the amount while it
 * runs.
 */
#include "table_common/Buyin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "table_common/Menu.h"

namespace table_common {
namespace {

using foundation::GlobalVariable;
using platform::Decimal;

class BuyinTest : public test::TestTable {
 protected:
  void SetUp() override {
    TestTable::SetUp();
    Load([this](platform::Scene& s) {
      menu = &Menu::Create(s);
      buyin = &Buyin::Create(s);
    });
    buyin->BuyinFunction = [this] { confirmed.push_back(buyin->BuyinValue.ToString()); };
    buyin->ExitToStoreFunction = [this] { ++toStore; };
  }
  // The games' order when the player takes a seat.
  void Open(const Decimal& chips, const Decimal& min, const Decimal& max) {
    // The chips come from this global: SetPlayerChip gets 0 here and the label still reads 150 K
    // for 150,000 chips.
    GlobalVariable::playerChip = chips;
    buyin->SetPlayerChip(0);
    buyin->SetTableChip(min, max, 10);
    buyin->OnClickBuyinPanel(true);
  }
  bool PressIn(const std::string& path) { return Press(std::string("Buyin/buyinCanvas/") + path); }
  std::string Amount() const { return buyin->layout.textBuyinValue->text; }

  Menu* menu = nullptr;
  Buyin* buyin = nullptr;
  std::vector<std::string> confirmed;
  int toStore = 0;
};

TEST_F(BuyinTest, PlusStepsUpToTheChipsAndNoFurther) {
  Open(150'000, 20'000, 200'000);
  ASSERT_TRUE(Shown("Buyin/buyinCanvas/buyinPanel"));
  EXPECT_FALSE(Shown("Buyin/buyinCanvas/notEnoughChipPanel"));
  EXPECT_EQ(buyin->layout.textMin->text, "20 K");
  EXPECT_EQ(buyin->layout.textMax->text, "200 K");
  EXPECT_EQ(buyin->layout.textPlayerChip->text, "150 K");
  EXPECT_EQ(buyin->BuyinValue, Decimal(20'000));

  // Steps of 18,000 split the table's range, not the player's chips. Seven of them lead from
  // 20,000 to 146,000; the eighth lands on 164,000 and is brought back to 150,000, and the ninth
  // ends there again.
  std::vector<std::string> values;
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(PressIn("buyinPanel/plusBtn"));
    values.push_back(buyin->BuyinValue.ToString());
  }
  EXPECT_EQ(values, (std::vector<std::string>{"38000", "56000", "74000", "92000", "110000", "128000", "146000",
                                              "150000", "150000"}));
  EXPECT_EQ(buyin->layout.slider->Value(), 150'000.0f) << "the slider is brought back to the chips";
  EXPECT_EQ(Amount(), "150 K");
  ASSERT_TRUE(PressIn("buyinPanel/minusBtn"));
  // One step down from the corrected slider: 150,000 - 18,000. A slider left at 164,000 would give
  // 146,000 here.
  EXPECT_EQ(buyin->BuyinValue, Decimal(132'000));
}

// Chips of 12,345,678 and a minimum of 10,000,001: both amounts stay exact
// (a seven-digit float conversion made them 12,345,680 and 10,000,000).
TEST_F(BuyinTest, EightDigitAmountsStayExactAtBothEnds) {
  Open(12'345'678, Decimal::FromText("10000001"), 20'000'000);
  EXPECT_EQ(buyin->BuyinValue.ToString(), "10000001");
  // A step is (20,000,000 - 10,000,001) / 10, just under 1,000,000, so the third press passes the
  // chips at about 13,000,000 and is held to them.
  for (int i = 0; i < 3; ++i) PressIn("buyinPanel/plusBtn");
  EXPECT_EQ(buyin->BuyinValue.ToString(), "12345678");
  // Dragging the slider past the chips as the player does.
  ASSERT_TRUE(rt->Slide("Buyin/buyinCanvas/buyinPanel/slider", 19'000'000));
  EXPECT_EQ(buyin->BuyinValue.ToString(), "12345678");
  // The confirmation sees the amount; the slider then returns to the minimum.
  ASSERT_TRUE(PressIn("buyinPanel/buyinBtn"));
  EXPECT_EQ(confirmed, (std::vector<std::string>{"12345678"}));
  EXPECT_EQ(buyin->BuyinValue.ToString(), "10000001");
}

TEST_F(BuyinTest, ShortOfTheMinimumOffersTheShopAndAnotherTable) {
  bool armed = false;
  // GetAutoTable is read inside the callback, which shows that the flag is set before the menu's
  // function runs, not after it.
  menu->NewTableFunction = [this, &armed] { armed = menu->GetAutoTable(); };
  // Chips of 5,000 are below the minimum of 20,000, so the canvas opens with the other panel in
  // place of the buy-in one.
  Open(5'000, 20'000, 200'000);
  EXPECT_TRUE(Shown("Buyin/buyinCanvas"));
  EXPECT_FALSE(Shown("Buyin/buyinCanvas/buyinPanel"));
  ASSERT_TRUE(Shown("Buyin/buyinCanvas/notEnoughChipPanel"));
  EXPECT_EQ(buyin->layout.textNotEnoughPlayerChip->text, "5 K");

  ASSERT_TRUE(PressIn("notEnoughChipPanel/toStoreBtn"));
  EXPECT_EQ(prefs->GetString("shop_open"), "item_gold");
  EXPECT_TRUE(GlobalVariable::goToShop);
  EXPECT_EQ(toStore, 1);

  ASSERT_TRUE(PressIn("notEnoughChipPanel/chooseTableBtn"));
  EXPECT_TRUE(armed) << "the menu's New Table, found by its tag";

  // Closing keeps the choice of panel with the chips at that moment.
  GlobalVariable::playerChip = 20'000;
  ASSERT_TRUE(PressIn("closeBtn"));
  EXPECT_FALSE(Shown("Buyin/buyinCanvas"));
  buyin->OnClickBuyinPanel(true);
  // Chips equal to the minimum are enough: 20,000 against 20,000 brings up the buy-in panel.
  EXPECT_TRUE(Shown("Buyin/buyinCanvas/buyinPanel"));
}

TEST_F(BuyinTest, ConfirmingWithAutoBuyAndWithoutATableCallback) {
  Open(150'000, 20'000, 200'000);
  bool autoBuy = false;
  buyin->BuyinFunction = [this, &autoBuy] { autoBuy = buyin->GetAutoBuyin(); };
  ASSERT_TRUE(Press("Buyin/buyinCanvas/buyinPanel/autoBuyToggle"));
  ASSERT_TRUE(PressIn("buyinPanel/plusBtn"));
  ASSERT_TRUE(PressIn("buyinPanel/buyinBtn"));
  EXPECT_TRUE(autoBuy);
  // The plus press had raised the amount to 38,000; confirming took it back to the minimum.
  EXPECT_EQ(buyin->BuyinValue, Decimal(20'000));

  // A table that set no callback: logged, and the panel goes on.
  buyin->BuyinFunction = nullptr;
  buyin->ExitToStoreFunction = nullptr;
  ASSERT_TRUE(PressIn("buyinPanel/buyinBtn"));
  ASSERT_TRUE(PressIn("background"));
  EXPECT_TRUE(Logged("Buyin.BuyinFunction is not set by the table"));
}

TEST_F(BuyinTest, ABadRangeIsLoggedAndKeepsWhatWasSetBefore) {
  Open(150'000, 20'000, 200'000);
  PressIn("buyinPanel/plusBtn");
  // Zero steps yield no increment. By then the new minimum is already stored, but the step and the
  // slider keep their values, so the amount stays at 20,000 + 18,000 = 38,000.
  buyin->SetTableChip(50'000, 500'000, 0);
  EXPECT_TRUE(Logged("SetTableChip: 0 steps"));
  EXPECT_EQ(buyin->TableMin, Decimal(50'000)) << "set before the failure";
  EXPECT_EQ(buyin->Incremental, 18'000.0f);
  EXPECT_EQ(buyin->BuyinValue, Decimal(38'000)) << "the slider was not reset";

  // A range wider than the money type holds.
  const size_t before = errors.size();
  // The distance between the two ends overflows Decimal. The failure is logged once, does not
  // reach the caller, and leaves the earlier step in place.
  buyin->SetTableChip(Decimal::Min(), Decimal::Max(), 10);
  ASSERT_EQ(errors.size(), before + 1);
  EXPECT_NE(errors.back().find("SetTableChip: "), std::string::npos) << errors.back();
  EXPECT_EQ(buyin->Incremental, 18'000.0f);
}

TEST_F(BuyinTest, EachGameDressesThePanelInItsOwnPicturesAndColour) {
  struct Case {
    const char* code;
    const char* lang;
    const char* title;
    platform::ui::Color chooseTable;
  };
  // The title picture is named after the game and the language: US_en gives EN, and an empty
  // language gives ID. A code without pictures of its own gets the plain title and the default
  // colour.
  const Case cases[] = {
      {"TPK", "US_en", "buyin_title_TPK_EN", {155 / 255.0f, 75 / 255.0f, 10 / 255.0f, 1}},
      {"DMQ", "", "buyin_title_DMQ_ID", {70 / 255.0f, 25 / 255.0f, 70 / 255.0f, 1}},
      {"XXX", "", "buyin_title", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Restart();
    // Both prefs have to be in place before Load, because the panel is dressed when it is created;
    // hence a restart for each case.
    prefs->SetString("GameCode", c.code);
    prefs->SetString("lang_code", c.lang);
    Load([this](platform::Scene& s) { buyin = &Buyin::Create(s); });
    EXPECT_EQ(buyin->layout.title->SpriteName(), c.title);
    EXPECT_EQ(platform::ui::Caption(buyin->layout.chooseTableBtn)->color, c.chooseTable);
    EXPECT_EQ(platform::ui::Caption(buyin->layout.chooseTableBtn)->text, "Choose Table");
  }
}

}  // namespace
}  // namespace table_common
