/*
 * Drives the message popup of the lobby through its buttons and checks what the player sees, what
 * is logged and what goes out on the socket. The fixture signs in, enters the lobby and opens the
 * popup; the tests then press nodes by path and read rows, texts and the log. The cases cover
 * switching between the notification and inbox tabs, the placeholder texts in two languages, and
 * the form for writing a message, which logs its input but emits nothing.
 */
#include "lobby/MessageControllers.h"

#include <gtest/gtest.h>

#include <string>

#include "LobbySceneFixture.h"
#include "lobby/InboxCheck.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

class MessageControllersTest : public LobbySceneTest {
 protected:
  void Open() {
    SignedIn();
    EnterLobby();
    Mail().Open();
    // The frame lets the popup settle before a test reads its panels.
    Frames(1);
  }
  MessageControllers& Mail() { return *rt->FindComponent<MessageControllers>(); }
  // The rows a list holds once the frame's removals are done.
  size_t Rows(const std::string& list) {
    Frames(1);
    return rt->Find(list)->ChildCount();
  }
};

TEST_F(MessageControllersTest, EachTabRebuildsItsTenPlaceholderRowsAndShowsOnlyItsPanel) {
  Open();
  EXPECT_EQ(Mail().isMessage, "notification");
  EXPECT_TRUE(Shown("popup_message/notification"));
  EXPECT_TRUE(Shown("popup_message/toNotification/notificationArrow"));
  EXPECT_EQ(Rows("popup_message/notification/contentTableNotif"), 10u);
  // The second pass shows that rebuilding replaces the rows: a tab that appended would hold 20
  // after being opened again.
  for (int pass = 0; pass < 2; ++pass) {
    Press("popup_message/toInbox");
    EXPECT_TRUE(Shown("popup_message/inbox"));
    EXPECT_FALSE(Shown("popup_message/notification"));
    EXPECT_FALSE(Shown("popup_message/toNotification/notificationArrow"));
    EXPECT_EQ(Rows("popup_message/inbox/contentTableInbox"), 10u);
    Press("popup_message/toNotification");
    EXPECT_EQ(Rows("popup_message/notification/contentTableNotif"), 10u);
  }
  Press("popup_message/toInbox");
  Frames(1);
  // Children count from zero, so this is the fifth row, and the 4 in both log lines below is that
  // same index.
  ui::Node* row = rt->Find("popup_message/inbox/contentTableInbox")->Child(4);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(rt->Press(*row->FindChild("replyBtn")));
  EXPECT_TRUE(row->GetComponent<InboxCheck>()->isAlreadyRead);
  EXPECT_TRUE(Logged("ID : 4"));
  ASSERT_TRUE(rt->Press(*row->FindChild("deleteBtn")));
  EXPECT_TRUE(Logged("Delete : 4"));
}

TEST_F(MessageControllersTest, TheListsPlaceholderTextsFollowTheLanguage) {
  const struct {
    const char* language;
    const char* notices;
    const char* inbox;
  } cases[] = {{"ID_id", "Pemberitahuanmu muncul di sini.", "Pesan dari temanmu muncul di sini."},
               {"EN_en", "Your notifications appear here.", "Your messages from friends appear here."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    RestartWorld();
    // The language is written after the restart and before Open, so the lobby and its texts are
    // built with it.
    prefs->SetString(SettingKeys::lang_code, c.language);
    Open();
    EXPECT_EQ(rt->Find("popup_message/notification/notifFill")->Get<ui::Text>()->text, c.notices);
    Press("popup_message/toInbox");
    EXPECT_EQ(rt->Find("popup_message/inbox/messageFill")->Get<ui::Text>()->text, c.inbox);
  }
}

TEST_F(MessageControllersTest, SendingNeedsARecipientAndAMessageAndSendsNothing) {
  Open();
  // The form is left and entered a second time on purpose. If opening it added another submit
  // handler, one press would send twice and the first and last match of the logged line would
  // differ.
  Press("popup_message/toWriteMessage");
  Press("popup_message/toNotification");
  Press("popup_message/toWriteMessage");
  // Counted just before the two submits, so later equality proves that neither the refused nor the
  // accepted one emitted.
  const size_t emits = Latest()->Emits().size();
  rt->Find("popup_message/writeMessage/to")->Get<ui::InputField>()->Type("siti");
  Press("popup_message/writeMessage/submitSendMessage");
  EXPECT_TRUE(Logged("cannot submit empty value"));
  rt->Find("popup_message/writeMessage/messageTextFill")->Get<ui::InputField>()->Type("halo");
  Press("popup_message/writeMessage/submitSendMessage");
  EXPECT_TRUE(Logged("siti halo"));
  EXPECT_EQ(LogText().find("siti halo"), LogText().rfind("siti halo")) << "one send per press";
  EXPECT_EQ(Latest()->Emits().size(), emits);

  Press("popup_message/btnClose");
  EXPECT_FALSE(Shown("popup_message"));
}

}  // namespace
}  // namespace lobby::test
