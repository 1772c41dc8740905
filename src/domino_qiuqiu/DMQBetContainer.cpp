/*
 * Builds the anchor node for one seat's bet pile and moves it as the seat changes; taking a seat
 * also clears the holder.
 */
#include "domino_qiuqiu/DMQBetContainer.h"

#include <vector>

#include "domino_qiuqiu/ChipRules.h"
#include "platform/Runtime.h"

namespace qiuqiu {

DMQBetContainer& DMQBetContainer::Create(Node& parent, std::string name) {
  Node& root = parent.AddChild(std::move(name));
  root.rect.size = {0, 0};
  auto& container = root.AddComponent<DMQBetContainer>();
  container.containerRT_ = &root.AddChild("containerRT");
  container.containerRT_->rect.size = {0, 0};
  return container;
}

void DMQBetContainer::SeatID(int32_t adjustedSeat) {
  seatid_ = adjustedSeat;
  // isLocal picks the offset, so it must be set before the seat; a seat without an offset leaves
  // the anchor in place.
  if (const auto offset = BetContainerOffset(adjustedSeat, isLocal)) GetNode().rect.position = *offset;
  GetNode().rect.rotation = 0;
  ResetBet();
}

void DMQBetContainer::ResetBet() {
  if (!containerRT_) return;
  // Collected first, so the walk over the list ends before the first Destroy.
  std::vector<Node*> children;
  for (const auto& child : containerRT_->Children()) children.push_back(child.get());
  for (Node* child : children) GetRuntime().Destroy(*child);
  containerRT_->rect.position = {0, 0};
}

void DMQBetContainer::NewRoundPos(int32_t seat) {
  if (seat == 0 && isLocal)
    if (const auto offset = BetContainerOffset(0, true)) GetNode().rect.position = *offset;
}

}  // namespace qiuqiu
