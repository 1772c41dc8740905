#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace foundation {

// The scene's one confirmation dialog: a message, a confirm button and, by
// type, a cancel button or a close cross, each running the caller's action.
class PopupConfirmation : public platform::Component, public platform::SharedInstance<PopupConfirmation> {
 public:
  using ConfirmDelegate = std::function<void()>;
  using CancelDelegate = std::function<void()>;

  // Types of openPopup.
  enum Type { kConfirmOnly = 0, kConfirmCancel = 1, kConfirmClose = 2 };

  // The scene object "PopupConfirmation" carrying the component; the dialog
  // itself is its child "Panel".
  static PopupConfirmation& Create(platform::Scene& scene);

  platform::ui::Node* Panel = nullptr;
  platform::ui::Text* textDescription = nullptr;
  platform::ui::Text* textConfirm = nullptr;
  platform::ui::Text* textCancel = nullptr;
  platform::ui::Button* buttonConfirm = nullptr;
  platform::ui::Button* buttonCancel = nullptr;
  platform::ui::Button* buttonX = nullptr;
  platform::ui::Node* gameObjectCancel = nullptr;
  platform::ui::Node* gameObjectX = nullptr;
  ConfirmDelegate confirmFunction;
  CancelDelegate cancelFunction;

  // Fills and shows the dialog. Type 0 keeps the stored cancel action; a type
  // other than 0, 1 and 2 changes only the message.
  void openPopup(int type, const std::string& _message, const std::string& _confirm,
                 ConfirmDelegate _confirmDelegate, const std::string& _cancel = "",
                 CancelDelegate _cancelDelegate = nullptr);
  void operate(bool active);
  bool IsOpen() const;
  // The button actions: run the stored action (which decides whether to
  // close), or close when there is none.
  void confirm();
  void cancel();

  void Awake() override;
  void Start() override;
};

}  // namespace foundation
