#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "table_common/ChatText.h"

namespace table_common {

// The small bubble over a seat: shows a chat line, cut to 160 units, for a
// given number of seconds. The component's node is the seat's bubble holder;
// "Bubble" below it is the bubble, "Bubble/Message" its label.
class ChatBubblePlayer : public platform::Component {
 public:
  static constexpr float kMaxWidth = 160;

  static ChatBubblePlayer& Create(platform::ui::Node& parent, std::string name);

  platform::ui::Node* Bubble = nullptr;
  platform::ui::Text* Message = nullptr;
  float TimeLapsed = 0;

  // Shows `message` for `time` seconds; a new call restarts the time.
  void NewChat(const std::string& message, float time);
  // Hides the bubble and stops its timer.
  void CloseChat();
  platform::ui::Image* GetImage() const;

  // `message` as the bubble shows it: while wider than `maxWidth`, its last
  // three code units give way to "..". A text of fewer than three code units
  // that is still too wide ends as "..".
  static std::string FitText(std::string_view message, const ChatText::Measure& width, float maxWidth = kMaxWidth);

  void OnEnable() override { CloseChat(); }
  void OnDisable() override { CloseChat(); }

 private:
  platform::Step Show(float time);
  platform::StepHandle timer_;
};

}  // namespace table_common
