// The QiuQiu table against the stand-in QiuQiu server (qiuqiu.js) over real
// sockets: the opening conversation, a refused join, a dropped connection and
// its retry, and a fatal event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "platform/ui/Image.h"
#include "foundation/GlobalVariable.h"
#include "support/StandInServer.h"

namespace qiuqiu::test {
namespace {

using platform::Json;

// Runs the table scene against a server process and checks both ends: what the server recorded and
// what the scene shows. A test enters the table, waits in real time until a condition holds, then
// makes the server drop the connection or emit an event. The network answers at no fixed moment,
// so the waits poll and print the log when they fail. The second fixture differs only in its
// server script, which answers the join with a round in progress.
class DMQIntegrationTest : public QiuQiuServerTable {
 protected:
  DMQIntegrationTest() : QiuQiuServerTable("qiuqiu.js") {}
  // The fallback of -1 keeps a missing count from passing for 0 or 1, the values the tests wait
  // for.
  int Clients() { return server.Stats("dmq").value("clients", -1); }
};

TEST_F(DMQIntegrationTest, TheTableJoinsWithJoinRoomThenAPingAndSetsTheFastRoomUp) {
  // Has to be stored before the table is entered, because the join request carries the language,
  // cut down to "en".
  prefs->SetString("lang_code", "US_en");
  Enter(1);
  // The ping sent with the join request, then the latency probe's first.
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable && Received("ping").size() == 2; })) << LogText();

  const Json received = server.Received("dmq");
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0]["event"], "join_room");
  // Compares the keys as an ordered list, so a changed order fails as well as a missing key.
  EXPECT_EQ(received[0]["keys"], Json({"roomid", "uid", "sessionId", "userKey", "guid", "deviceId", "lang_code"}));
  const Json& body = received[0]["body"];
  EXPECT_EQ(body["roomid"], kTableId);
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, so an id that passed
  // through a float would arrive as 16777216.
  EXPECT_EQ(body["uid"], 16777217);
  EXPECT_EQ(body["lang_code"], "en");
  EXPECT_EQ(received[1]["event"], "ping");
  EXPECT_EQ(received[1]["args"], 0);

  EXPECT_EQ(Game().RoomTimer, 7000);
  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/roomSpeedObj/roomSpeedText"), "Fast");
  EXPECT_EQ(Game().players_.size(), 2u);
  EXPECT_EQ(foundation::GlobalVariable::playerChip.ToString(), "123456789.01");
  // A handler that drops a message logs its name followed by " Error ]", so this also catches
  // replies that were refused without visible effect.
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

TEST_F(DMQIntegrationTest, ARefusedJoinLeavesThroughItsPopupAndADropThenOpensNoRetry) {
  prefs->SetInt("table_id", 99);
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return !ConflictText().empty(); })) << LogText();
  EXPECT_EQ(ConflictText(), "Error code: 1510");
  EXPECT_FALSE(Game().hasSetUpTable);

  ASSERT_TRUE(server.Drop("dmq")) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[ DMQ ] disconnected"); })) << LogText();
  // The drop has been logged by now; the extra frames give a wrongly opened popup the chance to
  // show.
  Frames(3);
  EXPECT_FALSE(RetryShown());
}

TEST_F(DMQIntegrationTest, ADropOpensTheRetryPopupWhoseTryAgainReloadsTheTable) {
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable; })) << LogText();
  ASSERT_TRUE(server.Drop("dmq")) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return RetryShown(); })) << LogText();

  // Taken before the press, so that a reload that starts at once is still counted.
  const auto loads = rt->SceneLoadCount();
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntilReal([&] {
    // The old scene already has hasSetUpTable set, so the flag proves nothing alone. The higher
    // load count and the second join request tie it to the reloaded table.
    return rt->SceneLoadCount() > loads && Received("join_room").size() == 2 && Game().hasSetUpTable;
  })) << LogText();
  EXPECT_TRUE(InScene("DMQ"));
  // The retry's own connection only opened and closed.
  ASSERT_TRUE(RunUntilReal([&] { return Clients() == 1; }));
}

TEST_F(DMQIntegrationTest, AuthFailClosesTheConnectionAndSignsOut) {
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable; })) << LogText();
  ASSERT_TRUE(server.Emit("dmq", "auth_fail", {{"code", 1010}})) << server.Error();
  // The popup belongs to the client and the count to the server, which may learn of the closing
  // later, so the wait covers both.
  ASSERT_TRUE(RunUntilReal([&] { return !ConflictText().empty() && Clients() == 0; })) << LogText();
  EXPECT_EQ(ConflictText(), "Error code: 1010");
  // The sign-out empties the stored session and guid, which is why confirming leads to the login
  // and not to the lobby.
  EXPECT_EQ(prefs->GetString("session_id"), "");
  EXPECT_EQ(prefs->GetString("guid"), "");
  ASSERT_EQ(Received("client_disconnect").size(), 1u);
  // The farewell is sent without a body, and once, before the connection closes.
  EXPECT_EQ(Received("client_disconnect")[0]["args"], 0);
  ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
  Frames();
  EXPECT_TRUE(InScene("LoginScene"));
}

class DMQRoundIntegrationTest : public QiuQiuServerTable {
 protected:
  DMQRoundIntegrationTest() : QiuQiuServerTable("qiuqiu_round.js") {}
};

TEST_F(DMQRoundIntegrationTest, ATableJoinedMidRoundDrawsItsSeatsTilesBetsPotAndDealerIcon) {
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable; })) << LogText();
  DMQGameManager& game = Game();
  ASSERT_EQ(game.players_.size(), 2u);
  const DMQPlayerTemplate* rina = game.SeatedAt(2);
  ASSERT_NE(rina, nullptr);
  EXPECT_EQ(rina->playerChipTxt_->text, "248K");
  EXPECT_TRUE(rina->actionCall->GetNode().ActiveSelf());
  EXPECT_TRUE(game.SeatedAt(5)->actionCheck->GetNode().ActiveSelf());
  // The hand has four places; the first three show tiles face down and the fourth stays hidden
  // until a tile is dealt to it.
  for (size_t c = 0; c < 4; ++c)
    EXPECT_EQ(rina->hand_->facedownCards_[c]->GetNode().ActiveSelf(), c < 3) << "three dealt tiles, card " << c;

  const DMQBetController& bets = *rt->FindComponent<DMQBetController>();
  EXPECT_EQ(DMQBetController::ChipsIn(bets.PileOf(2)), 2u) << "the call of 2,000 in front of Rina";
  // Seat 5 has checked, so its pile has to stay empty. Laying a bet of 0 would put down one
  // smallest chip, so the rebuild must not do that for a seat without a bet.
  EXPECT_EQ(DMQBetController::ChipsIn(bets.PileOf(5)), 0u);
  EXPECT_EQ(DMQBetController::ChipsIn(bets.dealerBetSpreadRT), 2u) << "the pot of 6,000: 5,000 and 1,000";
  // The text gives the whole pot and the chips make up the same sum, so the two must be kept in
  // step when the pot is rebuilt.
  EXPECT_EQ(bets.dealerTotalBetTxt_->text, "6K");
  EXPECT_TRUE(game.IsRaise) << "a bet stands in the betting round";
  const DMQUIManager& view = View();
  // The world positions are compared because the icon and its place may hang under different
  // parents.
  EXPECT_EQ(view.dealerIcon_->GetNode().WorldPosition(), view.dealerIconPos_[5]->WorldPosition());
  for (const auto& line : errors) EXPECT_EQ(line.find("[ DMQ"), std::string::npos) << line;
}

}  // namespace
}  // namespace qiuqiu::test
