// A whole Big Two game against the stand-in server (big_two.js) over real
// sockets: the sit starts the round, the deal, a play by taps, a Hint play,
// the opponents' plays and passes, a free lead once the turn comes back, the
// automatic pass, the win and the result rows less the fee; then a round end
// without a winner, a single lead accepted after it, and the menu's Exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigTwoStandIn.h"
#include "HandTable.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTResult.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace big_two::test {
namespace {

using platform::Json;

class GameIntegrationTest : public HandTable, public BigTwoStandIn {
 protected:
  void SetUp() override {
    fakes.sockets = false;
    BigTwoTable::SetUp();
    if (!Start()) return;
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

}  // namespace
}  // namespace big_two::test
