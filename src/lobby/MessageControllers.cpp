/*
 * Builds the mail popup's widget tree, switches between its three pages and fills the two lists
 * with numbered placeholder rows. Awake creates the widgets, keeps pointers to them in the layout
 * struct and leaves the popup hidden; Start then binds the clicks and shows the notification page.
 * A tab click stores the page name in isMessage and calls onClickedMessageBtn, which hides every
 * page and arrow, shows the matching pair and refills its list if it has one. DeleteReference
 * nulls the pointers that the later handlers test before they touch a widget.
 */
#include "lobby/MessageControllers.h"

#include <string>

#include "foundation/SettingKeys.h"
#include "lobby/InboxCheck.h"
#include "lobby/LobbyLayout.h"
#include "lobby/NotificationCheck.h"
#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using platform::Log;

namespace {
constexpr const char* kMessageControllersTitle = "MessageControllers";
// The lists' placeholder texts, in the player's language like the tabs.
const char* InboxPreview() {
  // The language is read on each call, so a refilled list follows a language change.
  return foundation::SettingKeys::Indonesian() ? "Pesan dari temanmu muncul di sini."
                                               : "Your messages from friends appear here.";
}
const char* NotifPreview() {
  return foundation::SettingKeys::Indonesian() ? "Pemberitahuanmu muncul di sini." : "Your notifications appear here.";
}

// A null list is a no-op, so this may run after DeleteReference. Rows are destroyed while
// Children() is being walked, which counts on their removal waiting for the end of the frame.
void RemoveRows(ui::Node* list) {
  if (!list) return;
  for (const auto& row : list->Children()) row->Destroy();
}
}  // namespace

void MessageControllers::Awake() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  ui::AddImage(root, "background", "popup_message");
  l.closePopUpMessage = &root;
  l.btnClose = &ui::AddButton(root, "btnClose", "button_close");
  // Each tab's picture names its page in the player's language.
  const std::string lang = foundation::SettingKeys::Indonesian() ? "ID" : "EN";
  // The picture name is a prefix plus the language suffix, for example "message_tab_writeID". It
  // is chosen once here, so the tabs keep the language the popup was built in.
  l.toWriteMessage = &ui::AddButton(root, "toWriteMessage", "message_tab_write" + lang);
  l.toInbox = &ui::AddButton(root, "toInbox", "message_tab_inbox" + lang);
  l.toNotification = &ui::AddButton(root, "toNotification", "message_tab_notices" + lang);
  // Each arrow is a child of its tab button but is switched on and off separately from it, so the
  // tab stays visible when its arrow is hidden.
  l.writeMessageArrow = &ui::AddImage(l.toWriteMessage->GetNode(), "writeMessageArrow", "message_arrow").GetNode();
  l.inboxArrow = &ui::AddImage(l.toInbox->GetNode(), "inboxArrow", "message_arrow").GetNode();
  l.notificationArrow = &ui::AddImage(l.toNotification->GetNode(), "notificationArrow", "message_arrow").GetNode();

  l.writeMessage = &root.AddChild("writeMessage");
  l.to = &ui::AddInput(*l.writeMessage, "to");
  l.messageTextFill = &ui::AddInput(*l.writeMessage, "messageTextFill");
  l.submitSendMessage = &ui::AddButton(*l.writeMessage, "submitSendMessage", "button_send");

  l.inbox = &root.AddChild("inbox");
  l.messageFill = &ui::AddText(*l.inbox, "messageFill");
  l.contentTableInbox = &l.inbox->AddChild("contentTableInbox");
  l.deleteMessageInbox = &ui::AddButton(*l.inbox, "deleteMessageInbox", "button_delete").GetNode();
  l.replyObject = &l.inbox->AddChild("replyObject");

  l.notification = &root.AddChild("notification");
  l.notifFill = &ui::AddText(*l.notification, "notifFill");
  l.contentTableNotif = &l.notification->AddChild("contentTableNotif");

  // Start shows one page without hiding the others first, so every page and arrow has to begin
  // hidden.
  for (ui::Node* hidden : {l.writeMessageArrow, l.inboxArrow, l.notificationArrow, l.writeMessage, l.inbox,
                           l.notification, l.replyObject})
    hidden->SetActive(false);
  ApplyMessageLayout(root);
  root.SetActive(false);
}

// Shows the notification page directly instead of going through onClickedMessageBtn; isMessage is
// set to the same page so that the two agree.
void MessageControllers::Start() {
  Layout& l = layout;
  l.btnClose->onClick.Add(LifeToken(), [this] {
    // The pointer is null after DeleteReference; onClosed is still raised then, so listeners hear
    // of the close either way.
    if (layout.closePopUpMessage) layout.closePopUpMessage->SetActive(false);
    onClosed.Invoke();
  });
  l.notification->SetActive(true);
  getNotificationData();
  l.notificationArrow->SetActive(true);
  isMessage = "notification";
  const std::pair<ui::Button*, const char*> tabs[] = {
      {l.toWriteMessage, "writeMessage"}, {l.toInbox, "inbox"}, {l.toNotification, "notification"}};
  // Each handler owns a string copy of its page name. isMessage has to be set before
  // onClickedMessageBtn runs, because that is the only way the choice reaches it.
  for (const auto& [button, tab] : tabs)
    button->onClick.Add(LifeToken(), [this, tab = std::string(tab)] {
      isMessage = tab;
      onClickedMessageBtn();
    });
}

// Neither the page nor its list is reset, so a reopened popup shows the tab it was closed on, with
// the same rows.
void MessageControllers::Open() { GetNode().SetActive(true); }

void MessageControllers::onClickedMessageBtn() {
  Layout& l = layout;
  // Testing one pointer is enough: DeleteReference clears all the page and arrow pointers used
  // here together.
  if (!l.writeMessage) return Log::Error(kMessageControllersTitle, "the popup's references are gone");
  // Hiding everything first means no branch needs to know which page was open. An unknown page
  // name leaves them all hidden and logs an error.
  for (ui::Node* n : {l.writeMessageArrow, l.inboxArrow, l.notificationArrow, l.writeMessage, l.inbox, l.notification})
    n->SetActive(false);
  if (isMessage == "writeMessage") {
    l.writeMessageArrow->SetActive(true);
    l.writeMessage->SetActive(true);
    // Once: the button would otherwise send as often as the tab was opened.
    if (!sendBound_) l.submitSendMessage->onClick.Add(LifeToken(), [this] { onMessageSend(); });
    sendBound_ = true;
  } else if (isMessage == "inbox") {
    l.inboxArrow->SetActive(true);
    l.inbox->SetActive(true);
    getInboxData();
  } else if (isMessage == "notification") {
    l.notificationArrow->SetActive(true);
    l.notification->SetActive(true);
    getNotificationData();
  } else {
    Log::Error(kMessageControllersTitle, "somethings wrong...");
  }
}

// Rebuilds the notification list from nothing on each call. Without the clearing step each visit
// to the tab would add another kPlaceholderRows rows.
void MessageControllers::getNotificationData() {
  if (!layout.contentTableNotif) return Log::Error(kMessageControllersTitle, "the popup's references are gone");
  // The old rows stay listed until the frame ends, so for that time they share the table with the
  // new ones. Code that counts or indexes the children in the same frame would see both sets.
  onDestroyNotifData();
  layout.notifFill->text = NotifPreview();
  for (int id = 0; id < kPlaceholderRows; ++id) {
    ui::Node& row = ui::AddImage(*layout.contentTableNotif, "notifChat_object", "message_row").GetNode();
    auto& check = row.AddComponent<NotificationCheck>();
    // The ids are just the loop index, 0 to 9 for ten rows.
    check.idNotif = id;
    check.deleteBtn = &ui::AddButton(row, "deleteBtn", "button_delete");
    // The handler is registered with the row's own LifeToken(), not the popup's, since it belongs
    // to a row that the next refill replaces. The id is captured by value because the loop
    // variable moves on.
    check.deleteBtn->onClick.Add(
        check.LifeToken(), [id] { Log::Info(kMessageControllersTitle, "ID Notification: " + std::to_string(id)); });
    ApplyMailRowLayout(row);
  }
}

// Works like getNotificationData, with a reply button added to each row.
void MessageControllers::getInboxData() {
  if (!layout.contentTableInbox) return Log::Error(kMessageControllersTitle, "the popup's references are gone");
  onDestroyInboxData();
  layout.messageFill->text = InboxPreview();
  for (int id = 0; id < kPlaceholderRows; ++id) {
    ui::Node& row = ui::AddImage(*layout.contentTableInbox, "chat_object", "message_row").GetNode();
    auto& check = row.AddComponent<InboxCheck>();
    check.idMessage = id;
    check.replyBtn = &ui::AddButton(row, "replyBtn", "button_reply");
    check.deleteBtn = &ui::AddButton(row, "deleteBtn", "button_delete");
    // The lambda holds a reference to the row's component, so it must not outlive the row; that is
    // why the row's token is used here. The flag is set before logging, so a click on row 3 logs
    // "True ID : 3".
    check.replyBtn->onClick.Add(check.LifeToken(), [&check, id] {
      check.isAlreadyRead = true;
      Log::Info(kMessageControllersTitle,
                std::string(check.isAlreadyRead ? "True" : "False") + " ID : " + std::to_string(id));
    });
    check.deleteBtn->onClick.Add(check.LifeToken(),
                                 [id] { Log::Info(kMessageControllersTitle, "Delete : " + std::to_string(id)); });
    ApplyMailRowLayout(row);
  }
}

// Rows go at the end of the frame; the ones still listed are on their way out.
void MessageControllers::onDestroyInboxData() { RemoveRows(layout.contentTableInbox); }
void MessageControllers::onDestroyNotifData() { RemoveRows(layout.contentTableNotif); }

// Needs both fields filled and leaves their text in place afterwards. Only an empty string is
// refused: a message of spaces passes.
void MessageControllers::onMessageSend() {
  if (!layout.to || !layout.messageTextFill)
    return Log::Error(kMessageControllersTitle, "the popup's references are gone");
  const std::string& recipient = layout.to->GetText();
  const std::string& message = layout.messageTextFill->GetText();
  if (recipient.empty() || message.empty()) return Log::Info(kMessageControllersTitle, "cannot submit empty value");
  Log::Info(kMessageControllersTitle, recipient + " " + message);
}

// Destroys nothing, it only forgets pointers. Afterwards tab clicks, list refills and sending log
// an error and return, and the two row-clearing methods do nothing.
void MessageControllers::DeleteReference() {
  Layout& l = layout;
  for (ui::Node** n : {&l.closePopUpMessage, &l.writeMessageArrow, &l.inboxArrow, &l.notificationArrow, &l.writeMessage,
                       &l.inbox, &l.contentTableInbox, &l.replyObject, &l.notification, &l.contentTableNotif})
    *n = nullptr;
  l.to = l.messageTextFill = nullptr;
  l.messageFill = l.notifFill = nullptr;
}

}  // namespace lobby
