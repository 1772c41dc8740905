// The seat view's own requests over a real socket to the stand-in poker
// server: the poker scene "TPK" connects, the test seats a player the way
// the seating code does, and the avatar press asks for the profile.
#include <gtest/gtest.h>

#include <string>

#include "PokerTable.h"
#include "foundation/GlobalVariable.h"
#include "foundation/ZarnSocket.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKUIManager.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace poker {
namespace {

using platform::Json;

class SeatViewIntegrationTest : public test::PokerTable {
 protected:
  SeatViewIntegrationTest() { UseStandIn(server); }
  // Frames until `done`, while the network works in real time.
  bool FramesUntil(const std::function<bool()>& done) {
    return ::test::WaitFor([&] {
      rt->Tick(1.0 / 60);
      return done();
    }, 15);
  }
  Json ReceivedEvent(const std::string& event) {
    const std::vector<Json> got = Received(event);
    return got.empty() ? Json() : got.front();
  }

  ::test::StandInServer server{"poker.js"};
};

TEST_F(SeatViewIntegrationTest, AvatarPressAsksForTheSeatedPlayersProfile) {
  Enter();
  ASSERT_TRUE(FramesUntil([&] { return !ReceivedEvent("room_sync").is_null(); })) << LogText();

  TPKUIManager* view = rt->FindComponent<TPKUIManager>();
  ASSERT_NE(view, nullptr);
  TPKPlayer& rina = *view->scriptPlayerPanel[2];
  rina.GetNode().SetActive(true);
  rina.SetName("Rina", 16777217, 2);
  // The entry's buy-in panel comes over the table: a watcher closes it, then
  // presses the seat once it shows.
  ASSERT_TRUE(FramesUntil([&] { return Shown("Buyin/buyinCanvas"); })) << LogText();
  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/closeBtn"));
  const std::string avatar = "TPKUIManager/Table/PosPlayer2/ButtonSit2/playerPanel2/BtnOpenProfile";
  ASSERT_TRUE(FramesUntil([&] { return rt->Find(avatar) && rt->PressPoint(*rt->Find(avatar)).has_value(); })) << LogText();
  ASSERT_TRUE(rt->Press(avatar));

  ASSERT_TRUE(FramesUntil([&] { return !ReceivedEvent("request_profile").is_null(); })) << LogText();
  const Json request = ReceivedEvent("request_profile");
  EXPECT_EQ(request.at("keys"), (Json{"sessionId", "userKey", "requestUserId"}));
  EXPECT_EQ(request.at("body"), (Json{{"sessionId", "sess-1"}, {"userKey", "key-1"}, {"requestUserId", 16777217}}));
  EXPECT_FALSE(Logged("sess-1")) << "the session never reaches the log";
}

}  // namespace
}  // namespace poker
