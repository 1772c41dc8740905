/*
 * Plays a user from a text script. Parse checks every line before the first action runs and turns
 * it into an Action; Step is called once a frame, before the tick, and performs in file order
 * whatever is due. A time counts from base_, which a "when" line sets to the moment its condition
 * was met. Most actions go through the runtime's pointer, so a node that can't be reached fails as
 * it would for a person. A failed action is logged and counted, and the script goes on.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dump.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

namespace app {
namespace {
// Carriage returns are cut as well, so a script with Windows line ends reads the same. Text of
// blanks only becomes empty.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Opens the drop-down with the pointer and picks the row whose text is
// `option`, else the one at that number; false when it cannot be opened or
// has no such option.
bool Choose(platform::Runtime& rt, platform::ui::Node& n, const std::string& option) {
  auto* d = n.Get<platform::ui::Dropdown>();
  if (!d) return false;
  int index = -1;
  // Text goes before number: with the options "10" and "20", "10" picks the first by its text,
  // while "1" matches no text and picks "20" by its number, counted from 0. Of several rows with
  // the same text the last is taken.
  for (size_t i = 0; i < d->options.size(); ++i)
    if (d->options[i] == option) index = static_cast<int>(i);
  if (index < 0) {
    const char* end = option.data() + option.size();
    // A number with something behind it, such as "1x", has already written 1 into index, so index
    // is set back to -1.
    if (auto r = std::from_chars(option.data(), end, index); r.ec != std::errc() || r.ptr != end) index = -1;
  }
  if (index < 0 || index >= static_cast<int>(d->options.size())) return false;
  rt.Press(n);
  // The press may have missed or met another node, so the rows are used only if this very
  // drop-down is now open.
  if (rt.GetPointer().OpenDropdown() != &n) return false;
  const platform::ui::Rect row = platform::DropdownRows(n)[static_cast<size_t>(index)];
  rt.PressAt({row.x + row.width / 2, row.y + row.height / 2});
  // Judged by the value it ends up with, since the press on the row may not have landed.
  return d->Value() == index;
}


// Drags the list by the pointer until its vertical position is `to` (1 the
// top, 0 the bottom); false when the list cannot be taken hold of.
bool ScrollTo(platform::Runtime& rt, platform::ui::Node& n, float to) {
  auto* view = n.Get<platform::ui::ScrollView>();
  const auto from = view ? rt.ReachPoint(n, platform::ui::kScrollViewPart) : std::nullopt;
  if (!from || !view->content) return false;
  // The distance the content can travel. With content 1000 high in a view of 400 it is 600, so
  // going from the top (1) to 0.25 takes a drag of 0.75 * 600 = 450 upwards.
  const float range = platform::ui::RectSize(*view->content).y - platform::ui::RectSize(n).y;
  if (range <= 0) return true;  // all of it in sight already
  // The content follows the pointer: up shows what lies further down.
  const float dy = (view->VerticalNormalizedPosition() - std::clamp(to, 0.f, 1.f)) * range;
  // A distance is converted here, not a point, so the shift is dropped and only scale and rotation
  // count. At half scale the 450 become 225.
  platform::ui::Affine linear = platform::ui::LocalToWorld(n);
  linear.tx = linear.ty = 0;
  const platform::ui::Vec2 by = linear.Apply({0, dy});
  rt.Drag(*from, {from->x + by.x, from->y + by.y});
  return true;
}

// "where PATH X Y W H": the box around the node on the canvas, from its
// top-left corner with y down.
std::string WhereLine(const std::string& path, const platform::ui::Node& n) {
  // The world box has its origin at the canvas centre with y up, and r.y is its lower edge. On a
  // canvas of 1280 by 720 a box at (-100, 50), 200 wide and 40 high, gives x = -100 + 640 = 540
  // and y = 360 - 50 - 40 = 270.
  const platform::ui::Rect r = n.WorldRect();
  const platform::ui::Vec2 canvas = platform::ui::kCanvasSize;
  char buf[160];
  std::snprintf(buf, sizeof buf, " %.1f %.1f %.1f %.1f\n", static_cast<double>(r.x + canvas.x / 2),
                static_cast<double>(canvas.y / 2 - r.y - r.height), static_cast<double>(r.width),
                static_cast<double>(r.height));
  return "where " + path + buf;
}

}  // namespace

// The first bad line rejects the whole script, with its number in the message. Blank lines and
// comments are skipped but counted, so the numbers match the file.
std::optional<ScriptPlayer> ScriptPlayer::Parse(const std::string& text, std::string& error) {
  ScriptPlayer p;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string first;
    ls >> first;
    Action a;
    a.line = lineNo;
    if (first == "when") {
      std::string what;
      // Keys and node paths are read up to the next blank, so they can't contain one.
      ls >> what >> a.target;
      if ((what != "scene" && what != "shown") || a.target.empty()) {
        error = "line " + std::to_string(lineNo) + ": expected 'when scene <key>' or 'when shown <node path>'";
        return std::nullopt;
      }
      a.verb = "when-" + what;
      p.actions_.push_back(a);
      continue;
    }
    const char* end = first.data() + first.size();
    if (auto r = std::from_chars(first.data(), end, a.at); r.ec != std::errc() || r.ptr != end || a.at < 0) {
      error = "line " + std::to_string(lineNo) + ": expected a time in seconds, not '" + first + "'";
      return std::nullopt;
    }
    ls >> a.verb;
    if (a.verb == "press" || a.verb == "type" || a.verb == "key" || a.verb == "dump" || a.verb == "shot" ||
        a.verb == "choose" || a.verb == "where") {
      ls >> a.target;
      if (a.verb == "type" || a.verb == "choose") {
        // The rest of the line is the text, so it may hold blanks between words.
        std::getline(ls, a.text);
        a.text = Trim(a.text);
        // One pair of quotes is taken off after trimming, which keeps blanks at the ends and lets
        // "type" enter an empty text as "". A single quote character stays as it is.
        if (a.text.size() >= 2 && a.text.front() == '"' && a.text.back() == '"') a.text = a.text.substr(1, a.text.size() - 2);
      }
      // Only a dump can do without a target; it then prints the current scene.
      if (a.target.empty() && a.verb != "dump") {
        error = "line " + std::to_string(lineNo) + ": '" + a.verb + "' needs a target";
        return std::nullopt;
      }
      if (a.verb == "choose" && a.text.empty()) {
        error = "line " + std::to_string(lineNo) + ": 'choose' needs a node path and an option";
        return std::nullopt;
      }
      if (a.verb == "key" && a.target != "back" && a.target != "tab" && a.target != "enter") {
        error = "line " + std::to_string(lineNo) + ": key is back, tab or enter";
        return std::nullopt;
      }
    } else if (a.verb == "slide" || a.verb == "scroll" || a.verb == "pull") {
      std::string number;
      ls >> a.target >> number;
      const char* last = number.data() + number.size();
      if (auto r = std::from_chars(number.data(), last, a.value);
          a.target.empty() || number.empty() || r.ec != std::errc() || r.ptr != last) {
        error = "line " + std::to_string(lineNo) + ": '" + a.verb + "' needs a node path and a number";
        return std::nullopt;
      }
    } else if (a.verb != "quit") {
      error = "line " + std::to_string(lineNo) + ": unknown action '" + a.verb + "'";
      return std::nullopt;
    }
    p.actions_.push_back(a);
  }
  return p;
}

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::string& path, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot read script " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), error);
}

// Stops at the first action that isn't due yet, and later lines wait behind it even if their own
// time has come. Several due actions run in one call.
void ScriptPlayer::Step(platform::Runtime& rt) {
  const double now = rt.GetClock().RealTime();
  platform::Runtime::DeferScope defer(rt);
  while (next_ < actions_.size()) {
    const Action& a = actions_[next_];
    if (a.verb == "when-scene") {
      if (!rt.HasCurrentScene() || rt.CurrentScene().Key() != a.target) return;
      // Times start again from here: if the scene is seen at 12.5 s, a following "2 press" is due
      // at 14.5 s.
      base_ = now;
      ++next_;
      continue;
    }
    if (a.verb == "when-shown") {
      // Waits on the client, not the clock: a loaded machine only makes it later.
      const platform::ui::Node* n = rt.HasCurrentScene() ? rt.Find(a.target) : nullptr;
      if (!n || !n->ActiveInHierarchy()) return;
      base_ = now;
      ++next_;
      continue;
    }
    // The margin keeps rounding in the clock or the sum from putting an action off by a frame.
    if (now + 1e-9 < base_ + a.at) return;
    // Moved on before the action is tried, so a failed one isn't repeated in the next frame.
    ++next_;
    const std::string where = "line " + std::to_string(a.line) + ": ";
    bool ok = true;
    std::string why = "no such node, or it takes no input";
    if (a.verb == "press") {
      ok = rt.Press(a.target);
    } else if (a.verb == "type") {
      // A person clicks into the field before typing.
      auto* n = rt.Find(a.target);
      auto* field = n ? n->Get<platform::ui::InputField>() : nullptr;
      ok = field && rt.PressPoint(*n) && field->Type(a.text);
    } else if (a.verb == "slide") {
      ok = rt.Slide(a.target, a.value);
    } else if (a.verb == "choose") {
      auto* n = rt.Find(a.target);
      ok = n && Choose(rt, *n, a.text);
      if (n && !ok) why = "no such option, or the drop-down takes no input";
    } else if (a.verb == "scroll") {
      auto* n = rt.Find(a.target);
      ok = n && ScrollTo(rt, *n, a.value);
    } else if (a.verb == "pull") {
      // Down from where the list is taken hold of, then let go.
      auto* n = rt.Find(a.target);
      const auto from = n ? rt.ReachPoint(*n, platform::ui::kScrollViewPart) : std::nullopt;
      ok = from.has_value();
      // World y points up, so the smaller y is further down. Success means the list could be taken
      // hold of, not that it moved.
      if (ok) rt.Drag(*from, {from->x, from->y - a.value});
    } else if (a.verb == "key") {
      // Parse lets only three names through, so the last case is enter.
      rt.GetInput().Press(a.target == "back" ? platform::Key::Back
                          : a.target == "tab" ? platform::Key::Tab
                                              : platform::Key::Enter);
    } else if (a.verb == "dump") {
      platform::ui::Node* n = a.target.empty() ? &rt.CurrentScene().Root() : rt.Find(a.target);
      ok = n != nullptr;
      if (n) std::fputs(platform::ui::Dump(*n).c_str(), stdout);
    } else if (a.verb == "where") {
      platform::ui::Node* n = rt.Find(a.target);
      ok = n && n->ActiveInHierarchy();
      if (ok) std::fputs(WhereLine(a.target, *n).c_str(), stdout);
      else why = "no such node, or it is not shown";
    } else if (a.verb == "shot") {
      ok = shooter_ && shooter_(rt, a.target);
      why = shooter_ ? "the window could not be written to the file" : "a shot needs --window";
    } else if (a.verb == "quit") {
      // Only sets a flag: actions that are already due still run in this call, and the main loop
      // ends on its next pass.
      quit_ = true;
    }
    if (ok) {
      platform::Log::Info("Script", where + a.verb + " " + a.target);
    } else {
      // The count makes ClientApp::Run return 1 once the run is over.
      ++failures_;
      platform::Log::Error("Script", where + a.verb + " " + a.target + " failed: " + why);
    }
  }
}

}  // namespace app
