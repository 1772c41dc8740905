/*
 * Turns pointer, wheel and keyboard events into changes on the widgets of a layout. A press
 * records the node under the pointer, moves drag a slider, and a release acts only if it lands on
 * the same node and option. Three tracked nodes carry this state between events, while the layout
 * is passed in anew with each event.
 */
#include "view/Controls.h"

#include <algorithm>
#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "view/Typing.h"

namespace view {
namespace ui = platform::ui;

// The weak token is what lets Get return null once the node is destroyed. Clearing passes a null
// node, which also puts the option back to -1.
void Controls::Tracked::Set(Node* n, int opt) {
  node = n;
  life = n ? n->LifeToken() : std::weak_ptr<const void>();
  option = opt;
}

ui::InputField* Controls::FocusedField(const Layout& layout) {
  const auto& regions = layout.Regions();
  // Backwards, because regions and widgets stored later lie on top. A focused field that the
  // layout has disabled, for example behind a popup, is passed over.
  for (auto r = regions.rbegin(); r != regions.rend(); ++r)
    for (auto w = r->widgets.rbegin(); w != r->widgets.rend(); ++w)
      if (w->kind == WidgetKind::Input && w->enabled)
        if (auto* f = w->node->Get<ui::InputField>(); f && f->IsFocused()) return f;
  return nullptr;
}

void Controls::PointerDown(platform::Runtime& rt, const Layout& layout, float x, float y) {
  platform::Runtime::DeferScope defer(rt);
  const Hit hit = layout.At(x, y);
  const Widget* w = hit.widget;
  if (dropdown_.Get() && !(w && w->kind == WidgetKind::Option)) {
    // A press beside an open list closes it and does nothing else.
    dropdown_.Clear();
    held_.Clear();
    return;
  }
  // Pressing anywhere but the focused field leaves it.
  if (ui::InputField* f = FocusedField(layout); f && !(w && w->node == &f->GetNode())) {
    EndEdit(*f);
    f->Deactivate();
  }
  // The option is held as well, because the rows of an open list share the drop-down's node.
  held_.Set(w ? w->node : nullptr, w ? w->option : -1);
  if (w && w->kind == WidgetKind::Slider) {
    dragging_.Set(w->node);
    SlideTo(layout, x);
  }
}

void Controls::PointerMove(platform::Runtime& rt, const Layout& layout, float x, float) {
  if (!dragging_.Get()) return;
  platform::Runtime::DeferScope defer(rt);
  SlideTo(layout, x);
}

void Controls::SlideTo(const Layout& layout, float x) {
  // Looked up in the current layout on each move, so the box is up to date; a slider that is gone
  // or disabled stops following the pointer.
  const Widget* w = layout.Find(dragging_.Get());
  auto* s = w && w->enabled ? w->node->Get<ui::Slider>() : nullptr;
  if (!s || w->box.w <= 0) return;
  // With a box from x = 100 that is 200 wide, a pointer at 150 gives t = 0.25, and a slider from 0
  // to 10 goes to 2.5. Past either end it stays at that end.
  const float t = std::clamp((x - w->box.x) / w->box.w, 0.f, 1.f);
  s->SetValue(s->minValue + t * (s->maxValue - s->minValue));
}

void Controls::PointerUp(platform::Runtime& rt, const Layout& layout, float x, float y) {
  platform::Runtime::DeferScope defer(rt);
  dragging_.Clear();
  // Copied out and cleared first, so the press is over however the release turns out.
  Node* held = held_.Get();
  const int heldOption = held_.option;
  held_.Clear();
  const Widget* w = layout.At(x, y).widget;
  if (!held || !w || w->node != held || w->option != heldOption) return;
  switch (w->kind) {
    case WidgetKind::Button:
    case WidgetKind::Toggle: rt.ClickDirectly(*w->node); break;
    case WidgetKind::Input:
      if (auto* f = w->node->Get<ui::InputField>()) f->Activate();
      break;
    case WidgetKind::Dropdown:
      if (dropdown_.Get() == w->node) dropdown_.Clear();
      else dropdown_.Set(w->node);
      break;
    case WidgetKind::Option:
      dropdown_.Clear();
      if (auto* d = w->node->Get<ui::Dropdown>()) d->SetValue(w->option);
      break;
    default: break;
  }
}

void Controls::Wheel(platform::Runtime& rt, const Layout& layout, float x, float y, float dx, float dy) {
  const Hit hit = layout.At(x, y);
  if (!hit.region || hit.region->blocked) return;
  platform::Runtime::DeferScope defer(rt);
  const auto& widgets = hit.region->widgets;
  // A scroll widget is stored ahead of its content, so walking backwards meets the innermost list
  // first. That list takes the event even if it has no room to move.
  for (auto w = widgets.rbegin(); w != widgets.rend(); ++w) {
    if (w->kind != WidgetKind::Scroll || !w->enabled || !w->clip.Contains(x, y)) continue;
    auto* sv = w->node->Get<ui::ScrollView>();
    if (!sv) return;
    ui::Vec2 pos = sv->NormalizedPosition();
    // How far the content overhangs the view. Dividing by it turns pixels into a share of the
    // range: 400 of content in a box of 200 moves by 48 / 200 = 0.24 per step of 48.
    const float rangeY = w->contentHeight - w->box.h, rangeX = w->contentWidth - w->box.w;
    // Vertical lists run 1 (top) to 0; a list that only goes sideways takes
    // the ordinary wheel sideways.
    if (sv->vertical && rangeY > 0) pos.y += dy * wheelStep_ / rangeY;
    // The sign turns because wheel up raises the vertical position towards the top, while sideways
    // it has to lower the position towards the left edge, which is 0.
    const float side = sv->vertical ? dx : (dx != 0 ? dx : -dy);
    if (sv->horizontal && rangeX > 0) pos.x += side * wheelStep_ / rangeX;
    sv->SetNormalizedPosition(pos);
    return;
  }
}

void Controls::TypeText(platform::Runtime& rt, const Layout& layout, std::string_view utf8) {
  TypeInto(rt, FocusedField(layout), utf8);
}

void Controls::Backspace(platform::Runtime& rt, const Layout& layout) { BackspaceIn(rt, FocusedField(layout)); }

void Controls::KeyPress(platform::Runtime& rt, const Layout& layout, platform::Key key) {
  PressKey(rt, FocusedField(layout), key);
}

}  // namespace view
