#pragma once
#include <ctime>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "table_common/ChatText.h"

namespace table_common {

// One bubble in the chat list: word-wrapped to 750 units, sized to its text
// and time-stamped. Its node is the bubble's outer rectangle; the picture
// "chatBubble" below it holds the text, the time and, in other players'
// bubbles, the name.
class ChatBubble : public platform::Component {
 public:
  static constexpr float kMaxWidth = 750;
  // A word longer than this (in code units) is broken wherever it overflows.
  static constexpr size_t kLongWord = 30;

  struct Wrapped {
    std::string text;
    int rows = 1;
  };

  // A bubble named `name` under `parent`, with a name label when `withName`.
  static ChatBubble& Create(platform::ui::Node& parent, std::string name, bool withName);

  platform::ui::Node* chatBubbleRT_ = nullptr;
  platform::ui::Node* chatBubble_ = nullptr;
  platform::ui::Text* chatText_ = nullptr;
  platform::ui::Text* chatTime_ = nullptr;
  platform::ui::Text* usernameText_ = nullptr;  // null in a bubble without a name
  bool isMe = false;

  // The name label's text ("" without one); setting copies a label's text.
  std::string UsernameText() const;
  void SetUsernameText(const platform::ui::Text& label);

  // Wraps, colours, sizes and time-stamps the bubble with `text`.
  void setString(const std::string& text);

  // The wrapping: words between U+0020 go on a line while it stays narrower
  // than 750 units, else on a new one; a word of more than 30 code units is
  // broken where it overflows; a text of one word is broken character by
  // character. `width` measures a text as the label shows it.
  static Wrapped WrapText(std::string_view text, const ChatText::Measure& width);
  // The outer and the picture's size for a label width and a row count.
  static platform::ui::Vec2 PictureSize(float labelWidth, int rows);
  static platform::ui::Vec2 OuterSize(float labelWidth, int rows, bool isMe);
  // "hh:mm tt": 12-hour clock with two digits and "AM" or "PM".
  static std::string FormatTime(const std::tm& local);
};

}  // namespace table_common
