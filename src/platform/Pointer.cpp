/*
 * Turns pointer positions into actions on controls, through a Down, some Moves and an Up. With no
 * list open, Down hit-tests and records the control pressed, a slider to follow and the nearest
 * node that can drag. Move feeds the slider or, past the threshold, the drag target. Up settles on
 * one outcome in a fixed order: slider release, drag end, drop-down row, then click. Focus and the
 * open drop-down outlast a press, so the next Down looks at them. Targets are kept with life
 * tokens, so one whose token has expired reads as null.
 */
#include "platform/Pointer.h"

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
#include "platform/ui/Toggle.h"

namespace platform {
using ui::Vec2;

namespace {

bool TakesInput(const ui::Node& n, bool interactable) {
  return interactable && n.ActiveInHierarchy() && ui::CanvasGroup::AllowsInteraction(n);
}

// A world-space move in a node's own units (its turn and scale undone).
Vec2 InNodeUnits(const ui::Node& n, Vec2 delta) {
  // The shift is dropped because a move is a difference, not a point. Under a scale of 2, a world
  // move of 10 becomes 5; a scale of 0 cannot be undone and gives no move.
  ui::Affine linear = ui::LocalToWorld(n);
  linear.tx = linear.ty = 0;
  ui::Affine inverse;
  return linear.Invert(inverse) ? inverse.Apply(delta) : Vec2{};
}

}  // namespace

ui::Node* NearestControl(ui::Node* n) { return NearestWith(n, kControlParts); }

ui::Node* NearestWith(ui::Node* n, uint32_t bits) {
  for (; n; n = n->Parent())
    if (n->PartBits() & bits) return n;
  return nullptr;
}

void Pointer::Tracked::Set(ui::Node* n) {
  node = n;
  life = n ? n->LifeToken() : std::weak_ptr<const void>();
}

const ui::Node* Pointer::HeldControl() const { return dragging_ ? nullptr : held_.Get(); }

ui::InputField* Pointer::Focused() const {
  ui::Node* n = focused_.Get();
  auto* f = n ? n->Get<ui::InputField>() : nullptr;
  // Checked on each call, so a hidden field stops taking typing at once, yet focused_ still
  // remembers it.
  return f && f->IsFocused() && TakesInput(*n, f->interactable) ? f : nullptr;
}

ui::Node* Pointer::FocusedNode() const { return Focused() ? focused_.Get() : nullptr; }

const ui::Node* Pointer::OpenDropdown() const { return dropdown_.Get(); }

// Sends no end-edit, release or end-drag events; an Up that follows finds nothing to do.
void Pointer::Reset() {
  down_ = dragging_ = false;
  heldOption_ = -1;
  held_.Clear();
  slider_.Clear();
  drag_.Clear();
  focused_.Clear();
  dropdown_.Clear();
}

void Pointer::Down(Runtime& rt, Vec2 at) {
  Runtime::DeferScope defer(rt);
  down_ = true;
  dragging_ = false;
  downAt_ = last_ = at;
  heldOption_ = -1;
  slider_.Clear();
  drag_.Clear();
  if (ui::Node* dd = dropdown_.Get()) {
    // With a list open, a press picks a row of it; beside it, closes it.
    const std::vector<ui::Rect> rows = DropdownRows(*dd);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Contains(at)) heldOption_ = static_cast<int>(i);
    if (heldOption_ < 0) {
      dropdown_.Clear();
      held_.Clear();
      // The press beside the list is used up by closing it: the Up that follows sees no press and
      // clicks nothing.
      down_ = false;
    }
    return;
  }
  ui::Node* hit = rt.HitTest(at);
  ui::Node* control = NearestControl(hit);
  // Editing ends before the new press is recorded. A press on empty space counts too, since
  // control is then null.
  if (ui::InputField* f = Focused(); f && control != &f->GetNode()) {
    f->EndEdit();
    f->Deactivate();
    focused_.Clear();
  }
  held_.Set(control);
  // Searched from the hit node, apart from the control: a button in a list gives held_ the button
  // and drag_ the scroll view, so the press can still become either.
  drag_.Set(NearestWith(hit, ui::kDragHandlerPart | ui::kScrollViewPart));
  if (auto* s = control ? control->Get<ui::Slider>() : nullptr; s && TakesInput(*control, s->interactable)) {
    slider_.Set(control);
    // The slider jumps to the pressed point without waiting for a move.
    SlideTo(at);
  }
}

void Pointer::SlideTo(Vec2 at) {
  ui::Node* n = slider_.Get();
  auto* s = n ? n->Get<ui::Slider>() : nullptr;
  if (!s || !TakesInput(*n, s->interactable)) return;
  const ui::Rect r = n->WorldRect();
  if (r.width <= 0) return;
  // A track from x 100, 200 wide, pressed at 150 gives 0.25, so a range of 0 to 40 is set to 10.
  // Past either end the value stays at that end.
  const float t = std::clamp((at.x - r.x) / r.width, 0.f, 1.f);
  s->SetValue(s->minValue + t * (s->maxValue - s->minValue));
}

void Pointer::Move(Runtime& rt, Vec2 at) {
  if (!down_) return;
  Runtime::DeferScope defer(rt);
  // A held slider takes the moves, so a list around it does not scroll.
  if (slider_.Get()) {
    SlideTo(at);
    last_ = at;
    return;
  }
  ui::Node* target = drag_.Get();
  // Measured from the press point, not the last move, so slow drags add up: at a threshold of 8,
  // (5, 6) is still a press and (6, 6) is a drag.
  if (!dragging_ && target && std::hypot(at.x - downAt_.x, at.y - downAt_.y) >= dragThreshold_) {
    // A drag, not a press: nothing is clicked when it ends.
    dragging_ = true;
    if (auto* sv = target->Get<ui::ScrollView>()) sv->onBeginDrag.Invoke();
    if (auto* h = target->Get<ui::DragHandler>()) h->onBeginDrag.Invoke(at);
  }
  // Looked up again because a begin-drag listener may have called Reset. Scrolling starts from
  // last_, so the distance spent reaching the threshold is not replayed.
  if (dragging_ && (target = drag_.Get())) {
    if (auto* sv = target->Get<ui::ScrollView>()) {
      DragScroll(last_, at);
      sv->onDrag.Invoke();
    }
    if (auto* h = target->Get<ui::DragHandler>()) h->onDrag.Invoke(at);
  }
  last_ = at;
}

void Pointer::DragScroll(Vec2 from, Vec2 to) {
  ui::Node* n = drag_.Get();
  auto* sv = n ? n->Get<ui::ScrollView>() : nullptr;
  ui::Node* content = sv ? sv->content : nullptr;
  if (!content || !content->Parent()) return;
  // Sizes and position below are in the parent's units, so the move is brought into them first.
  Vec2 d = InNodeUnits(*content->Parent(), to - from);
  const Vec2 view = ui::RectSize(*content->Parent()), size = ui::RectSize(*content);
  Vec2 pos = sv->NormalizedPosition();
  if (sv->horizontal) {
    const float range = size.x - view.x;
    // Content 500 wide in a view of 300 has a range of 200, so dragging 50 to the left adds 0.25.
    if (range > 0) pos.x -= d.x / range;
    else content->rect.position.x += d.x;  // content no wider than its view follows the pointer
  }
  if (sv->vertical) {
    const float range = size.y - view.y;
    float& pull = content->rect.position.y;  // below 0: pulled down past the top
    // An upward move first undoes the pull, and what is left scrolls: a pull of -30 and a move of
    // 50 leave pull 0 and scroll by 20.
    if (d.y > 0 && pull < 0) {
      const float back = std::min(-pull, d.y);
      pull += back;
      d.y -= back;
    }
    if (range > 0) {
      const float want = pos.y - d.y / range;
      // What goes past the top becomes pull: at 0.95 with a range of 200, dragging down 20 wants
      // 1.05, so pull drops by 10.
      if (want > 1) pull -= (want - 1) * range;
      pos.y = want;
    } else {
      pull += d.y;
    }
  }
  sv->SetNormalizedPosition(pos);
}

void Pointer::EndDrag(Vec2 at) {
  ui::Node* n = drag_.Get();
  if (!n) return;
  if (auto* sv = n->Get<ui::ScrollView>()) {
    // Sent before the position is set back, so a listener can still read how far the list was
    // pulled.
    sv->onEndDrag.Invoke();
    // A list let go springs back to its top.
    if (sv->vertical && sv->content && (n = drag_.Get())) sv->content->rect.position.y = 0;
  }
  if ((n = drag_.Get()))
    if (auto* h = n->Get<ui::DragHandler>()) h->onEndDrag.Invoke(at);
}

bool Pointer::Up(Runtime& rt, Vec2 at) {
  Runtime::DeferScope defer(rt);
  const bool wasDown = down_;
  down_ = false;
  // Stored before any handler runs, since handlers read it through UpAt.
  upAt_ = at;
  if (ui::Node* n = slider_.Get()) {
    slider_.Clear();
    held_.Clear();
    if (auto* s = n->Get<ui::Slider>(); s && TakesInput(*n, s->interactable)) s->onRelease.Invoke();
    return false;
  }
  if (dragging_) {
    dragging_ = false;
    EndDrag(at);
    drag_.Clear();
    held_.Clear();
    return false;
  }
  drag_.Clear();
  if (!wasDown) return false;
  ui::Node* held = held_.Get();
  held_.Clear();
  if (ui::Node* dd = dropdown_.Get(); dd && heldOption_ >= 0) {
    // Rows are worked out afresh, as the options may have changed since the press. Coming up off
    // the pressed row picks nothing and leaves the list open.
    const std::vector<ui::Rect> rows = DropdownRows(*dd);
    const int option = heldOption_;
    heldOption_ = -1;
    if (option < static_cast<int>(rows.size()) && rows[static_cast<size_t>(option)].Contains(at)) {
      dropdown_.Clear();
      if (auto* d = dd->Get<ui::Dropdown>(); d && TakesInput(*dd, d->interactable)) d->SetValue(option);
    }
    return false;
  }
  // Compares controls, not hit nodes, so going down on a button's label and up on its picture is
  // still a click.
  if (!held || NearestControl(rt.HitTest(at)) != held) return false;
  if (auto* b = held->Get<ui::Button>()) return b->Click();
  if (auto* t = held->Get<ui::Toggle>()) return t->Click();
  if (auto* f = held->Get<ui::InputField>()) {
    if (TakesInput(*held, f->interactable)) {
      f->Activate();
      focused_.Set(held);
    }
  } else if (auto* d = held->Get<ui::Dropdown>()) {
    // A drop-down with no options does not open, as it would have no rows to pick.
    if (TakesInput(*held, d->interactable) && !d->options.empty()) dropdown_.Set(held);
  }
  return false;
}

void Pointer::Wheel(Runtime& rt, Vec2 at, float dx, float dy) {
  Runtime::DeferScope defer(rt);
  ui::Node* n = NearestWith(rt.HitTest(at), ui::kScrollViewPart);
  auto* sv = n ? n->Get<ui::ScrollView>() : nullptr;
  if (!sv || !sv->content || !sv->content->Parent()) return;
  const Vec2 view = ui::RectSize(*sv->content->Parent()), size = ui::RectSize(*sv->content);
  Vec2 pos = sv->NormalizedPosition();
  const float rangeY = size.y - view.y, rangeX = size.x - view.x;
  // Vertical lists run 1 (top) to 0; a list that only goes sideways takes
  // the ordinary wheel sideways.
  if (sv->vertical && rangeY > 0) pos.y += dy * wheelStep_ / rangeY;
  // Without vertical scrolling, dy stands in when dx is 0, its sign turned so that wheeling down
  // moves towards the right end.
  const float side = sv->vertical ? dx : (dx != 0 ? dx : -dy);
  if (sv->horizontal && rangeX > 0) pos.x += side * wheelStep_ / rangeX;
  sv->SetNormalizedPosition(pos);
}

std::vector<ui::Rect> DropdownRows(const ui::Node& dropdown) {
  std::vector<ui::Rect> rows;
  const auto* d = dropdown.Get<ui::Dropdown>();
  if (!d || d->options.empty()) return rows;
  const ui::Rect box = dropdown.WorldRect();
  const float rowH = std::max(box.height, 20.f);
  const float listH = rowH * static_cast<float>(d->options.size());
  const float canvasBottom = -ui::kCanvasSize.y / 2, canvasTop = ui::kCanvasSize.y / 2;
  // World y runs up: the list hangs below the box unless the canvas ends first.
  float top = box.y;
  // The list flips up just when it fits there; if neither side has room it stays below. The top is
  // set so that the last row rests on the box.
  if (top - listH < canvasBottom && box.y + box.height + listH <= canvasTop) top = box.y + box.height + listH;
  for (size_t i = 0; i < d->options.size(); ++i)
    rows.push_back({box.x, top - rowH * static_cast<float>(i + 1), box.width, rowH});
  return rows;
}

}  // namespace platform
