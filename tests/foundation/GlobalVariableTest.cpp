/*
 * Checks that the global variables start with fixed values and that Reset brings them back after a
 * game has changed them. Both tests go through one list of expected values, so a changed initial
 * value is edited in one place. The variables are static and shared by the whole process, so the
 * first test relies on running before anything has written to them.
 */
#include "foundation/GlobalVariable.h"

#include <gtest/gtest.h>

#include "platform/data/Json.h"

namespace foundation {
namespace {

// EXPECT rather than ASSERT, so one run reports each value that differs.
void ExpectGlobalVariableInitialValues() {
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-1));
  EXPECT_EQ(GlobalVariable::currentTableId, -1);
  EXPECT_EQ(GlobalVariable::tableId, -1);
  EXPECT_EQ(GlobalVariable::playerChip, platform::Decimal(0));
  EXPECT_FLOAT_EQ(GlobalVariable::audioVolume, 0.3f);
  EXPECT_FLOAT_EQ(GlobalVariable::bgmVolume, 0.2f);
  EXPECT_FLOAT_EQ(GlobalVariable::PingInterval, 200);
  EXPECT_FLOAT_EQ(GlobalVariable::PingYellow, 400);
  EXPECT_FLOAT_EQ(GlobalVariable::PingRed, 1000);
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  EXPECT_FALSE(GlobalVariable::goToShop);
  EXPECT_EQ(GlobalVariable::gameCode, "");
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "");
  EXPECT_TRUE(GlobalVariable::dictionaryLanguage.empty());
  EXPECT_TRUE(GlobalVariable::dataTable.empty());
}

// Each test runs in its own process, so this sees the values at start.
TEST(GlobalVariableTest, StartsWithItsInitialValues) { ExpectGlobalVariableInitialValues(); }

TEST(GlobalVariableTest, ResetRestoresTheInitialValues) {
  GlobalVariable::buyIn = platform::Decimal::FromText("2500.50");
  GlobalVariable::currentTableId = 12;
  GlobalVariable::tableId = 7;
  GlobalVariable::PingRed = 5;
  GlobalVariable::isAutoJoin = true;
  GlobalVariable::goToShop = true;
  GlobalVariable::gameCode = "TPK";
  GlobalVariable::goToLobbyGame = "DMQ";
  // The two containers are filled as well, since Reset has to empty them and not just set plain
  // values.
  GlobalVariable::dictionaryLanguage["L_OK"] = "Oke";
  GlobalVariable::dataTable.push_back(platform::Json{{"id", 1}});
  GlobalVariable::Reset();
  ExpectGlobalVariableInitialValues();
}

}  // namespace
}  // namespace foundation
