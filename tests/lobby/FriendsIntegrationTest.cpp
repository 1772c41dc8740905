// The friends screen against the stand-in lobby server over a real socket:
// the lists, accepting a request, the paged search, a profile and its
// unfriend, and joining a friend's table.
#include <gtest/gtest.h>

#include <string>

#include "FriendsFixture.h"
#include "LobbyServersFixture.h"
#include "foundation/GlobalVariable.h"
#include "foundation/ZarnAssetDownload.h"
#include "platform/device/Services.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Node.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;
using foundation::ZarnUserData;
using platform::Json;

// Hides the constant of the same name in the fixture header, because lookup from inside this
// unnamed namespace finds it first. A changed path has to be changed in both places.
constexpr const char* kRows = "popup_friend_menu/SettingUI/scrollListFriend/contentListFriend/";

// Replies arrive in the server's own time, so steps that depend on one wait with RunUntil instead
// of counting frames, and most of them print the log when the wait fails.
class FriendsIntegrationTest : public LobbyServersTest {
 protected:
  FriendsIntegrationTest() : LobbyServersTest("lobby_friends.js") {}

  // Adds 1 for each row not marked for destruction. Unlike ShownRows in the other fixture, it
  // counts inactive rows too.
  size_t Rows() {
    size_t n = 0;
    for (const auto& row : rt->Find(kRows)->Children()) n += !row->PendingDestroy();
    return n;
  }
  // A row marked for destruction already counts as gone, so a wait for its removal need not last
  // until the node is freed.
  bool HasRow(const std::string& id) {
    ui::Node* row = rt->Find(std::string(kRows) + id);
    return row && !row->PendingDestroy();
  }
  std::string TextAt(const std::string& path) { return rt->Find(path)->Get<ui::Text>()->text; }
};

TEST_F(FriendsIntegrationTest, ListsRequestsAndAPagedSearchComeFromTheServer) {
  // A fatal failure inside a helper ends only that helper; the wrapper makes it end the test too.
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
  // Sign-in saw a pending request: the screen opens on the requests.
  ASSERT_TRUE(Press("LobbyCanvas/mainButtons/btnFriend"));
  ASSERT_TRUE(RunUntil([&] { return HasRow("1002"); })) << LogText();
  ASSERT_TRUE(Press(std::string(kRows) + "1002/btnAccept"));
  ASSERT_TRUE(RunUntil([&] { return !HasRow("1002"); })) << LogText();
  // The row's name is text, but the id has to reach the server as a number.
  EXPECT_EQ(Received("accept_friend").back(), (Json{{"acceptUserId", 1002}}));
  EXPECT_TRUE(ZarnUserData::requestedFriend.empty());
  EXPECT_FALSE(Shown("LobbyCanvas/mainButtons/btnFriend/friendRequestBubble"));

  ASSERT_TRUE(Press(std::string(kScreen) + "btnFriend"));
  // User 1002, accepted above, must now be listed among the friends.
  ASSERT_TRUE(RunUntil([&] { return HasRow("501") && HasRow("503") && HasRow("1002"); })) << LogText();
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_friend/txtCountFriend"), "2 / 3");

  ASSERT_TRUE(Press(std::string(kScreen) + "btnFindFriend"));
  rt->Find(std::string(kScreen) + "inputSearch")->Get<ui::InputField>()->Type("pemain");
  ASSERT_TRUE(Press(std::string(kScreen) + "btnClickSearchFriend"));
  ASSERT_TRUE(RunUntil([&] { return Rows() == 100; })) << LogText();
  EXPECT_EQ(Received("search_user").back(), (Json{{"keyword", "pemain"}}));
  const std::string bar = std::string(kScreen) + "loadMoreScroll";
  // The search matches 250 users: 100 came with the reply, and two scrolls bring 200 and then 250.
  for (size_t expected : {200u, 250u}) {
    // The bar goes back to the start so that reaching 1 is a movement again on the second round.
    ASSERT_TRUE(rt->Slide(bar, 0));
    ASSERT_TRUE(rt->Slide(bar, 1));
    ASSERT_TRUE(RunUntil([&] { return Rows() == expected; })) << expected;
  }
  // Numbering starts at 0, so pemain249 is the last of the 250, which shows that the final half
  // page is complete.
  EXPECT_EQ(TextAt(std::string(kRows) + "3249/username"), "pemain249");
}

TEST_F(FriendsIntegrationTest, AProfileUnfriendsAndAFriendsTableIsJoined) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
  // Marks the game's content as installed before the join, which has to end in the TPK scene.
  platform::Services::Prefs().SetInt(foundation::ZarnAssetDownload::InstalledFlagName("TPK"), 1);
  ASSERT_TRUE(Press("LobbyCanvas/mainButtons/btnFriend"));
  // The screen opens on the requests here too, so the friends tab has to be chosen before row 503
  // can appear.
  ASSERT_TRUE(Press(std::string(kScreen) + "btnFriend"));
  ASSERT_TRUE(RunUntil([&] { return HasRow("503"); })) << LogText();

  ASSERT_TRUE(Press(std::string(kRows) + "503/userImgBtn"));
  // Waiting for the name makes sure that the figures read next come from this user's reply.
  ASSERT_TRUE(RunUntil([&] { return TextAt("popup_profile/Panel/txtUsername") == "user503"; })) << LogText();
  EXPECT_EQ(TextAt("popup_profile/Panel/detailPanel/statisticObject/statisticWinRate"), "(12.5%)");
  ASSERT_TRUE(Press("popup_profile/Panel/bottom_group/btnUnFriend"));
  ASSERT_TRUE(Press("PopupConfirmation/Panel/buttonConfirm"));
  // An empty list would also lack 503, so the wait asks for 501 as well and ends only when the
  // friends are listed again.
  ASSERT_TRUE(RunUntil([&] { return HasRow("501") && !HasRow("503"); })) << LogText();
  // A missing key reads as 0 and fails the comparison instead of throwing.
  EXPECT_EQ(Received("delete_friend").back().value("deleteUserId", 0), 503);
  EXPECT_FALSE(Shown("LoadingManagerLobby/LoadingDataTable"));

  foundation::GlobalVariable::buyIn = -1;
  ASSERT_TRUE(Press(std::string(kRows) + "501/btnJoin"));
  ASSERT_TRUE(RunUntil([&] { return InScene("TPK"); })) << LogText();
  // The table and game come from the friend's row and the user id from the signed-in player; the
  // table id is also stored for the game scene.
  EXPECT_EQ(Received("join_player").back(), (Json{{"tableId", 17}, {"userId", 1001}, {"gameCode", "TPK"}}));
  EXPECT_EQ(settings->GetInt(foundation::SettingKeys::table_id), 17);
}

}  // namespace
}  // namespace lobby::test
