// The poker table's side menu, chat and gift bindings on the fake socket:
// what each sends, the one-a-frame send lock, and reported chat lines,
// emoticons and gifts at the seats.
#include <gtest/gtest.h>

#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "poker/SeatingTable.h"
#include "poker/TPKChatAndLogController.h"
#include "poker/TPKEmotGifController.h"
#include "poker/TPKPanelHelp.h"
#include "support/DrawnOver.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"

namespace poker::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;
namespace ui = platform::ui;

class BindingsTest : public SeatingTable {
 protected:
  // The local user on seat 0 beside Rina (2) and Tono (7).
  void SitDown() {
    Enter();
    Deliver("sync_sender", Sync({Player(0, kUserId, "Me", 5000), Player(2, kRina, "Rina", 123456789),
                                 Player(7, kTono, "Tono", 25000)}));
    ASSERT_EQ(Game().mySeatID, 0);
    Socket().ClearEmits();
  }
  table_common::ChatReceive& Chat() { return *rt->FindComponent<table_common::ChatReceive>(); }
  table_common::GameAssetLoad& Gifts() { return *rt->FindComponent<table_common::GameAssetLoad>(); }
  std::string ChatLog() { return Chat().layout.gameLog->text; }
  size_t Bubbles() { return Chat().layout.chatList->ChildCount(); }
  // Types a line and presses the chat box's send button, between frames.
  void Type(const std::string& text) {
    Chat().chatField_->SetText(text);
    ASSERT_TRUE(rt->Press("ChatReceive/chatBox/chatPanel/btnSend"));
  }
  size_t Count(const std::string& event) { return Socket().EmitsOf(event).size(); }
};

TEST_F(BindingsTest, TheMenuLeavesAndStandsWithTheLocalSeat) {
  Enter();
  DeliverTable();
  auto& help = *rt->FindComponent<TPKPanelHelp>();
  help.StandClickEvent();
  EXPECT_EQ(Last("player_stand"), nullptr) << "a watcher has nothing to stand from";
  help.NewTableClickEvent();
  EXPECT_EQ(GlobalVariable::goToSelectTable, "TPK");
  ASSERT_NE(Last("exit_game"), nullptr);
  EXPECT_EQ(Last("exit_game")->text, R"({"sit":-1})");
  EXPECT_TRUE(Game().isExitRoom);
  GlobalVariable::goToLobbyGame.clear();
  help.ExitToStore();
  EXPECT_TRUE(GlobalVariable::goToShop);
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "TPK") << "the shop leaves as Exit does";
  EXPECT_EQ(Count("exit_game"), 2u);

  Deliver("playerjoin_sender", [] {
    Json join = Join({Entry(3, kUserId, "Me", 1000)});
    join["mysit"] = 3;
    join["currentchip"] = "1";
    return join;
  }());
  help.StandClickEvent();
  EXPECT_FALSE(Game().isExitRoom);
  ASSERT_NE(Last("player_stand"), nullptr);
  EXPECT_EQ(Last("player_stand")->text, R"({"sit":3})");
  help.CancelStand();
  help.CancelExit();
  EXPECT_FALSE(Last("cancel_player_stand")->hasBody);
  EXPECT_FALSE(Last("cancel_exit_room")->hasBody);
}

TEST_F(BindingsTest, TheAutoPlaySwitchFollowsTheSeat) {
  Enter();
  DeliverTable();
  auto& help = *rt->FindComponent<TPKPanelHelp>();
  prefs->SetInt("auto_play", 1);
  help.SettingClickEvent();
  EXPECT_FALSE(View().autoPlay->GetNode().ActiveSelf()) << "a watcher has no auto-play button";

  Restart();
  prefs->SetInt("auto_play", 1);
  Enter();
  Json me = Player(0, kUserId, "Me", 5000);
  me["isautoplay"] = true;
  Deliver("sync_sender", Sync({me}));
  EXPECT_TRUE(View().autoPlay->GetNode().ActiveSelf());
  // Switched off while the server plays for the player: the server is asked to stop.
  prefs->SetInt("auto_play", 0);
  rt->FindComponent<TPKPanelHelp>()->SettingClickEvent();
  EXPECT_FALSE(View().autoPlay->GetNode().ActiveSelf());
  ASSERT_NE(Last("user_autoplay"), nullptr);
}

TEST_F(BindingsTest, OneChatLineEmoticonOrGiftAFrame) {
  SitDown();
  ASSERT_TRUE(rt->Press("TPKChatAndLogController/BtnChatAndLog"));
  EXPECT_TRUE(Shown("ChatReceive/chatBox"));

  Type("");
  EXPECT_EQ(Count("player_chat"), 0u);
  Type("halo semua");
  ASSERT_EQ(Count("player_chat"), 1u);
  EXPECT_EQ(Last("player_chat")->text, R"({"msg":"halo semua"})");
  EXPECT_EQ(Chat().chatField_->GetText(), "");
  // A second line, an emoticon and a gift in the same frame are dropped.
  Type("lagi");
  Gifts().SelectedGift = 3;
  Gifts().SendEmoticonFunction();
  Gifts().SendGiftAllFunction();
  EXPECT_EQ(Count("player_chat"), 1u);
  EXPECT_EQ(Count("player_emoticon"), 0u);
  EXPECT_EQ(Count("player_gift"), 0u);

  Frames();
  Type("lagi");
  EXPECT_EQ(Count("player_chat"), 2u);
  Frames();
  Gifts().SendEmoticonFunction();
  ASSERT_EQ(Count("player_emoticon"), 1u);
  EXPECT_EQ(Last("player_emoticon")->text, R"({"emotId":3})");
}

// The open chat box lies over the whole table: the emoticon button and the
// table log beside it are drawn under it, and a press where the emoticon
// button shows through the veil reaches the chat, not the button.
TEST_F(BindingsTest, TheOpenChatBoxLiesOverTheTableAndTakesThePressesOnIt) {
  SitDown();
  // Budi sits down: his line goes to the table log.
  Deliver("playerjoin_sender", Join({Entry(5, 5005, "Budi", 1000)}));
  ASSERT_FALSE(Chat().layout.tableLog->text.empty());
  ui::Node& emoticon = Gifts().EmoticonButton->GetNode();
  ASSERT_TRUE(emoticon.ActiveInHierarchy());
  const ui::Vec2 emoticonAt = *rt->PressPoint(emoticon);

  ASSERT_TRUE(rt->Press("TPKChatAndLogController/BtnChatAndLog"));
  ASSERT_TRUE(Shown("ChatReceive/chatBox"));
  EXPECT_EQ(::test::DrawnOver(*rt, *Chat().layout.chatBox), std::vector<std::string>{});
  EXPECT_FALSE(rt->PressPoint(emoticon).has_value());
  rt->PressAt(emoticonAt);
  EXPECT_FALSE(Shown("GameAssetLoad/EmoticonCanvas")) << "the emoticon panel opened under the chat";
}

// The gift panel opened from a seat lies over the emoticon button beside it.
TEST_F(BindingsTest, TheOpenGiftPanelLiesOverTheEmoticonButton) {
  SitDown();
  ASSERT_TRUE(rt->Press("GiftEmoticonController/giftContainer/GiftButton2"));
  ASSERT_TRUE(Shown("GameAssetLoad/GiftCanvas"));
  std::vector<std::string> others;
  for (const std::string& over : ::test::DrawnOver(*rt, *rt->Find("GameAssetLoad/GiftCanvas/GiftPanelBg")))
    if (!over.starts_with("GameAssetLoad/GiftCanvas/")) others.push_back(over);
  EXPECT_EQ(others, std::vector<std::string>{});
}

TEST_F(BindingsTest, BothChatButtonsOfTheSeatedPlayerOpenTheChatBox) {
  SitDown();
  for (const char* button : {"TPKChatAndLogController/BtnChatAndLog", "TPKUIManager/Table/BtnChat"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(rt->Press(button));
    EXPECT_TRUE(Shown("ChatReceive/chatBox"));
    ASSERT_TRUE(rt->Press("ChatReceive/chatBox/btnClose"));
    EXPECT_FALSE(Shown("ChatReceive/chatBox"));
  }
}

TEST_F(BindingsTest, GiftsGoToTheSeatsUserIdsAndTheListEmptiesAfterEachSend) {
  SitDown();
  auto& gifts = Gifts();
  gifts.SelectedGift = 12;
  gifts.SelectedCategory = 2;
  gifts.SendGiftAllFunction();
  ASSERT_NE(Last("player_gift"), nullptr);
  EXPECT_EQ(Last("player_gift")->text,
            R"({"sender":1001,"giftId":12,"category":2,"receiver":[1001,-1,16777217,-1,-1,-1,-1,5002,-1]})");
  Frames();
  gifts.SelectedPlayer = 7;
  gifts.SendGiftOneFunction();
  EXPECT_EQ(Last("player_gift")->body["receiver"], Json({-1, -1, -1, -1, -1, -1, -1, 5002, -1}));
  auto& emotGif = *rt->FindComponent<TPKEmotGifController>();
  for (int32_t r : emotGif.receiver) EXPECT_EQ(r, -1);
}

TEST_F(BindingsTest, ChatLinesShowAtTheSpeakersSeatAndNotForWatchers) {
  SitDown();
  const size_t before = Bubbles();
  Deliver("player_chat", {{"userid", 9999}, {"msg", "dari penonton"}, {"tableid", 12}});
  EXPECT_EQ(Bubbles(), before);
  Deliver("player_chat", {{"userid", kRina}, {"msg", "<b>halo</b>"}, {"tableid", 12}});
  EXPECT_EQ(Bubbles(), before + 1);
  Deliver("player_emoticon", {{"userid", 9999}, {"emotId", "3"}});
  EXPECT_TRUE(Logged("ERROR: player_Chat: player_not_found"));
}

TEST_F(BindingsTest, TheGiftLineNamesTheOneReceiverOrSaysEveryone) {
  const struct {
    const char* name;
    const char* dictionary;  // L_GIFT_TO, nullptr for none
    std::vector<int> receive;
    const char* line;
  } cases[] = {
      {"one receiver, no entry", nullptr, {7}, "Rina kirim gift ke Tono"},
      {"one receiver, with an entry", "Memberi Hadiah Kepada", {7}, "Rina memberi hadiah kepada Tono"},
      {"two receivers", nullptr, {0, 7}, "Rina kirim gift ke semua player"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.dictionary) GlobalVariable::dictionaryLanguage["L_GIFT_TO"] = c.dictionary;
    SitDown();
    Deliver("player_send_gift",
            {{"sender", kRina}, {"giftId", "5"}, {"ctgr_id", 1}, {"receive", c.receive}, {"currentchip", "0"}});
    EXPECT_NE(ChatLog().find(c.line), std::string::npos) << ChatLog();
  }
  // A gift id that is not a number is dropped before it names a picture.
  Deliver("player_send_gift",
          {{"sender", kRina}, {"giftId", "../x"}, {"ctgr_id", 1}, {"receive", {7}}, {"currentchip", "0"}});
  EXPECT_TRUE(Logged("giftId"));
}

}  // namespace
}  // namespace poker::test
