/*
 * Runs CheckVersion over tables of dotted versions and compares its optional status. The result is
 * 2 below the minimum, 1 from the minimum up to but not including the current version, and 0 from
 * the current version on. It is empty when an entry is absent or a piece is not a whole number
 * that fits an int, and the error text then gives the reason.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"

namespace foundation {
namespace {

struct VersionCase {
  const char* app;
  const char* minimum;
  const char* current;
  std::optional<int> status;  // nullopt: the check fails
};

std::optional<int> Check(const VersionCase& c, std::string* error = nullptr) {
  return ZarnHelperFunction::CheckVersion(
      {{"minimum_version", c.minimum}, {"current_version", c.current}, {"user_version", c.app}}, error);
}

class ZarnHelperFunctionVersionTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::SetEnabled(false); }
  void TearDown() override { platform::Log::SetEnabled(true); }
};

TEST_F(ZarnHelperFunctionVersionTest, StatusTable) {
  // Pieces are compared from left to right as numbers. App 1.2 against minimum 1.2.1 is read as
  // 1.2.0, which is lower, so the status is 2. In 1.-1.0 the second piece is -1, below the 0 of
  // the minimum, so it is 2 as well.
  const std::vector<VersionCase> cases = {
      {"1.0.7", "1.0.5", "1.0.9", 1},
      {"1.10.0", "1.9.5", "1.10.0", 0},  // numbers, not text: 10 > 9
      {"1.0.4", "1.0.5", "1.0.9", 2},
      {"2.0.0", "1.5.0", "2.1.0", 1},
      {"1.0.9", "1.0.0", "1.0.9", 0},  // equal to the current version
      {"1.1.0", "1.0.0", "1.0.9", 0},  // newer than the current version
      {" 1 . +0 . 7 ", "1.0.5", "1.0.7", 0},  // blanks and a sign around a piece
      {"1.-1.0", "1.0.0", "1.0.0", 2},
      // Missing components count as 0, on either side.
      {"1.2", "1.2.1", "1.2.1", 2},
      {"1.2", "1.2.0", "1.2.0.0", 0},
      {"1.2.0", "1.2", "1.3", 1},
      {"1.2.1", "1.2", "1.2", 0},
      {"1.0.7", "1.0.5", "1.0.7.1", 1},
      {"1", "1.0.0", "1.0.0.0", 0},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string("app ") + c.app + " min " + c.minimum + " current " + c.current);
    EXPECT_EQ(Check(c), c.status);
  }
}

TEST_F(ZarnHelperFunctionVersionTest, PiecesThatAreNotWholeNumbersFailTheCheck) {
  // Two dots in a row, a dot at the end and an empty text each leave an empty piece, which is not
  // a number. One sign is accepted, as the table above shows, but +-1 has two. A bad piece in any
  // of the three versions fails the check.
  const std::vector<VersionCase> cases = {
      {"1..0", "1.0.0", "1.0.0", std::nullopt},
      {"1.0.", "1.0.0", "1.0.0", std::nullopt},
      {"1.0.0", "1.0.0b", "1.0.0", std::nullopt},
      {"1.0.0", "1.0.0", "", std::nullopt},
      {"1.0.0", "1.0.0", "1.x", std::nullopt},
      {"1.0.0", "1.+-1", "1.0", std::nullopt},
      {"1.0.0", "99999999999", "1.0", std::nullopt},  // beyond an int
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string("app '") + c.app + "' min '" + c.minimum + "' current '" + c.current + "'");
    std::string error;
    EXPECT_EQ(Check(c, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(ZarnHelperFunctionVersionTest, AMissingEntryFailsTheCheck) {
  std::string error;
  // Both versions present are equal and valid, so only the absent entry can cause the failure, and
  // the message has to name it.
  EXPECT_EQ(ZarnHelperFunction::CheckVersion({{"minimum_version", "1.0"}, {"user_version", "1.0"}}, &error),
            std::nullopt);
  EXPECT_NE(error.find("current_version"), std::string::npos);
}

}  // namespace
}  // namespace foundation
