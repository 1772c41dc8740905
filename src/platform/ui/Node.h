#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {
class Runtime;
class Component;
}  // namespace platform

namespace platform::ui {

class Node;

// Which kinds of parts a node holds, for the window's walk over the tree.
enum PartBit : uint32_t {
  kImagePart = 1u << 0,
  kTextPart = 1u << 1,
  kButtonPart = 1u << 2,
  kTogglePart = 1u << 3,
  kSliderPart = 1u << 4,
  kInputFieldPart = 1u << 5,
  kDropdownPart = 1u << 6,
  kScrollViewPart = 1u << 7,
  kCanvasGroupPart = 1u << 8,
  kLayoutGroupPart = 1u << 9,
  kDragHandlerPart = 1u << 10,
  kLayoutTemplatePart = 1u << 11,
};

// A widget part attached to a node (Text, Image, Button ...). Parts are
// plain state that screens set and tests read; nothing here draws.
class Part {
 public:
  virtual ~Part() = default;
  Node& GetNode() const { return *node_; }
  // One line for ui::Dump; empty for nothing worth showing.
  virtual std::string Describe() const { return {}; }
  // Parts that move with time (tweens, animators, particles, audio) return
  // true and get Advance once per frame while their node is active.
  virtual bool Animated() const { return false; }
  virtual void Advance(double /*dt*/, double /*unscaledDt*/) {}
  // A part that can take a pointer (an image, a text): hit tests see it.
  virtual bool IsRaycastTarget() const { return false; }
  // The PartBit of this kind of part (0 for the others).
  virtual uint32_t KindBit() const { return 0; }

 private:
  friend class Node;
  Node* node_ = nullptr;
};

// One object of the retained widget tree: name, active flag, parent and
// children, rect, tag, parts and components. Owned by its parent; roots are
// owned by the runtime.
class Node {
  // What the window's walk over the tree reads of every node, together at
  // the start of the object (the rect and the kept placement follow).
  bool active_ = true;
  bool pendingDestroy_ = false;
  uint32_t partBits_ = 0;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Part>> parts_;

 public:
  explicit Node(std::string name, Runtime* runtime = nullptr);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool on);

  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  Node& AddChild(std::string name);
  // Moves this node under `parent` (nullptr is refused), as its last child.
  void SetParent(Node& parent);
  int SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Slash-separated path of child names below this node ("Panel/BtnOk").
  Node* Find(std::string_view path) const;
  Node* FindChild(std::string_view name) const;
  // This node's path from its root ("PopupConfirmation/Panel/BtnOk").
  std::string Path() const;
  Node* Root();

  // The rect model's last placement of this node in its parent, good while
  // its rect and its parent's size and pivot stay as they were
  // (platform/ui/RectModel.cpp).
  struct PlacedCache {
    RectTransform rect;
    Vec2 parentSize{-1, -1}, parentPivot;  // no parent has a negative size: empty
    Vec2 size;
    Affine toParent;
  };
  PlacedCache& Placed() const { return placed_; }

  RectTransform rect;

 private:
  mutable PlacedCache placed_;

 public:
  // The box around the node's rect in world units (canvas units, origin at
  // the canvas's centre, y up), through the parents' anchors, scales and
  // turns (platform/ui/RectModel.h).
  Rect WorldRect() const;
  // Where the pivot stands in world units.
  Vec2 WorldPosition() const;
  // Places the pivot at a world point (a zero scale leaves that axis where
  // it is).
  void SetWorldPosition(Vec2 world);

  template <class T, class... A>
  T& Add(A&&... args) {
    static_assert(std::is_base_of_v<Part, T>);
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *p;
    AttachPart(std::move(p));
    return ref;
  }
  template <class T>
  T* Get() const {
    for (const auto& p : parts_)
      if (auto* t = dynamic_cast<T*>(p.get())) return t;
    return nullptr;
  }
  // The part of the kind `bit` (its KindBit) as T, found without a type
  // search: for the walks over the whole tree every frame.
  template <class T>
  T* GetKind(PartBit bit) const {
    if (!(partBits_ & bit)) return nullptr;
    for (const auto& p : parts_)
      if (p->KindBit() == bit) return static_cast<T*>(p.get());
    return nullptr;
  }
  template <class T>
  T& GetOrAdd() {
    if (T* t = Get<T>()) return *t;
    return Add<T>();
  }
  template <class T>
  T* GetInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->Get<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetInChildren() const {
    if (T* t = Get<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->GetInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Part>>& Parts() const { return parts_; }
  // The PartBits of the parts it holds.
  uint32_t PartBits() const { return partBits_; }
  bool Has(PartBit bit) const { return (partBits_ & bit) != 0; }

  // Components: created with the node's runtime, Awake called at once.
  template <class C, class... A>
  C& AddComponent(A&&... args);
  template <class C>
  C* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<C*>(c.get())) return t;
    return nullptr;
  }
  template <class C>
  C* GetComponentInChildren() const {
    if (C* c = GetComponent<C>()) return c;
    for (const auto& ch : children_)
      if (C* c = ch->GetComponentInChildren<C>()) return c;
    return nullptr;
  }
  std::vector<Component*> Components() const;

  Runtime* GetRuntime() const { return runtime_; }
  // Destroyed at the end of the frame with its children and components.
  void Destroy();
  bool PendingDestroy() const { return pendingDestroy_; }
  // Expires when the node is gone; for callers that keep a node across frames.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  friend class platform::Runtime;
  friend class platform::Component;
  void AttachPart(std::unique_ptr<Part> p);
  void AttachComponent(std::unique_ptr<Component> c);
  void NotifyActiveChanged(bool wasActive);
  std::unique_ptr<Node> DetachChild(Node* child);

  std::string name_;
  std::string tag_;
  Runtime* runtime_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace platform::ui
