#pragma once
#include "platform/Component.h"

namespace platform::ui {
class Button;
}

namespace lobby {

// One row of the mail popup's inbox.
class InboxCheck : public platform::Component {
 public:
  int idMessage = 0;
  bool isAlreadyRead = false;
  platform::ui::Button* replyBtn = nullptr;
  platform::ui::Button* deleteBtn = nullptr;
};

}  // namespace lobby
