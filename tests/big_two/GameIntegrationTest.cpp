// A whole Big Two game against the stand-in server (big_two.js) over real
// sockets: the sit starts the round, the deal, a play by taps, a Hint play,
// the opponents' plays and passes, a free lead once the turn comes back, the
// automatic pass, the win and the result rows less the fee; then a round end
// without a winner, a single lead accepted after it, and the menu's Exit.
// A rejoin into a running round whose passes come back to the own pair: the
// free lead goes out and is answered; a round that ends while the automatic
// pass waits takes it along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StandInServer.h"
#include "HandTable.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTResult.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace big_two::test {
namespace {

using platform::Json;

class GameIntegrationTest : public HandTable {
 protected:
  GameIntegrationTest() { UseStandIn(server); }
  void SetUp() override {
    BigTwoTable::SetUp();
    if (!StandInReady()) return;
    ASSERT_FALSE(server.Command({{"cmd", "set"}, {"server", "bgt"}, {"state", {{"game", true}}}}).is_null())
        << server.Error();
    foundation::GlobalVariable::buyIn = 20000;
    prefs->SetInt("seat_id", 0);
    WriteBundles();
    Enter(1);
  }
  // Waits for the server's answers to end on the own turn, then `settle`
  // frames (past the bar's one-second locks).
  void UntilMyTurn(int field, int settle = 61) {
    ASSERT_TRUE(RunUntilReal([&] {
      return Controller().IsMyTurn() && Controller().FieldCardPower == field && !Controller().isDealCardsAnimating;
    })) << LogText();
    Frames(settle);
  }

  ::test::StandInServer server{"big_two.js"};
};

TEST_F(GameIntegrationTest, AWholeGameFromTheSitToTheResultRows) {
  BGTSystemSettings& table = Controller();
  ASSERT_TRUE(RunUntilReal([&] { return table.mySeatID == 0 && table.Play && table.MyHands.size() == 13; }))
      << LogText();
  EXPECT_TRUE(Logged("[ GotPrepare ] Mulai hitung mundur"));
  EXPECT_EQ(table.Players[1].CardLeft, 13);
  EXPECT_EQ(table.Players[2].CardLeft, 0) << "the free seat is not dealt";
  ASSERT_NO_FATAL_FAILURE(UntilMyTurn(0));
  EXPECT_TRUE(Shown(kRow));

  // A play by taps: the 3 of diamonds leads.
  Tap("3D");
  PressBar("UIButtonPlay");
  ASSERT_NO_FATAL_FAILURE(UntilMyTurn(9));  // Rina's 5 of diamonds, Budi passes
  EXPECT_EQ(table.Players[1].CardLeft, 12);
  EXPECT_EQ(table.MyHands.size(), 12u);

  // Hint picks the weakest single above the field: the 5 of clubs.
  PressBar("UIButtonHint");
  EXPECT_EQ(Selected(), (std::vector<int>{Id("5C")}));
  PressBar("UIButtonPlay");
  // Both pass: the turn comes back to the own play and the field is free.
  ASSERT_NO_FATAL_FAILURE(UntilMyTurn(0));
  EXPECT_EQ(table.With().ScriptGame->SeatDominator, 0);

  // A free lead of the 4 of diamonds, weaker than the last play.
  Tap("4D");
  PressBar("UIButtonPlay");
  ASSERT_NO_FATAL_FAILURE(UntilMyTurn(52, 0));  // Rina's 2 of spades
  const size_t sent = Received("get_turn_action").size();
  EXPECT_EQ(sent, 3u);
  // Nothing beats it: passed for after 3 s.
  Frames(170);
  EXPECT_EQ(Received("get_turn_action").size(), sent);
  Frames(20);
  ASSERT_TRUE(RunUntilReal([&] { return Received("get_turn_action").size() == sent + 1; })) << LogText();
  EXPECT_EQ(Received("get_turn_action").back()["body"], Json::parse(R"({"sendcardaction":[],"cards":[],"idle":false})"));

  // Rina leads her last card and wins; the rows count up, the fee off the winner.
  BGTResult& result = *table.With().ScriptResult;
  ASSERT_TRUE(RunUntilReal([&] { return result.Shown(); })) << LogText();
  EXPECT_FALSE(table.Play);
  EXPECT_TRUE(Logged("Rina menang 500 - pajak 15"));
  Frames(4 * 60);
  EXPECT_EQ(result.TextName[0]->text, "Rina");
  EXPECT_EQ(result.TextChip[0]->text, "485");
  EXPECT_EQ(result.TextName[1]->text, "Budi");
  EXPECT_EQ(result.TextChip[1]->text, "-200");
  EXPECT_EQ(result.TextChip[2]->text, "-300");
  EXPECT_FALSE(result.Player[3]->ActiveSelf());
  EXPECT_EQ(table.FieldCardPower, 0);
  // The banks after the round: each seat's result on its buy-in or bank.
  ASSERT_TRUE(RunUntilReal([&] { return table.Players[0].Balance == platform::Decimal(20000 - 300); })) << LogText();
  EXPECT_EQ(table.Players[1].Balance, platform::Decimal(250000 + 485));
  EXPECT_EQ(table.Players[3].Balance, platform::Decimal(16777217 - 200));

  // A pair on the field, a round end without a winner, then a single lead.
  const auto emit = [&](const char* event, const Json& body) {
    ASSERT_TRUE(server.Emit("bgt", event, body)) << server.Error();
  };
  emit("got_pre_round_start", {{"in_play", {1, 1, 0, 1}}, {"turnsecond", 15}, {"current_seat", 1}});
  emit("got_round_start", {{"current_seat", 1}, {"hands", Ids({"3D", "4D", "9H"})}});
  emit("got_turn_action", {{"sit", 1},
                           {"next_turn", 3},
                           {"win", false},
                           {"card_action", Ids({"7D", "7C"})},
                           {"last_action", {1, 1, 1, 1}},
                           {"boom", false},
                           {"card_power", 150}});
  ASSERT_TRUE(RunUntilReal([&] { return table.FieldCardPower == 150; })) << LogText();
  emit("got_round_end", {{"credits", {0, 0, -1, 0}}, {"total_fee", 0}, {"winner_cards", Json::array()}});
  ASSERT_TRUE(RunUntilReal([&] { return table.FieldCardPower == 0; })) << LogText();
  emit("got_pre_round_start", {{"in_play", {1, 1, 0, 1}}, {"turnsecond", 15}, {"current_seat", 0}});
  emit("got_round_start", {{"current_seat", 0}, {"hands", Ids({"3D", "4D", "9H"})}});
  ASSERT_NO_FATAL_FAILURE(UntilMyTurn(0));
  Tap("9H");
  PressBar("UIButtonPlay");
  ASSERT_TRUE(RunUntilReal([&] { return Received("get_turn_action").size() == sent + 2; })) << LogText();
  EXPECT_EQ(Received("get_turn_action").back()["body"]["cards"], Json({Id("9H")}));

  // The side menu's Exit lands in the lobby.
  Frames(61);
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  Frames();
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/exitBtn_"));
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); })) << LogText();
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "BGT");
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

class RejoinIntegrationTest : public HandTable {
 protected:
  RejoinIntegrationTest() { UseStandIn(server); }
  void SetUp() override {
    BigTwoTable::SetUp();
    if (!StandInReady()) return;
    ASSERT_FALSE(server.Command({{"cmd", "set"}, {"server", "bgt"}, {"state", {{"rejoin", true}}}}).is_null())
        << server.Error();
    foundation::GlobalVariable::buyIn = 20000;
    prefs->SetInt("seat_id", 0);
    WriteBundles();
    Enter(1);
  }
  void Emit(const char* event, const Json& body) { ASSERT_TRUE(server.Emit("bgt", event, body)) << server.Error(); }
  static Json Turn(int sit, int next, const std::vector<int>& cards, int power = 0) {
    Json body = {{"sit", sit},     {"next_turn", next},          {"win", false},
                 {"card_action", cards}, {"last_action", {1, 1, 0, 1}}, {"boom", false}};
    if (!cards.empty()) body["card_power"] = power;
    return body;
  }

  ::test::StandInServer server{"big_two.js"};
};

TEST_F(RejoinIntegrationTest, PassesBackToTheOwnPairOpenAFreeLeadAndARoundEndTakesTheWaitingPassAlong) {
  BGTSystemSettings& table = Controller();
  const int pair = 100 + CardPowerTable()[static_cast<size_t>(Id("7H"))];
  ASSERT_TRUE(RunUntilReal([&] {
    return table.mySeatID == 0 && table.MyHands.size() == 3 && table.FieldCardPower == pair;
  })) << LogText();
  Frames(61);
  // Rina and Budi pass: the own pair is still on top, so the lead is free.
  Emit("got_turn_action", Turn(1, 3, {}));
  Emit("got_turn_action", Turn(3, 0, {}));
  ASSERT_TRUE(RunUntilReal([&] { return table.IsMyTurn() && table.FieldCardPower == 0; })) << LogText();
  Frames(61);
  Tap("3D");
  PressBar("UIButtonPlay");
  ASSERT_TRUE(RunUntilReal([&] { return table.MyHands.size() == 2; })) << LogText();
  EXPECT_EQ(Received("get_turn_action").back()["body"], Json::parse(R"({"sendcardaction":[1],"cards":[1],"idle":false})"));
  EXPECT_FALSE(Logged("Kartu tidak tepat dimainkan"));

  // Rina's 2 of spades leaves the player nothing; the round ends within the 3 s.
  Emit("got_turn_action", Turn(1, 0, {Id("2S")}, CardPowerTable()[static_cast<size_t>(Id("2S"))]));
  ASSERT_TRUE(RunUntilReal([&] { return table.IsMyTurn() && table.FieldCardPower != 0; })) << LogText();
  Frames(60);
  Emit("got_round_end", {{"credits", {-100, 300, -1, -200}}, {"total_fee", 0}, {"winner_cards", Json::array()}});
  ASSERT_TRUE(RunUntilReal([&] { return table.With().ScriptResult->Shown(); })) << LogText();
  Frames(5 * 60);
  // A stand from the side menu goes out after anything the frames sent.
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  Frames();
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/standBtn_"));
  ASSERT_TRUE(RunUntilReal([&] { return !Received("get_stand").empty(); })) << LogText();
  EXPECT_EQ(Received("get_turn_action").size(), 1u) << "no pass after the round's end";
}

}  // namespace
}  // namespace big_two::test
