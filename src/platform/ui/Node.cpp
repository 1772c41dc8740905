/*
 * Holds the widget tree together: a node owns its children, parts and components, while its parent
 * link and runtime pointer are borrowed. Activity is worked out by walking up the parents, and a
 * change of it runs down the tree as OnEnable and OnDisable calls. Reparenting and reordering move
 * the owning pointer, so a node's address stays the same. World positions come from the rect
 * model, and setting one solves back for the anchored position.
 */
#include "platform/ui/Node.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScreenLayout.h"

namespace platform::ui {

Node::Node(std::string name, Runtime* runtime) : name_(std::move(name)), runtime_(runtime) {}

// Children and components go while the parts still stand. The runtime was given raw pointers to
// animated parts in AttachPart, so these are unregistered before they are freed.
Node::~Node() {
  children_.clear();
  components_.clear();
  if (runtime_)
    for (auto& p : parts_)
      if (p->Animated()) runtime_->UnregisterAnimated(p.get());
  parts_.clear();
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool on) {
  if (active_ == on) return;
  // Read before the flag flips: under an inactive parent both readings are false, so nobody is
  // notified.
  const bool was = ActiveInHierarchy();
  active_ = on;
  if (was != ActiveInHierarchy()) NotifyActiveChanged(was);
}

void Node::NotifyActiveChanged(bool wasActive) {
  // Only nodes whose own flag is on changed state along with this one.
  for (auto& c : components_) {
    // A component still waiting for Awake gets its first OnEnable, if due, from AttachComponent.
    if (!c->awoken_ || c->destroyed_) continue;
    const bool now = c->IsActiveAndEnabled();
    if (now && !c->enabledNotified_) {
      // Set before the callback, so a SetActive made inside OnEnable sees this call as delivered
      // and can pair it with OnDisable.
      c->enabledNotified_ = true;
      c->OnEnable();
    } else if (!now && c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->NotifyActiveChanged(wasActive);
}

Node& Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(std::move(name), runtime_);
  child->parent_ = this;
  Node& ref = *child;
  children_.push_back(std::move(child));
  // A screen's places for the nodes it makes as it runs (ScreenLayout.h).
  for (const Node* n = this; n; n = n->parent_)
    if (n->Has(kLayoutTemplatePart)) {
      ApplyTemplates(ref);
      break;
    }
  return ref;
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void Node::SetParent(Node& parent) {
  if (&parent == parent_ || !parent_) return;
  // A node placed under its own descendant would end up owning itself, cut off from the root.
  for (const Node* n = &parent; n; n = n->parent_)
    if (n == this) {
      Log::Error("Node", "refused to move " + name_ + " under its own child");
      return;
    }
  auto self = parent_->DetachChild(this);
  self->parent_ = &parent;
  parent.children_.push_back(std::move(self));
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts places after this node is taken out: in A, B, C, moving A to 1 gives B, A, C.
// Larger values are cut to the end, which SetAsLastSibling relies on.
void Node::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  v.erase(it);
  index = std::min(index, v.size());
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size());
}
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::FindChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Empty segments are skipped, so "/Panel//BtnOk" finds what "Panel/BtnOk" does, and an empty path
// gives this node itself.
Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) {
      n = n->FindChild(part);
      if (!n) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(n);
}

// The root's own name is left out, so the result suits a Find from the root, and a root's path is
// empty.
std::string Node::Path() const {
  std::string out;
  for (const Node* n = this; n && n->parent_; n = n->parent_)
    out = out.empty() ? n->name_ : n->name_ + "/" + out;
  return out;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// The pivot is the origin of a node's own coordinates, so the map's translation is where it
// stands.
Vec2 Node::WorldPosition() const {
  const Affine world = LocalToWorld(*this);
  return {world.tx, world.ty};
}

void Node::SetWorldPosition(Vec2 world) {
  if (!parent_) {
    rect.position = world;
    return;
  }
  // Where the pivot stands in the parent's coordinates now, and where it
  // should: the anchored position moves by the difference.
  const Affine parentWorld = LocalToWorld(*parent_);
  const Placement now = PlaceOf(*this);
  Affine inverse;
  if (parentWorld.Invert(inverse)) {
    const Vec2 want = inverse.Apply(world);
    rect.position = rect.position + (want - Vec2{now.toParent.tx, now.toParent.ty});
    return;
  }
  // A parent flattened by a zero scale: the axes it keeps, where it is not turned.
  if (parentWorld.b != 0 || parentWorld.c != 0) return;
  // With a = 2, tx = 10, a target x of 30 and the pivot now at 4, the pivot belongs at 10 and
  // position.x grows by 6.
  if (parentWorld.a != 0) rect.position.x += (world.x - parentWorld.tx) / parentWorld.a - now.toParent.tx;
  if (parentWorld.d != 0) rect.position.y += (world.y - parentWorld.ty) / parentWorld.d - now.toParent.ty;
}

Rect Node::WorldRect() const { return WorldQuad(*this).Bounds(); }

void Node::AttachPart(std::unique_ptr<Part> p) {
  p->node_ = this;
  partBits_ |= p->KindBit();
  if (runtime_ && p->Animated()) runtime_->RegisterAnimated(p.get());
  parts_.push_back(std::move(p));
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.node_ = this;
  ref.runtime_ = runtime_;
  components_.push_back(std::move(c));
  if (runtime_) runtime_->Register(&ref);
  ref.awoken_ = true;
  ref.Awake();
  // Awake may have destroyed or disabled the component, so its state is read again before
  // OnEnable.
  if (!ref.destroyed_ && ref.IsActiveAndEnabled()) {
    ref.enabledNotified_ = true;
    ref.OnEnable();
  }
}

std::vector<Component*> Node::Components() const {
  std::vector<Component*> out;
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

void Node::Destroy() {
  if (runtime_) runtime_->Destroy(*this);
}

}  // namespace platform::ui
