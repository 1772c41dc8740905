// Whole hands from the stand-in poker server over real sockets: the phases
// in the server's order, the payout pot by pot, the showdown, the jackpot
// and the final banks, and a forced leave.
#include <algorithm>

#include <gtest/gtest.h>

#include <string>

#include "foundation/GlobalVariable.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "poker/PokerServerTable.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKUIManager.h"
#include "support/DrawnText.h"
#include "table_common/ChatReceive.h"

namespace poker::test {
namespace {

using platform::Json;

class HandIntegrationTest : public PokerServerTable {
 protected:
  // The table entered and synchronised: Rina (seat 2) and Tono (seat 7)
  // seated as the table state lists them; the user watches.
  void Open() {
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return Logged("[ OnSyncUser ]"); })) << LogText();
    game = rt->FindComponent<TPKGameManager>();
    view = rt->FindComponent<TPKUIManager>();
    chat = rt->FindComponent<table_common::ChatReceive>();
    ASSERT_TRUE(chat);
    ASSERT_FALSE(Network()->isReturnReconnect);
    ASSERT_EQ(Seat(2).username, "Rina");
    ASSERT_EQ(Seat(7).username, "Tono");
  }
  // Entered to watch, then seated at seat 0 through its sit button and the buy-in.
  void SitAtSeatZero() {
    foundation::GlobalVariable::buyIn = -2;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(rt->Press(view->buttonSit[0]->GetNode()));
    ASSERT_TRUE(RunUntilReal([&] { return Shown("Buyin/buyinCanvas"); })) << LogText();
    ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  }
  void Deal(const std::string& hand) {
    ASSERT_TRUE(Network()->SendBody("deal_hand", platform::OrderedJson{{"hand", hand}}));
    ASSERT_TRUE(RunUntilReal([&] { return game->hand == 14; }, 30)) << LogText();
    RunUntilReal([] { return false; }, 0.3);
  }
  std::string ChatLog() const { return chat->layout.gameLog ? chat->layout.gameLog->text : ""; }
  TPKPlayer& Seat(int s) { return *view->scriptPlayerPanel[static_cast<size_t>(s)]; }

  TPKGameManager* game = nullptr;
  TPKUIManager* view = nullptr;
  table_common::ChatReceive* chat = nullptr;
};

TEST_F(HandIntegrationTest, AHandWithTwoSidePotsIsPaidLastPotFirstThenTheJackpot) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Deal("sidepots"));
  const std::string log = ChatLog();
  const size_t side2 = log.find("Rina menang side 1K - fee 10. Dengan kartu Four of a Kind :");
  const size_t side1 = log.find("Tono menang side 2K - fee 20. Dengan kartu Two Pair :");
  const size_t main = log.find("Rina pemenang 3K - fee 30. Dengan kartu Four of a Kind :");
  ASSERT_NE(side2, std::string::npos) << log;
  ASSERT_NE(side1, std::string::npos) << log;
  ASSERT_NE(main, std::string::npos) << log;
  EXPECT_LT(side2, side1);
  EXPECT_LT(side1, main);
  EXPECT_NE(log.find("Ronde Baru 4294967301"), std::string::npos);
  EXPECT_NE(log.find("Buka kartu di meja A<sprite=2>, A<sprite=3>, Q<sprite=0>, Q<sprite=1>, 6<sprite=0>"),
            std::string::npos)
      << log;
  // The showdown opened Tono's cards; the banks are the server's last word.
  EXPECT_EQ(view->pCardScript[7]->card1, 12);
  EXPECT_EQ(view->pCardScript[7]->card2, 25);
  EXPECT_TRUE(Logged("[ OnWinJackpot ]"));
  EXPECT_EQ(Seat(2).chip, platform::Decimal(123456789 + 1000 + 100000));
  EXPECT_EQ(Seat(7).chip, platform::Decimal(25000 - 1000));
}

// Between hands the seated players wait for the next one: the word stands
// centred on each seat's plate.
TEST_F(HandIntegrationTest, TheWaitingWordStandsCentredOnEachSeatsPlate) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(RunUntilReal([&] { return Seat(2).playerWaitNewRound->ActiveInHierarchy(); })) << LogText();
  for (int s : {2, 7}) {
    const platform::ui::Text& word = *Seat(s).playerLblNewRound;
    ASSERT_FALSE(word.text.empty());
    const platform::ui::Rect plate = Seat(s).playerWaitNewRound->WorldRect();
    EXPECT_NEAR(::test::DrawnLine(word).Centre(), plate.x + plate.width / 2, 1.5f) << s;
  }
}

// The last join line reads whole in the table log, between the emoticon
// button and the bottom seat's bank.
TEST_F(HandIntegrationTest, AJoinLineReadsWholeBetweenTheEmoticonButtonAndTheBottomSeat) {
  ASSERT_NO_FATAL_FAILURE(SitAtSeatZero());
  const platform::ui::Text& log = *chat->layout.tableLog;
  ASSERT_TRUE(RunUntilReal([&] { return log.text.find("menunggu") != std::string::npos; })) << LogText();
  std::string shown = log.text;
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  EXPECT_EQ(shown.find(".."), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with(" duduk dan menunggu permainan")) << shown;
  const platform::ui::Rect box = log.GetNode().WorldRect();
  const platform::ui::Rect emoticon = rt->Find("GameAssetLoad/EmoticonButton")->WorldRect();
  const platform::ui::Rect bank = Seat(4).playerBgChips->WorldRect();
  EXPECT_GE(box.x, emoticon.x + emoticon.width);
  EXPECT_LE(box.x + box.width, bank.x);
}

// Each seat's bank goes down by what it puts in: its blind and call before
// the flop, then the flop's bet and call, the turn's, and the river checked
// through; the pot holds the rest, half each of the two players'.
TEST_F(HandIntegrationTest, EachSeatsBankGoesDownByWhatItPutsInThePot) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Network()->SendBody("deal_hand", platform::OrderedJson{{"hand", "sidepots"}}));
  struct Street {
    int hand;
    int putIn;  // by each seat so far
  };
  for (const Street& street : {Street{5, 100}, Street{7, 1500}, Street{9, 3000}, Street{12, 3000}}) {
    SCOPED_TRACE("hand " + std::to_string(street.hand));
    ASSERT_TRUE(RunUntilReal([&] { return game->hand >= street.hand; }, 30)) << LogText();
    EXPECT_EQ(Seat(2).chip, platform::Decimal(123456789 - street.putIn));
    EXPECT_EQ(Seat(7).chip, platform::Decimal(25000 - street.putIn));
  }
}

// After the showdown the winning hand's banner and the jackpot's new total
// each stand centred on their plates.
TEST_F(HandIntegrationTest, TheWinningHandsBannerAndTheJackpotTotalStandCentredOnTheirPlates) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Deal("sidepots"));
  const TPKJackpotController& jackpot = *rt->FindComponent<TPKJackpotController>();
  ASSERT_TRUE(view->bgStatusCard->ActiveInHierarchy());
  for (const platform::ui::Text* label : {view->txtStatusCard, jackpot.jackpotQtyTxt}) {
    const platform::ui::Rect plate = label->GetNode().Parent()->WorldRect();
    EXPECT_NEAR(::test::DrawnLine(*label).Centre(), plate.x + plate.width / 2, 1.5f) << label->text;
  }
}

TEST_F(HandIntegrationTest, TheOwnHandLabelGoesWithTheHandWhenTheServerClearsTheTable) {
  ASSERT_NO_FATAL_FAILURE(SitAtSeatZero());
  ASSERT_TRUE(RunUntilReal([&] { return game->mySeatID == 0; })) << LogText();

  ASSERT_TRUE(Network()->SendBody("deal_hand", platform::OrderedJson{{"hand", "sidepots"}, {"nextAfter", 300}}));
  TPKPlayerCard& own = *view->pCardScript[0];
  const auto labelShown = [&] { return own.playerHandrank->ActiveInHierarchy() && !own.txtPlayerHandrank->text.empty(); };
  ASSERT_TRUE(RunUntilReal(labelShown, 30)) << LogText();
  ASSERT_TRUE(RunUntilReal([&] { return game->hand == 14; }, 30)) << LogText();
  EXPECT_TRUE(labelShown()) << "the label stays through the hand's end";

  ASSERT_TRUE(RunUntilReal([&] { return !labelShown(); }, 5)) << "the label outlived the hand: " << own.typeCard;
  EXPECT_EQ(own.typeCard, "");
}

TEST_F(HandIntegrationTest, ASplitPotPaysEachWinnerHalfAndHalfTheFee) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Deal("split"));
  const std::string log = ChatLog();
  // The pot is the two calls of the big blind.
  EXPECT_NE(log.find("Rina menang split 100 - fee 10. Dengan kartu Two Pair :"), std::string::npos) << log;
  EXPECT_NE(log.find("Tono menang split 100 - fee 10. Dengan kartu Two Pair :"), std::string::npos) << log;
  EXPECT_EQ(Seat(2).chip, platform::Decimal(123456789));
  EXPECT_EQ(Seat(7).chip, platform::Decimal(25000));
}

TEST_F(HandIntegrationTest, LeavingLandsInTheLobbyAndAKickOnTheNextVisitShowsItsPopup) {
  // Entered to watch: no buy-in panel lies over the table.
  foundation::GlobalVariable::buyIn = -2;
  ASSERT_NO_FATAL_FAILURE(Open());
  // The scene's start names the poker sub-lobby already: only the leave may
  // name it again.
  foundation::GlobalVariable::goToLobbyGame = "";
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/exitBtn_"));
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); }, 10)) << LogText();
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "TPK");
  ASSERT_EQ(Received("exit_game").size(), 1u);
  EXPECT_EQ(Received("exit_game")[0]["body"], (Json{{"sit", -1}})) << "left while watching";

  foundation::GlobalVariable::goToLobbyGame = "";
  rt->LoadScene(TPKScene::kSceneKey);
  ASSERT_TRUE(RunUntilReal([&] { return Received("room_sync").size() == 2 && Network() && Network()->socket; }))
      << LogText();
  ASSERT_TRUE(RunUntilReal([&] { return server.Stats("tpk").value("clients", 0) == 1; }, 10));
  ASSERT_TRUE(server.Emit("tpk", "exit_room", {{"type", 2}}));
  ASSERT_TRUE(RunUntilReal([&] { return Network()->isPlayerKicked; })) << LogText();
  EXPECT_EQ(rt->Find("PopupConfirmation/Panel/textDescription")->Get<platform::ui::Text>()->text,
            "Kamu telah ditendang dari room");
  // The server closes the connection: no retry popup after a kick.
  ASSERT_TRUE(server.Drop("tpk"));
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[Socket Close]"); }, 10)) << LogText();
  RunUntilReal([] { return false; }, 0.3);
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); }, 5));
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "TPK");
}

// A friend's table granted while the local player plays a hand is joined
// when that hand ends, with one "exit_game", even when the final banks come
// while the payout still waits between its steps.
TEST_F(HandIntegrationTest, AFriendJoinDuringTheLastHandLeavesAtItsEndWithOneExit) {
  foundation::GlobalVariable::buyIn = 5000;
  rt->RegisterScene("DMQ", [](platform::Scene&) {});
  prefs->SetInt("dmq_asset", 1);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(RunUntilReal([&] { return game->mySeatID >= 0; })) << LogText();
  foundation::GlobalVariable::targetGameCode = "DMQ";
  foundation::GlobalVariable::tableId = 77;

  ASSERT_TRUE(Network()->SendBody("deal_hand", platform::OrderedJson{{"hand", "split"}, {"banksAfter", 40}}));
  ASSERT_TRUE(RunUntilReal([&] { return game->hand >= 6 && game->hand < 12; })) << LogText();
  ASSERT_TRUE(server.Emit("tpk", "join_room_friend", Json::object()));
  ASSERT_TRUE(RunUntilReal([&] { return foundation::GlobalVariable::isAutoJoin; })) << LogText();
  ASSERT_TRUE(RunUntilReal([&] { return game->hand >= 12; }));
  EXPECT_TRUE(Received("exit_game").empty()) << "the hand is played out first";

  ASSERT_TRUE(RunUntilReal([&] { return InScene("DMQ"); }, 15)) << LogText();
  EXPECT_EQ(Received("exit_game").size(), 1u);
  EXPECT_EQ(prefs->GetInt("table_id"), 77);
}

}  // namespace
}  // namespace poker::test
