#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform::ui {
class Button;
class InputField;
class Node;
class Text;
}  // namespace platform::ui

namespace lobby {

// The lobby's mail popup, opened from a friend row and from the profile
// screen: three tabs (write, inbox, notifications) over placeholder rows.
// No mail service exists yet: nothing is loaded or sent, and the row buttons
// only log what they would act on.
class MessageControllers : public platform::Component {
 public:
  static constexpr const char* kObjectName = "popup_message";
  static constexpr int kPlaceholderRows = 10;

  struct Layout {
    platform::ui::Button* btnClose = nullptr;
    // The popup object the close button hides: this component's own.
    platform::ui::Node* closePopUpMessage = nullptr;
    platform::ui::Button* toWriteMessage = nullptr;
    platform::ui::Button* toInbox = nullptr;
    platform::ui::Button* toNotification = nullptr;
    platform::ui::Node* writeMessageArrow = nullptr;
    platform::ui::Node* inboxArrow = nullptr;
    platform::ui::Node* notificationArrow = nullptr;
    platform::ui::Node* writeMessage = nullptr;
    platform::ui::Node* inbox = nullptr;
    platform::ui::Node* notification = nullptr;
    platform::ui::InputField* to = nullptr;
    platform::ui::InputField* messageTextFill = nullptr;
    platform::ui::Button* submitSendMessage = nullptr;
    platform::ui::Node* contentTableInbox = nullptr;
    platform::ui::Text* messageFill = nullptr;
    platform::ui::Node* contentTableNotif = nullptr;
    platform::ui::Text* notifFill = nullptr;
    platform::ui::Node* deleteMessageInbox = nullptr;
    platform::ui::Node* replyObject = nullptr;
  };
  Layout layout;

  std::string isMessage = "notification";
  // The close button hid the popup (the profile screen's popup stack listens).
  platform::Event<> onClosed;

  void Awake() override;
  // The first opening: the close button, the notification tab and the tab buttons.
  void Start() override;

  void Open();
  void onClickedMessageBtn();
  void getInboxData();
  void getNotificationData();
  void onDestroyInboxData();
  void onDestroyNotifData();
  void onMessageSend();
  void DeleteReference();

 private:
  bool sendBound_ = false;
};

}  // namespace lobby
