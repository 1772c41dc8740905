#pragma once
#include "platform/Component.h"

namespace platform::ui {
class Button;
}

namespace lobby {

// One row of the mail popup's notification list.
class NotificationCheck : public platform::Component {
 public:
  int idNotif = 0;
  bool isAlreadyRead = false;
  platform::ui::Button* deleteBtn = nullptr;
};

}  // namespace lobby
