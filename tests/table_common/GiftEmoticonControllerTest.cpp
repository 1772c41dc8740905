// The seats' gift, emoticon and action slots at a test table, and the gift
// and emoticon catalogues loaded from a real Socket.IO game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GiftTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/StandInServer.h"

namespace table_common {
namespace {

using platform::ui::Vec2;

class GiftEmoticonControllerTest : public test::GiftTable {
 protected:
  // The base table must exist first, since LoadGifts loads the panel and the four seats into it.
  // Each test therefore starts with nobody seated.
  void SetUp() override {
    GiftTable::SetUp();
    LoadGifts();
  }
};

TEST_F(GiftEmoticonControllerTest, SeatsArePlacedAndABadSeatIndexIsDroppedAlone) {
  // The lists run in parallel and the fourth one holds seat numbers: "ana" goes to seat 1 at (10,
  // 0) and "cici" to seat 3 at (30, 0). "bad" asks for seat 9, and losing it does not shift the
  // others.
  seats->PlayerSit({{10, 0}, {20, 0}, {30, 0}}, {{10, 50}, {20, 50}, {30, 50}}, {"ana", "bad", "cici"}, {1, 9, 3},
                   {false, false, true});
  EXPECT_TRUE(Logged("PlayerSit: seat 9 outside the 4 seats"));
  // The count is the number of players passed in, the rejected one included, and a later call
  // replaces it rather than adding to it.
  EXPECT_EQ(panel->playerCount, 3);
  EXPECT_TRUE(seats->giftObj[1]->ActiveSelf());
  EXPECT_TRUE(seats->giftObj[3]->ActiveSelf());
  EXPECT_FALSE(seats->giftObj[0]->ActiveSelf());
  EXPECT_EQ(seats->giftObj[1]->WorldPosition(), (Vec2{10, 0}));
  EXPECT_EQ(seats->emoticonAnim[3]->GetNode().WorldPosition(), (Vec2{30, 50}));
  EXPECT_EQ(seats->giftAnim[1]->GetNode().rect.position, (Vec2{0, 25}));
  EXPECT_EQ(seats->giftObj[1]->Get<platform::ui::Image>()->color.a, 1.0f) << "no gift held";
  for (const AnimationCustom* slot : {seats->emoticonAnim[3], seats->actionAnim[3]}) {
    EXPECT_TRUE(slot->GetNode().ActiveSelf());
    EXPECT_FALSE(slot->GetNode().Get<platform::ui::Image>()->enabled) << "a seat's empty slot draws nothing";
  }

  // A seat already shown only takes the new name and flag.
  seats->PlayerSit({{99, 99}}, {{99, 99}}, {"ana2"}, {1}, {true});
  EXPECT_EQ(seats->giftObj[1]->WorldPosition(), (Vec2{10, 0}));
  EXPECT_EQ(seats->username[1], "ana2");
  EXPECT_TRUE(seats->isLocal[1]);
  EXPECT_EQ(panel->playerCount, 1);

  // The emoticon positions are empty while the other lists have one entry, so the call as a whole
  // is refused and seat 2 stays hidden.
  seats->PlayerSit({{1, 1}}, {}, {"x"}, {2}, {false});
  EXPECT_FALSE(seats->giftObj[2]->ActiveSelf()) << "arrays shorter than the seats are dropped";

  // The first position is for the gift button and the second for the emoticon; the action slot
  // follows the second.
  seats->PlayerMove({40, 0}, {40, 50}, 3);
  EXPECT_EQ(seats->actionAnim[3]->GetNode().WorldPosition(), (Vec2{40, 50}));
  seats->PlayerMove({40, 0}, {40, 50}, -1);
  seats->HideGiftButton(4);
  EXPECT_TRUE(Logged("PlayerMove: seat -1 outside"));
  EXPECT_TRUE(Logged("HideGiftButton: seat 4 outside"));
}

TEST_F(GiftEmoticonControllerTest, StandingClearsTheSeatAndLowersTheCountEvenWhenNotShown) {
  SitAll();
  panel->GotSendEmoticon(-1, GiftEmoticonCustom(2, {}, "1", 0, 0, 0, 0, 0));
  // The emoticon must really be showing here, or the empty slot checked after PlayerStand would
  // prove nothing.
  ASSERT_EQ(test::Showing(*seats->emoticonAnim[2]), "1_0");
  seats->PlayerStand(2);
  EXPECT_EQ(panel->playerCount, 3);
  EXPECT_FALSE(seats->giftObj[2]->ActiveSelf());
  EXPECT_FALSE(seats->emoticonAnim[2]->GetNode().ActiveSelf());
  EXPECT_EQ(test::Showing(*seats->emoticonAnim[2]), "");
  EXPECT_EQ(seats->username[2], "");
  // Seat 2 is already cleared, yet the count drops again from 3 to 2. A caller must therefore
  // report each departure once.
  seats->PlayerStand(2);
  EXPECT_EQ(panel->playerCount, 2);
}

TEST_F(GiftEmoticonControllerTest, AGiftHeldShowsThroughTheButtonAndATapOpensThePickerForTheSeat) {
  SitAll();
  seats->HideGiftButton(1);
  // The button turns transparent instead of inactive, so it can still take the press below.
  EXPECT_EQ(seats->giftObj[1]->Get<platform::ui::Image>()->color.a, 0.0f);
  panel->IsSeated = true;
  ASSERT_TRUE(Press("GiftEmoticonController/giftContainer/GiftButton2"));
  EXPECT_TRUE(Shown("GameAssetLoad/GiftCanvas"));
  EXPECT_EQ(panel->SelectedPlayer, 2);
  EXPECT_EQ(panel->layout.ButtonSendGift->text, "p2");
  EXPECT_FALSE(panel->isLocal);
}

TEST_F(GiftEmoticonControllerTest, TheCataloguesLoadFromARealGameServer) {
  ::test::StandInServer server("table_gifts.json");
  ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
  // A skip inside StartServer returns only from that helper, and the fatal failure check above
  // does not notice it, so the test has to leave by itself.
  if (IsSkipped()) return;
  auto live = ConnectReal(server.SocketUrl("table"));
  ASSERT_TRUE(live);
  HandSocket(*panel, live);
  ASSERT_TRUE(RunUntilReal([this] {
    // Replies arrive in real time, so this waits for the emoticons, for both tabs that get gifts
    // and for the message text before anything is read.
    return panel->HasEmoticon && !panel->isEmpty[0] && !panel->isEmpty[3] &&
           !panel->layout.GiftMessage->text.empty();
  })) << LogText();
  ASSERT_EQ(panel->EmoticonItems().size(), 2u);
  EXPECT_EQ(panel->EmoticonItems()[1]->ImageId, "40001");
  ASSERT_EQ(panel->gecList[0].size(), 2u);
  EXPECT_EQ(panel->gecList[0][1].id, "40000");
  EXPECT_EQ(panel->gecList[0][1].price, 2500);
  EXPECT_EQ(panel->gecList[3][0].id, "12");
  EXPECT_TRUE(panel->isEmpty[1] && panel->isEmpty[2]);
  std::vector<std::string> asked;
  for (const auto& r : server.Received("table")) {
    std::string e = r.at("event").get<std::string>();
    if (r.contains("body") && r.at("body").is_object()) e += " " + r.at("body").at("category").get<std::string>();
    asked.push_back(e);
  }
  // Emoticons are requested first, then the gifts in tab order, which is category 3, 1, 2, 4 and
  // not numeric order.
  EXPECT_EQ(asked, (std::vector<std::string>{"get_emoticon", "get_gift 3", "get_gift 1", "get_gift 2", "get_gift 4"}));
  live->Close();
}

}  // namespace
}  // namespace table_common
