/*
 * Reuses nodes by hiding and showing them: the pool keeps raw pointers to what `make` returned and
 * tells free ones by their active flag.
 */
#include "platform/ui/NodePool.h"

#include "platform/ui/Node.h"

namespace platform::ui {

void NodePool::Attach(Node& parent, Make make) {
  parent_ = &parent;
  make_ = std::move(make);
  items_.clear();
}

void NodePool::Detach() {
  parent_ = nullptr;
  make_ = nullptr;
  items_.clear();
}

Node& NodePool::MakeOne() {
  Node& node = make_(*parent_);
  items_.push_back(&node);
  return node;
}

void NodePool::Grow(int count) {
  if (!parent_) return;
  for (int k = 0; k < count; ++k) MakeOne().SetActive(false);
}

Node* NodePool::Take() {
  // The node's own flag, not the hierarchy's, marks it free, so one hidden by other code can be
  // taken too.
  for (Node* node : items_)
    if (node && !node->ActiveSelf()) {
      node->SetActive(true);
      return node;
    }
  return parent_ ? &MakeOne() : nullptr;
}

bool NodePool::Return(Node& node) {
  if (!parent_) return false;
  node.SetParent(*parent_);
  node.rect.position = {0, 0};
  node.SetActive(false);
  return true;
}

}  // namespace platform::ui
