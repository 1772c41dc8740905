#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "view/Canvas.h"

namespace platform {
class Runtime;
namespace ui {
struct Sprite;
}
}  // namespace platform

namespace test {

// Something a player sees wrong on a screen.
struct ScreenFinding {
  std::string screen;   // as the road names it, with its language ("lobby@id")
  std::string kind;     // overflow, off-canvas, covered, overlap, caption, markup, key
  std::string subject;  // the node's path; "A ~ B" for two nodes
  std::string detail;   // what was measured
  // "screen | kind | subject | detail": the allow file's form, the detail in
  // place of the reason.
  std::string Line() const;
};

// Reads a running client's screen as the window draws it (its fonts, its
// wrapping, its drawing order) and reports for each shown node:
//   overflow    a text drawn larger than its box (at its font size times the
//               node's world scale), or wrapped inside a word;
//   off-canvas  a drawn node partly or wholly off the canvas, not held by a
//               scroll view (only the top-most of a subtree);
//   covered     a control that takes presses where another node of its own
//               screen takes the pointer at its centre (under a popup or a
//               full-screen panel opened over it, a backdrop or a picture over
//               the whole canvas, it is meant);
//   overlap     two texts whose drawn lines overlap;
//   caption     a text drawn over a picture that carries words of its own;
//   markup, key a text showing rich-text tags or a text key ("L_...").
// Texts wholly under a later opaque picture are not seen, and not checked.
class ScreenCheck {
 public:
  // `captions`: the words each picture carries, by sprite name.
  explicit ScreenCheck(std::map<std::string, std::string> captions);
  ~ScreenCheck();
  ScreenCheck(const ScreenCheck&) = delete;
  ScreenCheck& operator=(const ScreenCheck&) = delete;

  std::vector<ScreenFinding> Check(platform::Runtime& rt, const std::string& screen);

  // The captions the picture generator reports (its --captions output).
  static std::map<std::string, std::string> ReadCaptions(const std::string& file);

 private:
  class Walker;
  bool Opaque(const platform::ui::Sprite* picture);

  std::map<std::string, std::string> captions_;
  struct Atlas;
  std::unique_ptr<Atlas> atlas_;
  view::CanvasFonts fonts_;
  std::unordered_map<const platform::ui::Sprite*, bool> opaque_;
};

}  // namespace test
