// Taking a seat and talking at the table against the stand-in poker server
// (poker.js) over real sockets: the table state, a sit button, the chip
// balance, the buy-in panel, the own seat from the join answer, then chat,
// an emoticon and a gift reaching the bubbles, the logs and the gift panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "poker/SeatingTable.h"
#include "support/StandInServer.h"
#include "support/Wait.h"
#include "table_common/AnimationCustom.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"

namespace poker::test {
namespace {

using platform::Json;

// The shown images under `root` that have no picture and take a quarter of
// the canvas or more: the window draws each as an opaque blank shape, hiding
// the table under it.
std::vector<std::string> BlankShapes(const platform::ui::Node& root) {
  std::vector<std::string> blank;
  const float quarter = platform::ui::kCanvasSize.x * platform::ui::kCanvasSize.y / 4;
  const std::function<void(const platform::ui::Node&)> walk = [&](const platform::ui::Node& n) {
    if (!n.ActiveSelf()) return;
    const platform::ui::Rect r = n.WorldRect();
    if (const auto* im = n.Get<platform::ui::Image>();
        im && im->enabled && im->color.a > 0 && im->SpriteName().empty() && r.width * r.height >= quarter)
      blank.push_back(n.Name());
    for (const auto& child : n.Children()) walk(*child);
  };
  walk(root);
  return blank;
}

class SeatingIntegrationTest : public SeatingTable {
 protected:
  SeatingIntegrationTest() { UseStandIn(server); }
  Json LastReceived(const std::string& event) {
    const std::vector<Json> got = Received(event);
    return got.empty() ? Json() : got.back();
  }
  table_common::ChatReceive& Chat() { return *rt->FindComponent<table_common::ChatReceive>(); }
  table_common::GameAssetLoad& Gifts() { return *rt->FindComponent<table_common::GameAssetLoad>(); }

  ::test::StandInServer server{"poker.js"};
};

TEST_F(SeatingIntegrationTest, AWatcherSitsBuysInAndChatsAndSendsGifts) {
  foundation::GlobalVariable::buyIn = -2;
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().isJoinRoom; })) << LogText();
  EXPECT_TRUE(SeatShown(2));
  EXPECT_TRUE(SeatShown(7));
  EXPECT_EQ(SeatView(2).uid, kRina);
  EXPECT_FALSE(BuyinShown());

  ASSERT_TRUE(rt->Press(View().buttonSit[4]->GetNode()));
  ASSERT_TRUE(RunUntilReal([&] { return BuyinShown(); })) << LogText();
  EXPECT_EQ(LastReceived("user_chip")["keys"], Json({"sessionId", "userKey", "uid", "tableId"}));
  EXPECT_EQ(BlankShapes(*rt->Find("Buyin/buyinCanvas")), std::vector<std::string>{}) << "the table stays in sight";

  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  ASSERT_TRUE(RunUntilReal([&] { return Game().mySeatID == 4; })) << LogText();
  const Json join = LastReceived("playerjoin_listener");
  EXPECT_EQ(join["keys"], Json({"seat", "autoBuyin", "buyin"}));
  EXPECT_EQ(join["body"], Json({{"seat", 4}, {"autoBuyin", "0"}, {"buyin", "1000"}}));
  EXPECT_TRUE(SeatView(4).isLocal);
  EXPECT_EQ(foundation::GlobalVariable::playerChip, 49000);
  EXPECT_TRUE(Shown("TPKChatAndLogController/BtnChatAndLog"));

  // A chat line comes back as the own bubble and on the seat.
  ASSERT_TRUE(rt->Press("TPKChatAndLogController/BtnChatAndLog"));
  EXPECT_EQ(BlankShapes(*Chat().layout.chatBox), std::vector<std::string>{}) << "the table stays in sight";
  const size_t bubbles = Chat().layout.chatList->ChildCount();
  Chat().chatField_->SetText("halo meja");
  ASSERT_TRUE(rt->Press("ChatReceive/chatBox/chatPanel/btnSend"));
  ASSERT_TRUE(RunUntilReal([&] { return Chat().layout.chatList->ChildCount() == bubbles + 1; })) << LogText();
  EXPECT_EQ(LastReceived("player_chat")["body"], Json({{"msg", "halo meja"}}));

  // An emoticon plays at the own seat.
  Gifts().SelectedGift = 3;
  Gifts().SendEmoticonFunction();
  ASSERT_TRUE(RunUntilReal([&] { return Gifts().AcPlayerEmoticon[4]->ImageId == "3"; })) << LogText();

  // A gift to everyone: each seat's gift slot takes it and the logs say so.
  rt->RunFrames(1);
  Gifts().SelectedGift = 5;
  Gifts().SelectedCategory = 1;
  Gifts().SendGiftAllFunction();
  ASSERT_TRUE(RunUntilReal([&] { return Logged("[ OnPlayerGift ]"); })) << LogText();
  EXPECT_EQ(LastReceived("player_gift")["body"]["receiver"], Json({-1, -1, kRina, -1, kUserId, -1, -1, kTono, -1}));
  EXPECT_NE(Chat().layout.gameLog->text.find("user1001 kirim gift ke semua player"), std::string::npos)
      << Chat().layout.gameLog->text;
  auto& seats = *rt->FindComponent<table_common::GiftEmoticonController>();
  for (int seat : {2, 4, 7})
    EXPECT_EQ(seats.giftObj[static_cast<size_t>(seat)]->Get<platform::ui::Image>()->color.a, 0) << seat;
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

// Seated, a full table or an error code on a join answer leaves the seat as
// it is: a free seat's button still invites a friend and asks nothing.
TEST_F(SeatingIntegrationTest, ASeatedPlayersRefusedJoinOrFullTableKeepsTheSeat) {
  foundation::GlobalVariable::buyIn = -2;
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Game().isJoinRoom; })) << LogText();
  ASSERT_TRUE(rt->Press(View().buttonSit[4]->GetNode()));
  ASSERT_TRUE(RunUntilReal([&] { return BuyinShown(); })) << LogText();
  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  ASSERT_TRUE(RunUntilReal([&] { return Game().mySeatID == 4; })) << LogText();

  const struct {
    const char* event;
    Json body;
    const char* handled;
    bool changeTablePopup;  // the full table's popup lies over the seats
  } cases[] = {
      {"playerjoin_sender", {{"code", 1301}}, "[ OnJoinedGame ] {\"code\":1301}", false},
      {"get_table_full", {{"code", 1201}}, "[ OnGetTableFull ]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    ASSERT_TRUE(server.Emit("tpk", c.event, c.body));
    ASSERT_TRUE(RunUntilReal([&] { return Logged(c.handled); })) << LogText();
    if (c.changeTablePopup) {
      // A person answers it by its change-table button.
      EXPECT_TRUE(Shown("PopupRedirect/PopupRedirectCanvas"));
    } else {
      ASSERT_TRUE(rt->Press(View().buttonSit[5]->GetNode()));
      ASSERT_TRUE(RunUntilReal([&] { return Shown("FriendList/popup"); })) << LogText();
    }
    // Whatever the server would answer has had time to come.
    RunUntilReal([] { return false; }, 0.5);
    size_t chips = 0;
    for (const Json& r : server.Received("tpk")) chips += r.value("event", "") == "user_chip";
    EXPECT_EQ(chips, 1u) << "only the first sit asked for the chip balance";
    EXPECT_FALSE(BuyinShown());
    EXPECT_EQ(Game().mySeatID, 4);
    EXPECT_TRUE(SeatShown(4));
    if (!c.changeTablePopup) {
      ASSERT_TRUE(rt->Press("FriendList/popup/closeBtn"));
    }
  }
}

}  // namespace
}  // namespace poker::test
