#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace table_common {

// A table's slide-in developer log with its open/close and clear buttons.
// New lines go in at the bottom and push the older ones up; past the line
// limit the oldest goes. Each game's log controller is one of these.
class GameLogPanel : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr size_t kLineUnits = 100;
  static constexpr int kMaxLog = 50;

  // The sprites of the panel and its two buttons.
  struct Pictures {
    const char* panel;
    const char* open;
    const char* clear;
  };
  // Where the panel stands open and closed.
  struct Slide {
    platform::ui::Vec2 open{-450, 0};
    platform::ui::Vec2 closed{450, 0};
  };

  // `wideLimit`: the line limit of the plain form; the others keep `maxLog`.
  explicit GameLogPanel(size_t wideLimit = kMaxLog) : wideLimit_(wideLimit) {}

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
  int maxLog = kMaxLog;
  bool isOpen_ = false;

  void PopupClickEvent();
  void ResetLog();
  void ClearLog() { ResetLog(); }
  // One line per 100 units of `text`, the last holding the rest.
  void AddLog(std::string_view text);
  void AddLog(std::string_view text, int fontsize);
  // The whole text on one line.
  void AddLog(std::string_view text, int fontsize, platform::ui::Color fontcolor);

  void Start() override;

 protected:
  // The panel "gamelog" under this component's node: its scroll content and
  // its open ("popupBtn") and clear ("clearLogBtn") buttons.
  void BuildPanel(const Pictures& pictures);
  void BuildPanel(const Pictures& pictures, Slide slide);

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
  // Closed past the canvas's edge, the panel draws only its open button,
  // which stays in sight.
  void ShowBody(bool open);
  size_t wideLimit_;
  Slide slide_;
};

}  // namespace table_common
