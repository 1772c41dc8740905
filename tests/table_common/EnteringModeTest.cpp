// The rules every table enters and leaves by: the entering mode from the
// lobby's hand-over, the game codes and the friend's game an own exit goes to.
#include <gtest/gtest.h>

#include <string>

#include "foundation/GameCodes.h"
#include "table_common/EnteringMode.h"
#include "table_common/ExitRouting.h"

namespace table_common {
namespace {

TEST(EnteringModeTest, TheHandOverChoosesFindRoomWatchingOrSittingAtOnce) {
  // Just these two exact amounts have a meaning of their own. Zero and other negative amounts such
  // as -3 sit down at once like a normal buy-in, so a check for "below zero" would choose wrongly.
  EXPECT_EQ(ChooseEnteringMode(-1), EnteringMode::FindRoom);
  EXPECT_EQ(ChooseEnteringMode(-2), EnteringMode::Spectator);
  for (const char* amount : {"500", "0", "-3", "10000.50"}) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(ChooseEnteringMode(platform::Decimal::FromText(amount)), EnteringMode::AutoSit);
  }
  // Codes match exactly: lower case, a trailing space or a scene name is refused.
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) EXPECT_TRUE(foundation::IsGameCode(code)) << code;
  for (const char* code : {"", "dmq", "tpk", "LobbyScene", "DMQ ", "TPK ", "../x"})
    EXPECT_FALSE(foundation::IsGameCode(code)) << code;
}

TEST(FriendGameTest, AFriendsGameIsEnteredOnlyWhenItNamesAGameThatIsInstalled) {
  // The lookup knows one key, the game code in lower case followed by "_asset".
  const auto stored = [](const std::string& key) -> int64_t { return key == "dmq_asset" ? 1 : 0; };
  EXPECT_EQ(FriendGameOf("DMQ", stored), FriendGame::Installed);
  EXPECT_EQ(FriendGameOf("BGT", stored), FriendGame::NotInstalled);
  // The code is checked before the storage: "dmq" would lead to the same key, yet it stays
  // unknown.
  EXPECT_EQ(FriendGameOf("dmq", stored), FriendGame::Unknown);
  // Without a lookup a valid game counts as not installed.
  EXPECT_EQ(FriendGameOf("DMQ", nullptr), FriendGame::NotInstalled);

  // Each route is compared whole, so a field set by mistake fails the test too. The return value
  // is true just for the route that leads to a scene.
  ExitRoute installed;
  EXPECT_TRUE(RouteToFriendGame(installed, "DMQ", FriendGame::Installed));
  EXPECT_EQ(installed, (ExitRoute{.scene = "DMQ", .storeFriendTable = true}));
  ExitRoute missing;
  EXPECT_FALSE(RouteToFriendGame(missing, "BGT", FriendGame::NotInstalled));
  EXPECT_EQ(missing, (ExitRoute{.downloadNotice = true}));
  ExitRoute unknown;
  EXPECT_FALSE(RouteToFriendGame(unknown, "../x", FriendGame::Unknown));
  EXPECT_EQ(unknown, (ExitRoute{.unknownGame = true}));
}

}  // namespace
}  // namespace table_common
