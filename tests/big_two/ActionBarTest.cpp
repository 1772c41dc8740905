// The action bar pressed as a person presses it: the per-action lock, the
// refused plays and their notices, the plays and passes it sends, the
// automatic-play switch, the buttons' pressable state and Clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandTable.h"
#include "foundation/StringShortcut.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/DrawnOver.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"

namespace big_two::test {
namespace {

using foundation::StringShortcut;

constexpr const char* kSpam = "Mohon untuk mencoba beberapa saat lagi";

class ActionBarTest : public HandTable {
 protected:
  std::vector<std::string> Sent(const std::string& event) {
    std::vector<std::string> texts;
    for (const auto& e : Emits(event)) texts.push_back(e.text);
    return texts;
  }
  bool NoticeShown() { return Shown("BGTCanvas/UIBottom/UIBgNotif"); }
  static std::string Text(const char* key, const char* fallback) { return StringShortcut::GetText(key, fallback, 0); }
};

TEST_F(ActionBarTest, ASecondTapWithinTheHoldShowsTheSpamNoticeOnce) {
  SitWithHand({"3D", "7H"});
  PressBar("UIButtonPlay");
  EXPECT_EQ(BarNotice(), Text("L_NO_SELECTED_CARD", "Tidak ada kartu yang terpilih"));
  PressBar("UIButtonPlay");
  EXPECT_EQ(Noticed(Text("L_SPAM", kSpam)), 1);
  EXPECT_TRUE(Logged("OnClickPlay: " + Text("L_SPAM", kSpam)));
  PressBar("UIButtonPlay");
  EXPECT_EQ(Noticed(Text("L_SPAM", kSpam)), 1);
  EXPECT_TRUE(Logged("Spam text prevent"));
  // The hold is over a second after the first tap: Play answers again.
  Frames(60);
  Tap("3D");
  PressBar("UIButtonPlay");
  EXPECT_EQ(Sent("get_turn_action"), (std::vector<std::string>{R"({"sendcardaction":[1],"cards":[1],"idle":false})"}));
  EXPECT_EQ(Noticed(Text("L_SPAM", kSpam)), 1);
}

TEST_F(ActionBarTest, ARefusedPlaySendsNothingAndSaysWhyForTwoSeconds) {
  struct Case {
    const char* name;
    std::vector<std::string> hand, taps;
    bool myTurn;
    int field;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {"4H 9C is no combination", {"4H", "9C", "KD"}, {"4H", "9C"}, true, 0,
       Text("L_SELECTED_CARD_NOT_VALID", "Kartu tidak tepat dimainkan")},
      {"2S 3D 4C 5H 6S does not wrap round on a free lead", {"2S", "3D", "4C", "5H", "6S"},
       {"2S", "3D", "4C", "5H", "6S"}, true, 0, Text("L_SELECTED_CARD_NOT_VALID", "Kartu tidak tepat dimainkan")},
      {"another seat's turn", {"7H", "7C"}, {"7H", "7C"}, false, 0,
       Text("L_NOT_PLAYER_TURN", "Giliran pemain lain sedang berlangsung")},
      {"a pair of 3s on the pair of 9s with the spade", {"3D", "3S"}, {"3D", "3S"}, true, 128,
       Text("L_SELECTED_CARD_WEAK", "Kartu tidak dapat melawan")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SitWithHand(c.hand, c.myTurn, c.field);
    for (const std::string& f : c.taps) Tap(f);
    // Play is off on another's turn; its handler refuses all the same.
    if (c.myTurn)
      PressBar("UIButtonPlay");
    else
      Bar().OnClickPlay();
    EXPECT_TRUE(Emits("get_turn_action").empty());
    EXPECT_EQ(BarNotice(), c.notice);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Selected(), Ids(c.taps));
    if (c.field == 128) {
      EXPECT_TRUE(Logged("SetPower : 104, FieldCardPower : 128"));
    }
    Frames(110);
    EXPECT_TRUE(NoticeShown());
    Frames(15);
    EXPECT_FALSE(NoticeShown());
    Again();
  }
}

TEST_F(ActionBarTest, APlaySendsItsCardsInPlayOrderInBothLists) {
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"7H then 7C keep their order", {"7H", "7C"}, R"({"sendcardaction":[31,18],"cards":[31,18],"idle":false})"},
      {"a diamond flush sends its 2 first", {"3D", "5D", "8D", "JD", "2D"},
       R"({"sendcardaction":[13,1,3,6,9],"cards":[13,1,3,6,9],"idle":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SitWithHand({"3D", "5D", "8D", "JD", "2D", "7H", "7C", "KS"});
    Controller().TurnTime = 15;
    for (const std::string& f : c.taps) Tap(f);
    PressBar("UIButtonPlay");
    EXPECT_EQ(Sent("get_turn_action"), (std::vector<std::string>{c.body}));
    EXPECT_EQ(Controller().TurnTime, 0);
    // The server's answer re-sorts the hand; until then the selection stays.
    EXPECT_EQ(Selected(), Ids(c.taps));
    Again();
  }
}

TEST_F(ActionBarTest, APassGoesOutOnlyOnTheOwnTurn) {
  // Pass is off on another's turn; its handler and the automatic pass refuse all the same.
  SitWithHand({"3D"}, /*myTurn=*/false);
  Bar().OnClickPass();
  Bar().PlayerPass();
  EXPECT_TRUE(Emits("get_turn_action").empty());
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(Noticed(Text("L_SPAM", kSpam)), 0);

  Controller().crSeatID = 0;
  Controller().TurnTime = 15;
  Bar().AdjustInteractable();
  Frames(60);
  PressBar("UIButtonPass");
  EXPECT_EQ(Sent("get_turn_action"), (std::vector<std::string>{R"({"sendcardaction":[],"cards":[],"idle":false})"}));
  EXPECT_EQ(Controller().TurnTime, 0);
  // The automatic pass within the second is held back by the same lock.
  Bar().PlayerPass();
  EXPECT_EQ(Emits("get_turn_action").size(), 1u);
}

TEST_F(ActionBarTest, AutoWaitsForTheDealAndNeedsASeat) {
  SitWithHand({"3D"});
  Controller().isDealCardsAnimating = true;
  PressBar("UIButtonAuto");
  Frames(30);
  EXPECT_TRUE(Emits("get_auto_play").empty());
  Controller().isDealCardsAnimating = false;
  Frames();
  EXPECT_EQ(Sent("get_auto_play"), (std::vector<std::string>{R"({"auto":true})"}));
  // The switch shows the server's report, not the tap.
  EXPECT_FALSE(Bar().IsAuto);
  EXPECT_EQ(TextAt(std::string(kBar) + "/UIButtonAuto/UITextAuto"), "Off");

  // Without a seat the row is hidden; a tap that still reaches it does nothing.
  Frames(60);
  Controller().mySeatID = -1;
  Bar().OnClickAuto();
  Frames(5);
  EXPECT_EQ(Emits("get_auto_play").size(), 1u);
}

TEST_F(ActionBarTest, TheServersAutoReportTurnsTheSwitchAndTheMenusSetting) {
  prefs->SetInt("auto_play", 0);
  SitWithHand({"3D"});
  Bar().SetAuto(true);
  const std::string sw = std::string(kBar) + "/UIButtonAuto";
  EXPECT_EQ(TextAt(sw + "/UITextAuto"), "On");
  EXPECT_EQ(rt->Find(sw + "/UITextAuto")->rect.position.x, 20);
  EXPECT_EQ(rt->Find(sw + "/UIToggleAuto")->rect.position.x, -25);
  EXPECT_EQ(rt->Find(sw + "/UIToggleAuto")->Get<platform::ui::Image>()->SpriteName(), "switch_on");
  EXPECT_EQ(prefs->GetInt("auto_play"), 1);
  Bar().SetAuto(false);
  EXPECT_EQ(TextAt(sw + "/UITextAuto"), "Off");
  EXPECT_EQ(rt->Find(sw + "/UIToggleAuto")->rect.position.x, 25);
  Bar().SetAfk(true);
  EXPECT_TRUE(Shown("BGTCanvas/UIBottom/UIBgNotifAfk"));
}

TEST_F(ActionBarTest, OnlyTheOwnTurnInARoundMakesPlayPassAndHintPressable) {
  struct Case {
    const char* name;
    bool myTurn, play;
  };
  for (const Case& c : {Case{"own turn in a round", true, true}, Case{"another's turn", false, true},
                        Case{"no round", true, false}}) {
    SCOPED_TRACE(c.name);
    SitWithHand({"3D"}, c.myTurn);
    Controller().Play = c.play;
    Bar().AdjustInteractable();
    const bool on = c.myTurn && c.play;
    for (const char* name : {"UIButtonPlay", "UIButtonPass", "UIButtonHint"}) {
      platform::ui::Node* button = rt->Find(std::string(kBar) + "/" + name);
      EXPECT_EQ(button->Get<platform::ui::Button>()->interactable, on) << name;
      EXPECT_EQ(button->Get<platform::ui::Image>()->color.a, on ? 1 : 0.5f) << name;
      EXPECT_EQ(button->Child(0)->Get<platform::ui::Text>()->color.a, on ? 1 : 0.5f) << name;
    }
    EXPECT_EQ(rt->Find(std::string(kBar) + "/UIButtonClear")->Get<platform::ui::Button>()->interactable, c.play);
    // The marks colour the labels and keep their dimming.
    Bar().IsPlayerPlayable(false);
    Tap("3D");
    EXPECT_EQ(Bar().UITextPass->color, (platform::ui::Color{1, 0.72f, 0, on ? 1 : 0.5f}));
    EXPECT_EQ(Bar().UITextClear->color, (platform::ui::Color{1, 0.72f, 0, c.play ? 1 : 0.5f}));
    Again();
  }
}

TEST_F(ActionBarTest, ClearEmptiesTheSelectionAndTakesNoLockWhenEmpty) {
  SitWithHand({"3D", "5C", "9H"});
  PressBar("UIButtonClear");
  EXPECT_FALSE(Logged("CheckProcess OnClickClear"));
  Tap("3D");
  Tap("9H");
  EXPECT_EQ(Bar().UITextClear->color, BGTUIBottom::kMarkColor);
  PressBar("UIButtonClear");
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Controller().TotalSelected, 0);
  EXPECT_FALSE(Lifted("3D"));
  EXPECT_EQ(Bar().UITextClear->color, BGTUIBottom::kWhite);
}

}  // namespace
}  // namespace big_two::test

namespace big_two::test {
namespace {

TEST_F(ActionBarTest, ChatOpensTheTablesChatPanel) {
  SitWithHand({"3D"});
  ASSERT_FALSE(Shown("ChatReceive/chatBox"));
  PressBar("UIButtonChat");
  EXPECT_TRUE(Shown("ChatReceive/chatBox"));
}

// Open, the chat box lies over the whole table: the bar, the emoticon button
// and the table log are drawn under it, and a press where the emoticon
// button shows through the veil reaches the chat.
TEST_F(ActionBarTest, TheOpenChatBoxLiesOverTheTableAndTakesThePressesOnIt) {
  SitWithHand({"3D"});
  auto& chat = *rt->FindComponent<table_common::ChatReceive>();
  chat.AddTableLog("Budi duduk");
  platform::ui::Node& emoticon = rt->FindComponent<table_common::GameAssetLoad>()->EmoticonButton->GetNode();
  const auto emoticonAt = rt->PressPoint(emoticon);
  ASSERT_TRUE(emoticonAt.has_value());

  PressBar("UIButtonChat");
  ASSERT_TRUE(Shown("ChatReceive/chatBox"));
  EXPECT_EQ(::test::DrawnOver(*rt, *chat.layout.chatBox), std::vector<std::string>{});
  EXPECT_FALSE(rt->PressPoint(emoticon).has_value());
  rt->PressAt(*emoticonAt);
  EXPECT_FALSE(Shown("GameAssetLoad/EmoticonCanvas")) << "the emoticon panel opened under the chat";
}

}  // namespace
}  // namespace big_two::test
