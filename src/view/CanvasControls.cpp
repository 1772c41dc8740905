#include "view/CanvasControls.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "view/Typing.h"

namespace view {
namespace ui = platform::ui;
using ui::Vec2;

namespace {

constexpr uint32_t kControlParts =
    ui::kButtonPart | ui::kTogglePart | ui::kInputFieldPart | ui::kSliderPart | ui::kDropdownPart;

// The nearest node at or above `n` holding one of `bits`.
ui::Node* NearestWith(ui::Node* n, uint32_t bits) {
  for (; n; n = n->Parent())
    if (n->PartBits() & bits) return n;
  return nullptr;
}

bool TakesInput(const ui::Node& n, bool interactable) {
  return interactable && n.ActiveInHierarchy() && ui::CanvasGroup::AllowsInteraction(n);
}

// A world-space move in a node's own units (its turn and scale undone).
Vec2 InNodeUnits(const ui::Node& n, Vec2 delta) {
  ui::Affine linear = ui::LocalToWorld(n);
  linear.tx = linear.ty = 0;
  ui::Affine inverse;
  return linear.Invert(inverse) ? inverse.Apply(delta) : Vec2{};
}

}  // namespace

void CanvasControls::Tracked::Set(ui::Node* n) {
  node = n;
  life = n ? n->LifeToken() : std::weak_ptr<const void>();
}

ui::InputField* CanvasControls::Focused() const {
  ui::Node* n = focused_.Get();
  auto* f = n ? n->Get<ui::InputField>() : nullptr;
  return f && f->IsFocused() && TakesInput(*n, f->interactable) ? f : nullptr;
}

CanvasState CanvasControls::State() const {
  CanvasState s;
  s.held = dragging_ ? nullptr : held_.Get();
  s.focused = Focused() ? focused_.Get() : nullptr;
  s.openDropdown = dropdown_.Get();
  return s;
}

void CanvasControls::PointerDown(platform::Runtime& rt, const CanvasFit& fit, float x, float y) {
  platform::Runtime::DeferScope defer(rt);
  down_ = true;
  dragging_ = false;
  downX_ = x;
  downY_ = y;
  last_ = fit.ToWorld(x, y);
  heldOption_ = -1;
  slider_.Clear();
  drag_.Clear();
  if (ui::Node* dd = dropdown_.Get()) {
    // With a list open, a press picks a row of it; beside it, closes it.
    const std::vector<Box> rows = DropdownRows(*dd, fit);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Contains(x, y)) heldOption_ = static_cast<int>(i);
    if (heldOption_ < 0) {
      dropdown_.Clear();
      held_.Clear();
      down_ = false;
    }
    return;
  }
  ui::Node* hit = rt.HitTest(last_);
  ui::Node* control = NearestWith(hit, kControlParts);
  if (ui::InputField* f = Focused(); f && control != &f->GetNode()) {
    EndEdit(*f);
    f->Deactivate();
    focused_.Clear();
  }
  held_.Set(control);
  drag_.Set(NearestWith(hit, ui::kDragHandlerPart | ui::kScrollViewPart));
  if (auto* s = control ? control->Get<ui::Slider>() : nullptr; s && TakesInput(*control, s->interactable)) {
    slider_.Set(control);
    SlideTo(fit, x);
  }
}

void CanvasControls::SlideTo(const CanvasFit& fit, float x) {
  ui::Node* n = slider_.Get();
  auto* s = n ? n->Get<ui::Slider>() : nullptr;
  if (!s || !TakesInput(*n, s->interactable)) return;
  const Box b = fit.WindowBox(n->WorldRect());
  if (b.w <= 0) return;
  const float t = std::clamp((x - b.x) / b.w, 0.f, 1.f);
  s->SetValue(s->minValue + t * (s->maxValue - s->minValue));
}

void CanvasControls::PointerMove(platform::Runtime& rt, const CanvasFit& fit, float x, float y) {
  if (!down_) return;
  platform::Runtime::DeferScope defer(rt);
  const Vec2 at = fit.ToWorld(x, y);
  if (slider_.Get()) {
    SlideTo(fit, x);
    last_ = at;
    return;
  }
  ui::Node* target = drag_.Get();
  if (!dragging_ && target && std::hypot(x - downX_, y - downY_) >= dragThreshold_) {
    // A drag, not a press: nothing is clicked when it ends.
    dragging_ = true;
    if (auto* sv = target->Get<ui::ScrollView>()) sv->onBeginDrag.Invoke();
    if (auto* h = target->Get<ui::DragHandler>()) h->onBeginDrag.Invoke(at);
  }
  if (dragging_ && (target = drag_.Get())) {
    if (auto* sv = target->Get<ui::ScrollView>()) {
      DragScroll(last_, at);
      sv->onDrag.Invoke();
    }
    if (auto* h = target->Get<ui::DragHandler>()) h->onDrag.Invoke(at);
  }
  last_ = at;
}

void CanvasControls::DragScroll(Vec2 from, Vec2 to) {
  ui::Node* n = drag_.Get();
  auto* sv = n ? n->Get<ui::ScrollView>() : nullptr;
  ui::Node* content = sv ? sv->content : nullptr;
  if (!content || !content->Parent()) return;
  Vec2 d = InNodeUnits(*content->Parent(), to - from);
  const Vec2 view = ui::RectSize(*content->Parent()), size = ui::RectSize(*content);
  Vec2 pos = sv->NormalizedPosition();
  if (sv->horizontal) {
    const float range = size.x - view.x;
    if (range > 0) pos.x -= d.x / range;
    else content->rect.position.x += d.x;  // content no wider than its view follows the pointer
  }
  if (sv->vertical) {
    const float range = size.y - view.y;
    float& pull = content->rect.position.y;  // below 0: pulled down past the top
    if (d.y > 0 && pull < 0) {
      const float back = std::min(-pull, d.y);
      pull += back;
      d.y -= back;
    }
    if (range > 0) {
      const float want = pos.y - d.y / range;
      if (want > 1) pull -= (want - 1) * range;
      pos.y = want;
    } else {
      pull += d.y;
    }
  }
  sv->SetNormalizedPosition(pos);
}

void CanvasControls::EndDrag(Vec2 at) {
  ui::Node* n = drag_.Get();
  if (!n) return;
  if (auto* sv = n->Get<ui::ScrollView>()) {
    sv->onEndDrag.Invoke();
    // A list let go springs back to its top.
    if (sv->vertical && sv->content && (n = drag_.Get())) sv->content->rect.position.y = 0;
  }
  if ((n = drag_.Get()))
    if (auto* h = n->Get<ui::DragHandler>()) h->onEndDrag.Invoke(at);
}

void CanvasControls::PointerUp(platform::Runtime& rt, const CanvasFit& fit, float x, float y) {
  platform::Runtime::DeferScope defer(rt);
  const bool wasDown = down_;
  down_ = false;
  const Vec2 at = fit.ToWorld(x, y);
  if (slider_.Get()) {
    slider_.Clear();
    held_.Clear();
    return;
  }
  if (dragging_) {
    dragging_ = false;
    EndDrag(at);
    drag_.Clear();
    held_.Clear();
    return;
  }
  drag_.Clear();
  if (!wasDown) return;
  ui::Node* held = held_.Get();
  held_.Clear();
  if (ui::Node* dd = dropdown_.Get(); dd && heldOption_ >= 0) {
    const std::vector<Box> rows = DropdownRows(*dd, fit);
    const int option = heldOption_;
    heldOption_ = -1;
    if (option < static_cast<int>(rows.size()) && rows[static_cast<size_t>(option)].Contains(x, y)) {
      dropdown_.Clear();
      if (auto* d = dd->Get<ui::Dropdown>(); d && TakesInput(*dd, d->interactable)) d->SetValue(option);
    }
    return;
  }
  if (!held || NearestWith(rt.HitTest(at), kControlParts) != held) return;
  if (held->Has(ui::kButtonPart) || held->Has(ui::kTogglePart)) {
    rt.Press(*held);
  } else if (auto* f = held->Get<ui::InputField>()) {
    if (TakesInput(*held, f->interactable)) {
      f->Activate();
      focused_.Set(held);
    }
  } else if (auto* d = held->Get<ui::Dropdown>()) {
    if (TakesInput(*held, d->interactable) && !d->options.empty()) dropdown_.Set(held);
  }
}

void CanvasControls::Wheel(platform::Runtime& rt, const CanvasFit& fit, float x, float y, float dx, float dy) {
  platform::Runtime::DeferScope defer(rt);
  ui::Node* n = NearestWith(rt.HitTest(fit.ToWorld(x, y)), ui::kScrollViewPart);
  auto* sv = n ? n->Get<ui::ScrollView>() : nullptr;
  if (!sv || !sv->content || !sv->content->Parent()) return;
  const Vec2 view = ui::RectSize(*sv->content->Parent()), size = ui::RectSize(*sv->content);
  Vec2 pos = sv->NormalizedPosition();
  const float rangeY = size.y - view.y, rangeX = size.x - view.x;
  // Vertical lists run 1 (top) to 0; a list that only goes sideways takes
  // the ordinary wheel sideways.
  if (sv->vertical && rangeY > 0) pos.y += dy * wheelStep_ / rangeY;
  const float side = sv->vertical ? dx : (dx != 0 ? dx : -dy);
  if (sv->horizontal && rangeX > 0) pos.x += side * wheelStep_ / rangeX;
  sv->SetNormalizedPosition(pos);
}

void CanvasControls::TypeText(platform::Runtime& rt, std::string_view utf8) { TypeInto(rt, Focused(), utf8); }

void CanvasControls::Backspace(platform::Runtime& rt) { BackspaceIn(rt, Focused()); }

void CanvasControls::KeyPress(platform::Runtime& rt, platform::Key key) { PressKey(rt, Focused(), key); }

}  // namespace view
