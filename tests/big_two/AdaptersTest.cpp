// The Big Two table's wiring of the shared table components, with the
// manual clock and fake sockets: chat in and out, the side menu's actions
// and switches, friend-table joining, change table, the shop road, and the
// gifts, emoticons and seat anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "big_two/BGTAudioManager.h"
#include "big_two/BGTExtra.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTUIBottom.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "support/DrawnText.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/FriendList.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/LoadProfile.h"

namespace big_two::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

// Ends in a slash because PressMenu appends the bare button name to it.
constexpr const char* kMenu = "Menu/menuPanel_/panel/";

// Builds one entry of the "players" list that got_join_room carries. A gift of -1 means the seat
// shows none, so its plain gift button stays.
Json Player(int seat, int64_t id, const std::string& name, int gift = -1) {
  return {{"seat", seat},     {"id", id},     {"name", name},  {"credit", 250000},
          {"card_remain", 0}, {"avatar", 3}, {"oauth", ""},   {"gift", gift}};
}

// Each test starts prepared but not yet at a table: it calls EnterTable itself, and then SitAt if
// it needs an own seat. Cases that depend on a stored preference write it between Fresh and
// EnterTable, so the table comes up with it.
class AdaptersTest : public BigTwoTable {
 protected:
  void SetUp() override {
    BigTwoTable::SetUp();
    Prepare();
  }
  // A fresh table for the next case of a table of cases.
  void Fresh() {
    Restart();
    Prepare();
  }
  // Runs again after every restart because buyIn is a static that tests change: the buy-in panel
  // test leaves it at 10000, which would no longer enter as a watcher.
  void Prepare() {
    GlobalVariable::buyIn = -2;  // enters watching
    WriteBundles();
  }
  // In table 31 of `seats` seats with Rina on seat 1 and Budi on seat 3
  // (or `players`), watching.
  void EnterTable(int seats = 4, Json players = nullptr) {
    // Plays the server's side of entering in order: the player's balance, the table's terms, then
    // who is seated. "seated" is false, so the player stays a watcher until SitAt.
    Enter();
    Deliver("got_player", {{"player", {{"chip", "900000"}}}});
    Deliver("got_table", {{"version", "1.0.0"},
                          {"table",
                           {{"name", "Pemula"}, {"stake", 1000}, {"timer", 15}, {"max_player", seats},
                            {"min_buy", 10000}, {"max_buy", 1000000}, {"roundid", 0}}}});
    // Only a null list gets the default players. An empty array is not null and gives a table with
    // nobody on it.
    if (players.is_null()) players = Json::array({Player(1, 7001, "Rina"), Player(3, 16777219, "Budi")});
    Deliver("got_join_room", {{"turn", -1}, {"turn_time", 15}, {"seated", false}, {"players", players}});
    Frames(60);  // the seat rotation settles
  }
  // The answer to the player's own sit.
  void SitAt(int seat) {
    // Delivers only the answer; no get_join_table is sent first. What sets it apart from another
    // player's join is "mysit" together with the own user id.
    Deliver("got_join_table", {{"broadcast", true}, {"mysit", seat},   {"seatid", seat}, {"userid", kUserId},
                               {"username", "Saya"}, {"chip", 50000}, {"card_remain", 0}, {"avatar", 2},
                               {"oauth", ""}});
    // The own sit turns the table, so positions and places can be compared only after the same
    // wait as on entering.
    Frames(60);
  }
  // The index is the server's seat number, not the place on the screen; the two differ once the
  // table has turned to the player's own seat.
  BGTPlayerTemplate& View(int seat) { return *Controller().With().PlayersTemplate[static_cast<size_t>(seat)]; }
  table_common::ChatReceive& Chat() { return *Controller().With().ScriptChat; }
  table_common::GameAssetLoad& Gifts() { return *Controller().With().ScriptGameAssetLoad; }
  table_common::GiftEmoticonController& GiftSeats() { return *rt->FindComponent<table_common::GiftEmoticonController>(); }
  BGTUIBottom& Bar() { return *Controller().With().ScriptUIBottom; }
  // A missing bubble counts as not shown, so seats can be asked about either of their two bubbles
  // without a null check.
  bool BubbleShown(const table_common::ChatBubblePlayer* b) { return b && b->Bubble && b->Bubble->ActiveSelf(); }
  std::string TableLog() { return Chat().layout.tableLog ? Chat().layout.tableLog->text : ""; }
  // Gives the event names in the order they were sent, without their bodies, for tests where the
  // sequence itself matters. Clear the socket's emits first to leave out the traffic of entering.
  std::vector<std::string> Sent() {
    std::vector<std::string> events;
    for (const auto& e : Socket().Emits()) events.push_back(e.event);
    return events;
  }
  // The menu has to be open before its buttons can be pressed, hence the frame between the two
  // presses. A failed ASSERT here returns from this helper only, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void PressMenu(const std::string& button) {
    ASSERT_TRUE(rt->Press("Menu/menuBtn_")) << "menu button";
    Frames();
    ASSERT_TRUE(rt->Press(kMenu + button)) << button;
    Frames(61);  // past the menu's own second
  }
  // Types a line into the chat panel and sends it as a person would.
  void TypeChat(const std::string& text) {
    // Does not check that the line went out: the send lock may refuse it, and callers count the
    // get_chat emits to find out.
    Chat().OpenChatCanvas();
    ASSERT_TRUE(Chat().chatField_->Type(text));
    ASSERT_TRUE(rt->Press("ChatReceive/chatBox/chatPanel/btnSend"));
    Frames();
  }
  // The left edge in world coordinates, so buttons under different parents can be compared.
  float X(platform::ui::Button* b) { return b->GetNode().WorldRect().x; }
  // The server's in-table profile of `id`.
  static Json ProfileOf(int64_t id) {
    // Only the id varies. The name stays "Saya" even for other users, so what follows from a
    // profile must be told by its user id.
    return {{"username", "Saya"}, {"gender", 1},    {"userId", id},        {"chip", "1500000"}, {"gold", "2500"},
            {"point", "999"},     {"exp", 50},      {"min_exp", 0},        {"max_exp", 100},    {"level_name", "Pro"},
            {"level", 12},        {"joinDate", "2020-01-31"}, {"tpk_round", 0}, {"bgt_round", 16}, {"dms_round", 0},
            {"dmq_round", 0},     {"dmb_round", 0}, {"bgt_big_win", 2500}, {"bgt_win", 1},     {"bgt_dragon", 1},
            {"bgt_boom", 2},      {"friendStatus", -1}};
  }
};

// Which bubble opens depends on the place counted round from the own seat. With the own seat 2 of
// 4, seat 3 is place (3 - 2 + 4) % 4 = 1 and opens the inverse bubble, while seat 1 is place (1 -
// 2 + 4) % 4 = 3, the last, and opens the normal one. For a watcher nothing is turned, and the
// bottom place has the normal bubble.
TEST_F(AdaptersTest, AChatLineOpensTheBubbleOfTheSeatsPlaceForEightSeconds) {
  struct Case {
    const char* name;
    int mySeat;  // -1 watching
    int sit;
    bool inverse;
  };
  const Case cases[] = {
      {"a watcher sees seat 0 at the bottom with the normal bubble", -1, 0, false},
      {"the own line at the bottom, inverse", 2, 2, true},
      {"the next seat round, inverse", 2, 3, true},
      {"across the table, inverse", 2, 0, true},
      {"the last place, normal", 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Seat 2 is left free for the player's own sit, and Ani fills seat 0 because two of the cases
    // speak from there.
    EnterTable(4, Json::array({Player(0, 7000, "Ani"), Player(1, 7001, "Rina"), Player(3, 16777219, "Budi")}));
    if (c.mySeat >= 0) SitAt(c.mySeat);
    // Counted after the sit and before the line, so the check below measures only what this one
    // line adds.
    const size_t bubbles = Chat().layout.chatList->ChildCount();
    Deliver("got_chat", {{"sit", c.sit}, {"newchat", "<b>hai</b>"}});
    const BGTPlayerTemplate& view = View(c.sit);
    EXPECT_EQ(BubbleShown(view.ChatBubbleInverse), c.inverse);
    EXPECT_EQ(BubbleShown(view.ChatBubble), !c.inverse);
    const table_common::ChatBubblePlayer* open = c.inverse ? view.ChatBubbleInverse : view.ChatBubble;
    EXPECT_EQ(open->Message->text, "<b>hai</b>") << "plain text";
    EXPECT_EQ(Chat().layout.chatList->ChildCount(), bubbles + 1) << "a bubble in the chat panel";
    // The two runs straddle the limit: still open at 7.9 seconds, gone at 8.1.
    rt->RunFor(7.9);
    EXPECT_TRUE(BubbleShown(open));
    rt->RunFor(0.2);
    EXPECT_FALSE(BubbleShown(open));
  }
}

// A "sit" of -1 marks a line from the table itself. It goes to the table log and the game log but
// has no seat, so it opens no bubble and adds none to the chat panel.
TEST_F(AdaptersTest, ATableLineOnlyLogsAndAnEmptyLineShowsNothing) {
  EnterTable();
  const size_t bubbles = Chat().layout.chatList->ChildCount();
  Deliver("got_chat", {{"sit", -1}, {"newchat", "Tutup!"}});
  EXPECT_EQ(TableLog(), "Tutup!");
  EXPECT_NE(Chat().layout.gameLog->text.find("Tutup!"), std::string::npos);
  EXPECT_EQ(Chat().layout.chatList->ChildCount(), bubbles);
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(BubbleShown(View(s).ChatBubble) || BubbleShown(View(s).ChatBubbleInverse));

  Deliver("got_chat", {{"sit", 1}, {"newchat", ""}});
  EXPECT_TRUE(Logged("newchat: empty"));
  EXPECT_FALSE(BubbleShown(View(1).ChatBubbleInverse));
  EXPECT_EQ(Chat().layout.chatList->ChildCount(), bubbles);
  // The earlier line still standing shows that the empty one was dropped before it reached the
  // log, not written over it.
  EXPECT_EQ(TableLog(), "Tutup!");

  // A seat outside a table of three is dropped too.
  Fresh();
  // Seats here run from 0 to 2, yet the fourth seat view still exists. A line for seat 3 therefore
  // has a bubble it could open, and has to be refused by the table's size.
  EnterTable(3, Json::array({Player(1, 7001, "Rina")}));
  Deliver("got_chat", {{"sit", 3}, {"newchat", "halo"}});
  EXPECT_FALSE(BubbleShown(View(3).ChatBubble) || BubbleShown(View(3).ChatBubbleInverse));
}

// The stored value is compared with exactly one, not with "anything but zero": a stored 2 stays
// silent too.
TEST_F(AdaptersTest, OnlyAStoredChatSoundOfOnePlaysTheChatSound) {
  for (const auto& [stored, plays] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}) {
    SCOPED_TRACE(stored);
    Fresh();
    prefs->SetInt("chat_sound", stored);
    EnterTable();
    BGTAudioManager& audio = *Controller().With().ScriptAudio;
    Deliver("got_chat", {{"sit", -1}, {"newchat", "Tutup!"}});
    // The list of sources is empty until a chat sound has been played, so emptiness proves silence
    // here. The played clips are summed over all sources below because the sound may come from
    // whichever one is in the list.
    EXPECT_TRUE(audio.ChatAudioSource.empty()) << "a table line is silent";
    Deliver("got_chat", {{"sit", 1}, {"newchat", "halo"}});
    size_t played = 0;
    for (const platform::ui::AudioSource* source : audio.ChatAudioSource) played += source->Played().size();
    EXPECT_EQ(played, plays ? 1u : 0u);
  }
}

// The first line takes the lock, the second is refused with a notice, and the third is refused
// without a second notice. Refused lines are not queued: after the wait only the newly typed
// "sekarang" goes out.
TEST_F(AdaptersTest, ChatSendsHoldTwoSecondsWithOneNoticeAndAnEmptyPresetTakesTheLock) {
  EnterTable();
  TypeChat("halo");
  TypeChat("lagi");
  TypeChat("dan lagi");
  ASSERT_EQ(Emits("get_chat").size(), 1u);
  EXPECT_EQ(Emits("get_chat")[0].text, R"({"message":"halo"})");
  EXPECT_EQ(Noticed("Mohon untuk mencoba beberapa saat lagi"), 1);
  EXPECT_EQ(Chat().chatField_->GetText(), "") << "a refused line is not kept";
  rt->RunFor(2);
  TypeChat("sekarang");
  ASSERT_EQ(Emits("get_chat").size(), 2u);
  EXPECT_EQ(Emits("get_chat")[1].text, R"({"message":"sekarang"})");

  // Lets the lock taken by "sekarang" run out, so that the refusal below can come only from the
  // preset.
  rt->RunFor(2.1);
  // A preset whose label is empty, pressed as the panel presses its presets.
  platform::ui::Button& preset = platform::ui::AddCaptionButton(*Chat().layout.presetArea, "PresetEmpty", "Text", "chat_preset");
  // The empty label sends no get_chat but still takes the lock, which is why the line typed right
  // after it leaves the count at 2.
  Chat().OnClickPreset(preset);
  TypeChat("setelah preset");
  EXPECT_EQ(Emits("get_chat").size(), 2u) << "the empty preset held the lock";
}

TEST_F(AdaptersTest, TheAutoPlaySwitchPlacesAutoChatAndClear) {
  struct Case {
    int stored;
    bool autoShown;
  };
  // The off case has to come last: the slider click after the loop works on that table and is
  // expected to turn its stored 0 into 1.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.stored);
    Fresh();
    prefs->SetInt("auto_play", c.stored);
    EnterTable();
    SitAt(0);
    BGTUIBottom& bar = Bar();
    EXPECT_EQ(bar.UIButtonAuto->GetNode().ActiveSelf(), c.autoShown);
    // The distance from Pass to Hint is the bar's spacing, and the first free slot lies one step
    // past Hint. With Pass at 100 and Hint at 220 the step is 120: Auto, Chat and Clear stand at
    // 340, 460 and 580, and without Auto, Chat and Clear close up to 340 and 460.
    const float step = X(bar.UIButtonHint) - X(bar.UIButtonPass);
    const float first = X(bar.UIButtonHint) + step;
    if (c.autoShown) {
      EXPECT_FLOAT_EQ(X(bar.UIButtonAuto), first);
      EXPECT_FLOAT_EQ(X(bar.UIButtonChat), first + step);
      EXPECT_FLOAT_EQ(X(bar.UIButtonClear), first + 2 * step);
    } else {
      EXPECT_FLOAT_EQ(X(bar.UIButtonChat), first) << "Chat where Auto was";
      EXPECT_FLOAT_EQ(X(bar.UIButtonClear), first + step);
    }
  }
  // Turning the switch on in the side menu moves Chat and Clear one button on.
  Controller().With().ScriptMenu->OnSettingSliderClick(4);
  Frames();
  EXPECT_EQ(prefs->GetInt("auto_play"), 1);
  EXPECT_TRUE(Bar().UIButtonAuto->GetNode().ActiveSelf());
  EXPECT_LT(X(Bar().UIButtonAuto), X(Bar().UIButtonChat));
  EXPECT_LT(X(Bar().UIButtonChat), X(Bar().UIButtonClear));
}

// A pending exit or stand is withdrawn with its own cancel event before the leave for the friend's
// table goes out. In the exit case get_leave therefore appears twice, once from the button and
// once from the join.
TEST_F(AdaptersTest, AFriendJoinCancelsWhatTheMenuHadPendingThenLeaves) {
  struct Case {
    const char* armed;  // the side menu's button pressed first
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"exitBtn_", {"get_leave", "get_cancel_leave", "get_leave"}},
      {"standBtn_", {"get_stand", "get_cancel_stand", "get_leave"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.armed);
    Fresh();
    EnterTable();
    SitAt(0);
    // Set beforehand so that the check at the end can see the friend join clear it.
    Controller().GoToShop = true;
    // Drops the traffic of entering and sitting, so Sent() begins with the menu button's own
    // event.
    Socket().ClearEmits();
    ASSERT_NO_FATAL_FAILURE(PressMenu(c.armed));
    // The menu sees only what it shows: the player has it open again.
    ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
    Deliver("join_room_friend", {{"table_id", 88}, {"game_code", "BGT"}});
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_TRUE(GlobalVariable::isAutoJoin);
    EXPECT_FALSE(Controller().GoToShop);
  }
}

TEST_F(AdaptersTest, TheBuyinPanelSitsAtTheTappedSeatAndTheBalanceFollowsTheServer) {
  EnterTable();
  ASSERT_TRUE(rt->Press("BGTCanvas/PlayersTemplate/Player2/Sit"));
  Frames();
  ASSERT_TRUE(Shown("Buyin/buyinCanvas"));
  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  Frames();
  ASSERT_EQ(Emits("get_join_table").size(), 1u);
  // The seat is the one tapped, and the amount is the table's min_buy of 10000, sent as text since
  // nothing in the panel was changed.
  EXPECT_EQ(Emits("get_join_table")[0].text, R"({"tableid":31,"seatid":2,"buyin":"10000","auto_buyin":false})");
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(10000));
  EXPECT_FALSE(Shown("Buyin/buyinCanvas"));

  Deliver("got_update_player_chip", {{"player_chip", "2500.50"}});
  // Compared as text so that the trailing zero counts: "2500.50" has to come back as it was sent,
  // not as 2500.5.
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "2500.50");
  // Money travels as decimal text; a number is refused and changes nothing.
  Deliver("got_update_player_chip", {{"player_chip", 16777217}});
  EXPECT_TRUE(Logged("player_chip: expected decimal text"));
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "2500.50");
}

TEST_F(AdaptersTest, ChangeTableAsksForTheLastPlayNowTables) {
  EnterTable();
  for (const auto& [tables, body] : std::vector<std::pair<std::vector<Json>, std::string>>{
           {{}, R"({"listtableid":[]})"}, {{31, 16777219}, R"({"listtableid":[31,16777219]})"}}) {
    SCOPED_TRACE(body);
    // The tables offered by the last play-now are kept in a static, and the request lists them as
    // they stand. With none kept the list is sent empty rather than left out.
    GlobalVariable::dataTable = tables;
    Deliver("got_table_full", {{"code", 1530}});
    ASSERT_TRUE(rt->Press("PopupRedirect/PopupRedirectCanvas/btnChangeTable"));
    Frames();
    ASSERT_FALSE(Emits("get_play_now").empty());
    // Both passes share one table and one socket, so the newest request is the last one; the first
    // pass's is still in the list.
    EXPECT_EQ(Emits("get_play_now").back().text, body);
  }
}

// The shop button only asks to leave and remembers the shop in GoToShop. The road is chosen when
// got_leave arrives: with the flag still set the lobby is told to go on to the shop, and after a
// cancel it is not.
TEST_F(AdaptersTest, TheProfilesShopButtonLeavesForTheShopUnlessTheExitIsCancelled) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled in the side menu" : "confirmed");
    Fresh();
    EnterTable();
    SitAt(0);
    Frames(61);
    // The own profile, its chip shortcut, then its shop button.
    ASSERT_TRUE(rt->Press("BGTCanvas/PlayersTemplate/Player0/Avatar"));
    // The profile opens on the server's answer, so its buttons can be pressed only after this.
    Deliver("request_profile_ok", ProfileOf(kUserId));
    ASSERT_TRUE(rt->Press("LoadProfile/popup/ownPanel/addChipBtn"));
    rt->RunFor(0.5);
    ASSERT_TRUE(rt->Press("LoadProfile/shopPopup/toShopBtn"));
    Frames();
    EXPECT_EQ(Emits("get_leave").size(), 1u);
    EXPECT_TRUE(Controller().GoToShop);
    if (cancel) {
      Frames(61);
      // While a leave is pending the menu offers this button in place of exitBtn_, and pressing it
      // withdraws the leave and clears GoToShop.
      ASSERT_NO_FATAL_FAILURE(PressMenu("exitBtnPressed_"));
      EXPECT_EQ(Emits("get_cancel_leave").size(), 1u);
      EXPECT_FALSE(Controller().GoToShop);
    }
    // Delivered in the cancelled case too, to show that a leave which still comes through ends in
    // the plain lobby.
    Deliver("got_leave");
    Frames(2);
    EXPECT_TRUE(InScene("LobbyScene"));
    EXPECT_EQ(GlobalVariable::goToShop, !cancel);
    EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
  }
}

// The log line names a single receiver but says "semua pemain" when the list covers everybody
// seated. Here {1, 3} is both players, the sender Rina included, while {3} alone is written as
// Budi.
TEST_F(AdaptersTest, AGiftWritesOneLogLineAndMarksItsReceiversSeats) {
  struct Case {
    const char* name;
    std::vector<int> receiver;
    int category;
    const char* line;
    std::vector<bool> marked;  // seats 1 and 3: the gift button gives way to the gift
  };
  const Case cases[] = {
      {"one receiver", {3}, 1, "Rina kirim hadiah ke Budi", {false, true}},
      {"everybody", {1, 3}, 1, "Rina kirim hadiah ke semua pemain", {true, true}},
      {"an action gift leaves the buttons", {3}, 4, "Rina kirim hadiah ke Budi", {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    EnterTable();
    Deliver("got_send_gift", {{"sender", 1},
                              {"receiver", c.receiver},
                              {"gift", {{"id", 12}, {"category_id", c.category}, {"image_version", 2}}}});
    // The game log gathers lines, so only its end is compared with this gift's line.
    EXPECT_TRUE(Chat().layout.gameLog->text.ends_with(c.line)) << Chat().layout.gameLog->text;
    EXPECT_TRUE(Logged(std::string("[ GotSendGift ] ") + c.line));
    for (int i = 0; i < 2; ++i) {
      // The gift button is hidden by turning its image fully transparent, not by deactivating its
      // node, so alpha 0 is what marks a seat that shows a gift.
      const platform::ui::Image* bg = GiftSeats().giftObj[i == 0 ? 1 : 3]->Get<platform::ui::Image>();
      EXPECT_EQ(bg->color.a == 0, c.marked[static_cast<size_t>(i)]) << "seat " << (i == 0 ? 1 : 3);
    }
  }
}

// A gift is checked as a whole before anything is shown. In the second case seat 1 is a valid
// receiver, but seat 3 beside it is outside a table of three, so seat 1 gets nothing either.
TEST_F(AdaptersTest, AGiftThatDoesNotHoldTogetherIsLoggedAndDropped) {
  struct Case {
    const char* name;
    Json body;
    const char* reason;
  };
  const Json gift = {{"id", 12}, {"category_id", 1}, {"image_version", 2}};
  const Case cases[] = {
      {"an id that is not an exact integer", {{"sender", 1}, {"receiver", {3}}, {"gift", {{"id", 12.5}, {"category_id", 1}, {"image_version", 2}}}}, "gift.id"},
      {"a receiver beyond a table of three", {{"sender", 1}, {"receiver", {1, 3}}, {"gift", gift}}, "beyond the table"},
      {"a sender beyond the seats", {{"sender", 4}, {"receiver", {1}}, {"gift", gift}}, "sender"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    EnterTable(3, Json::array({Player(1, 7001, "Rina"), Player(2, 7002, "Sari")}));
    Deliver("got_send_gift", c.body);
    EXPECT_TRUE(Logged(c.reason)) << LogText();
    EXPECT_TRUE(Logged("GotSendGift")) << "named with its event";
    EXPECT_EQ(TableLog(), "");
    // Seat 1's plain gift button still being visible shows that no part of the gift was applied.
    EXPECT_NE(GiftSeats().giftObj[1]->Get<platform::ui::Image>()->color.a, 0);
  }
}

// "Everybody" is all four seat places, whatever the table's size and whoever is seated: this table
// has three seats and two players, and the list is still [0,1,2,3].
TEST_F(AdaptersTest, SendingToEverybodyListsEverySeatPlaceAndToOneThePanelsReceiver) {
  EnterTable(3, Json::array({Player(1, 7001, "Rina")}));
  SitAt(0);
  table_common::GameAssetLoad& gifts = Gifts();
  gifts.SelectedGift = 12;
  gifts.SelectedPlayer = 1;
  gifts.SendGiftAllFunction();
  gifts.SendGiftOneFunction();
  // The emoticon takes its id from the same SelectedGift field, hence the 12 in its body, and it
  // carries no receiver.
  gifts.SendEmoticonFunction();
  const auto sent = Emits("get_send_gift");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].text, R"({"id":12,"sender":0,"receiver":[0,1,2,3]})");
  EXPECT_EQ(sent[1].text, R"({"id":12,"sender":0,"receiver":[1]})");
  ASSERT_EQ(Emits("get_send_emoticon").size(), 1u);
  EXPECT_EQ(Emits("get_send_emoticon")[0].text, R"({"id":12,"sender":0})");
}

// A join line reads whole in the table log between the emoticon button and
// the action bar.
TEST_F(AdaptersTest, AJoinLineReadsWholeBetweenTheEmoticonButtonAndTheBar) {
  EnterTable();
  Deliver("got_join_table", {{"broadcast", true}, {"seatid", 0}, {"userid", 7005}, {"username", "Tamu 2000"},
                             {"chip", 50000}, {"card_remain", 0}, {"avatar", 2}, {"oauth", ""}});
  std::string shown = TableLog();
  // Two dots in a row would mean that the line had been cut short to fit.
  EXPECT_EQ(shown.find(".."), std::string::npos) << shown;
  // The log may break the line to fit its width; turning breaks into spaces lets the wording be
  // compared wherever it wraps.
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  EXPECT_EQ(shown, "Tamu 2000 duduk & menunggu permainan");

  const platform::ui::Rect log = Chat().layout.tableLog->GetNode().WorldRect();
  const platform::ui::Rect emoticon = Gifts().EmoticonButton->GetNode().WorldRect();
  const platform::ui::Rect bar = Bar().UIButtonPlay->GetNode().WorldRect();
  // The log has to start at or after the emoticon button's right edge and end at or before the
  // left edge of the Play button.
  EXPECT_GE(log.x, emoticon.x + emoticon.width);
  EXPECT_LE(log.x + log.width, bar.x);
}

// Each seat's pass mark reads in the player's language, on its plate.
TEST_F(AdaptersTest, ThePassMarkReadsInThePlayersLanguage) {
  // Set before entering so the seats find the word when they are set up. The entry is in lower
  // case and the mark shows it in capitals.
  foundation::GlobalVariable::dictionaryLanguage["L_PASS"] = "pass";
  EnterTable();
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seat);
    const platform::ui::Text& word = *View(seat).TextPass;
    EXPECT_EQ(word.text, "PASS");
    const platform::ui::Rect plate = View(seat).ObjectPass->WorldRect();
    // Measures the line as drawn rather than the text's box, which could be centred while the word
    // is not. For a plate at x 200 and 80 wide the centre is 240, so the word's centre may lie
    // between 238.5 and 241.5.
    EXPECT_NEAR(::test::DrawnLine(word).Centre(), plate.x + plate.width / 2, 1.5f);
  }
}

TEST_F(AdaptersTest, TheSeatsGiftAnchorsFollowWhoSitsWhere) {
  // Rina shows gift 7 from before; Budi shows none.
  EnterTable(4, Json::array({Player(1, 7001, "Rina", 7), Player(3, 16777219, "Budi")}));
  table_common::GiftEmoticonController& seats = GiftSeats();
  // A gift carried in the join answer is shown at once, without a got_send_gift: Rina's button is
  // transparent, while Budi's, with gift -1, is opaque.
  EXPECT_EQ(seats.giftObj[1]->Get<platform::ui::Image>()->color.a, 0) << "the gift in its place";
  EXPECT_EQ(seats.giftObj[3]->Get<platform::ui::Image>()->color.a, 1) << "the plain gift button";
  EXPECT_FALSE(seats.giftObj[0]->ActiveSelf());
  EXPECT_EQ(seats.username[1], "Rina");

  // Budi stands and another player takes seat 3.
  Deliver("got_stand", {{"seatid", 3}});
  // Standing up hides the anchor and clears the name, so nothing of Budi is left for whoever takes
  // the seat next.
  EXPECT_FALSE(seats.giftObj[3]->ActiveSelf());
  EXPECT_EQ(seats.username[3], "");
  Deliver("got_join_table", {{"broadcast", true}, {"seatid", 3}, {"userid", 7005}, {"username", "Dewi"},
                             {"chip", 50000}, {"card_remain", 0}, {"avatar", 2}, {"oauth", ""}});
  ASSERT_TRUE(seats.giftObj[3]->ActiveSelf());
  EXPECT_EQ(seats.username[3], "Dewi");
  const platform::ui::Vec2 at = View(3).TransformGift->WorldPosition();
  EXPECT_EQ(seats.giftObj[3]->WorldPosition(), at);

  // The own sit turns the table; the anchors move with the seat views.
  SitAt(0);
  Frames(60);  // after the stand's turn of the table
  EXPECT_TRUE(seats.isLocal[0]);
  // Seat 2 is left out because nobody sits there.
  for (int s : {0, 1, 3}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(seats.giftObj[static_cast<size_t>(s)]->WorldPosition(), View(s).TransformGift->WorldPosition());
  }
}

// The picker closes on the server's echo of the player's own emoticon, told by the sender's seat,
// and not on one from another seat.
TEST_F(AdaptersTest, AnEmoticonFromThePlayerClosesThePickerOneFromAnotherDoesNot) {
  EnterTable();
  SitAt(0);
  const Json emoticon = {{"id", 5}, {"frame", 4}, {"width", 64}, {"height", 64}, {"image_version", 1}, {"price", 0}};
  for (const auto& [sender, closes] : std::vector<std::pair<int, bool>>{{1, false}, {0, true}}) {
    SCOPED_TRACE(sender);
    ASSERT_TRUE(Gifts().EmoticonButton->Click());
    Frames();
    ASSERT_TRUE(Gifts().layout.EmoticonCanvas->ActiveSelf());
    Deliver("got_send_emoticon", {{"sender", sender}, {"emoticon", emoticon}});
    EXPECT_EQ(Gifts().layout.EmoticonCanvas->ActiveSelf(), !closes);
    // After another player's emoticon the picker is still open, so it is closed here for the next
    // pass to open it afresh.
    Gifts().CloseEmoticon();
    Frames();
  }
}

TEST_F(AdaptersTest, AMissingAvatarAsksForTheCatalogue) {
  EnterTable();
  // The players' avatar ids come with the join answer, and the first one that cannot be found
  // sends the request, with an empty body.
  EXPECT_FALSE(Emits("get_avatars").empty()) << "the seats' avatars are not known yet";
  EXPECT_EQ(Emits("get_avatars")[0].text, "{}");
}

TEST_F(AdaptersTest, TheInvitationsAnswerAndAProfileGiftForSomeoneUnseated) {
  EnterTable();
  SitAt(0);
  table_common::FriendList& friends = *Controller().With().ScriptFriend;
  for (const auto& [status, text] : std::vector<std::pair<int64_t, std::string>>{
           {200, "Undangan berhasil dikirim"}, {404, "Undangan gagal dikirim"}, {500, "Undangan gagal dikirim"}}) {
    SCOPED_TRACE(status);
    friends.ResponseInviteFunction(status);
    Frames();
    // Notices are counted over the whole test. Statuses 404 and 500 give the same text, so by the
    // time 500 is answered it has been shown twice.
    EXPECT_EQ(Noticed(text), status == 500 ? 2 : 1);
  }
  // The profile's gift button for a user on no seat opens nothing.
  table_common::LoadProfile& profile = *Controller().With().ScriptLoadProfile;
  // The gift button looks up the seat by the profile's user id. Nobody at the table has 4242, so
  // it logs that and leaves the gift panel closed.
  profile.OpenPlayerProfile(false, nullptr, 4242);
  Deliver("request_profile_ok", ProfileOf(4242));
  ASSERT_TRUE(rt->Press("LoadProfile/popup/otherFooter/giftBtn"));
  EXPECT_TRUE(Logged("user 4242 has no seat"));
  EXPECT_FALSE(Gifts().layout.GiftCanvas->ActiveSelf());
  ASSERT_TRUE(rt->Press("BGTCanvas/PlayersTemplate/Player1/Avatar"));
  Deliver("request_profile_ok", ProfileOf(7001));
  ASSERT_TRUE(rt->Press("LoadProfile/popup/otherFooter/giftBtn"));
  EXPECT_TRUE(Gifts().layout.GiftCanvas->ActiveSelf()) << "Rina's seat";
  // The lookup turned user 7001 into seat 1, and that seat is what the panel's send to one player
  // will use as its receiver.
  EXPECT_EQ(Gifts().SelectedPlayer, 1);
}

}  // namespace
}  // namespace big_two::test
