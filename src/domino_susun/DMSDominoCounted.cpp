/*
 * Keeps a tally of pip values and mirrors it into seven text labels. cardCount and Reset change
 * val and then call UpdateDomino, which rewrites the labels, so code that writes val directly has
 * to call it as well.
 */
#include "domino_susun/DMSDominoCounted.h"

#include <string>

#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace susun {

namespace ui = platform::ui;

void DMSDominoCounted::Count(Counts& counts, int32_t a, int32_t b) {
  const auto in = [](int32_t v) { return v >= 0 && v <= 6; };
  // Both halves are tested before either is counted, so a pair such as (3, 7) leaves the tally
  // untouched instead of half added.
  if (!in(a) || !in(b)) {
    platform::Log::Error("DMS", "cardCount: no tile (" + std::to_string(a) + ", " + std::to_string(b) + ")");
    return;
  }
  ++counts[static_cast<size_t>(a)];
  if (b != a) ++counts[static_cast<size_t>(b)];
}

DMSDominoCounted& DMSDominoCounted::Create(Node& parent) {
  Node& root = parent.AddChild(kObjectName);
  auto& panel = root.AddComponent<DMSDominoCounted>();
  for (size_t i = 0; i < panel.counter_.size(); ++i) {
    Node& cell = root.AddChild("pip" + std::to_string(i));
    ui::AddImage(cell, "face", "dms_pip_" + std::to_string(i)).raycastTarget = false;
    panel.counter_[i] = &ui::AddText(cell, "count", "0");
    panel.counter_[i]->align = ui::TextAlign::Center;
  }
  return panel;
}

void DMSDominoCounted::cardCount(int32_t a, int32_t b) {
  Count(val, a, b);
  UpdateDomino();
}

void DMSDominoCounted::Reset() {
  val.fill(0);
  UpdateDomino();
}

void DMSDominoCounted::UpdateDomino() {
  // A label that was not built is skipped; Create is what fills counter_.
  for (size_t i = 0; i < counter_.size(); ++i)
    if (counter_[i]) counter_[i]->text = std::to_string(val[i]);
}

}  // namespace susun
