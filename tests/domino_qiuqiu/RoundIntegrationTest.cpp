// Whole QiuQiu rounds against the stand-in QiuQiu server (qiuqiu.js) over
// real sockets: the user sits down in either entering mode and plays the
// server's scripted rounds through the table's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQRaiseSliderController.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/StandInServer.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/Menu.h"

namespace qiuqiu::test {
namespace {

using foundation::GlobalVariable;
using platform::Decimal;
using platform::Json;

class DMQRoundPlayTest : public QiuQiuServerTable {
 protected:
  DMQRoundPlayTest() : QiuQiuServerTable("qiuqiu.js") {}
  bool Seated(int seat) {
    const DMQPlayerTemplate* p = Game().SeatedAt(seat);
    return p && p->IsLocal();
  }
  void Deal(const char* round, int jackpotStatusMs = -1) {
    platform::OrderedJson body{{"round", round}};
    if (jackpotStatusMs >= 0) body["jackpotStatus"] = jackpotStatusMs;
    ASSERT_TRUE(Network()->SendBody("deal_round", body));
  }
  bool Press(platform::ui::Button* button) { return button && rt->Press(button->GetNode()); }
  bool CommandPanelUp() { return Shown("DMQCanvas/DMQUIManager/commandPanel"); }
  const std::string& GameLog() { return rt->FindComponent<table_common::ChatReceive>()->layout.gameLog->text; }
};

TEST_F(DMQRoundPlayTest, AnAutoSitEntryPlaysARoundWithASidePotAndAJackpotStandsLeavesAndIsKickedNextTime) {
  prefs->SetInt("seat_id", 0);
  GlobalVariable::buyIn = 275000;
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable && Seated(0); })) << LogText();
  const auto joins = Received("player_join");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0]["body"]["chip"], "275000") << "the amount as decimal text";
  EXPECT_EQ(joins[0]["keys"], Json({"chip", "uid", "seatid", "auto", "sessionId", "userKey"}));

  DMQGameManager& game = Game();
  // A second status counts the jackpot while its chips still fly.
  ASSERT_NO_FATAL_FAILURE(Deal("sidepot", 300));
  ASSERT_TRUE(RunUntilReal([&] { return game.playersPlaying_.size() == 3; })) << LogText();
  DMQPlayerTemplate& me = *game.SeatedAt(0);
  DMQPlayerTemplate& rina = *game.SeatedAt(2);
  DMQPlayerTemplate& tono = *game.SeatedAt(5);
  // The antes leave every seat's chips, as the server books them.
  EXPECT_EQ(me.Chip(), 274000);
  EXPECT_EQ(rina.Chip(), 249000);
  EXPECT_EQ(tono.Chip(), 39000);

  // The first turn is Rina's: she is dealt first, then Tono, then the user.
  std::vector<int> order;
  std::vector<size_t> had = {0, 0, 0};
  const std::vector<DMQPlayerTemplate*> dealt = {&me, &rina, &tono};
  ASSERT_TRUE(RunUntilReal([&] {
    for (size_t i = 0; i < dealt.size(); ++i)
      for (size_t now = Dealt(*dealt[i]); had[i] < now; ++had[i]) order.push_back(dealt[i]->SeatID());
    return order.size() == 9;
  })) << LogText();
  EXPECT_EQ(order, (std::vector<int>{2, 5, 0, 2, 5, 0, 2, 5, 0}));
  ASSERT_TRUE(RunUntilReal([&] { return FaceUp(*me.hand_, 3); })) << "the local hand turns face up";

  // Rina raised to 188,000 and Tono went all in short: his whole stack
  // after the ante (39,000, as the server booked it) goes in, and the bet
  // to match stays Rina's.
  ASSERT_TRUE(RunUntilReal([&] { return CommandPanelUp(); })) << LogText();
  const DMQUIManager& view = View();
  EXPECT_EQ(rina.CurrentBet(), 188000);
  EXPECT_EQ(tono.CurrentBet(), 39000);
  EXPECT_EQ(tono.Chip(), 0);
  EXPECT_TRUE(tono.actionAllIn->GetNode().ActiveSelf());
  EXPECT_EQ(game.RoomCurrentBet, 188000);
  // A full raise is open to the user, up to Rina's 249,000 (her chips and
  // bet after the ante).
  EXPECT_EQ(view.minRaise_, 189000);
  EXPECT_EQ(view.maxRaise_, 249000);
  EXPECT_FALSE(view.allInBtn_->GetNode().ActiveSelf());
  EXPECT_TRUE(view.callBtn_->GetNode().ActiveSelf());
  // A double tap: one call goes out.
  ASSERT_TRUE(Press(view.callBtn_));
  ASSERT_TRUE(Press(view.callBtn_));
  ASSERT_TRUE(RunUntilReal([&] { return me.CurrentBet() == 188000; })) << LogText();
  EXPECT_EQ(me.Chip(), 86000);
  EXPECT_TRUE(me.actionCall->GetNode().ActiveSelf());

  // Phase 2: a fourth tile each, Rina checks, the user raises half way.
  ASSERT_TRUE(RunUntilReal([&] { return game.roomIsPhase2_ && FaceUp(*me.hand_, 4) && CommandPanelUp(); }))
      << LogText();
  EXPECT_EQ(Dealt(rina), 4u);
  EXPECT_EQ(Dealt(tono), 4u);
  ASSERT_TRUE(Press(view.raiseBtn_));
  ASSERT_TRUE(rt->Slide("DMQCanvas/DMQUIManager/raiseSliderObj/slider", 50));
  ASSERT_TRUE(Press(view.confirmRaiseBtn_));
  ASSERT_TRUE(RunUntilReal([&] { return rina.CurrentBet() == 31000; })) << LogText();
  const auto actions = Received("player_action");
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]["body"], Json({{"action", 1}, {"raisebet", 0}}));
  EXPECT_EQ(actions[1]["body"], Json({{"action", 2}, {"raisebet", 31000}}));
  EXPECT_EQ(me.Chip(), 55000);
  EXPECT_EQ(rina.Chip(), 30000);

  // The show turns the others' hands face up beside their open rows.
  ASSERT_TRUE(RunUntilReal([&] { return game.gameFinished; })) << LogText();
  ASSERT_TRUE(RunUntilReal([&] { return FaceUp(*rina.hand_, 4) && FaceUp(*tono.hand_, 4); })) << LogText();
  EXPECT_FALSE(CommandPanelUp());

  // The table says who won each pot and with what, clear of every hand.
  const char* results = "DMQCanvas/DMQUIManager/resultPanel";
  ASSERT_TRUE(RunUntilReal([&] { return Shown(results); })) << LogText();
  const std::string said = TextAt(std::string(results) + "/resultText");
  EXPECT_EQ(said.rfind("user16777217 wins 48K with ", 0), 0u) << said;
  EXPECT_NE(said.find("\nRina wins side pot 24K with "), std::string::npos) << said;
  const platform::ui::Rect panel = rt->Find(results)->WorldRect();
  EXPECT_TRUE(OnCanvas(panel));
  std::vector<const platform::ui::Node*> hands;
  for (const DMQPlayerTemplate* p : {&me, &rina, &tono})
    hands.insert(hands.end(), {p->cardValue_, p->hand_->leftValueQ_, p->hand_->rightValueQ_});
  for (const DMQDominoDisplay* tile : me.hand_->dominos_) hands.push_back(&tile->GetNode());
  for (int seat : {2, 5})
    for (const auto& tile : rt->Find("DMQCanvas/openHand_" + std::to_string(seat))->Children()) hands.push_back(tile.get());
  for (const platform::ui::Node* part : hands) {
    if (part->ActiveInHierarchy()) {
      EXPECT_TRUE(Apart(panel, part->WorldRect())) << part->Name();
    }
  }

  // The side pot is paid first, then the main pot; then the jackpot. The
  // counts reported while the chips fly are the counts after the payout:
  // the landing chips add nothing to them.
  ASSERT_TRUE(RunUntilReal([&] { return me.Chip() == 103000 && rina.Chip() == 54000; })) << LogText();
  const std::string& log = GameLog();
  const size_t side = log.find("Rina win side pot 24K - fee 3K with ");
  const size_t main = log.find("user16777217 win 48K - fee 6K with ");
  ASSERT_NE(side, std::string::npos) << log;
  ASSERT_NE(main, std::string::npos) << log;
  EXPECT_LT(side, main);
  ASSERT_TRUE(RunUntilReal([&] { return TextAt("DMQCanvas/DMQUIManager/jackpotPanel/jackpotQtyTxt") == "2,000,000"; }))
      << LogText();
  EXPECT_NE(GameLog().find("user16777217 win jackpot 500K"), std::string::npos);
  ASSERT_TRUE(RunUntilReal([&] { return me.Chip() != 103000; })) << "the jackpot's shower lands";
  EXPECT_EQ(me.Chip(), 603000);
  EXPECT_EQ(rina.Chip(), 54000);
  // The shower lands after that status and adds nothing to it.
  Decimal most = 0;
  ASSERT_TRUE(RunUntilReal([&] {
    most = std::max(most, me.Chip());
    return game.CurrentState == GameState::None;
  }, 30)) << LogText();
  EXPECT_EQ(most, 603000);
  EXPECT_EQ(me.Chip(), 603000);
  EXPECT_FALSE(game.isPlaying);
  EXPECT_EQ(game.RoomCurrentBet, 0);
  EXPECT_FALSE(Shown("DMQCanvas/DMQUIManager/autoCommandPanel"));
  EXPECT_EQ(me.hand_->CardCount(), 0) << "the tiles are thrown";

  // Stand up, then leave for the QiuQiu sub-lobby.
  ASSERT_TRUE(PressInMenu("standBtn_"));
  ASSERT_TRUE(RunUntilReal([&] { return game.LocalPlayerSeatID == -1 && !game.SeatedAt(0); })) << LogText();
  EXPECT_TRUE(Shown("DMQCanvas/DMQUIManager/playerSeatPosition/seat0/seatBtn"));
  rt->RunFor(table_common::Menu::kActionLockSeconds);
  ASSERT_TRUE(PressInMenu("exitBtn_"));
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); })) << LogText();
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMQ");
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;

  // Back at the table, the server kicks the user: its popup, and no retry
  // popup when the connection then drops.
  GlobalVariable::buyIn = 50000;
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return InScene("DMQ") && Game().hasSetUpTable && Seated(0); })) << LogText();
  ASSERT_TRUE(server.Emit("dmq", "kick_player", {{"uid", kUserId}})) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return ConflictText() == "You have been kicked from the room"; })) << LogText();
  ASSERT_TRUE(server.Drop("dmq")) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[ DMQ ] disconnected"); })) << LogText();
  Frames(3);
  EXPECT_FALSE(RetryShown());
}

TEST_F(DMQRoundPlayTest, AFindRoomEntrySitsThroughTheBuyInPanelAndWinsWhenBothOthersFold) {
  prefs->SetInt("seat_id", 3);
  GlobalVariable::buyIn = -1;
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable; })) << LogText();
  table_common::Buyin& buyin = *rt->FindComponent<table_common::Buyin>();
  ASSERT_TRUE(buyin.layout.buyinCanvas->ActiveInHierarchy()) << "the buy-in panel first";
  EXPECT_TRUE(Received("player_join").empty());
  ASSERT_TRUE(rt->Press(buyin.layout.buyinBtn->GetNode()));
  ASSERT_TRUE(RunUntilReal([&] { return Seated(3); })) << LogText();
  const auto joins = Received("player_join");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0]["body"]["seatid"], 3);
  EXPECT_EQ(Decimal::FromText(joins[0]["body"]["chip"].get<std::string>()), Game().SeatedAt(3)->Chip());

  DMQGameManager& game = Game();
  ASSERT_NO_FATAL_FAILURE(Deal("folds"));
  ASSERT_TRUE(RunUntilReal([&] { return game.SeatedAt(2)->IsFold() && game.SeatedAt(5)->IsFold(); })) << LogText();
  EXPECT_EQ(Dealt(*game.SeatedAt(3)), 0u) << "won before any deal";
  ASSERT_TRUE(RunUntilReal([&] { return GameLog().find("user16777217 win") != std::string::npos; })) << LogText();
  std::istringstream lines(GameLog());
  bool named = false;
  for (std::string line; std::getline(lines, line);) named = named || line == "user16777217 win 2.7K - fee 300";
  EXPECT_TRUE(named) << "no hand to name: " << GameLog();
  ASSERT_TRUE(RunUntilReal([&] { return game.CurrentState == GameState::None; }, 30)) << LogText();
  EXPECT_TRUE(Seated(3));
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

}  // namespace
}  // namespace qiuqiu::test
