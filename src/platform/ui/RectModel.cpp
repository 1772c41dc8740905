#include "platform/ui/RectModel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {
namespace {

bool ShownNode(const Node& n) { return n.ActiveSelf() && !n.PendingDestroy(); }

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The lower-left corner of a parent's rect in its own coordinates.
Vec2 MinCorner(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y}; }

// A child's size inside a layout group (its anchors do not count there).
Vec2 CellOf(const LayoutGroup& g, const RectTransform& r, Vec2 parentSize) {
  Vec2 s = r.size;
  if (g.cellSize.x > 0) s.x = g.cellSize.x;
  if (g.cellSize.y > 0) s.y = g.cellSize.y;
  if (g.fillAcross && g.axis == Arrangement::Axis::Vertical) s.x = parentSize.x - 2 * g.padding;
  if (g.fillAcross && g.axis == Arrangement::Axis::Horizontal) s.y = parentSize.y - 2 * g.padding;
  return {std::max(0.f, s.x), std::max(0.f, s.y)};
}

int GridColumns(const LayoutGroup& g, float width) {
  if (g.columns > 0) return g.columns;
  const float step = g.cellSize.x + g.spacing.x;
  const float inner = width - 2 * g.padding + g.spacing.x;
  return step > 0 ? std::max(1, static_cast<int>(std::floor(inner / step))) : 1;
}

// The length along its axis that a fitting group's children take (a grid's
// height), given the group's width.
float FitLength(const Node& n, const LayoutGroup& g, Vec2 ownSize) {
  float total = 0;
  int shown = 0;
  for (const auto& c : n.Children()) {
    if (!ShownNode(*c)) continue;
    const Vec2 cell = CellOf(g, c->rect, ownSize);
    total += g.axis == Arrangement::Axis::Horizontal ? cell.x * std::abs(c->rect.scale.x)
                                                      : cell.y * std::abs(c->rect.scale.y);
    ++shown;
  }
  if (g.axis == Arrangement::Axis::Grid) {
    const int cols = GridColumns(g, ownSize.x);
    const int rows = (shown + cols - 1) / cols;
    return 2 * g.padding + static_cast<float>(rows) * g.cellSize.y + static_cast<float>(std::max(0, rows - 1)) * g.spacing.y;
  }
  const float gap = g.axis == Arrangement::Axis::Horizontal ? g.spacing.x : g.spacing.y;
  return 2 * g.padding + total + static_cast<float>(std::max(0, shown - 1)) * gap;
}

// A node's size from its anchors in a parent of `parentSize`, fitted to its
// children where its layout group says so.
Vec2 AnchoredSize(const Node& n, Vec2 parentSize) {
  const RectTransform& r = n.rect;
  Vec2 size = Mul(r.anchorMax - r.anchorMin, parentSize) + r.size;
  if (const auto* g = n.GetKind<LayoutGroup>(kLayoutGroupPart);
      g && g->fitContent && g->axis != Arrangement::Axis::Sized) {
    const float fit = FitLength(n, *g, size);
    if (g->axis == Arrangement::Axis::Horizontal) size.x = fit;
    else size.y = fit;
  }
  return {std::max(0.f, size.x), std::max(0.f, size.y)};
}

Placement Anchored(const Node& n, Vec2 parentSize, Vec2 parentPivot) {
  const RectTransform& r = n.rect;
  const Vec2 min = MinCorner(parentSize, parentPivot);
  const Vec2 lo = min + Mul(r.anchorMin, parentSize), hi = min + Mul(r.anchorMax, parentSize);
  Placement p;
  p.size = AnchoredSize(n, parentSize);
  p.pivot = r.pivot;
  const Vec2 ref = lo + Mul(hi - lo, r.pivot);
  p.toParent = Affine::Trs(ref + r.position, r.rotation, r.scale);
  return p;
}

bool SameRect(const RectTransform& a, const RectTransform& b) {
  return a.position == b.position && a.size == b.size && a.pivot == b.pivot && a.scale == b.scale &&
         a.rotation == b.rotation && a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax;
}

// Anchored, kept on the node while its rect and the parent's size and pivot
// stay the same: most of a table stands still from frame to frame. A node
// whose size follows its children is placed afresh.
Placement AnchoredKept(const Node& n, Vec2 parentSize, Vec2 parentPivot) {
  if (n.Has(kLayoutGroupPart)) return Anchored(n, parentSize, parentPivot);
  Node::PlacedCache& c = n.Placed();
  if (c.parentSize == parentSize && c.parentPivot == parentPivot && SameRect(c.rect, n.rect)) {
    Placement p;
    p.size = c.size;
    p.pivot = c.rect.pivot;
    p.toParent = c.toParent;
    return p;
  }
  const Placement p = Anchored(n, parentSize, parentPivot);
  c.rect = n.rect;
  c.parentSize = parentSize;
  c.parentPivot = parentPivot;
  c.size = p.size;
  c.toParent = p.toParent;
  return p;
}

// Lays out a group's shown children one after another; `each` gets the child
// and its placement.
template <class F>
void ArrangeGroup(const Node& parent, const LayoutGroup& g, Vec2 parentSize, Vec2 parentPivot, F each) {
  const Vec2 min = MinCorner(parentSize, parentPivot);
  const float left = min.x + g.padding, right = min.x + parentSize.x - g.padding;
  const float bottom = min.y + g.padding, top = min.y + parentSize.y - g.padding;
  const int cols = g.axis == Arrangement::Axis::Grid ? GridColumns(g, parentSize.x) : 1;
  float cursor = g.axis == Arrangement::Axis::Horizontal ? left : top;
  int index = 0;
  for (const auto& c : parent.Children()) {
    if (!ShownNode(*c)) continue;
    const RectTransform& r = c->rect;
    Placement p;
    p.size = CellOf(g, r, parentSize);
    p.pivot = r.pivot;
    const float w = p.size.x * std::abs(r.scale.x), h = p.size.y * std::abs(r.scale.y);
    Vec2 at;
    switch (g.axis) {
      case Arrangement::Axis::Vertical:
        at = {(left + right) / 2 + (r.pivot.x - 0.5f) * w, cursor - (1 - r.pivot.y) * h};
        cursor -= h + g.spacing.y;
        break;
      case Arrangement::Axis::Horizontal:
        at = {cursor + r.pivot.x * w, (top + bottom) / 2 + (r.pivot.y - 0.5f) * h};
        cursor += w + g.spacing.x;
        break;
      case Arrangement::Axis::Sized: {
        const Placement own = Anchored(*c, parentSize, parentPivot);
        at = {own.toParent.tx, own.toParent.ty};
        break;
      }
      case Arrangement::Axis::Grid: {
        const int col = index % cols, row = index / cols;
        const float cx = left + static_cast<float>(col) * (g.cellSize.x + g.spacing.x) + g.cellSize.x / 2;
        const float cy = top - static_cast<float>(row) * (g.cellSize.y + g.spacing.y) - g.cellSize.y / 2;
        at = {cx + (r.pivot.x - 0.5f) * w, cy + (r.pivot.y - 0.5f) * h};
        break;
      }
    }
    p.toParent = Affine::Trs(at, r.rotation, r.scale);
    if (!each(*c, p)) return;
    ++index;
  }
}

// The scroll view whose content `child` (a child of `parent`) is: on the
// parent, or on the parent's parent with the parent as its viewport.
const ScrollView* ScrolledBy(const Node& parent, const Node& child) {
  if (const auto* sv = parent.GetKind<ScrollView>(kScrollViewPart); sv && sv->content == &child) return sv;
  if (const Node* up = parent.Parent())
    if (const auto* sv = up->GetKind<ScrollView>(kScrollViewPart); sv && sv->content == &child) return sv;
  return nullptr;
}

// Moves a scroll view's content by its scroll position: at the top (vertical
// 1) and the left (horizontal 0) it stands where its anchors put it.
void Scroll(const ScrollView& sv, Vec2 viewport, Placement& p) {
  const Vec2 pos = sv.NormalizedPosition();
  if (sv.vertical) p.toParent.ty += (1 - pos.y) * std::max(0.f, p.size.y - viewport.y);
  if (sv.horizontal) p.toParent.tx -= pos.x * std::max(0.f, p.size.x - viewport.x);
}

Placement PlaceChild(const Node& parent, Vec2 parentSize, Vec2 parentPivot, const Node& child) {
  Placement out;
  const auto* g = parent.GetKind<LayoutGroup>(kLayoutGroupPart);
  if (g && ShownNode(child)) {
    ArrangeGroup(parent, *g, parentSize, parentPivot, [&](const Node& c, const Placement& p) {
      if (&c != &child) return true;
      out = p;
      return false;
    });
  } else {
    out = Anchored(child, parentSize, parentPivot);
  }
  if (const auto* sv = ScrolledBy(parent, child)) Scroll(*sv, parentSize, out);
  return out;
}

// The node's placement and its map to world coordinates, down its parents.
Placement Chain(const Node& node, Affine* toWorld) {
  const Node* path[64];
  int depth = 0;
  for (const Node* n = &node; n && depth < 64; n = n->Parent()) path[depth++] = n;
  Placement p = PlaceRoot(*path[depth - 1]);
  Affine world = p.toParent;
  for (int i = depth - 2; i >= 0; --i) {
    p = PlaceChild(*path[i + 1], p.size, p.pivot, *path[i]);
    world = world * p.toParent;
  }
  if (toWorld) *toWorld = world;
  return p;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float l = std::max(a.x, b.x), r = std::min(a.x + a.width, b.x + b.width);
  const float lo = std::max(a.y, b.y), hi = std::min(a.y + a.height, b.y + b.height);
  return {l, lo, std::max(0.f, r - l), std::max(0.f, hi - lo)};
}

// The placements of `parent`'s children by index; with `shownOnly` those
// that are not shown are left as they were.
void PlaceKids(const Node& parent, Vec2 parentSize, Vec2 parentPivot, std::vector<Placement>& out, bool shownOnly) {
  out.resize(parent.ChildCount());
  // The children lie apart in memory, and after a frame's other work most of
  // them are out of the cache: asking for them all at once waits for them
  // together, not one after another.
  for (const auto& c : parent.Children()) {
    const char* at = reinterpret_cast<const char*>(c.get());
    for (size_t line = 0; line < sizeof(Node); line += 64) __builtin_prefetch(at + line);
  }
  const auto* g = parent.GetKind<LayoutGroup>(kLayoutGroupPart);
  if (!g || !shownOnly)
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
      const Node& c = *parent.Child(i);
      if (g ? !ShownNode(c) : !shownOnly || ShownNode(c)) out[i] = AnchoredKept(c, parentSize, parentPivot);
    }
  if (g) {
    size_t i = 0;
    ArrangeGroup(parent, *g, parentSize, parentPivot, [&](const Node& c, const Placement& p) {
      while (parent.Child(i) != &c) ++i;
      out[i] = p;
      return true;
    });
  }
  // A scroll view's content is a child of the view or of its viewport.
  const bool scrolls = parent.Has(kScrollViewPart) || (parent.Parent() && parent.Parent()->Has(kScrollViewPart));
  if (scrolls)
    for (size_t i = 0; i < parent.ChildCount(); ++i)
      if (const auto* sv = ScrolledBy(parent, *parent.Child(i))) Scroll(*sv, parentSize, out[i]);
}

void Walk(const Node& n, const PlacedVisitor::Placed& self, PlacedVisitor& visitor,
          std::vector<std::vector<Placement>>& scratch, size_t depth) {
  if (!visitor.Enter(self)) return;
  if (n.ChildCount() > 0) {
    if (scratch.size() <= depth) scratch.resize(depth + 1);
    // Children that are not shown are skipped before they are placed.
    PlaceKids(n, self.placement.size, self.placement.pivot, scratch[depth], true);
    PlacedVisitor::Placed child;
    child.clip = self.clip;
    child.clipped = self.clipped;
    if (n.Has(kScrollViewPart)) {
      const Rect area = QuadOf(self.toWorld, self.placement.Local()).Bounds();
      child.clip = self.clipped ? Intersect(self.clip, area) : area;
      child.clipped = true;
    }
    for (size_t i = 0; i < n.ChildCount(); ++i) {
      const Node& c = *n.Child(i);
      if (!ShownNode(c)) continue;
      // The scratch row of this depth is rebuilt by siblings' subtrees only
      // at deeper depths, so reading it here stays valid.
      child.node = &c;
      child.placement = scratch[depth][i];
      child.toWorld = self.toWorld * child.placement.toParent;
      Walk(c, child, visitor, scratch, depth + 1);
    }
  }
  visitor.Leave(self);
}

}  // namespace

void PlaceChildren(const Node& parent, Vec2 parentSize, Vec2 parentPivot, std::vector<Placement>& out) {
  PlaceKids(parent, parentSize, parentPivot, out, false);
}

Placement PlaceRoot(const Node& root) {
  Placement p;
  p.size = {std::max(0.f, root.rect.size.x), std::max(0.f, root.rect.size.y)};
  p.pivot = root.rect.pivot;
  p.toParent = Affine::Trs(root.rect.position, root.rect.rotation, root.rect.scale);
  return p;
}

Placement PlaceOf(const Node& node) { return Chain(node, nullptr); }

Vec2 RectSize(const Node& node) { return Chain(node, nullptr).size; }

Affine LocalToWorld(const Node& node) {
  Affine world;
  Chain(node, &world);
  return world;
}

Rect Quad::Bounds() const {
  float lx = corner[0].x, hx = lx, ly = corner[0].y, hy = ly;
  for (const Vec2& c : corner) {
    lx = std::min(lx, c.x);
    hx = std::max(hx, c.x);
    ly = std::min(ly, c.y);
    hy = std::max(hy, c.y);
  }
  return {lx, ly, hx - lx, hy - ly};
}

bool Quad::Contains(Vec2 p) const {
  // Inside (edges included) when the point is on the same side of all four
  // edges; a mirrored quad runs the other way round, a flat one holds nothing.
  bool neg = false, pos = false;
  float area = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corner[i], b = corner[(i + 1) % 4];
    area += a.x * b.y - b.x * a.y;
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross < 0) neg = true;
    if (cross > 0) pos = true;
  }
  return area != 0 && !(neg && pos);
}

Quad QuadOf(const Affine& toWorld, const Rect& r) {
  return {{toWorld.Apply({r.x, r.y}), toWorld.Apply({r.x + r.width, r.y}),
           toWorld.Apply({r.x + r.width, r.y + r.height}), toWorld.Apply({r.x, r.y + r.height})}};
}

Quad WorldQuad(const Node& node) {
  Affine world;
  const Placement p = Chain(node, &world);
  return QuadOf(world, p.Local());
}

const ScrollView* ClipOf(const Node& node) { return node.GetKind<ScrollView>(kScrollViewPart); }

void WalkPlaced(const Node& root, PlacedVisitor& visitor) {
  if (!ShownNode(root)) return;
  PlacedVisitor::Placed self;
  self.node = &root;
  self.placement = root.Parent() ? PlaceOf(root) : PlaceRoot(root);
  self.toWorld = root.Parent() ? LocalToWorld(root) : self.placement.toParent;
  std::vector<std::vector<Placement>> scratch;
  Walk(root, self, visitor, scratch, 0);
}

namespace {
bool InsideLocal(const Rect& r, Vec2 p) {
  // A little slack for the rounding of the inverse map at the edges; a node
  // of no size takes nothing.
  constexpr float e = 1e-3f;
  if (r.width <= 0 || r.height <= 0) return false;
  return p.x >= r.x - e && p.x <= r.x + r.width + e && p.y >= r.y - e && p.y <= r.y + r.height + e;
}

class HitFinder : public PlacedVisitor {
 public:
  explicit HitFinder(Vec2 p) : point_(p) {}
  bool Enter(const Placed& p) override {
    const Node& n = *p.node;
    if (const auto* g = n.GetKind<CanvasGroup>(kCanvasGroupPart); g && !g->blocksRaycasts) return false;
    if (p.clipped && !p.clip.Contains(point_)) return true;  // its children are clipped alike
    for (const auto& part : n.Parts())
      if (part->IsRaycastTarget()) {
        // In the node's own coordinates its rect is upright, edges included.
        Affine inverse;
        if (p.toWorld.Invert(inverse) && InsideLocal(p.placement.Local(), inverse.Apply(point_))) hit = const_cast<Node*>(&n);
        break;
      }
    return true;
  }
  Node* hit = nullptr;

 private:
  Vec2 point_;
};
}  // namespace

Node* HitTest(const std::vector<const Node*>& roots, Vec2 worldPoint) {
  HitFinder finder(worldPoint);
  for (const Node* root : roots)
    if (root) WalkPlaced(*root, finder);
  return finder.hit;
}

}  // namespace platform::ui
