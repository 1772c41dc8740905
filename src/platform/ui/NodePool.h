#pragma once
#include <functional>
#include <vector>

namespace platform::ui {

class Node;

// Hidden objects under one parent, taken and given back instead of made and
// destroyed; it only grows (when every object is out).
class NodePool {
 public:
  using Make = std::function<Node&(Node& parent)>;

  // `make` adds one object under `parent`.
  void Attach(Node& parent, Make make);
  // Forgets the parent and the objects (they go with their scene).
  void Detach();
  bool Attached() const { return parent_ != nullptr; }
  Node* Parent() const { return parent_; }

  // Adds `count` hidden objects.
  void Grow(int count);
  // A hidden object, now shown; a new one when all are out; null when detached.
  Node* Take();
  // Back under the parent, at its origin, hidden. False when detached.
  bool Return(Node& node);

  size_t Size() const { return items_.size(); }
  const std::vector<Node*>& Items() const { return items_; }

 private:
  Node& MakeOne();

  Node* parent_ = nullptr;
  Make make_;
  std::vector<Node*> items_;
};

}  // namespace platform::ui
