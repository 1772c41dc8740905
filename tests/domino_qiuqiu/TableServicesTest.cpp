// The QiuQiu table's services on the fake socket and the manual clock: chat,
// emoticons and gifts with their send locks, profiles, standing up and the
// roads out (exit, new table, shop, a friend's table), the back key and the
// return from the background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/QiuQiuTable.h"
#include "foundation/GlobalVariable.h"
#include "foundation/PopupNotification.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"

namespace qiuqiu::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

// Drives the table's chat, gift, menu and profile services end to end: a test seats or only
// watches through Join, calls a component or presses a scene path, then compares what went out on
// the fake socket. Server replies come in through Deliver, and time moves only as the test steps
// frames, so send locks and the background pause can be stepped past exactly. The component
// helpers need the scene that Join enters, so Join comes first.
class TableServicesTest : public QiuQiuTable {
 protected:
  // Rina at seat 2, Tono at seat 5 and, when `seated`, the user at seat 6,
  // whose seat the server gives back after the reply. A watcher closes the
  // buy-in panel the table opens.
  void Join(bool seated = true) {
    Json room = RoomState();
    if (seated) room["players"].push_back(Player(kUserId, "me", 6));
    Enter();
    Deliver("join_room", room);
    if (seated) Deliver("player_reconnect", {{"seatid", 6}, {"cards", Json::array()}, {"isAuto", false}});
    if (Shown("Buyin/buyinCanvas")) {
      EXPECT_TRUE(rt->Press("Buyin/buyinCanvas/closeBtn"));
    }
  }
  // Returns the raw emitted text in sending order, so a comparison also pins the key order and
  // number format of each body.
  std::vector<std::string> Bodies(const std::string& event) {
    std::vector<std::string> out;
    for (const auto& e : Socket().EmitsOf(event)) out.push_back(e.text);
    return out;
  }
  size_t Count(const std::string& event) { return Socket().EmitsOf(event).size(); }
  table_common::ChatReceive& Chat() { return *rt->FindComponent<table_common::ChatReceive>(); }
  table_common::GameAssetLoad& Gifts() { return *rt->FindComponent<table_common::GameAssetLoad>(); }
  table_common::Menu& Menu() { return *rt->FindComponent<table_common::Menu>(); }
  // Fails the test when the chat refuses the text, so it suits a seated user; the watcher test
  // calls SayInChat itself because it expects false.
  void Type(const std::string& text) { EXPECT_TRUE(SayInChat(text)) << text; }
  // Steps frames after the press, so what the button starts has run before the next expectation.
  void Press(const std::string& path) {
    EXPECT_TRUE(rt->Press(path)) << path;
    Frames();
  }
};

TEST_F(TableServicesTest, ChatGoesOutOnceASecondAndTheFieldEmptiesEachTime) {
  Join();
  Type("hi");
  // Typed while the first message's lock still holds: nothing is sent, yet the field is emptied as
  // after a real send.
  Type("again");
  EXPECT_EQ(Bodies("player_chat"), std::vector<std::string>{R"({"msg":"hi"})"});
  EXPECT_EQ(Chat().chatField_->GetText(), "");
  // Sixty-one frames carry the clock past the lock, so the next message goes out.
  Frames(61);
  Type("later");
  EXPECT_EQ(Bodies("player_chat"), (std::vector<std::string>{R"({"msg":"hi"})", R"({"msg":"later"})"}));

  // A lost connection sends nothing and still locks.
  Frames(61);
  Game().socketError = true;
  Type("lost");
  EXPECT_EQ(Count("player_chat"), 2u);
  EXPECT_TRUE(Game().isOnDelayChat_);
}

TEST_F(TableServicesTest, AWatcherCannotChatSendEmoticonsOrGiftsOrOpenTheGiftPanel) {
  Join(false);
  EXPECT_FALSE(SayInChat("hi")) << "a watcher has no chat button";
  // With a gift already chosen, the silence below comes from watching and not from an empty
  // choice.
  Gifts().SelectedGift = 3;
  Gifts().SendEmoticonFunction();
  Gifts().SendGiftAllFunction();
  // Rina's gift button does take the press; it is the handler that keeps the panel shut for a
  // watcher.
  ASSERT_TRUE(rt->Press("GiftEmoticonController/giftContainer/GiftButton2"));
  Frames();
  for (const char* event : {"player_chat", "player_emoticon", "send_gift"}) EXPECT_EQ(Count(event), 0u) << event;
  EXPECT_FALSE(Shown("GameAssetLoad/GiftCanvas"));
}

TEST_F(TableServicesTest, GiftsGoToTheChosenSeatOrToEveryoneSeatedTheSenderIncluded) {
  Join();
  ASSERT_TRUE(rt->Press("GiftEmoticonController/giftContainer/GiftButton5"));
  Frames();
  EXPECT_TRUE(Shown("GameAssetLoad/GiftCanvas"));
  EXPECT_EQ(Gifts().SelectedPlayer, 5);
  Gifts().SelectedGift = 3;
  Gifts().SelectedCategory = 1;
  Gifts().SelectedPlayer = 5;
  // The chosen seat number is turned into that player's uid: seat 5 goes out as receiver 5002.
  Gifts().SendGiftOneFunction();
  Frames(61);
  Gifts().SendGiftAllFunction();
  // The user's id must come out digit for digit: 16777217 does not fit a 32-bit float, which would
  // round it to 16777216.
  EXPECT_EQ(Bodies("send_gift"),
            (std::vector<std::string>{R"({"sender":16777217,"giftId":3,"category":1,"receiver":[5002]})",
                                      R"({"sender":16777217,"giftId":3,"category":1,"receiver":[7001,5002,16777217]})"}));
  // Waits out the gift lock, so the refusal that follows can only come from seat 4 being empty.
  Frames(61);
  Gifts().SelectedPlayer = 4;
  Gifts().SendGiftOneFunction();
  EXPECT_EQ(NoticeText(), "Player Not Found");
  EXPECT_EQ(Count("send_gift"), 2u);

  // The emoticon is sent from the same SelectedGift field as a gift, here as emotId 7; the second
  // call falls within the lock and is dropped.
  Gifts().SelectedGift = 7;
  Gifts().SendEmoticonFunction();
  Gifts().SendEmoticonFunction();
  EXPECT_EQ(Bodies("player_emoticon"), std::vector<std::string>{R"({"emotId":7})"});
}

TEST_F(TableServicesTest, EachSeatsGiftButtonCoversItsGiftPlaceAndAPressNearItsCornerOpensThePanel) {
  Join();
  for (int seat : {2, 5, 6}) {
    SCOPED_TRACE(seat);
    const DMQPlayerTemplate* p = Game().SeatedAt(seat);
    ASSERT_NE(p, nullptr);
    // Button and gift place hang under different parents, so they are compared by their bounds in
    // world space, with a small tolerance for float rounding.
    const platform::ui::Rect place = platform::ui::WorldQuad(*p->giftBtn_).Bounds();
    const std::string button = "GiftEmoticonController/giftContainer/GiftButton" + std::to_string(seat);
    const platform::ui::Rect drawn = platform::ui::WorldQuad(*rt->Find(button)).Bounds();
    EXPECT_NEAR(drawn.width, place.width, 0.01f);
    EXPECT_NEAR(drawn.height, place.height, 0.01f);
    EXPECT_NEAR(drawn.x, place.x, 0.01f);
    EXPECT_NEAR(drawn.y, place.y, 0.01f);
    // A finger lands off the mark's middle.
    rt->PressAt({place.x + 6, place.y + place.height - 6});
    Frames();
    EXPECT_TRUE(Shown("GameAssetLoad/GiftCanvas"));
    EXPECT_EQ(Gifts().SelectedPlayer, seat);
    // Closed before the next seat's turn, as a panel left open would make that seat's Shown check
    // pass without its press.
    Press("GameAssetLoad/GiftCanvas/GiftExitButton");
    ASSERT_FALSE(Shown("GameAssetLoad/GiftCanvas"));
  }
}

TEST_F(TableServicesTest, ReceivedChatAndGiftsShowAtTheSeatsAndInTheLog) {
  Join();
  Deliver("player_chat", {{"roomid", 21}, {"uid", 7001}, {"msg", "<b>hello</b>"}});
  ASSERT_EQ(Chat().layout.chatList->Children().size(), 1u);
  EXPECT_EQ(Chat().layout.chatList->Children()[0]->Name(), "otherBubble");
  EXPECT_FALSE(Logged("player_not_found"));
  // No player with uid 4242 sits here, so the message is logged as an error and adds no bubble to
  // the one already there.
  Deliver("player_chat", {{"roomid", 21}, {"uid", 4242}, {"msg", "ghost"}});
  EXPECT_TRUE(Logged(".....ERROR: PlayerChat(4242): player_not_found"));
  EXPECT_EQ(Chat().layout.chatList->Children().size(), 1u);

  Deliver("send_gift", {{"sender", 7001}, {"giftId", 3}, {"receiver", {5002}}, {"currentChip", "5"}, {"category", 1}});
  // The receivers are the two other seated players without the sender, and the log still words
  // this as a gift to all.
  Deliver("send_gift",
          {{"sender", 5002}, {"giftId", 4}, {"receiver", {7001, kUserId}}, {"currentChip", "5"}, {"category", 4}});
  const std::string log = Chat().layout.gameLog->text;
  EXPECT_NE(log.find("Rina send gift to Tono"), std::string::npos) << log;
  EXPECT_NE(log.find("Tono send gift to all player"), std::string::npos) << log;
}

TEST_F(TableServicesTest, AnEmoticonOrGiftWhoseIdIsNotAnIntegerIsLoggedAndDropped) {
  // Values that a loose conversion would accept: 2.5 could be cut to 2, true read as 1, and a list
  // is no number at all.
  const struct {
    const char* event;
    const char* key;
    Json id;
  } cases[] = {{"player_emoticon", "emotId", 2.5}, {"player_emoticon", "emotId", Json::array({3})},
               {"send_gift", "giftId", 2.5}, {"send_gift", "giftId", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.id.dump());
    Restart();
    Join();
    // One body carries the fields of both events, so the replaced id is the only thing wrong in
    // each case.
    Json body = {{"roomid", 21}, {"uid", 7001}, {"sender", 7001}, {"receiver", {5002}}, {"currentChip", "5"},
                 {"price", 10}, {"category", 1}};
    body[c.key] = c.id;
    Deliver(c.event, body);
    EXPECT_TRUE(Logged(std::string("[ ") + c.event + " Error ] " + c.key)) << LogText();
    EXPECT_EQ(Chat().layout.gameLog->text.find("send gift"), std::string::npos);
  }
}

TEST_F(TableServicesTest, AProfileOpensForTheSeatAndAsksTheServerWithTheSessionUnlogged) {
  Join();
  Press("DMQCanvas/DMQUIManager/playerSeatPosition/seat2/profPicOpenBtn");
  EXPECT_EQ(Bodies("request_profile"),
            std::vector<std::string>{R"({"sessionId":"sess-1","userKey":"key-1","requestUserId":7001})"});
  EXPECT_EQ(Game().clickedProfileSeatId_, 2);
  // The profile's gift action gives to the player whose profile is open.
  rt->FindComponent<table_common::LoadProfile>()->giftOtherFunction();
  EXPECT_EQ(Gifts().SelectedPlayer, 2);
  // The request must carry the session id and the user key, but neither may reach the log.
  for (const char* secret : {"sess-1", "key-1"}) EXPECT_FALSE(Logged(secret)) << secret;
}

TEST_F(TableServicesTest, ExitIsSentOnceNewTableEveryTimeAndTheConfirmationLeavesForTheSubLobby) {
  Join();
  Menu().ExitFunction();
  Menu().ExitFunction();
  EXPECT_EQ(Count("exit_room"), 1u);
  Menu().NewTableFunction();
  Menu().NewTableFunction();
  // New table shares the exit_room event but not the once-only guard of exit: one exit plus two
  // new-table requests make three.
  EXPECT_EQ(Count("exit_room"), 3u);
  EXPECT_TRUE(View().isChooseTable);

  Menu().CancelExitFunction();
  EXPECT_EQ(Count("cancel_exit_room"), 1u);
  Menu().StandFunction();
  Menu().CancelStandFunction();
  EXPECT_EQ(Count("player_stand"), 1u);
  EXPECT_EQ(Count("cancel_player_stand"), 1u);

  // An exit after the new-table requests must clear isChooseTable, so that the confirmation leads
  // to the sub-lobby.
  Menu().ExitFunction();
  EXPECT_FALSE(View().isChooseTable);
  Deliver("client_exit", {{"uid", kUserId}});
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMQ");
}

TEST_F(TableServicesTest, TheShopShortcutLeavesWithTheShopFlag) {
  Join();
  // Set beforehand so that the shortcut is seen to clear it; a pending friend join must not
  // outlive the way to the shop.
  GlobalVariable::isAutoJoin = true;
  rt->FindComponent<table_common::LoadProfile>()->ExitToStoreFunction();
  EXPECT_EQ(Count("exit_room"), 1u);
  EXPECT_TRUE(Game().isExitingToStore);
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  Deliver("client_exit", {{"uid", kUserId}});
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_TRUE(GlobalVariable::goToShop);
}

TEST_F(TableServicesTest, AFriendJoinDuringTheOwnRoundWaitsWithANoticeAndOutsideARoundLeavesAtOnce) {
  Join();
  // Puts the user in the middle of a round by hand, without playing the deal; both the state and
  // isPlaying are set before the join is asked for.
  Game().CurrentState = GameState::PlayerTurn;
  Game().isPlaying = true;
  GlobalVariable::isAutoJoin = true;
  GlobalVariable::targetGameCode = "TPK";
  rt->FindComponent<foundation::PopupNotification>()->AutoJoinMethod();
  EXPECT_EQ(Count("exit_room"), 0u);
  EXPECT_EQ(NoticeText(), "You will join automatically when your game is over");

  Deliver("gamestate_none");
  EXPECT_EQ(Count("exit_room"), 1u) << "the round's end leaves for the friend's table";

  Restart();
  Join();
  GlobalVariable::isAutoJoin = true;
  rt->FindComponent<foundation::PopupNotification>()->AutoJoinMethod();
  EXPECT_EQ(Count("exit_room"), 1u) << "outside a round at once";
}

TEST_F(TableServicesTest, BackFromTheBackgroundAfterMoreThan5sReloadsUnlessKicked) {
  const struct {
    double seconds;
    bool kicked;
    bool reloads;
  } cases[] = {{4, false, false}, {6, false, true}, {6, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + (c.kicked ? " kicked" : ""));
    Restart();
    Join();
    if (c.kicked) Deliver("kick_player", {{"uid", kUserId}});
    // A reload opens another socket, so a growing list shows it, while the scene is named DMQ in
    // every case.
    const size_t before = sockets.size();
    rt->SetApplicationPause(true);
    // Ten frames a second: 4 s away is 40 frames and 6 s is 60, one on each side of the 5 s limit.
    Frames(static_cast<int>(c.seconds * 10), 10);
    rt->SetApplicationPause(false);
    Frames(3);
    EXPECT_TRUE(InScene("DMQ"));
    EXPECT_EQ(sockets.size() > before, c.reloads) << "a reload joins the table afresh";
  }
}

TEST_F(TableServicesTest, TheBackKeyAndTheOwnTurnCloseTheTablesPopups) {
  Join();
  Chat().OpenChatCanvas();
  Frames();
  ASSERT_TRUE(Chat().layout.chatBox->ActiveInHierarchy());
  rt->GetInput().Press(platform::Key::Back);
  Frames();
  EXPECT_FALSE(Chat().layout.chatBox->ActiveInHierarchy());

  Chat().OpenChatCanvas();
  // Seat 5 is Tono, so the chat stays open; the same event for the user's seat 6 closes it.
  Deliver("gamestate_playerturn", {{"currentTurnSeatID", 5}});
  EXPECT_TRUE(Chat().layout.chatBox->ActiveInHierarchy()) << "another player's turn";
  Deliver("gamestate_playerturn", {{"currentTurnSeatID", 6}});
  EXPECT_FALSE(Chat().layout.chatBox->ActiveInHierarchy());
}

}  // namespace
}  // namespace qiuqiu::test
