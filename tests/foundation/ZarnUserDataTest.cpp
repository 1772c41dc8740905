/*
 * Checks that the static session state in ZarnUserData has its initial values at program start and
 * gets them back from Reset. Both tests share one list of expectations, so a changed default is
 * edited in one place.
 */
#include "foundation/ZarnUserData.h"

#include <gtest/gtest.h>

#include "foundation/SocketIOEvent.h"
#include "platform/data/Json.h"
#include "platform/net/SocketIO.h"

namespace foundation {
namespace {

// A fresh state counts as logged in, so false is the value that marks a change.
void ExpectUserDataInitialValues() {
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_FALSE(ZarnUserData::isLocalServer);
  EXPECT_EQ(ZarnUserData::userId, 0);
  EXPECT_EQ(ZarnUserData::chip, platform::Decimal(0));
  EXPECT_EQ(ZarnUserData::providerId, "");
  EXPECT_EQ(ZarnUserData::CurrenVersionStatus, 0);
  EXPECT_EQ(ZarnUserData::socket, nullptr);
  EXPECT_FALSE(ZarnUserData::ResponseUserOnGame.has_value());
  EXPECT_TRUE(ZarnUserData::AvatarsDictionary.empty());
  EXPECT_TRUE(ZarnUserData::requestedFriend.empty());
}

// The fields are static, so this holds as long as no earlier test in the same process has left
// them changed.
TEST(ZarnUserDataTest, StartsWithItsInitialValues) { ExpectUserDataInitialValues(); }

TEST(ZarnUserDataTest, ResetRestoresTheInitialValues) {
  // Each value set here differs from its initial one, so Reset has to undo every assignment to
  // pass.
  ZarnUserData::isLoggedIn = false;
  ZarnUserData::userId = 99;
  ZarnUserData::chip = platform::Decimal::FromText("1234.50");
  ZarnUserData::providerId = "fb";
  ZarnUserData::CurrenVersionStatus = 2;
  ZarnUserData::AvatarsDictionary[3] = "3.jpg";
  ZarnUserData::requestedFriend.push_back(platform::Json{{"id", 5}});
  ZarnUserData::ResponseUserOnGame.emplace("user_on_game", platform::Json{{"id", 5}, {"gameCode", "DMQ"}});
  ZarnUserData::Reset();
  ExpectUserDataInitialValues();
}

}  // namespace
}  // namespace foundation
