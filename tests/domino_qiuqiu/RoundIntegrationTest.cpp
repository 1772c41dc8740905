// Whole QiuQiu rounds against the stand-in QiuQiu server (qiuqiu.js) over
// real sockets: the user sits down in either entering mode and plays the
// server's scripted rounds through the table's buttons.
#include <gtest/gtest.h>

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
#include "support/StandInServer.h"
#include "table_common/Buyin.h"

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
  void Deal(const char* round) {
    ASSERT_TRUE(Network()->SendBody("deal_round", platform::OrderedJson{{"round", round}}));
  }
  bool Press(platform::ui::Button* button) { return button && rt->Press(button->GetNode()); }
  bool CommandPanelUp() { return Shown("DMQCanvas/DMQUIManager/commandPanel"); }
  static size_t Dealt(const DMQPlayerTemplate& p) {
    size_t n = 0;
    for (const platform::ui::Image* c : p.hand_->facedownCards_) n += c->GetNode().ActiveSelf() ? 1 : 0;
    for (const platform::ui::Image* c : p.hand_->facedownCardsLocal_) n += c->GetNode().ActiveSelf() ? 1 : 0;
    return n;
  }
  static bool FaceUp(const DMQHand& hand, int count) {
    if (hand.CardCount() != count) return false;
    for (const DMQDominoDisplay* d : hand.dominos_)
      if (d->image->SpriteName() == DMQDominoDisplay::kFaceDownSprite) return false;
    return true;
  }
};

TEST_F(DMQRoundPlayTest, AnAutoSitEntryPlaysTwoBettingRoundsToTheShowAndTheEmptyTable) {
  prefs->SetInt("seat_id", 0);
  GlobalVariable::buyIn = 100000;
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().hasSetUpTable && Seated(0); })) << LogText();
  const auto joins = Received("player_join");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0]["body"]["chip"], "100000") << "the amount as decimal text";
  EXPECT_EQ(joins[0]["keys"], Json({"chip", "uid", "seatid", "auto", "sessionId", "userKey"}));

  DMQGameManager& game = Game();
  ASSERT_NO_FATAL_FAILURE(Deal("sidepot"));
  ASSERT_TRUE(RunUntilReal([&] { return game.playersPlaying_.size() == 3; })) << LogText();
  DMQPlayerTemplate& me = *game.SeatedAt(0);
  DMQPlayerTemplate& rina = *game.SeatedAt(2);
  DMQPlayerTemplate& tono = *game.SeatedAt(5);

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

  // Rina raised to 5,000 and Tono called: a full raise is open to the user,
  // up to the chips the table last reported (the ante is the server's).
  ASSERT_TRUE(RunUntilReal([&] { return CommandPanelUp(); })) << LogText();
  const DMQUIManager& view = View();
  EXPECT_EQ(rina.CurrentBet(), 5000);
  EXPECT_EQ(view.minRaise_, 6000);
  EXPECT_EQ(view.maxRaise_, 100000);
  EXPECT_FALSE(view.allInBtn_->GetNode().ActiveSelf());
  EXPECT_TRUE(view.callBtn_->GetNode().ActiveSelf());
  ASSERT_TRUE(Press(view.callBtn_));
  ASSERT_TRUE(RunUntilReal([&] { return me.CurrentBet() == 5000; })) << LogText();
  EXPECT_EQ(me.Chip(), 94000);
  EXPECT_TRUE(me.actionCall->GetNode().ActiveSelf());

  // Phase 2: a fourth tile each, checks, then the user raises half way.
  ASSERT_TRUE(RunUntilReal([&] { return game.roomIsPhase2_ && FaceUp(*me.hand_, 4) && CommandPanelUp(); }))
      << LogText();
  EXPECT_EQ(Dealt(rina), 4u);
  ASSERT_TRUE(Press(view.raiseBtn_));
  view.raiseSlider_->slider_->SetValue(50);
  ASSERT_TRUE(Press(view.confirmRaiseBtn_));
  ASSERT_TRUE(RunUntilReal([&] { return tono.Chip() == 0 && rina.CurrentBet() == 47500; })) << LogText();
  const auto actions = Received("player_action");
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]["body"], Json({{"action", 1}, {"raisebet", 0}}));
  EXPECT_EQ(actions[1]["body"], Json({{"action", 2}, {"raisebet", 47500}}));
  EXPECT_EQ(me.Chip(), 46500);
  EXPECT_TRUE(tono.actionAllIn->GetNode().ActiveSelf()) << "a short call of his last chips";

  // The show turns the others' hands face up beside their open rows.
  ASSERT_TRUE(RunUntilReal([&] { return game.gameFinished; })) << LogText();
  ASSERT_TRUE(RunUntilReal([&] { return FaceUp(*rina.hand_, 4) && FaceUp(*tono.hand_, 4); })) << LogText();
  EXPECT_FALSE(CommandPanelUp());

  ASSERT_TRUE(RunUntilReal([&] { return game.CurrentState == GameState::None; }, 30)) << LogText();
  EXPECT_FALSE(game.isPlaying);
  EXPECT_EQ(game.RoomCurrentBet, 0);
  EXPECT_FALSE(Shown("DMQCanvas/DMQUIManager/autoCommandPanel"));
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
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
  ASSERT_TRUE(RunUntilReal([&] { return game.CurrentState == GameState::None; }, 30)) << LogText();
  EXPECT_TRUE(Seated(3));
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

}  // namespace
}  // namespace qiuqiu::test
