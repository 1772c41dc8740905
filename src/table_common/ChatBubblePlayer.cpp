/*
 * Shows one chat line over a seat and hides it when its time is up. NewChat fits the text, ends
 * the running timer and starts Show as a step, which adds up frame times in TimeLapsed. CloseChat
 * ends the same timer early, and both it and Show leave the bubble hidden.
 */
#include "table_common/ChatBubblePlayer.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace ui = platform::ui;

ChatBubblePlayer& ChatBubblePlayer::Create(ui::Node& parent, std::string name) {
  ui::Node& holder = parent.AddChild(std::move(name));
  ui::Image& bubble = ui::AddImage(holder, "Bubble", "chat_bubble_player");
  ui::Text& message = ui::AddText(bubble.GetNode(), "Message");
  auto& c = holder.AddComponent<ChatBubblePlayer>();
  c.Bubble = &bubble.GetNode();
  c.Message = &message;
  c.CloseChat();
  return c;
}

std::string ChatBubblePlayer::FitText(std::string_view message, const ChatText::Measure& width, float maxWidth) {
  std::string shown(message);
  while (width(shown) > maxWidth) {
    if (ChatText::Units(shown) < 3) return "..";
    // Three units go and two dots come, so each pass is one unit shorter and the loop ends:
    // "abcdef" becomes "abc..", then "ab..".
    shown = ChatText::DropLastUnits(shown, 3) + "..";
  }
  return shown;
}

void ChatBubblePlayer::NewChat(const std::string& message, float time) {
  if (!Bubble || !Message) {
    platform::Log::Error("ChatBubblePlayer", "NewChat without its bubble; dropped");
    return;
  }
  if (ChatText::Units(message) > ChatText::kMaxTextUnits) {
    platform::Log::Error("ChatBubblePlayer", "a chat line of more than " + std::to_string(ChatText::kMaxTextUnits) +
                                                 " code units; dropped");
    return;
  }
  const float fontSize = Message->fontSize;
  Message->text = FitText(message, [fontSize](std::string_view t) { return ChatText::LabelWidth(t, fontSize); });
  TimeLapsed = 0;
  // The old timer stops before the new one starts; left running, it would also advance TimeLapsed
  // and hide the new line early.
  StopStep(timer_);
  Bubble->SetActive(true);
  timer_ = StartStep(Show(time));
}

platform::Step ChatBubblePlayer::Show(float time) {
  const platform::Clock& clock = GetRuntime().GetClock();
  // A time of zero or less skips the loop and hides the bubble without waiting a frame.
  while (TimeLapsed < time) {
    TimeLapsed += static_cast<float>(clock.DeltaTime());
    co_await platform::NextFrame();
  }
  if (Bubble) Bubble->SetActive(false);
}

void ChatBubblePlayer::CloseChat() {
  StopStep(timer_);
  timer_ = {};
  if (Bubble) Bubble->SetActive(false);
}

ui::Image* ChatBubblePlayer::GetImage() const { return Bubble ? Bubble->Get<ui::Image>() : nullptr; }

}  // namespace table_common
