// The shared table components as the real poker scene builds them: every
// hook handed over, the first-play tutorial for a player without rounds, and
// the profile's report reaching the scene's report popup against the
// stand-in poker server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/ReportUser.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "poker/PokerServerTable.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKUIManager.h"
#include "table_common/FriendList.h"
#include "table_common/LoadProfile.h"

namespace poker::test {
namespace {

using foundation::ZarnUserData;
using platform::Json;

// Page and button paths are built by appending to this root, and checking the root itself covers
// the tutorial as a whole.
constexpr const char* kTutorial = "TutorialGameController/tutorial";

class SharedComponentsTest : public PokerTable {};

// BuildScene runs inside the registered scene callback, so its result and the log text are copied
// out through references to locals that must outlive LoadScene. The log is captured right after
// the build, which keeps lines written by later frames out of the hook check.
TEST_F(SharedComponentsTest, ThePokerSceneHandsOverEveryHookWhenItIsBuilt) {
  TPKScene::Objects built;
  std::string logAtBuild;
  rt->RegisterScene("TPKBuilt", [&](platform::Scene& scene) {
    built = TPKScene::BuildScene(scene);
    logAtBuild = LogText();
  });
  rt->LoadScene("TPKBuilt");
  // Comparing with an empty vector, rather than asking for emptiness, makes a failure print the
  // entries still unset.
  EXPECT_EQ(built.Unset(), std::vector<std::string>{});
  EXPECT_EQ(logAtBuild.find("TableHooks"), std::string::npos) << logAtBuild;
  Frames(2);  // the parts' Start leaves them as handed over
  EXPECT_EQ(built.Unset(), std::vector<std::string>{});
}

TEST_F(SharedComponentsTest, APlayerWithoutRoundsSeesTheTutorialAndOneWithARoundDoesNot) {
  // The round count must be in place before Enter, because the tutorial is expected on show as
  // soon as Enter returns. Below, 1 is set after Restart: 0 and 1 are the two sides of the limit.
  ZarnUserData::tpk_round = 0;
  Enter();
  ASSERT_TRUE(Shown(std::string(kTutorial) + "/pages/page0"));
  EXPECT_EQ(rt->Find(std::string(kTutorial) + "/pages/page0/caption")->Get<platform::ui::Text>()->text,
            TPKScene::TutorialCaptions()[0]);
  ASSERT_TRUE(rt->Press(std::string(kTutorial) + "/buttonObjects/next"));
  EXPECT_FALSE(Shown(std::string(kTutorial) + "/pages/page0"));
  EXPECT_TRUE(Shown(std::string(kTutorial) + "/pages/page1"));
  // Skip is pressed from page1, so closing is shown to work after paging on, not just from the
  // first page.
  ASSERT_TRUE(rt->Press(std::string(kTutorial) + "/buttonObjects/skip"));
  EXPECT_FALSE(Shown(kTutorial));

  Restart();
  ZarnUserData::tpk_round = 1;
  Enter();
  EXPECT_FALSE(Shown(kTutorial));
}

// The components are looked up on each call instead of being kept, so no reference outlives a
// scene load. PressSeat hands back the result of the press for the caller to assert; its seat
// indexes buttonSit directly and must not be negative.
class SharedComponentsServerTest : public PokerServerTable {
 protected:
  TPKGameManager& Game() { return *rt->FindComponent<TPKGameManager>(); }
  TPKUIManager& View() { return *rt->FindComponent<TPKUIManager>(); }
  bool PressSeat(int seat) { return rt->Press(View().buttonSit[static_cast<size_t>(seat)]->GetNode()); }
};

// A new guest skips the tutorial, sits, opens the friend list from a free
// seat, a friend's profile from the list, and reports the friend.
TEST_F(SharedComponentsServerTest, TheProfilesReportButtonReportsTheShownPlayer) {
  // With -2 no join goes out by itself, so the seat can only come from the presses below.
  foundation::GlobalVariable::buyIn = -2;
  ZarnUserData::tpk_round = 0;
  Enter(1);
  // Answers arrive over real sockets at their own pace, so each step waits for its effect before
  // the next press.
  ASSERT_TRUE(RunUntilReal([&] { return Game().isJoinRoom; })) << LogText();
  ASSERT_TRUE(Shown(std::string(kTutorial) + "/pages/page0")) << "a guest without rounds";
  ASSERT_TRUE(rt->Press(std::string(kTutorial) + "/buttonObjects/skip"));

  ASSERT_TRUE(PressSeat(4));
  ASSERT_TRUE(RunUntilReal([&] { return Shown("Buyin/buyinCanvas"); })) << LogText();
  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  // The seat must be confirmed before the next press: a free seat's button opens the friend list
  // only for a seated player, and otherwise asks for the chip balance.
  ASSERT_TRUE(RunUntilReal([&] { return Game().mySeatID == 4; })) << LogText();

  ASSERT_TRUE(PressSeat(5));
  ASSERT_TRUE(RunUntilReal([&] { return !Received("user_friends").empty(); })) << LogText();
  // The friend list is emitted by hand once the request has reached the server. The username
  // matters, since the row's node is found under "ani" below.
  ASSERT_TRUE(server.Emit("tpk", "user_friends_ok",
                          {{"friends",
                            {{{"userId", 40001}, {"username", "ani"}, {"isOnline", 1}, {"gameCode", nullptr},
                              {"tableid", 0}, {"avatar", 2}, {"oauth_id", ""}}}}}));
  auto& friends = *rt->FindComponent<table_common::FriendList>();
  ASSERT_TRUE(RunUntilReal([&] { return friends.rows.size() == 1; })) << LogText();
  ASSERT_TRUE(rt->Press("FriendList/popup/listPanel/scroll/content/ani/avatarMask"));

  auto& profile = *rt->FindComponent<table_common::LoadProfile>();
  // The id 40001 is followed all the way: from the friend row to profile.userID, on to
  // reportedUserId, and finally to reportedUser in the message sent.
  ASSERT_TRUE(RunUntilReal([&] { return profile.userID == 40001; })) << LogText();
  EXPECT_EQ(Received("request_profile").back()["body"], Json({{"requestUserId", 40001}}));
  ASSERT_TRUE(rt->Press("LoadProfile/popup/otherFooter/notFriend/reportBtn"));
  EXPECT_FALSE(Shown("LoadProfile/popup"));
  auto& report = *rt->FindComponent<foundation::ReportUser>();
  ASSERT_TRUE(Shown("ReportUser/PopupReport"));
  EXPECT_EQ(report.reportedUserId, 40001);

  report.input_report_message->SetText("kata kasar");
  ASSERT_TRUE(rt->Press("ReportUser/PopupReport/btnSendReport"));
  ASSERT_TRUE(RunUntilReal([&] { return !Received("report_player").empty(); })) << LogText();
  const Json sent = Received("report_player").back();
  // The keys are compared as an array, so the order of the fields counts as well as their names.
  EXPECT_EQ(sent["keys"], Json({"reportedUser", "userSender", "msg"}));
  EXPECT_EQ(sent["body"], Json({{"reportedUser", 40001}, {"userSender", kUserId}, {"msg", "kata kasar"}}));
}

}  // namespace
}  // namespace poker::test
