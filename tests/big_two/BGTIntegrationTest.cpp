// The Big Two table against the stand-in Big Two server (big_two.js) over
// real sockets: no join while a bundle is missing; with both, one join with
// its keys in order, a ping answered, a dropped connection and its retry
// that reloads the table and joins again, and an authentication failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "big_two/BGTBuyin.h"
#include "big_two/BGTTable.h"
#include "foundation/GlobalVariable.h"
#include "support/StandInServer.h"

namespace big_two::test {
namespace {

using platform::Json;

class BGTIntegrationTest : public BigTwoTable {
 protected:
  BGTIntegrationTest() { UseStandIn(server); }
  int Clients() { return server.Stats("bgt").value("clients", -1); }

  ::test::StandInServer server{"big_two.js"};
};

TEST_F(BGTIntegrationTest, NoJoinWhileABundleIsMissing) {
  WriteBundles(/*shared=*/false);
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Network().IsOpen; })) << LogText();
  // The connection is open; the gate stays shut for as long as we look.
  ASSERT_TRUE(RunUntilReal([&] { return Received("get_ping").size() == 1; })) << LogText();
  EXPECT_TRUE(Received("get_join_room").empty());
  EXPECT_FALSE(Authentication().LoggedIn);
}

TEST_F(BGTIntegrationTest, TheTableJoinsOnceAndItsPingIsAnswered) {
  WriteBundles();
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Authentication().LoggedIn && Ping().OnPingReceive; })) << LogText();
  const auto joins = Received("get_join_room");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0]["keys"],
            Json({"type", "admin", "userid", "sessionid", "userkey", "deviceId", "guid", "lang_code", "tableid"}));
  const Json& body = joins[0]["body"];
  EXPECT_EQ(body["userid"], 16777217);
  EXPECT_EQ(body["tableid"], kTableId);
  EXPECT_EQ(body["guid"], "guid-1");
  EXPECT_EQ(body["sessionid"], "");
  EXPECT_EQ(foundation::GlobalVariable::playerChip.ToString(), "123456789.01");
  // The login's status line went once the join reply was in.
  EXPECT_EQ(TextAt("BGTCanvas/TextProcess"), "");
  EXPECT_TRUE(Logged("[ SocketIO ] GotJoinRoom received: "));
  EXPECT_TRUE(Logged("[ SocketIO ] GotTable received: "));
  EXPECT_TRUE(Logged("[ SocketIO ] GotPing received: "));
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

TEST_F(BGTIntegrationTest, ADroppedConnectionOpensTheRetryPopupWhoseRetryReloadsTheTableAndJoinsAgain) {
  WriteBundles();
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Authentication().LoggedIn; })) << LogText();
  ASSERT_TRUE(server.Drop("bgt")) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return RetryShown(); })) << LogText();

  const auto loads = rt->SceneLoadCount();
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntilReal([&] {
    return rt->SceneLoadCount() > loads && Received("get_join_room").size() == 2 && Authentication().LoggedIn;
  })) << LogText();
  EXPECT_TRUE(InScene("BGT"));
  // The retry's own connection only opened and closed.
  ASSERT_TRUE(RunUntilReal([&] { return Clients() == 1; }));
}

TEST_F(BGTIntegrationTest, AnAuthenticationFailureClosesTheSocketAndAResumeReloadsNothing) {
  WriteBundles();
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Authentication().LoggedIn; })) << LogText();
  ASSERT_TRUE(server.Emit("bgt", "got_auth_fail", {{"code", 1010}})) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return !ConflictText().empty() && Clients() == 0; })) << LogText();
  EXPECT_EQ(ConflictText(), "Error code: 1010");
  ASSERT_EQ(Received("get_disconnect").size(), 1u);
  EXPECT_EQ(Received("get_disconnect")[0]["body"], Json({{"message", "force disconnect client"}}));
  // Six seconds in the background, on the manual clock, then back.
  const auto loads = rt->SceneLoadCount();
  rt->SetApplicationPause(true);
  Frames(48, 8);
  rt->SetApplicationPause(false);
  Frames();
  EXPECT_EQ(rt->SceneLoadCount(), loads);
  EXPECT_TRUE(InScene("BGT"));
  EXPECT_EQ(prefs->GetString("guid"), "guid-1") << "no sign-out";
}

TEST_F(BGTIntegrationTest, ThePlayerSitsAtTheStoredSeatStandsAndLeaves) {
  foundation::GlobalVariable::buyIn = 20000;
  prefs->SetInt("seat_id", 0);
  WriteBundles();
  Enter(1);
  BGTSystemSettings* table = nullptr;
  ASSERT_TRUE(RunUntilReal([&] {
    table = rt->FindComponent<BGTSystemSettings>();
    return table && table->mySeatID == 0 && table->IsSeated(0);
  })) << LogText();
  const auto sits = Received("get_join_table");
  ASSERT_EQ(sits.size(), 1u);
  EXPECT_EQ(sits[0]["keys"], Json({"tableid", "seatid", "buyin", "auto_buyin"}));
  EXPECT_EQ(sits[0]["body"], Json({{"tableid", kTableId}, {"seatid", 0}, {"buyin", "20000"}, {"auto_buyin", false}}));
  EXPECT_EQ(table->Players[0].Id, std::to_string(kUserId));
  EXPECT_EQ(table->Players[1].Name, "Rina");
  EXPECT_EQ(prefs->GetInt("seat_id"), 0);

  table->Standing();
  ASSERT_TRUE(RunUntilReal([&] { return table->mySeatID == -1 && !table->IsSeated(0); })) << LogText();
  EXPECT_EQ(prefs->GetInt("seat_id"), -1);
  EXPECT_EQ(table->Players[3].Name, "Budi");

  Frames(61);  // past the lock's second
  table->Leaving();
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); })) << LogText();
  EXPECT_EQ(Received("get_leave").size(), 1u);
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "BGT");
}

// A carousel or invitation entry: the buy-in panel for the stored seat, once
// the stand-in has described the table after its join reply.
TEST_F(BGTIntegrationTest, AnEntryWithoutABuyInOpensTheBuyinPanelForTheStoredSeat) {
  foundation::GlobalVariable::buyIn = -1;
  prefs->SetInt("seat_id", 2);
  WriteBundles();
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Shown("Buyin/buyinCanvas"); })) << LogText();
  EXPECT_EQ(rt->FindComponent<BGTBuyin>()->SeatId, 2);
  EXPECT_TRUE(Received("get_join_table").empty()) << "the player chooses the buy-in first";
}

TEST_F(BGTIntegrationTest, ASitAndAStandBeforeTheJoinReplyApplyAfterIt) {
  ASSERT_FALSE(server.Command({{"cmd", "set"}, {"server", "bgt"}, {"state", {{"earlySeats", true}}}}).is_null())
      << server.Error();
  WriteBundles();
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] {
    const BGTSystemSettings* table = rt->FindComponent<BGTSystemSettings>();
    return table && table->JoinedRoom && rt->FindComponent<BGTTable>()->MaxPlayer == 4;
  })) << LogText();
  const BGTSystemSettings& table = Controller();
  EXPECT_EQ(table.Players[0].Name, "Sari");
  EXPECT_EQ(table.Players[1].Name, "Rina");
  EXPECT_TRUE(table.Players[3].Free()) << "Budi stood up after the reply seated him";
  EXPECT_EQ(TextAt("BGTCanvas/TableInfo/TableName"), "Pemula");

  // The table's events on command.
  ASSERT_TRUE(server.Emit("bgt", "got_round", {{"roundid", 42}})) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return TextAt("BGTCanvas/TableInfo/TableRound") == "Round Id : 42"; }));
  ASSERT_TRUE(server.Emit("bgt", "got_update_chip_table", {{"chip", {0, 1500.9, 0, 0}}})) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return table.Players[1].Balance == platform::Decimal(1500); }));
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
  // Chips below zero are no seat's: dropped with their line, the seat keeps its balance.
  ASSERT_TRUE(server.Emit("bgt", "got_update_chip_table", {{"chip", {0, -5, 0, 0}}})) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return Logged("chip[1]: -5 is negative; dropped"); })) << LogText();
  EXPECT_EQ(table.Players[1].Balance, platform::Decimal(1500));
}

}  // namespace
}  // namespace big_two::test
