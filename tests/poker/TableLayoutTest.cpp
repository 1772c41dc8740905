// The poker table's places in the real scene against the stand-in poker
// server (poker.js): a player who takes a seat off the bottom sees it turn to
// the bottom centre, the nine seats lie apart on the canvas, and through a
// whole hand neither the own cards, nor the betting panel, nor a winner label
// covers a seated player's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectModel.h"
#include "poker/PokerServerTable.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"
#include "table_common/GiftEmoticonController.h"

namespace poker::test {
namespace {

namespace ui = platform::ui;

// Two convex quads overlap unless an edge of one separates them (touching
// edges do not count).
bool Overlap(const ui::Quad& a, const ui::Quad& b) {
  for (const ui::Quad* q : {&a, &b})
    for (int i = 0; i < 4; ++i) {
      const ui::Vec2 e = q->corner[(i + 1) % 4] - q->corner[i];
      const ui::Vec2 axis{-e.y, e.x};
      const auto project = [&axis](const ui::Quad& r, float& lo, float& hi) {
        lo = hi = axis.x * r.corner[0].x + axis.y * r.corner[0].y;
        for (const ui::Vec2& c : r.corner) {
          const float d = axis.x * c.x + axis.y * c.y;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
      };
      float alo, ahi, blo, bhi;
      project(a, alo, ahi);
      project(b, blo, bhi);
      if (ahi <= blo + 0.5f || bhi <= alo + 0.5f) return false;
    }
  return true;
}

bool Inside(const ui::Rect& r, const ui::Rect& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
         r.y + r.height <= outer.y + outer.height;
}

ui::Rect Union(const std::vector<ui::Rect>& rects) {
  float lx = rects[0].x, ly = rects[0].y, hx = lx + rects[0].width, hy = ly + rects[0].height;
  for (const ui::Rect& r : rects) {
    lx = std::min(lx, r.x);
    ly = std::min(ly, r.y);
    hx = std::max(hx, r.x + r.width);
    hy = std::max(hy, r.y + r.height);
  }
  return {lx, ly, hx - lx, hy - ly};
}

bool Apart(const ui::Rect& a, const ui::Rect& b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

class TableLayoutTest : public PokerServerTable {
 protected:
  // The user takes `seat` of the table where Rina sits on seat 2 and Tono on
  // seat 7, buys in, and the seats finish turning.
  void SitAt(int seat) {
    foundation::GlobalVariable::buyIn = -2;
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return Game().isJoinRoom; })) << LogText();
    ASSERT_TRUE(rt->Press(View().buttonSit[static_cast<size_t>(seat)]->GetNode()));
    ASSERT_TRUE(RunUntilReal([&] { return BuyinShown(); })) << LogText();
    ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
    ASSERT_TRUE(RunUntilReal([&] { return Game().mySeatID == seat; })) << LogText();
    ui::Node& sit = Sit(seat);
    ASSERT_TRUE(RunUntilReal([&] { return sit.Parent() == View().posPlayer[4] && sit.rect.position == ui::Vec2{}; }))
        << LogText();
    RunUntilReal([] { return false; }, 0.2);
  }

  TPKGameManager& Game() { return *rt->FindComponent<TPKGameManager>(); }
  TPKUIManager& View() { return *rt->FindComponent<TPKUIManager>(); }
  bool BuyinShown() { return Shown("Buyin/buyinCanvas"); }
  ui::Node& Sit(int seat) { return *View().RectButtonSit[static_cast<size_t>(seat)]; }
  ui::Node& Panel(int seat) { return *View().playerPanel[static_cast<size_t>(seat)]; }
  // Where a seat is drawn: its sit button, and the avatar, name and bank of
  // its panel.
  ui::Rect SeatBox(int seat) {
    std::vector<ui::Rect> parts = {Sit(seat).WorldRect()};
    for (const char* part : {"BgProfile", "PlayerName", "BgChips"}) parts.push_back(Panel(seat).Find(part)->WorldRect());
    return Union(parts);
  }

  // Notes each name plate of a shown seat that `over` lies on.
  void Cover(const ui::Node& over, const std::string& what, std::set<std::string>& covered) {
    for (const ui::Node* name : Names())
      if (Overlap(ui::WorldQuad(over), ui::WorldQuad(*name)))
        covered.insert(what + " over the name of " + name->Parent()->Name());
  }

  // The name plates of the seats that show a player.
  std::vector<const ui::Node*> Names() {
    std::vector<const ui::Node*> names;
    for (int s = 0; s < TPKUIManager::kSeats; ++s)
      if (Panel(s).ActiveInHierarchy()) names.push_back(Panel(s).Find("PlayerName"));
    return names;
  }
};

TEST_F(TableLayoutTest, ASeatTakenAtTheTopTurnsToTheBottomCentreAndTheNineSeatsLieApartOnTheCanvas) {
  ASSERT_NO_FATAL_FAILURE(SitAt(0));
  // Every row of the scene's tables found its node.
  for (const std::string& line : errors) EXPECT_EQ(line.find("no node at"), std::string::npos) << line;
  const ui::Rect canvas{-ui::kCanvasSize.x / 2, -ui::kCanvasSize.y / 2, ui::kCanvasSize.x, ui::kCanvasSize.y};
  for (int a = 0; a < TPKUIManager::kSeats; ++a) {
    EXPECT_TRUE(Inside(SeatBox(a), canvas)) << "seat " << a;
    for (int b = a + 1; b < TPKUIManager::kSeats; ++b) EXPECT_TRUE(Apart(SeatBox(a), SeatBox(b))) << a << " " << b;
  }
  // The own seat at the bottom centre, below every other.
  const ui::Vec2 own = Sit(0).WorldPosition();
  EXPECT_NEAR(own.x, 0, 0.5f);
  for (int s = 1; s < TPKUIManager::kSeats; ++s) EXPECT_LT(own.y, Sit(s).WorldPosition().y) << "seat " << s;
  EXPECT_EQ(Sit(0).Parent(), View().posPlayer[4]);
  EXPECT_TRUE(Inside(Panel(0).WorldRect(), canvas));
  // Rina's seat 2 now at the lower left, Tono's seat 7 on the right.
  EXPECT_LT(Sit(2).WorldPosition().x, 0);
  EXPECT_GT(Sit(7).WorldPosition().x, 0);

  // The gift and emoticon slots are at their seats, in holders that are
  // points, not boxes the size of the table.
  auto& seats = *rt->FindComponent<table_common::GiftEmoticonController>();
  for (const char* holder : {"giftContainer", "emoticonContainer", "actionContainer"}) {
    const ui::Rect r = seats.GetNode().Find(holder)->WorldRect();
    EXPECT_EQ(r.width * r.height, 0) << holder;
  }
  for (int s : {0, 2, 7}) {
    const ui::Vec2 gift = seats.giftObj[static_cast<size_t>(s)]->WorldPosition();
    const ui::Vec2 anchor = View().playerPosGift[static_cast<size_t>(s)]->WorldPosition();
    EXPECT_NEAR(gift.x, anchor.x, 0.5f) << s;
    EXPECT_NEAR(gift.y, anchor.y, 0.5f) << s;
    EXPECT_TRUE(Inside(seats.giftObj[static_cast<size_t>(s)]->WorldRect(), SeatBox(s))) << s;
  }
}

TEST_F(TableLayoutTest, TheOwnTurnsButtonsAndTheBetPanelLeaveEveryNameInSight) {
  ASSERT_NO_FATAL_FAILURE(SitAt(0));
  // A hand of the three with the user's turn to call or raise.
  platform::Json start = {{"dataTable", {{"hand", 2}, {"dealer", 2}}}};
  for (const auto& [seat, uid, credit] : {std::tuple{2, 16777217, 123456789}, {7, 5002, 25000}, {0, 1001, 1000}})
    start["player" + std::to_string(seat)] = {{"userid", uid}, {"seatid", seat}, {"credit", credit}, {"isplay", 1},
                                              {"isfold", 0}, {"isaction", 0}, {"raise", 0}, {"action", -1}};
  ASSERT_TRUE(server.Emit("tpk", "roundstart_sender", start));
  ASSERT_TRUE(server.Emit("tpk", "turnaction_sender",
                          {{"dataTable", {{"hand", 4}, {"turn", 0}, {"bet", 100}, {"pot", 150}, {"raise", 100},
                                          {"mraise", 200}, {"maxraise", 100000}, {"actplayer", 3}}}}));
  ASSERT_TRUE(RunUntilReal([&] { return Shown("TpkBet/pnlRunAction"); })) << LogText();
  ASSERT_TRUE(rt->Press("TpkBet/pnlRunAction/objPnlRaise/_btnPnlRaise"));
  ASSERT_TRUE(Shown("TpkBet/pnlBetAction"));
  ASSERT_EQ(Names().size(), 3u);
  std::set<std::string> covered;
  for (const char* panel : {"TpkBet/pnlRunAction", "TpkBet/pnlBetAction"})
    for (const auto& child : rt->Find(panel)->Children())
      if (child->ActiveInHierarchy()) Cover(*child, child->Name(), covered);
  EXPECT_EQ(covered, std::set<std::string>{});
}

TEST_F(TableLayoutTest, NeitherTheOwnCardsNorTheBettingPanelNorAWinnerLabelNorAWinAmountCoversANameAndTheAmountsClearTheLabels) {
  ASSERT_NO_FATAL_FAILURE(SitAt(0));
  ASSERT_TRUE(Network()->SendBody("deal_hand", platform::OrderedJson{{"hand", "sidepots"}}));

  TPKPlayerCard& own = *View().pCardScript[0];
  ui::Node& bet = *rt->Find("TpkBet");
  bool sawCards = false, sawPanel = false, sawWinner = false, sawAmount = false;
  std::set<std::string> covered;
  const auto check = [&](const ui::Node& over, const std::string& what) { Cover(over, what, covered); };
  const auto frame = [&] {
    for (ui::Node* card : own.recPCard)
      if (card->ActiveInHierarchy() && card->rect.size.x > 0) {
        sawCards = true;
        check(*card, card->Name());
      }
    for (const char* panel : {"pnlWaiting", "pnlAllinAction", "pnlRunAction", "pnlBetAction"}) {
      ui::Node& p = *bet.Find(panel);
      if (!p.ActiveInHierarchy()) continue;
      sawPanel = true;
      for (const auto& child : p.Children())
        if (child->ActiveInHierarchy()) check(*child, std::string(panel) + "/" + child->Name());
    }
    for (TPKPlayerCard* cards : View().pCardScript)
      if (cards->playerWinLabel->ActiveInHierarchy()) {
        sawWinner = true;
        check(*cards->playerWinLabel, "the winner label of " + cards->GetNode().Name());
      }
    // The hand and winner labels are drawn after the cards they lie on, so the cards never hide them.
    for (TPKPlayerCard* cards : View().pCardScript)
      for (ui::Node* label : {cards->playerHandrank, cards->playerWinLabel})
        for (ui::Node* card : cards->recPCard)
          if (label->ActiveInHierarchy() && card->ActiveInHierarchy() &&
              Overlap(ui::WorldQuad(*card), ui::WorldQuad(*label)) && card->SiblingIndex() > label->SiblingIndex())
            covered.insert(label->Name() + " of " + cards->GetNode().Name() + " under " + card->Name());
    // A win amount, as it is paid, lies clear of every winner label and name.
    for (TPKPlayerCard* cards : View().pCardScript)
      for (const auto& amount : cards->pWin->Children()) {
        sawAmount = true;
        const std::string what = "the win amount of " + cards->GetNode().Name();
        check(*amount, what);
        for (TPKPlayerCard* other : View().pCardScript)
          if (other->playerWinLabel->ActiveInHierarchy() &&
              Overlap(ui::WorldQuad(*amount), ui::WorldQuad(*other->playerWinLabel)))
            covered.insert(what + " over the winner label of " + other->GetNode().Name());
      }
    return Game().hand == 14;
  };
  ASSERT_TRUE(RunUntilReal(frame, 30)) << LogText();
  EXPECT_TRUE(sawCards);
  EXPECT_TRUE(sawPanel);
  EXPECT_TRUE(sawWinner);
  EXPECT_TRUE(sawAmount);
  EXPECT_EQ(covered, std::set<std::string>{});
}

}  // namespace
}  // namespace poker::test
