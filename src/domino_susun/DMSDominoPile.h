#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "domino_susun/DMSDeck.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace susun {

class DMSGameManager;
class DMSPileController;

// One tile of the line of play, or a clue tile: a see-through preview at an
// open end where the tapped or dragged hand tile would go. Every pile tile is
// made with an invisible hit zone over its own picture that takes taps and
// drops (named in one word, so that a script's path can name it); the line
// removes it from each tile it lays, so only clues keep one. A tap or a drop
// on a clue plays the clue's pair on its side through the controller's
// LocalPlayerAction; a laid tile ignores both.
class DMSDominoPile : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kHitZoneName = "ButtonHitZone";
  static constexpr const char* kBackSprite = "domino_back";
  // The face of the ordered pair (a, b), the first value on the upper half:
  // a tile view's picture a x 7 + b.
  static std::string FaceSprite(int32_t a, int32_t b) {
    return "domino_" + std::to_string(a) + "_" + std::to_string(b);
  }
  static std::vector<std::string> FaceSprites();

  // A tile under `parent` with the template's picture, size and place, and a
  // hit zone over that picture; `gameManager` plays its clue.
  static DMSDominoPile& Create(Node& parent, const Node& tileTemplate, DMSGameManager* gameManager);

  platform::ui::Image* image = nullptr;
  Node* hitZone_ = nullptr;
  DMSGameManager* gameManager_ = nullptr;
  // The line whose clues a tap chooses among; none plays this tile's own.
  const DMSPileController* line_ = nullptr;
  std::vector<std::string> cards;
  int32_t value1_ = -1;
  int32_t value2_ = -1;
  int32_t pileSide_ = 0;
  bool isFirstCard_ = false;
  bool isClue_ = false;
  // The run direction at this tile, written by the line: (0, 0) for the first.
  platform::ui::Vec2 vector_{};
  // Its flight into the line is over.
  bool ReachedTarget = false;

  int32_t Value1() const { return value1_; }
  int32_t Value2() const { return value2_; }
  bool IsBalak() const { return value1_ == value2_; }
  TilePair Value() const { return {value1_, value2_}; }
  int32_t PileSide() const { return pileSide_; }
  bool IsClue() const { return isClue_; }

  // Stores the pair, side and clue mark, resets the direction and shows the
  // face (none for values outside 0 to 6).
  void InitDomino(int32_t val1, int32_t val2, int32_t side, bool isclue);
  // Destroys the tile's children, its hit zone; the line calls it for every
  // tile it lays.
  void ClearHitZone();
  // Plays this tile's pair on `side`.
  void ClickToPlace(int32_t side);
  // A tap or a drop through the hit zone. Where clues lie over each other
  // a tap, like a drop, goes to the one nearest where it landed.
  void OnPointerClick();
  void OnDrop();
  // The hit zone still taking pointers, or nullptr.
  const Node* HitZone() const;
  // The face of the pair; "" for values outside 0 to 6 or a missing picture
  // (logged).
  std::string LoadSprite(int32_t val1, int32_t val2) const;

 private:
  void PlayClue();
};

}  // namespace susun
