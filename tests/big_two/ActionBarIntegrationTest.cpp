// The own hand and the action bar against the stand-in Big Two server
// (big_two.js) over real sockets: seated and dealt by the server, a play, a
// pass and the automatic-play switch arrive with their bodies' keys in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandTable.h"
#include "foundation/GlobalVariable.h"
#include "support/StandInServer.h"

namespace big_two::test {
namespace {

using platform::Json;

class ActionBarIntegrationTest : public HandTable {
 protected:
  ActionBarIntegrationTest() { UseStandIn(server); }
  void SetUp() override {
    BigTwoTable::SetUp();
    if (!StandInReady()) return;
    // The entry sit takes the stored seat; the server seats the player there.
    foundation::GlobalVariable::buyIn = 20000;
    prefs->SetInt("seat_id", 0);
    AutoPlaySwitchOn();
    WriteBundles();
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return Controller().mySeatID == 0; })) << LogText();
  }
  // The server deals `faces`; the turn and the round as the round flow leaves them.
  void DealAndTakeTheTurn(const std::vector<std::string>& faces) {
    server.Command({{"cmd", "emit"},
                    {"server", "bgt"},
                    {"event", "got_cards"},
                    {"body", {{"cards", Ids(faces)}, {"cardremain", {4, 13, 0, 13}}, {"last_action", {1, 1, 1, 1}}}}});
    ASSERT_TRUE(RunUntilReal([&] { return Controller().MyHands.size() == faces.size(); })) << LogText();
    Controller().crSeatID = 0;
    Controller().Play = true;
    Bar().AdjustInteractable();
    // The hand shows 0.6 s after the sit.
    ASSERT_TRUE(RunUntilReal([&] { return Shown(kRow); })) << LogText();
  }

  ::test::StandInServer server{"big_two.js"};
};

TEST_F(ActionBarIntegrationTest, APlayAPassAndTheAutoSwitchReachTheServer) {
  DealAndTakeTheTurn({"3D", "7C", "7H", "KS"});
  Tap("7H");
  Tap("7C");
  PressBar("UIButtonPlay");
  ASSERT_TRUE(RunUntilReal([&] { return Received("get_turn_action").size() == 1; })) << LogText();
  Json play = Received("get_turn_action")[0];
  EXPECT_EQ(play["keys"], Json({"sendcardaction", "cards", "idle"}));
  EXPECT_EQ(play["body"], Json::parse(R"({"sendcardaction":[31,18],"cards":[31,18],"idle":false})"));

  // One action a turn: a pass right after the play waits for the server's answer.
  PressBar("UIButtonPass");
  PressBar("UIButtonAuto");
  ASSERT_TRUE(RunUntilReal([&] { return !Received("get_auto_play").empty(); })) << LogText();
  EXPECT_EQ(Received("get_turn_action").size(), 1u) << "the pass went out before the play was answered";
  // The server's answers: the play lands, seat 1 beats it with two 9s, seat 3
  // passes, and the turn is the player's again on the 9s.
  const Json turns[] = {
      {{"sit", 0}, {"next_turn", 1}, {"card_action", {31, 18}}, {"card_power", 131}},
      {{"sit", 1}, {"next_turn", 3}, {"card_action", {7, 20}}, {"card_power", 150}},
      {{"sit", 3}, {"next_turn", 0}, {"card_action", Json::array()}},
  };
  for (Json body : turns) {
    body.update({{"last_action", {1, 1, 1, 1}}, {"boom", false}, {"win", false}});
    server.Command({{"cmd", "emit"}, {"server", "bgt"}, {"event", "got_turn_action"}, {"body", body}});
  }
  // The turn is the player's still from before the answers: it comes back
  // only once the last of them, seat 3's pass, is through.
  ASSERT_TRUE(RunUntilReal([&] { return Controller().IsMyTurn() && LogText().find("Budi lewat") != std::string::npos; }))
      << LogText();
  Frames(70);
  PressBar("UIButtonPass");
  ASSERT_TRUE(RunUntilReal([&] { return Received("get_turn_action").size() == 2; })) << LogText();
  EXPECT_EQ(Received("get_turn_action")[1]["body"], Json::parse(R"({"sendcardaction":[],"cards":[],"idle":false})"));
  const std::vector<Json> autos = Received("get_auto_play");
  ASSERT_EQ(autos.size(), 1u);
  EXPECT_EQ(autos[0]["keys"], Json({"auto"}));
  EXPECT_EQ(autos[0]["body"], Json::parse(R"({"auto":true})"));
}

}  // namespace
}  // namespace big_two::test
