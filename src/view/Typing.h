#pragma once
#include <string>

#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/ui/InputField.h"

namespace view {

inline void EndEdit(platform::ui::InputField& f) { f.EndEdit(); }

inline std::string WithoutLastCodePoint(std::string s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
  return s;
}

// Typing into the focused field (null: none) as its value changing.
inline void TypeInto(platform::Runtime& rt, platform::ui::InputField* f, std::string_view utf8) {
  if (!f || utf8.empty()) return;
  platform::Runtime::DeferScope defer(rt);
  f->SetText(f->GetText() + std::string(utf8));
}

inline void BackspaceIn(platform::Runtime& rt, platform::ui::InputField* f) {
  if (!f || f->GetText().empty()) return;
  platform::Runtime::DeferScope defer(rt);
  f->SetText(WithoutLastCodePoint(f->GetText()));
}

// A key for the frame; Enter and Tab end the focused field's edit before the
// frame sees them, Space goes to the field.
inline void PressKey(platform::Runtime& rt, platform::ui::InputField* f, platform::Key key) {
  platform::Runtime::DeferScope defer(rt);
  if (f && key == platform::Key::Space) return;
  if (f && (key == platform::Key::Enter || key == platform::Key::Tab)) EndEdit(*f);
  rt.GetInput().Press(key);
}

}  // namespace view
