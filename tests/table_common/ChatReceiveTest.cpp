/*
 * Checks the chat box from both sides: what the player types and what the server delivers over a
 * fake socket. A typed line is cleaned of emoji, masked with the fetched bad words and handed to
 * the game through SendChatFunction; a bubble appears when the server sends the line back. The
 * game and the chat box each keep their own listeners on the same socket. Further tests cover the
 * unread badge, the tabs, the two logs, the preset phrases and the release of listeners.
 */
#include "table_common/ChatReceive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/Input.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/DrawnText.h"

namespace table_common {
namespace {

using platform::Json;

class ChatReceiveTest : public test::ChatTable {
 protected:
  void SetUp() override {
    ChatTable::SetUp();
    LoadChat();
    // The game binds its own player_chat event first and then hands the same socket to the chat
    // box, which asks for the bad words at once. The tests therefore start with one request
    // already sent.
    game->StartSocket(socket);
  }
  void BadWords(Json words) {
    socket->Deliver("get_badwords_ok", {{"badwords", std::move(words)}});
    Frames();
  }
  // A line from the server, as a game server relays it to every seat.
  void Arrives(int userid, const std::string& msg) {
    socket->Deliver("player_chat", {{"userid", userid}, {"msg", msg}, {"tableid", 1}});
    Frames();
  }
  // What the game sent, then the server's echo of it back to the table.
  std::vector<std::string> SentLines() const {
    std::vector<std::string> out;
    for (const auto& e : socket->EmitsOf("player_chat")) out.push_back(e.body.at("msg").get<std::string>());
    return out;
  }
  std::string BadgeText() const { return chat->layout.badgeNumber->text; }
  bool BadgeShown() const { return Shown("ChatTableLog/badge"); }
};

TEST_F(ChatReceiveTest, StartSocketAsksForTheBadWordsByNameAlone) {
  // One request, without a body: the event name is the whole message.
  const auto asked = socket->EmitsOf("get_badwords");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].hasBody);
  EXPECT_TRUE(chat->SocketListen);
  EXPECT_TRUE(socket->HasHandler("get_badwords_ok"));
  EXPECT_TRUE(socket->HasHandler("get_badwords_fail"));
  EXPECT_TRUE(Logged("Socket found!!!!!!!!!!!!!!"));
  EXPECT_TRUE(Logged("Emit get_badwords"));
}

TEST_F(ChatReceiveTest, ATypedLineIsCleanedMaskedAndSentByTheGamesOwnEvent) {
  BadWords({"world", "jelek"});
  BadWords({"world"});  // a second reply adds its words again
  EXPECT_EQ(chat->badWords, (std::vector<std::string>{"world", "jelek", "world"}));

  std::string fieldInside;
  // The capture keeps the game's own function before the new one replaces it, so the line is still
  // sent. Reading the field in between shows that the masked text is already there when the game
  // is called.
  chat->SendChatFunction = [this, &fieldInside, send = chat->SendChatFunction] {
    fieldInside = chat->chatField_->GetText();
    send();
  };
  ASSERT_TRUE(Type("hello  world"));
  ASSERT_TRUE(PressSend());
  EXPECT_EQ(fieldInside, "hello  *****");
  EXPECT_EQ(chat->chatField_->GetText(), "") << "emptied after the game took it";
  EXPECT_TRUE(Logged("Filtering"));

  ASSERT_TRUE(Type("  World jelek! jelek \xF0\x9F\x98\x80"));
  ASSERT_TRUE(PressSend());
  // Matching goes by whole words and by case: "World" and "jelek!" stay, while the bare "jelek"
  // becomes five stars. The emoji is taken out, but the spaces around the words remain, including
  // the one before it.
  EXPECT_EQ(SentLines(), (std::vector<std::string>{"hello  *****", "  World jelek! ***** "}));
}

TEST_F(ChatReceiveTest, BlankAndEmojiOnlyLinesAreNotSentAndTheFieldIsEmptied) {
  // Once the emoji are out, these lines hold nothing but blanks at most, so the game is not
  // called; the field is still cleared.
  for (const std::string text : {"    ", "\xF0\x9F\x98\x80\xF0\x9F\x8E\xB2", " \xE2\x9D\xA4\xEF\xB8\x8F "}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Type(text));
    ASSERT_TRUE(PressSend());
    EXPECT_EQ(chat->chatField_->GetText(), "");
  }
  ASSERT_TRUE(PressSend());  // an empty field: nothing at all
  EXPECT_TRUE(game->sent.empty());
  EXPECT_TRUE(socket->EmitsOf("player_chat").empty());
}

TEST_F(ChatReceiveTest, ReturnSendsOnlyWhileTheChatTabShows) {
  // Type opens the chat box itself, so the box has to be closed again for the first check.
  ASSERT_TRUE(Type("satu"));
  chat->CloseChatCanvas();
  rt->GetInput().Press(platform::Key::Enter);
  Frames();
  EXPECT_TRUE(game->sent.empty()) << "the chat box is closed";

  chat->OpenChatCanvas();
  rt->GetInput().Press(platform::Key::Enter);
  Frames();
  // The text typed before closing was kept in the field and goes out now.
  EXPECT_EQ(game->sent, (std::vector<std::string>{"satu"}));

  ASSERT_TRUE(Type("dua"));
  chat->OpenLogTab();
  rt->GetInput().Press(platform::Key::Enter);
  Frames();
  EXPECT_EQ(game->sent.size(), 1u) << "the log tab shows";
}

TEST_F(ChatReceiveTest, AFailedListIsAskedForOnceMoreUnderTheSameName) {
  // Drops the request made by StartSocket, so the counts below cover the retries alone.
  socket->ClearEmits();
  socket->Deliver("get_badwords_fail", Json::object());
  Frames();
  EXPECT_EQ(socket->EmitsOf("get_badwords").size(), 1u);
  EXPECT_TRUE(socket->EmitsOf("get_bad_words").empty());

  socket->Deliver("get_badwords_fail", Json::object());
  Frames();
  EXPECT_EQ(socket->EmitsOf("get_badwords").size(), 1u) << "one retry only";

  // Using up the retry does not stop the box from listening: a list that arrives later is still
  // taken.
  BadWords({"world"});
  EXPECT_EQ(chat->badWords, (std::vector<std::string>{"world"}));

  chat->StartSocket(socket);  // a new hand-over may retry again
  // Cleared again because the new StartSocket has just sent a request of its own; the one counted
  // below is the retry.
  socket->ClearEmits();
  socket->Deliver("get_badwords_fail", Json::object());
  Frames();
  EXPECT_EQ(socket->EmitsOf("get_badwords").size(), 1u);
}

TEST_F(ChatReceiveTest, AReplyThatCannotBeReadStoresNothing) {
  BadWords({"world"});
  // No key, a string in place of a list, a number among the words, and a body that is no object.
  // The third shows that a list is taken whole or not at all: "a" is not stored although it comes
  // before the bad entry.
  const Json bad[] = {Json::object(), {{"badwords", "world"}}, {{"badwords", {"a", 3, "b"}}}, Json::array()};
  for (const Json& body : bad) {
    SCOPED_TRACE(body.dump());
    // Emptied for each body, so that an error logged for an earlier one cannot satisfy the check
    // below.
    errors.clear();
    socket->Deliver("get_badwords_ok", body);
    Frames();
    EXPECT_EQ(chat->badWords, (std::vector<std::string>{"world"}));
    EXPECT_FALSE(errors.empty());
  }
}

TEST_F(ChatReceiveTest, AReceivedLineShowsInThePanelAndOverTheSeat) {
  Arrives(8, "halo semua");
  ASSERT_EQ(ChatList().ChildCount(), 1u);
  ChatBubble* bubble = BubbleAt(0);
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(bubble->isMe);
  // The panel's text ends in the space the wrapping puts after each word of a sentence; the text
  // over the seat has none.
  EXPECT_EQ(bubble->chatText_->text, "halo semua ");
  EXPECT_EQ(bubble->UsernameText(), "ani");
  EXPECT_TRUE(SeatShown(8));
  EXPECT_EQ(SeatText(8), "halo semua");
  EXPECT_FALSE(SeatShown(9));

  // The own line comes back from the server too: a bubble without a name.
  Type("ok");
  PressSend();
  Arrives(test::ChatGame::kMyId, SentLines().back());
  // Sending adds no bubble by itself. The second one comes from the server's echo, so a line is
  // not shown twice.
  ASSERT_EQ(ChatList().ChildCount(), 2u);
  EXPECT_TRUE(BubbleAt(1)->isMe);
  EXPECT_EQ(BubbleAt(1)->usernameText_, nullptr);
  EXPECT_EQ(SeatText(test::ChatGame::kMyId), "ok");
}

TEST_F(ChatReceiveTest, NamesAndLinesOfOtherPlayersAreShownAsWritten) {
  Arrives(9, "<color=red>merah</color> <b>x</b>");
  EXPECT_EQ(BubbleAt(0)->UsernameText(), "<b>eko</b>");
  EXPECT_EQ(BubbleAt(0)->chatText_->text, "<color=red>merah</color> <b>x</b> ");
  // Only the start is compared, because a line this long is cut to the seat's width. The tag
  // counts as plain letters.
  EXPECT_EQ(SeatText(9).substr(0, 5), "<colo");

  chat->AddChatLog("<b>eko</b> duduk");
  // An entry is put after a line break, so the first one leaves an empty line at the top.
  EXPECT_EQ(chat->layout.gameLog->text, "\n<b>eko</b> duduk");
}

TEST_F(ChatReceiveTest, UnreadLinesOfOthersCountUntilTheBoxOpens) {
  for (int i = 1; i <= 3; ++i) {
    // The box has not been opened yet in this test, so each line from another player adds one.
    Arrives(8, "x");
    EXPECT_EQ(chat->notifNum_, i);
    EXPECT_EQ(BadgeText(), std::to_string(i));
    EXPECT_TRUE(BadgeShown());
  }
  chat->AddChatBubble("budi", "own", true);
  EXPECT_EQ(chat->notifNum_, 3) << "own lines never count";

  // Opening the box resets the count and hides the badge; while it stays open, new lines are not
  // counted.
  chat->OpenChatCanvas();
  EXPECT_EQ(chat->notifNum_, 0);
  EXPECT_FALSE(BadgeShown());
  Arrives(8, "while open");
  EXPECT_EQ(chat->notifNum_, 0);
  EXPECT_FALSE(BadgeShown());
}

TEST_F(ChatReceiveTest, TheListKeepsTheNewest100Bubbles) {
  for (int i = 0; i < 101; ++i) chat->AddChatBubble("ani", std::to_string(i), false);
  Frames();
  ASSERT_EQ(ChatList().ChildCount(), 100u);
  // The oldest goes first: of the texts 0 to 100, "0" is dropped and the order of the others
  // stays.
  EXPECT_EQ(BubbleAt(0)->chatText_->text, "1");
  EXPECT_EQ(BubbleAt(99)->chatText_->text, "100");
}

TEST_F(ChatReceiveTest, TabsSwapPanelsCaptionsAndScrollToTheBottom) {
  chat->OpenChatCanvas();
  // Scrolled to the top first, so that the 0 checked below, which is the bottom, can only come
  // from the change of tab.
  chat->layout.logScroll->SetVerticalNormalizedPosition(1);
  ASSERT_TRUE(Press("ChatReceive/chatBox/tabs/btnLogTab"));
  EXPECT_TRUE(Shown("ChatReceive/chatBox/logPanel"));
  EXPECT_FALSE(Shown("ChatReceive/chatBox/chatPanel"));
  // The tab that was left ends at index 1 among its siblings and its caption fades to half; the
  // same holds the other way round below.
  EXPECT_EQ(chat->layout.btnChatTab->GetNode().SiblingIndex(), 1);
  EXPECT_EQ(platform::ui::Caption(chat->layout.btnChatTab)->color.a, 0.5f);
  EXPECT_EQ(platform::ui::Caption(chat->layout.btnLogTab)->color.a, 1.f);
  EXPECT_EQ(chat->layout.logScroll->VerticalNormalizedPosition(), 0.f);
  EXPECT_EQ(platform::ui::Caption(chat->layout.btnLogTab)->text, "Game Log");

  chat->layout.chatScroll->SetVerticalNormalizedPosition(1);
  ASSERT_TRUE(Press("ChatReceive/chatBox/tabs/btnChatTab"));
  EXPECT_TRUE(Shown("ChatReceive/chatBox/chatPanel"));
  EXPECT_FALSE(Shown("ChatReceive/chatBox/logPanel"));
  EXPECT_EQ(chat->layout.btnLogTab->GetNode().SiblingIndex(), 1);
  EXPECT_EQ(platform::ui::Caption(chat->layout.btnLogTab)->color.a, 0.5f);
  EXPECT_EQ(chat->layout.chatScroll->VerticalNormalizedPosition(), 0.f);

  ASSERT_TRUE(Press("ChatReceive/chatBox/btnClose"));
  EXPECT_FALSE(Shown("ChatReceive/chatBox"));
}

TEST_F(ChatReceiveTest, TheGameLogKeepsItsLast100Lines) {
  std::string log;
  for (int i = 1; i <= 150; ++i) log = ChatReceive::AppendLogLine(log, "line " + std::to_string(i));
  std::string expected;
  // Of 150 lines, the first 50 fall off, which leaves 51 to 150.
  for (int i = 51; i <= 150; ++i) expected += "\nline " + std::to_string(i);
  EXPECT_EQ(log, expected);
  // Both line ends split, and a two-line entry counts twice.
  std::string twoMore;
  // Two new lines push out 51 and 52, so 98 old lines and 2 new ones make 100 again. The carriage
  // return does not stay in the text.
  for (int i = 53; i <= 150; ++i) twoMore += "\nline " + std::to_string(i);
  EXPECT_EQ(ChatReceive::AppendLogLine(log, "a\r\nb"), twoMore + "\na\nb");
}

TEST_F(ChatReceiveTest, TheTableLogWrapsToItsRowsAndEndsInDots) {
  chat->initLog(2, 50);  // five code units a row
  chat->AddTableLog("abcdefgh");
  EXPECT_EQ(chat->layout.tableLog->text, "abcde\nfgh");
  chat->AddTableLog("abcdefghijklmno");  // three rows long
  // The text needs three rows but has two, so the last letter of the second row gives way to the
  // dots: "fghij" becomes "fghi..".
  EXPECT_EQ(chat->layout.tableLog->text, "abcde\nfghi..");
  chat->AddTableLog("");
  EXPECT_EQ(chat->layout.tableLog->text, "abcde\nfghi..") << "an empty text leaves the label";
}

class ChatReceivePresetTest : public test::ChatTable {
 protected:
  void SetUp() override {
    ChatTable::SetUp();
    // Filled before LoadChat, because the preset buttons are made along with the chat box. Number
    // 2 is left out on purpose, so the phrase under 3 is never reached.
    foundation::GlobalVariable::dictionaryLanguage = {
        {"L_CHAT_PRESET_0", "Halo"}, {"L_CHAT_PRESET_1", "ayo main"}, {"L_CHAT_PRESET_3", "after a gap"}};
    LoadChat();
  }
};

TEST_F(ChatReceivePresetTest, PresetsComeFromTheDictionaryAndPressingOneClosesTheBoxFirst) {
  ASSERT_EQ(chat->layout.presetArea->ChildCount(), 2u) << "the first missing number ends the list";

  std::string phrase;
  // Starts as true, so the check below passes only if the callback ran and found the box already
  // closed.
  bool boxShownInside = true;
  chat->PresetFunction = [&](platform::ui::Button& button) {
    phrase = platform::ui::Caption(&button)->text;
    boxShownInside = Shown("ChatReceive/chatBox");
  };
  chat->OpenChatCanvas();
  ASSERT_TRUE(Press("ChatReceive/chatBox/chatPanel/presetArea/Preset1"));
  EXPECT_EQ(phrase, "ayo main");
  EXPECT_FALSE(boxShownInside);
}

// The phrases and the tabs' captions stand centred in their buttons, as
// every button of the client shows its words.
TEST_F(ChatReceivePresetTest, ThePhrasesAndTheTabsShowTheirWordsCentred) {
  chat->OpenChatCanvas();
  std::vector<platform::ui::Button*> buttons = {chat->layout.btnChatTab, chat->layout.btnLogTab};
  // The preset buttons are made from the dictionary, so they are collected from the area's
  // children instead of being named one by one.
  for (const auto& entry : chat->layout.presetArea->Children()) buttons.push_back(entry->Get<platform::ui::Button>());
  for (const platform::ui::Button* button : buttons) {
    const platform::ui::Text& caption = *platform::ui::Caption(button);
    const platform::ui::Rect box = button->GetNode().WorldRect();
    // Compares the middle of the drawn words with the middle of the button, allowing 1.5 units for
    // the widths of the letters.
    EXPECT_NEAR(::test::DrawnLine(caption).Centre(), box.x + box.width / 2, 1.5f) << caption.text;
  }
}

TEST_F(ChatReceiveTest, DeleteReferenceTakesItsListenersOffAndLeavesTheGamesOwn) {
  chat->DeleteReference();
  EXPECT_FALSE(chat->SocketListen);
  EXPECT_FALSE(socket->HasHandler("get_badwords_ok"));
  EXPECT_FALSE(socket->HasHandler("get_badwords_fail"));
  // The game bound this event through its own listeners, so the chat box leaves it alone when it
  // lets go of the socket.
  EXPECT_TRUE(socket->HasHandler("player_chat"));
  EXPECT_EQ(rt->Find("ChatReceive/chatBox/chatPanel/btnSend")->Get<platform::ui::Button>()->onClick.Count(), 0u)
      << "no button calls back any more";
  chat->AddChatBubble("ani", "after", false);  // logged, nothing breaks
  chat->OpenChatCanvas();
  EXPECT_FALSE(errors.empty());
}

TEST_F(ChatReceiveTest, ASecondSocketLeavesNothingOnTheFirst) {
  auto other = std::make_shared<platform::FakeSocketIO>();
  // Handing over another socket releases the first without a call to DeleteReference, then asks
  // the new one for the words. Otherwise a late reply on the old socket would still add words.
  chat->StartSocket(other);
  EXPECT_FALSE(socket->HasHandler("get_badwords_ok"));
  EXPECT_FALSE(socket->HasHandler("get_badwords_fail"));
  EXPECT_TRUE(other->HasHandler("get_badwords_ok"));
  EXPECT_EQ(other->EmitsOf("get_badwords").size(), 1u);
}

}  // namespace
}  // namespace table_common
