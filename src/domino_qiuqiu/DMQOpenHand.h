#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

class DMQDominoDisplay;

// The open hand of one seat: face-up tiles laid out at the seat widget's
// open-tile anchors, in best-pair order, grown into view when hands are
// shown and shrunk away when the table is cleared.
class DMQOpenHand : public platform::Component {
 public:
  using Node = platform::ui::Node;
  // Growing and shrinking, in size units a second.
  static constexpr float kSizeSpeed = 700;

  // The open hand `name` under `parent`; its tiles are `tileSize`.
  static DMQOpenHand& Create(Node& parent, std::string name, platform::ui::Vec2 tileSize);

  platform::ui::Vec2 tileSize{40, 70};
  std::vector<DMQDominoDisplay*> dominos;
  std::vector<DMQDominoDisplay*> tempDominos_;
  int32_t cardNum = 0;
  std::vector<Node*> dominoPos;

  // Places the reported tiles this hand does not hold yet at the next free
  // anchors of `cardPos`, then sorts; they stay out of sight until the
  // hands are shown. A tile with no anchor left is logged and dropped.
  void initCards(const std::vector<int32_t>& cards, const std::vector<Node*>& cardPos);
  void SortHand();
  // Tile i to anchor i of `cardPos`; the stored anchors stay.
  void MoveCards(const std::vector<Node*>& cardPos);
  void ShowHand();
  void DiscardHand();
  void ResetOpenHand();

  void Start() override { dominos.clear(); }
  void OnDestroy() override;

 private:
  // The hands have been shown: a tile reported now shows at once.
  bool shown_ = false;
  bool Holds(int32_t index) const;
  void DestroyTiles();
  platform::Step Grow(std::vector<DMQDominoDisplay*> tiles);
  platform::Step Shrink(std::vector<DMQDominoDisplay*> tiles);
};

}  // namespace qiuqiu
