#pragma once
#include <vector>

#include "big_two/BGTComponent.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace big_two {

class BGTPlayerTemplate;

// Where each server seat is drawn: the local player's seat at the bottom
// (seat 0 for a watcher), the others after it in seat order. The slots are
// hidden copies of the four seat views as the layout placed them; a
// rotation slides every seat view into its slot and gives the bottom seat
// the big look when it is the local player's.
class BGTSeatPosition : public BGTComponent {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "BGTSeatPosition";

  BGTSeatPosition() : BGTComponent(kObjectName) {}

  // The slot that shows `seat` at a table of `maxPlayer` seats (3, else 4)
  // with the local player on `mySeat` (negative: watching).
  static int SlotOf(int seat, int mySeat, int maxPlayer);

  // What a slot does to the seat view it holds.
  struct SlotLook {
    bool big = false;
    float giftX = 0;
    // The face-down hand starts at the upper left corner, its cards aligned
    // to the middle right; otherwise from the upper right, to the middle left.
    bool handFromLeft = true;
  };
  static SlotLook LookOf(int slot, bool seated, int maxPlayer);

  // Set by the scene's builder.
  Node* Parent = nullptr;
  Node* ParentPlayField = nullptr;
  float TimeMove = 0.7f;
  bool isInitiateDone = false;
  bool isAnimationSeat = false;
  std::vector<BGTPlayerTemplate*> PlayersTemplateOriginal;
  std::vector<BGTPlayerTemplate*> PlayersTemplateBase;

  void CallStart() override;
  void MaxPlayer();
  void DiffSeat();
  int GetSeatPosition(int SeatId) const;
  void ForceMovePlayer(BGTPlayerTemplate& V, const BGTPlayerTemplate& L, int slot, bool stand = false);
  // The seat's gift and emoticon places follow its view.
  void FollowGift(BGTPlayerTemplate& V);
  static void GetCopyOf(Node* V, const Node* L);
  static void GetCopyText(Node& V, const Node& L);
  void PlayerBig(int seat);
  void PlayerSmall(int seat);
  void DeleteReference() override;

 private:
  int TableSize() const;
  platform::Step Rotate();
  platform::Step MovePlayer(BGTPlayerTemplate* V, const BGTPlayerTemplate* L, int slot);
  platform::Step EnsureMove(BGTPlayerTemplate* V, const BGTPlayerTemplate* L, int slot);
  void ApplyLook(int seat, bool big);

  // The layout's own slot 2, for a table of four.
  BGTPlayerTemplate* slotTwo_ = nullptr;
};

}  // namespace big_two
