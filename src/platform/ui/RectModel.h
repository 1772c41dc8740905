#pragma once
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

// The rect model: where each node of the widget tree lies on the design
// canvas. World coordinates are canvas units with the origin at the canvas's
// centre and y up; a scene's root is the canvas itself (kCanvasSize), so its
// top-level objects are placed in the canvas's rect by their anchors. The
// window draws by these rects and the runtime's hit test uses the same ones,
// rotation and scroll views' clipping included.

namespace platform::ui {

class ScrollView;

// The design canvas every scene is laid out on: 16:9 landscape.
inline constexpr Vec2 kCanvasSize{1280, 720};

// Anchors that stretch a rect over its parent's whole rect (with a size of
// 0 0: exactly it).
inline constexpr Vec2 kStretchMin{0, 0}, kStretchMax{1, 1};

// How a layout group arranges its node's shown children: in a column (from
// the top), a row (from the left) or a grid (rows of cells from the top
// left), in place of their own anchors and positions. For the lists whose
// rows a screen makes at run time.
struct Arrangement {
  // Sized: the children keep their own places and take only `cellSize` (the
  // buttons a screen places itself as they come).
  enum class Axis { Vertical, Horizontal, Grid, Sized };
  Axis axis = Axis::Vertical;
  float padding = 0;  // inside each edge
  Vec2 spacing{};     // between two children (x in a row, y in a column)
  // The children's size; an axis at 0 keeps their own size there (a grid's
  // cells need both).
  Vec2 cellSize{};
  // A column's children take its whole width inside the padding, a row's its
  // height.
  bool fillAcross = false;
  int columns = 0;  // a grid's cells per row; 0: as many as fit its width
  // The node's own size along the axis (a grid's height) follows its
  // children, as a scroll view's content does (not for Sized).
  bool fitContent = true;
};

class LayoutGroup : public Part, public Arrangement {
 public:
  LayoutGroup() = default;
  explicit LayoutGroup(const Arrangement& a) : Arrangement(a) {}
  uint32_t KindBit() const override { return kLayoutGroupPart; }
};

// A node's rect in its own coordinates (origin at its pivot) and the map from
// them into its parent's (origin at the parent's pivot).
struct Placement {
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  Affine toParent;
  Rect Local() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

// The placements of every child of `parent`, in order, given the parent's own
// size and pivot (a layout group arranges its shown children; a scroll view's
// content moves by the scroll position).
void PlaceChildren(const Node& parent, Vec2 parentSize, Vec2 parentPivot, std::vector<Placement>& out);
// The placement of a node without a parent (a root): its own size at its
// position.
Placement PlaceRoot(const Node& root);
// One node's placement in its parent (walks up for the parents' sizes).
Placement PlaceOf(const Node& node);
// A node's size in canvas units of its own coordinates (before scale).
Vec2 RectSize(const Node& node);

// The map from a node's own coordinates to world coordinates.
Affine LocalToWorld(const Node& node);
// The four corners of a node's rect in world coordinates: lower-left,
// lower-right, upper-right, upper-left (turned with the node).
struct Quad {
  Vec2 corner[4];
  Rect Bounds() const;
  bool Contains(Vec2 p) const;
};
Quad WorldQuad(const Node& node);
Quad QuadOf(const Affine& toWorld, const Rect& local);

// The scroll view on `node` that clips its children, if any.
const ScrollView* ClipOf(const Node& node);

// Walks the tree from `root` down, in drawing order (a node before its
// children, siblings in tree order), with each node's placement in world
// coordinates and the area its clipping parents leave shown. Nodes that are
// not shown (inactive, being destroyed) are skipped with their subtrees.
class PlacedVisitor {
 public:
  struct Placed {
    const Node* node = nullptr;
    Affine toWorld;
    Placement placement;
    Rect clip;            // world-space area shown (the scroll views above it)
    bool clipped = false;  // false: nothing clips it
  };
  virtual ~PlacedVisitor() = default;
  // False skips the node's children (and its Leave).
  virtual bool Enter(const Placed& p) = 0;
  // After the children of a node that Enter took.
  virtual void Leave(const Placed&) {}
};
void WalkPlaced(const Node& root, PlacedVisitor& visitor);

// The top-most raycast target at a world point under the given roots (later
// roots above earlier ones), by the rects the window draws: a node's children
// above it, later siblings above earlier ones, nothing outside a scroll view's
// viewport, nothing under a canvas group that does not block raycasts.
Node* HitTest(const std::vector<const Node*>& roots, Vec2 worldPoint);

}  // namespace platform::ui
