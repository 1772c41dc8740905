/*
 * Builds a chat bubble and fits it around its text. setString wraps the text with the label's own
 * font size, then measures the wrapped result; that width and the row count give the picture and
 * the outer rectangle their sizes. isMe has to be set before setString, because the outer height
 * depends on it. The wrapping and sizing functions work on plain values and a measuring function,
 * so they need no nodes.
 */
#include "table_common/ChatBubble.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "foundation/GlobalVariable.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace ui = platform::ui;

namespace {

ui::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

// Moves to a new line. A trailing space that alone makes the line too wide
// is dropped first, so a finished line never holds the wrapping back.
void BreakLine(std::string& built, const ChatText::Measure& width) {
  while (!built.empty() && built.back() == ' ' && width(built) > ChatBubble::kMaxWidth) built.pop_back();
  built += '\n';
}

// Appends `word` character by character, breaking before each character
// that makes the label wider than the limit.
void AppendBroken(std::string& built, int& rows, std::string_view word, const ChatText::Measure& width) {
  for (const ChatText::Char& c : ChatText::Chars(word)) {
    built += c.bytes;
    if (width(built) <= ChatBubble::kMaxWidth) continue;
    // The character is added first to measure it in place, then taken off by its byte count and
    // put back after the break, so one of several bytes moves whole.
    built.resize(built.size() - c.bytes.size());
    BreakLine(built, width);
    built += c.bytes;
    ++rows;
  }
}

}  // namespace

ChatBubble& ChatBubble::Create(ui::Node& parent, std::string name, bool withName) {
  ui::Node& outer = parent.AddChild(std::move(name));
  auto& bubble = outer.AddComponent<ChatBubble>();
  bubble.chatBubbleRT_ = &outer;
  bubble.chatBubble_ = &ui::AddImage(outer, "chatBubble", "chat_bubble").GetNode();
  bubble.chatText_ = &ui::AddText(*bubble.chatBubble_, "chatText");
  bubble.chatTime_ = &ui::AddText(*bubble.chatBubble_, "chatTime");
  if (withName) bubble.usernameText_ = &ui::AddText(*bubble.chatBubble_, "username");
  return bubble;
}

std::string ChatBubble::UsernameText() const { return usernameText_ ? usernameText_->text : std::string(); }

void ChatBubble::SetUsernameText(const ui::Text& label) {
  if (usernameText_) usernameText_->text = label.text;
}

ChatBubble::Wrapped ChatBubble::WrapText(std::string_view text, const ChatText::Measure& width) {
  Wrapped out;
  const std::vector<std::string_view> words = ChatText::Split(text, ' ');
  for (std::string_view w : words) {
    // A long word starts on the current line and fills what is left of it, while a shorter one
    // moves to the next line whole.
    if (ChatText::Units(w) > kLongWord) {
      AppendBroken(out.text, out.rows, w, width);
      out.text += ' ';
    } else if (width(out.text + std::string(w)) < kMaxWidth) {
      out.text.append(w).append(" ");
    } else {
      BreakLine(out.text, width);
      out.text.append(w).append(" ");
      ++out.rows;
    }
  }
  if (words.size() == 1) {
    // A text of one word starts over here, which resets the row count to 1 and drops the space the
    // loop put after the word.
    out = {};
    AppendBroken(out.text, out.rows, text, width);
  }
  return out;
}

ui::Vec2 ChatBubble::PictureSize(float labelWidth, int rows) {
  const float w = std::max(labelWidth + 50, 100.f);
  // The division is in whole numbers, so every second row adds half as much again: one row gives
  // 30 + 50 = 80, two give 90 + 50 = 140, three give 120 + 50 = 170.
  const float h = static_cast<float>((rows + rows / 2) * 30);
  return {w, h + 50};
}

ui::Vec2 ChatBubble::OuterSize(float labelWidth, int rows, bool isMe) {
  const ui::Vec2 picture = PictureSize(labelWidth, rows);
  return {picture.x, picture.y + (isMe ? 0 : 20)};
}

std::string ChatBubble::FormatTime(const std::tm& local) {
  // Hours 0 and 12 both show as 12, and 13 becomes 01.
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d %s", hour, local.tm_min % 60, local.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

void ChatBubble::setString(const std::string& text) {
  if (!chatText_ || !chatTime_ || !chatBubble_ || !chatBubbleRT_) return;
  const float fontSize = chatText_->fontSize;
  const ChatText::Measure width = [fontSize](std::string_view t) { return ChatText::LabelWidth(t, fontSize); };
  const Wrapped wrapped = WrapText(text, width);

  const std::string& code = foundation::GlobalVariable::gameCode;
  // Another game code leaves the label's colour as it was.
  if (code == "DMQ") chatText_->color = Rgb(70, 25, 70);
  else if (code == "DMS") chatText_->color = Rgb(115, 0, 35);
  else if (code == "BGT") chatText_->color = Rgb(60, 75, 85);
  else if (code == "TPK") chatText_->color = Rgb(155, 75, 10);
  chatTime_->color = {};
  if (usernameText_) usernameText_->color = {};

  chatText_->text = wrapped.text;
  const float labelWidth = width(chatText_->text);
  chatBubble_->rect.size = PictureSize(labelWidth, wrapped.rows);
  chatBubbleRT_->rect.size = OuterSize(labelWidth, wrapped.rows, isMe);

  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  chatTime_->text = FormatTime(local);
}

}  // namespace table_common
