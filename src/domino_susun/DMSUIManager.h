#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace platform::ui {
class Text;
}

namespace susun {

// The Susun table's display. Here: the speed caption the join reply writes
// and the mark of where the side menu's exit leads (1 the table list, 2 the
// sub-lobby), which the own exit reads.
class DMSUIManager : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "DMSUIManager";

  // The view "DMSUIManager" under the table's canvas.
  static DMSUIManager& Create(Node& canvas);

  platform::ui::Text* roomSpeedText_ = nullptr;
  int32_t menuTableExit = 0;

  void roomSpeedText(const std::string& txt);
};

}  // namespace susun
