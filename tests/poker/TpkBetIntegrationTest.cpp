// The betting panel and the auto-play button against the stand-in poker
// server over real sockets: the bodies arrive in their key order and the
// server reads the actions from them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "poker/PokerServerTable.h"
#include "poker/TPKAutoPlay.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKUIManager.h"
#include "poker/TpkBet.h"

namespace poker::test {
namespace {

using platform::Json;

class TpkBetIntegrationTest : public PokerServerTable {
 protected:
  // Seated at seat 4 by its sit button and the buy-in panel.
  void Sit() {
    foundation::GlobalVariable::buyIn = -2;
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return rt->FindComponent<TPKGameManager>()->isJoinRoom; })) << LogText();
    ASSERT_TRUE(rt->Press(rt->FindComponent<TPKUIManager>()->buttonSit[4]->GetNode()));
    ASSERT_TRUE(RunUntilReal([&] { return Shown("Buyin/buyinCanvas"); })) << LogText();
    ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
    ASSERT_TRUE(RunUntilReal([&] { return Logged("[ OnJoinedGame ]"); })) << LogText();
    game = rt->FindComponent<TPKGameManager>();
    bet = rt->FindComponent<TpkBet>();
  }
  // Seated, then facing a bet of 200 with 5,000.
  void SitAndFaceABet() {
    ASSERT_NO_FATAL_FAILURE(Sit());
    game->mySeatID = 4;
    game->mePlay = 1;
    game->meFold = 0;
    game->bigBlind = 100;
    game->myPot = 5000;
    game->tableBet = 200;
    game->raise = 200;
    game->mraise = 200;
    game->maxraise = 1000;
    // Rina and Tono play the hand too.
    for (int seat : {2, 4, 7}) {
      TPKPlayer& player = *rt->FindComponent<TPKUIManager>()->scriptPlayerPanel[static_cast<size_t>(seat)];
      player.isplay = 1;
      player.chip = 5000;
    }
    bet->ControlWaitAction();
    bet->ControlAction();
  }

  TPKGameManager* game = nullptr;
  TpkBet* bet = nullptr;
};

TEST_F(TpkBetIntegrationTest, ARaiseReachesTheServerInItsKeyOrderAndComesBackAsTheSeatsAction) {
  ASSERT_NO_FATAL_FAILURE(SitAndFaceABet());
  ASSERT_TRUE(rt->Press("TpkBet/pnlRunAction/objPnlRaise/_btnPnlRaise"));
  ASSERT_TRUE(rt->Slide("TpkBet/pnlBetAction/_sliderBetAction", 0.5f));
  ASSERT_TRUE(rt->Press("TpkBet/pnlBetAction/_btnBetConfirm"));
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[ OnPlayerAction ]"); })) << LogText();

  const auto sent = Received("turnaction_listener");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["keys"], Json({"action", "typeAction", "betAmount", "amount"}));
  EXPECT_EQ(sent[0]["body"], Json({{"action", "BET"}, {"typeAction", "RAISE"}, {"betAmount", 400}, {"amount", 200}}));
  // The server took it as a raise of 400 by seat 4.
  EXPECT_TRUE(Logged(R"("action":2)")) << LogText();
  EXPECT_TRUE(Logged(R"("raise":400)")) << LogText();
  EXPECT_TRUE(Logged(R"("seatid":4)")) << LogText();
}

// The server deals a hand whose turns of the user's wait for the user: the
// big blind's option before the flop, then a street nobody bets in, each
// offers a check, never a call of nothing, and the player checks through.
// Nobody bets above the blind, so the row between turns never offers a call.
TEST_F(TpkBetIntegrationTest, TheBlindsOptionAndEachStreetNobodyBetsInOfferACheckThePlayerPresses) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  ASSERT_TRUE(Network()->SendBody("deal_hand", platform::OrderedJson{{"hand", "split"}, {"userActs", true}}));
  const std::string run = "TpkBet/pnlRunAction/";
  bool rowOfferedACall = false;
  const auto watching = [&](auto until) {
    return [&, until] {
      if (Shown("TpkBet/pnlWaiting/objAutoCall")) rowOfferedACall = true;
      return until();
    };
  };
  for (size_t turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    ASSERT_TRUE(RunUntilReal(watching([&] { return Shown(run + "objPnlCheck/_btnPnlCheck"); }), 10)) << LogText();
    EXPECT_FALSE(Shown(run + "objPnlCall"));
    EXPECT_FALSE(Shown("TpkBet/pnlAllinAction"));
    // Before the flop the blind may raise; later the street is open to a bet.
    EXPECT_TRUE(Shown(turn == 1 ? run + "objPnlRaise" : run + "objPnlBet"));
    ASSERT_TRUE(rt->Press(run + "objPnlCheck/_btnPnlCheck"));
    ASSERT_TRUE(RunUntilReal([&] { return Received("turnaction_listener").size() == turn; })) << LogText();
    EXPECT_EQ(Received("turnaction_listener").back()["body"]["action"], "CHECK");
  }
  // Each check let the server go on, to the hand's end.
  ASSERT_TRUE(RunUntilReal(watching([&] { return game->hand == 14; }), 30)) << LogText();
  EXPECT_FALSE(rowOfferedACall);
}

TEST_F(TpkBetIntegrationTest, TheAutoPlayButtonAsksOnceUntilAnswered) {
  ASSERT_NO_FATAL_FAILURE(SitAndFaceABet());
  rt->FindComponent<TPKUIManager>()->autoPlay->GetNode().SetActive(true);
  ASSERT_TRUE(rt->Press("TPKUIManager/Table/AutoPlay"));
  ASSERT_TRUE(rt->Press("TPKUIManager/Table/AutoPlay"));
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[ OnAutoplay ]"); })) << LogText();
  // A press before the lock's release sends nothing: the next request the
  // server answers comes after it on the same connection.
  ASSERT_TRUE(rt->Press("TPKUIManager/Table/AutoPlay"));
  ASSERT_TRUE(Network()->SendRecord("user_chip", TPKNetworkManager::DataStartJSON{}));
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[ OnGetUserChip ]"); })) << LogText();

  const auto sent = Received("user_autoplay");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["keys"], Json({"sessionId", "userKey", "uid", "tableId"}));
  EXPECT_EQ(sent[0]["body"],
            Json({{"sessionId", "sess-1"}, {"userKey", "key-1"}, {"uid", kUserId}, {"tableId", 12}}));
  for (const char* secret : {"sess-1", "key-1"}) EXPECT_FALSE(Logged(secret)) << secret;
  EXPECT_TRUE(rt->FindComponent<TPKAutoPlay>()->isClickAutoPlay);
}

}  // namespace
}  // namespace poker::test
