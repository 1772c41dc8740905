// The poker table against the stand-in poker server (poker.js) over real
// sockets: the opening conversation, the pinger, a dropped connection and its
// retry, and the leave.
#include <gtest/gtest.h>

#include <string>

#include "poker/PokerServerTable.h"
#include "poker/TPKPing.h"

namespace poker::test {
namespace {

using platform::Json;

using TPKIntegrationTest = PokerServerTable;

TEST_F(TPKIntegrationTest, TheTableOpensWithRoomSyncAndItsPingsAreAnswered) {
  Enter(1);
  // Both lines are awaited because the checks below need the ping's answer as well as the table
  // state, whichever comes first.
  ASSERT_TRUE(RunUntilReal([&] { return Logged("pingtime : ") && Logged("[ OnSyncUser ]"); })) << LogText();
  EXPECT_EQ(Sprite(), TPKPing::kSprites[2]);

  const Json received = server.Received("tpk");
  // Guards the indexing below: at least the room_sync and one ping must have been recorded.
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0]["event"], "room_sync") << received.dump();
  // Eight field names are fixed in order, while only five values are checked; the device fields
  // and langCode are checked by name alone.
  EXPECT_EQ(received[0]["keys"],
            Json({"sessionid", "userkey", "tableid", "userid", "guid", "deviceId", "deviceName", "langCode"}));
  const Json& body = received[0]["body"];
  EXPECT_EQ(body["sessionid"], "sess-1");
  EXPECT_EQ(body["userkey"], "key-1");
  EXPECT_EQ(body["tableid"], 12);
  EXPECT_EQ(body["userid"], kUserId);
  EXPECT_EQ(body["guid"], "guid-1");

  const auto pings = Received("ping");
  // Exactly one ping is expected, so a second one sent before this point would fail the test.
  ASSERT_EQ(pings.size(), 1u);
  // The argument count tells a ping carrying a null from an event sent with no argument, such as
  // get_disconnect below.
  EXPECT_EQ(pings[0]["args"], 1);
  EXPECT_TRUE(pings[0]["body"].is_null());
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

TEST_F(TPKIntegrationTest, ADroppedConnectionIsRetriedIntoAReloadAndTheLeaveSendsGetDisconnect) {
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[ OnSyncUser ]"); })) << LogText();

  ASSERT_TRUE(server.Drop("tpk")) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return Shown("LoadingCanvas/popupRetry"); })) << LogText();

  // Counted before the press, so a load that starts at once is still noticed.
  const auto loads = rt->SceneLoadCount();
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  // The first room_sync came from Enter, so a total of two means the reloaded scene has sent its
  // own.
  ASSERT_TRUE(RunUntilReal([&] { return rt->SceneLoadCount() > loads && Received("room_sync").size() == 2; }))
      << LogText();
  EXPECT_TRUE(InScene("TPK"));
  // The retry's own socket only opened and closed; the reloaded scene's
  // connection is the one left.
  ASSERT_TRUE(RunUntilReal([&] { return server.Stats("tpk").value("clients", -1) == 1; }));

  Network()->OnClickQuit(false);
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene") && !Received("get_disconnect").empty(); }))
      << LogText();
  const auto goodbye = Received("get_disconnect");
  ASSERT_EQ(goodbye.size(), 1u);
  EXPECT_EQ(goodbye[0]["args"], 0);
  // The default of -1 keeps a missing count from passing as zero clients.
  ASSERT_TRUE(RunUntilReal([&] { return server.Stats("tpk").value("clients", -1) == 0; }));
}

}  // namespace
}  // namespace poker::test
