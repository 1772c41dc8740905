#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"

namespace app {

// Drives the client like a user from a text file, one action a line:
//   <seconds> press <node path>
//   <seconds> type <node path> <text to the end of the line>
//   <seconds> key back|tab|enter
//   <seconds> slide <node path> <value>      moves a slider there
//   <seconds> choose <node path> <option>    picks a drop-down's option, by its
//                                            text or its number (from 0)
//   <seconds> scroll <node path> <position>  a list's scroll bar (1 top, 0 bottom)
//   <seconds> pull <node path> <distance>    drags a list's content down and lets go
//   <seconds> dump [<node path>]
//   <seconds> where <node path>      prints "where PATH X Y W H": the shown node's
//                                    box on the canvas (top-left corner, y down,
//                                    canvas units: window pixels at 1280 x 720)
//   <seconds> shot <file>            a PNG of the window (with --window)
//   <seconds> quit
//   when scene <key>      later times count from the moment that scene loads
//   when shown <node path>  later times count from the moment that node is shown
// Lines starting with '#' are comments. Seconds are real time.
class ScriptPlayer {
 public:
  struct Action {
    double at = 0;
    std::string verb, target, text;
    float value = 0;  // slide, scroll, pull
    int line = 0;
  };

  // nullopt and a message naming the line on a bad script.
  static std::optional<ScriptPlayer> Parse(const std::string& text, std::string& error);
  static std::optional<ScriptPlayer> Load(const std::string& path, std::string& error);

  // Takes a `shot`; without one, shots fail.
  using Shooter = std::function<bool(platform::Runtime&, const std::string& file)>;
  void SetShooter(Shooter shooter) { shooter_ = std::move(shooter); }

  // Runs the actions that are due; call once a frame.
  void Step(platform::Runtime& rt);
  bool Finished() const { return next_ >= actions_.size(); }
  bool QuitRequested() const { return quit_; }
  int Failures() const { return failures_; }

 private:
  std::vector<Action> actions_;
  size_t next_ = 0;
  double base_ = 0;
  bool waiting_ = false;
  int failures_ = 0;
  bool quit_ = false;
  Shooter shooter_;
};

}  // namespace app
