#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Scene;
}
namespace platform::ui {
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace platform::ui

namespace poker {

// A slide-in text log of the poker table with its open/close and clear
// buttons. New lines go at the bottom and push the older ones up; the
// oldest give way past the line limit.
class TPKGameLogController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "GameLog";
  static constexpr const char* kTag = "GameLog";
  static constexpr size_t kLineUnits = 100;
  static constexpr size_t kWideLimit = 15;

  // The tagged object "GameLog" with its panel, scroll content and buttons.
  static TPKGameLogController& Create(platform::Scene& scene);

  // `text` in pieces of at most `units` UTF-16 units (a character is never
  // cut); none for an empty text.
  static std::vector<std::string> SplitLines(std::string_view text, size_t units = kLineUnits);

  Node* gamelog = nullptr;
  Node* contentTransform_ = nullptr;
  platform::ui::ScrollView* verticalScrollbar_ = nullptr;
  platform::ui::ScrollView* horizontalScrollbar_ = nullptr;
  platform::ui::Button* popupBtn_ = nullptr;
  platform::ui::Button* clearLogBtn_ = nullptr;
  std::vector<platform::ui::Text*> logs_;
  int maxLog = 50;
  bool isOpen_ = false;

  void PopupClickEvent();
  void ResetLog();
  void ClearLog() { ResetLog(); }
  void AddLog(std::string_view text);
  void AddLog(std::string_view text, int fontsize);
  void AddLog(std::string_view text, int fontsize, platform::ui::Color fontcolor);

  void Start() override;

 private:
  struct Format {
    float fontSize;
    platform::ui::Color colour;
    platform::ui::Vec2 position;
    platform::ui::Vec2 size;
    float step;
    size_t limit;
  };
  void Append(const std::string& line, const Format& format);
};

}  // namespace poker
