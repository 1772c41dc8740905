/*
 * Turns a node tree into a list of regions, each a box holding widgets in window coordinates, and
 * finds the widget under a point. Builder measures a subtree into a Block whose boxes are relative
 * to its own corner, and parents shift these blocks as they combine them. Arranger then gives each
 * finished block a region on the window. Build blocks what lies behind a popup and adds an open
 * drop-down's options last. Order carries meaning: what is stored later counts as on top, so the
 * hit test walks backwards.
 */
#include "view/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace view {
namespace ui = platform::ui;
using ui::Vec2;

// Boxes that do not meet give a size of zero rather than a negative one; Build relies on this to
// tell widgets that are clipped away.
Box Box::Intersect(const Box& o) const {
  const float l = std::max(x, o.x), t = std::max(y, o.y);
  const float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
  return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
}

Vec2 Metrics::Measure(std::string_view text, float wrap) const {
  if (measure) return measure(text, wrap);
  // Without a font: half the line height per character, one line.
  size_t points = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so only first bytes are counted and a
  // two-byte letter counts once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++points;
  return {static_cast<float>(points) * lineHeight * 0.5f, lineHeight};
}

bool Widget::Interactive() const {
  switch (kind) {
    case WidgetKind::Button:
    case WidgetKind::Toggle:
    case WidgetKind::Input:
    case WidgetKind::Slider:
    case WidgetKind::Dropdown:
    case WidgetKind::Scroll:
    case WidgetKind::Option: return true;
    default: return false;
  }
}

// Only a region with a node has a title to leave room for. A box smaller than its padding gives an
// empty area, not a negative one.
Box Region::Content(const Metrics& m) const {
  const float top = node ? m.titleHeight : 0;
  return {box.x + m.regionPadding, box.y + top + m.regionPadding, std::max(0.f, box.w - 2 * m.regionPadding),
          std::max(0.f, box.h - top - 2 * m.regionPadding)};
}

namespace {

// Widgets of a subtree, their boxes relative to the subtree's top-left.
struct Block {
  Vec2 size;
  std::vector<Widget> widgets;
  // A size without widgets is not empty, so a plain holder with a size of its own still takes up
  // room in a stack.
  bool Empty() const { return widgets.empty() && size.x <= 0 && size.y <= 0; }
};

// Box and clip move together, so a clip already cut by a scroll view keeps its place relative to
// its widget.
void Shift(Block& b, float dx, float dy) {
  for (Widget& w : b.widgets) {
    w.box.x += dx;
    w.box.y += dy;
    w.clip.x += dx;
    w.clip.y += dy;
  }
}

// Leaves the size of `into` alone; callers set it themselves.
void Append(Block& into, Block&& from) {
  for (Widget& w : from.widgets) into.widgets.push_back(std::move(w));
}

bool HasOwnPosition(const Node& n) { return n.rect.position.x != 0 || n.rect.position.y != 0; }

// A size a screen set on the node (100 x 100 is the untouched default).
Vec2 SetSize(const Node& n) {
  // A result of zero means that nothing was set. Scale counts by magnitude, so a mirrored node
  // keeps its size: 200 x 50 at scale (-1, 2) gives 200 x 100.
  const Vec2 s = n.rect.size;
  if (s.x == 100 && s.y == 100) return {};
  return {s.x * std::abs(n.rect.scale.x), s.y * std::abs(n.rect.scale.y)};
}

// Looks at the node alone and not at its parents, which is enough because the walk goes down from
// the top and stops at a hidden node.
bool Shown(const Node& n) {
  if (!n.ActiveSelf() || n.PendingDestroy()) return false;
  if (const auto* g = n.Get<ui::CanvasGroup>(); g && g->alpha <= 0) return false;
  // A picture or label shrunk to nothing in one direction (a closed bar)
  // shows nothing; a holder of no size (a point its children hang from) does.
  const bool flat = n.rect.size.x <= 0 || n.rect.size.y <= 0;
  if (flat && (n.Has(ui::kImagePart) || n.Has(ui::kTextPart))) return false;
  return n.rect.scale.x != 0 && n.rect.scale.y != 0;
}

float AlphaOf(const Node& n, float parentAlpha) {
  const auto* g = n.Get<ui::CanvasGroup>();
  if (!g) return parentAlpha;
  // Group alphas multiply on the way down, so 0.5 inside 0.5 gives 0.25, while a group that
  // ignores its parents starts again from its own value.
  return std::clamp(g->ignoreParentGroups ? g->alpha : parentAlpha * g->alpha, 0.f, 1.f);
}

bool TakesPointer(const Node& n) {
  return n.ActiveInHierarchy() && !n.PendingDestroy() && ui::CanvasGroup::AllowsRaycast(n) &&
         ui::CanvasGroup::AllowsInteraction(n);
}

// An image that is disabled or fully transparent counts as no image, so it makes neither a
// picture, a frame nor a popup.
const ui::Image* ShownImage(const Node& n) {
  const auto* im = n.Get<ui::Image>();
  return im && im->enabled && im->color.a > 0 ? im : nullptr;
}

bool HasWidgetPart(const Node& n) {
  return n.Get<ui::Button>() || n.Get<ui::Toggle>() || n.Get<ui::InputField>() || n.Get<ui::Slider>() ||
         n.Get<ui::Dropdown>() || n.Get<ui::ScrollView>() || n.Get<ui::Text>();
}

bool HasShownChild(const Node& n) {
  return std::any_of(n.Children().begin(), n.Children().end(), [](const auto& c) { return Shown(*c); });
}

// A container of widgets with at most a background picture: a panel.
bool IsPanel(const Node& n) { return HasShownChild(n) && !HasWidgetPart(n); }

// The first text shown on or below a node: a button's or toggle's caption.
const ui::Text* CaptionText(const Node& n) {
  // Searches depth first in tree order; an empty text does not end the search but lets the
  // children supply the caption.
  if (const auto* t = n.Get<ui::Text>(); t && !t->text.empty()) return t;
  for (const auto& c : n.Children())
    if (Shown(*c))
      if (const auto* t = CaptionText(*c)) return t;
  return nullptr;
}

// A button without text is labelled by its sprite's name, and failing that by its node's name.
std::string Caption(const Node& n) {
  if (const auto* t = CaptionText(n)) return t->text;
  if (const auto* im = ShownImage(n); im && !im->SpriteName().empty()) return im->SpriteName();
  return n.Name();
}

bool HasPicture(const ui::Image& im) {
  return im.sprite && im.sprite->pixels && im.sprite->width > 0 && im.sprite->height > 0;
}

std::string SliderLabel(const ui::Slider& s) {
  char buf[48];
  std::snprintf(buf, sizeof buf, s.wholeNumbers ? "%.0f" : "%.2f", static_cast<double>(s.Value()));
  return buf;
}

class Builder {
 public:
  // Only a reference is kept, so the metrics must outlive the builder.
  explicit Builder(const Metrics& m) : m_(m) {}

  // The first matching part decides the kind, so a node with a button and an image becomes a
  // button. Hidden nodes give an empty block, which callers leave out. Only scroll views, texts,
  // images and plain holders go on to lay out their children as widgets.
  Block NodeBlock(Node& n, float parentAlpha) {
    if (!Shown(n)) return {};
    const float alpha = AlphaOf(n, parentAlpha);
    const Vec2 set = SetSize(n);
    const float fh = m_.FrameHeight(), fp = m_.framePadding;
    // Makes a block of a single widget at the origin. The node's own size can only enlarge the
    // natural one: 60 x 20 with a set size of 100 x 10 becomes 100 x 20.
    auto one = [&](WidgetKind kind, std::string label, Vec2 natural, bool enabled) {
      Block b;
      b.size = {std::max(natural.x, set.x), std::max(natural.y, set.y)};
      Widget w;
      w.kind = kind;
      w.node = &n;
      w.box = w.clip = {0, 0, b.size.x, b.size.y};
      w.enabled = enabled;
      w.alpha = alpha;
      w.label = std::move(label);
      b.widgets.push_back(std::move(w));
      return b;
    };

    if (const auto* f = n.Get<ui::InputField>()) {
      // Without a placeholder, the last shown child with a text part supplies the hint. The width
      // below is measured from the typed text when there is some, so the field widens with it,
      // while the label stays the hint.
      std::string hint = f->placeholder;
      if (hint.empty())
        for (const auto& c : n.Children())
          if (const auto* t = Shown(*c) ? c->Get<ui::Text>() : nullptr) hint = t->text;
      const float textW = m_.Measure(f->GetText().empty() ? hint : f->GetText()).x;
      return one(WidgetKind::Input, hint, {std::max(m_.fieldWidth, textW + 2 * fp), fh},
                 f->interactable && TakesPointer(n));
    }
    if (const auto* b = n.Get<ui::Button>()) {
      std::string label = Caption(n);
      const float w = m_.Measure(label).x + 4 * fp;
      return one(WidgetKind::Button, std::move(label), {w, fh}, b->CanClick() && TakesPointer(n));
    }
    if (const auto* t = n.Get<ui::Toggle>()) {
      std::string label = Caption(n);
      // Room for a square of frame height, a gap and the caption.
      const float w = fh + m_.spacing + m_.Measure(label).x;
      return one(WidgetKind::Toggle, std::move(label), {w, fh}, t->interactable && TakesPointer(n));
    }
    if (const auto* s = n.Get<ui::Slider>())
      return one(WidgetKind::Slider, SliderLabel(*s), {m_.fieldWidth, fh}, s->interactable && TakesPointer(n));
    if (const auto* d = n.Get<ui::Dropdown>()) {
      float w = m_.fieldWidth;
      // The width follows the longest option instead of the selected one, so choosing another does
      // not resize the widget.
      for (const auto& o : d->options) w = std::max(w, m_.Measure(o).x + 2 * fp + fh);
      return one(WidgetKind::Dropdown, d->Selected(), {w, fh}, d->interactable && TakesPointer(n));
    }
    if (const auto* sv = n.Get<ui::ScrollView>()) return ScrollBlock(n, *sv, set, alpha);

    Block out;
    const ui::Text* text = n.Get<ui::Text>();
    // A text takes precedence over an image on the same node, so the image is then not laid out.
    const ui::Image* image = text ? nullptr : ShownImage(n);
    const bool children = HasShownChild(n);
    if (text) {
      if (!text->text.empty()) {
        const Vec2 s = m_.Measure(text->text, m_.wrapWidth);
        out = one(WidgetKind::Text, text->text, s, false);
      }
      if (children) Stack(out, ChildrenBlock(n, alpha, {}), m_.indent);
      return out;
    }
    if (image && !children) {
      Vec2 natural{m_.Measure(Caption(n)).x + 2 * fp, fh};
      if (HasPicture(*image)) {
        const float w = static_cast<float>(image->sprite->width), h = static_cast<float>(image->sprite->height);
        // The longer side is brought down to pictureSide and small pictures are not enlarged. With
        // a side of 128, a picture of 256 x 64 gets k = 0.5 and becomes 128 x 32.
        const float k = std::min(1.f, m_.pictureSide / std::max(w, h));
        natural = {w * k, h * k};
        // Replaces the natural size instead of being a minimum, so a node can also show its
        // picture smaller.
        if (set.x > 0) natural = set;
      }
      return one(WidgetKind::Picture, image->SpriteName(), natural, false);
    }
    if (image) {
      // A framed group: its picture's name on top, its children inside.
      Block inner = ChildrenBlock(n, alpha, {});
      Shift(inner, m_.indent, m_.lineHeight + m_.spacing);
      const float w = std::max(inner.size.x + m_.indent + fp, m_.Measure(image->SpriteName()).x + 2 * fp);
      // The frame is stored first so that the children appended after it lie on top.
      out = one(WidgetKind::Frame, image->SpriteName(), {w, inner.size.y + m_.lineHeight + m_.spacing + fp}, false);
      Append(out, std::move(inner));
      return out;
    }
    // A plain holder adds no widget of its own; its set size only acts as a minimum for the room
    // it takes.
    return ChildrenBlock(n, alpha, set);
  }

  // The shown children of `parent`, stacked in tree order. Those with a
  // position of their own keep their offsets from one another in an area
  // below the stack, so they never cover it.
  Block ChildrenBlock(Node& parent, float alpha, Vec2 minSize, bool (*skip)(const Node&) = nullptr) {
    // Stacked children go into `flow` at once. Placed ones wait in `placed`, because their area
    // can only be located when the stack's height and the extent of them all are known.
    Block flow;
    std::vector<std::pair<Node*, Block>> placed;
    for (const auto& c : parent.Children()) {
      if (skip && skip(*c)) continue;
      Block b = NodeBlock(*c, alpha);
      if (b.Empty()) continue;
      if (HasOwnPosition(*c)) placed.emplace_back(c.get(), std::move(b));
      else Stack(flow, std::move(b), 0);
    }
    if (!placed.empty()) {
      // Each placed box's corner relative to the parent's pivot, y down.
      auto corner = [](const Node& n, const Block& b) {
        // Node positions run upwards and the pivot is a share of the box from its lower left.
        // Position (10, 20) with pivot (0.5, 0.5) and a box of 40 x 20 gives the top-left corner
        // (-10, -30).
        return Vec2{n.rect.position.x - n.rect.pivot.x * b.size.x, -n.rect.position.y - (1 - n.rect.pivot.y) * b.size.y};
      };
      Vec2 lo = corner(*placed[0].first, placed[0].second), hi = lo;
      for (const auto& [node, b] : placed) {
        const Vec2 c = corner(*node, b);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x + b.size.x), std::max(hi.y, c.y + b.size.y)};
      }
      const Vec2 area = hi - lo;
      const float top = flow.Empty() ? 0 : flow.size.y + m_.spacing;
      const float width = std::max(flow.size.x, area.x);
      for (auto& [node, b] : placed) {
        const Vec2 c = corner(*node, b);
        // Subtracting lo puts the outermost corner at the area's top-left, and the area is centred
        // across the width: 200 wide in 300 starts at 50.
        Shift(b, (width - area.x) / 2 + c.x - lo.x, top + c.y - lo.y);
        Append(flow, std::move(b));
      }
      flow.size = {width, top + area.y};
    }
    flow.size = {std::max(flow.size.x, minSize.x), std::max(flow.size.y, minSize.y)};
    return flow;
  }

 private:
  // Adds `b` below what `into` holds, `indent` in from its left.
  void Stack(Block& into, Block&& b, float indent) {
    if (b.Empty()) return;
    // The first block gets no gap above it. Adding 120 x 20 with indent 10 to a block of 100 x 40,
    // with spacing 4, puts it at y = 44 and gives a size of 130 x 64.
    const float y = into.Empty() ? 0 : into.size.y + m_.spacing;
    Shift(b, indent, y);
    into.size = {std::max(into.size.x, b.size.x + indent), y + b.size.y};
    Append(into, std::move(b));
  }

  Block ScrollBlock(Node& n, const ui::ScrollView& sv, Vec2 set, float alpha) {
    // Without a content node, the scroll view's own children are what scrolls.
    Node& content = sv.content ? *sv.content : n;
    Block inner = ChildrenBlock(content, alpha, {});
    const float w = std::max({inner.size.x, set.x, m_.fieldWidth});
    // A set height wins; otherwise the view is as tall as its content, but at least one frame and
    // at most scrollHeight unless a frame is taller.
    const float h = set.y > 0 ? set.y : std::max(m_.FrameHeight(), std::min(inner.size.y, m_.scrollHeight));
    const Vec2 pos = sv.NormalizedPosition();
    // Position 1 is the top and 0 the bottom, so 500 of content in a view of 200 at position 0.25
    // moves up by 0.75 * 300 = 225. Content that fits does not move.
    const float offY = sv.vertical ? (1 - pos.y) * std::max(0.f, inner.size.y - h) : 0;
    const float offX = sv.horizontal ? pos.x * std::max(0.f, inner.size.x - w) : 0;
    Shift(inner, -offX, -offY);
    const Box viewport{0, 0, w, h};
    // Cut after the shift, when the clips are in the viewport's coordinates. Boxes stay whole, and
    // in nested lists each outer view cuts the clip further.
    for (Widget& c : inner.widgets) c.clip = c.clip.Intersect(viewport);

    Block out;
    out.size = {w, h};
    Widget s;
    s.kind = WidgetKind::Scroll;
    s.node = &n;
    s.box = s.clip = viewport;
    s.enabled = TakesPointer(n);
    s.alpha = alpha;
    // The full content size is kept beside the visible box, because the wheel needs the difference
    // between them.
    s.contentHeight = inner.size.y;
    s.contentWidth = inner.size.x;
    // The scroll widget goes in ahead of its content, so a press on a child reaches the child and
    // not the list behind it.
    out.widgets.push_back(std::move(s));
    Append(out, std::move(inner));
    return out;
  }

  const Metrics& m_;
};

// Gives panels their places in the order they are added, which is also their order from back to
// front. Panels that are neither placed nor popups run in rows from the top left, which the cursor
// fields keep track of.
class Arranger {
 public:
  Arranger(float width, float height, const Metrics& m) : width_(width), height_(height), m_(m) {}

  // The region for a panel (or a top-level object shown as one).
  void AddPanel(Node& root, std::string title, Block content) {
    if (content.Empty()) return;
    Region r;
    r.node = &root;
    r.title = std::move(title);
    const Vec2 set = SetSize(root);
    const float cw = std::max({content.size.x, set.x, m_.Measure(r.title).x}), ch = std::max(content.size.y, set.y);
    // Content that is too large for the window is clipped to the region, not scaled. The limits
    // stop at zero for a window narrower than its margins.
    const float w = std::min(cw + 2 * m_.regionPadding, std::max(0.f, width_ - 2 * m_.margin));
    const float h = std::min(ch + m_.titleHeight + 2 * m_.regionPadding, std::max(0.f, height_ - 2 * m_.margin));
    const auto* image = ShownImage(root);
    const bool placed = HasOwnPosition(root);
    // A popup is recognised as a panel without a position of its own, whose background picture
    // catches the pointer.
    r.modal = !placed && !HasWidgetPart(root) && image && image->IsRaycastTarget();
    if (placed) {
      const Vec2 p = root.rect.position, pv = root.rect.pivot;
      // Positions count from the window's centre with y upwards. In a window 1280 wide, x = 100
      // with pivot 0.5 and a width of 200 gives 640 + 100 - 100 = 640. Clamping then keeps the box
      // on the window.
      r.box = {std::clamp(width_ / 2 + p.x - pv.x * w, 0.f, std::max(0.f, width_ - w)),
               std::clamp(height_ / 2 - p.y - (1 - pv.y) * h, 0.f, std::max(0.f, height_ - h)), w, h};
    } else if (r.modal) {
      r.box = {(width_ - w) / 2, (height_ - h) / 2, w, h};
    } else {
      // A panel that would pass the right margin starts a new row below the tallest of this one.
      // The first in a row is left where it is, since moving down would gain it no width.
      if (cursorX_ > m_.margin && cursorX_ + w > width_ - m_.margin) {
        cursorX_ = m_.margin;
        cursorY_ += rowHeight_ + m_.margin;
        rowHeight_ = 0;
      }
      r.box = {cursorX_, cursorY_, w, h};
      cursorX_ += w + m_.margin;
      rowHeight_ = std::max(rowHeight_, h);
    }
    const Box area = r.Content(m_);
    // Here the widgets change from the block's own coordinates to the window's, which has to
    // happen before their clips are cut to the region.
    Shift(content, area.x, area.y);
    for (Widget& wd : content.widgets) wd.clip = wd.clip.Intersect(area);
    r.widgets = std::move(content.widgets);
    regions_.push_back(std::move(r));
  }

  std::vector<Region> Take() { return std::move(regions_); }

 private:
  float width_, height_;
  const Metrics& m_;
  // Members are initialised in order of declaration, so m_ has to stay above these, which read the
  // margin from it.
  float cursorX_ = m_.margin, cursorY_ = m_.margin, rowHeight_ = 0;
  std::vector<Region> regions_;
};

void AddTopLevel(Node& top, Builder& builder, Arranger& arranger) {
  if (!Shown(top)) return;
  const float alpha = AlphaOf(top, 1);
  // NodeBlock applies the object's own group alpha and so gets 1, whereas ChildrenBlock does not
  // and needs `alpha`. Passing `alpha` to both would count a group of 0.5 twice, as 0.25.
  if (HasWidgetPart(top) || ShownImage(top)) {
    // The object is a panel itself (its picture the background) or a widget.
    arranger.AddPanel(top, top.Name(),
                      HasWidgetPart(top) ? builder.NodeBlock(top, 1) : builder.ChildrenBlock(top, alpha, {}));
    return;
  }
  bool looseAdded = false;
  for (const auto& c : top.Children()) {
    if (!Shown(*c)) continue;
    if (IsPanel(*c)) {
      arranger.AddPanel(*c, c->Name(), builder.ChildrenBlock(*c, AlphaOf(*c, alpha), {}));
    } else if (!looseAdded) {
      // Loose widgets directly under the object share one region, named
      // after it, where the first of them stands.
      looseAdded = true;
      // Passing IsPanel as the skip test leaves out the children that get a region of their own,
      // so none of them appears twice.
      arranger.AddPanel(top, top.Name(), builder.ChildrenBlock(top, alpha, {}, IsPanel));
    }
  }
}

}  // namespace

Layout Layout::Build(platform::Runtime& rt, float width, float height, const Metrics& metrics, const Node* openDropdown) {
  std::vector<Node*> roots;
  // The scene goes first, so regions of persistent objects lie above it, and a popup among them
  // blocks the scene's.
  if (rt.HasCurrentScene()) roots.push_back(&rt.CurrentScene().Root());
  roots.push_back(&rt.PersistentRoot());
  return Build(roots, width, height, metrics, openDropdown);
}

Layout Layout::Build(const std::vector<Node*>& roots, float width, float height, const Metrics& metrics,
                     const Node* openDropdown) {
  Builder builder(metrics);
  Arranger arranger(width, height, metrics);
  for (Node* root : roots)
    for (const auto& top : root->Children()) AddTopLevel(*top, builder, arranger);

  Layout out;
  out.regions_ = arranger.Take();
  // A popup blocks everything drawn before it.
  size_t lastModal = 0;
  // Ends with the last popup found. An index of 0 also stands for having none, which does no harm
  // because nothing comes before region 0.
  for (size_t i = 0; i < out.regions_.size(); ++i)
    if (out.regions_[i].modal) lastModal = i;
  for (size_t i = 0; i < lastModal; ++i) out.regions_[i].blocked = true;
  // This can only switch widgets off. One that is scrolled out of view has a clip of zero size and
  // so cannot be pressed or typed into.
  for (Region& r : out.regions_)
    for (Widget& w : r.widgets) w.enabled = w.enabled && !r.blocked && w.clip.w > 0 && w.clip.h > 0;

  // An open drop-down lists its options under itself, above everything.
  const Widget* dd = openDropdown ? out.Find(openDropdown) : nullptr;
  const auto* part = dd ? dd->node->Get<ui::Dropdown>() : nullptr;
  // Comes after the pass above, so a drop-down that is behind a popup or scrolled out of view
  // shows no list even while it is recorded as open.
  if (dd && dd->enabled && part && !part->options.empty()) {
    const float rowH = metrics.FrameHeight();
    const float listH = rowH * static_cast<float>(part->options.size());
    Region list;
    list.box = {dd->box.x, dd->box.Bottom(), dd->box.w, listH};
    // Opens upwards when the list would pass the bottom edge and fits above. With a height of 720,
    // a box at y = 690 that is 20 high and a list of 100, the end would be at 810, so the list
    // starts at 590. If neither side has room, it stays below.
    if (list.box.Bottom() > height && dd->box.y - listH >= 0) list.box.y = dd->box.y - listH;
    for (size_t i = 0; i < part->options.size(); ++i) {
      Widget o;
      o.kind = WidgetKind::Option;
      o.node = dd->node;
      o.box = o.clip = {list.box.x, list.box.y + rowH * static_cast<float>(i), list.box.w, rowH};
      o.enabled = true;
      o.label = part->options[i];
      o.option = static_cast<int>(i);
      list.widgets.push_back(std::move(o));
    }
    // Added last so that the list lies above every other region. It is complete by now, as dd is
    // not used once regions_ may have grown.
    out.regions_.push_back(std::move(list));
  }
  return out;
}

// Only the topmost region under the point is searched, so a region hides those below it even where
// it has no widget. A blocked one is returned without a widget, which lets callers tell it from
// empty ground. The result points into this layout and is valid only as long as it is.
Hit Layout::At(float x, float y) const {
  for (auto r = regions_.rbegin(); r != regions_.rend(); ++r) {
    if (!r->box.Contains(x, y)) continue;
    Hit hit{&*r, nullptr};
    if (r->blocked) return hit;
    for (auto w = r->widgets.rbegin(); w != r->widgets.rend(); ++w)
      if (w->Interactive() && w->enabled && w->clip.Contains(x, y)) {
        hit.widget = &*w;
        break;
      }
    return hit;
  }
  return {};
}

const Widget* Layout::Find(const Node* node) const {
  // Options are passed over because they carry their drop-down's node, and callers want the
  // drop-down itself.
  for (const Region& r : regions_)
    for (const Widget& w : r.widgets)
      if (w.node == node && w.kind != WidgetKind::Option) return &w;
  return nullptr;
}

}  // namespace view
