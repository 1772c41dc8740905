#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "domino_susun/DMSDeck.h"
#include "platform/Component.h"
#include "platform/ui/Geometry.h"

namespace susun {

class DMSAudioManager;
class DMSDominoDisplay;
class DMSGameManager;

// The tiles one seat holds, as tile views under this hand's node: the local
// player's hand a row of large face-up tiles (125 units a tile), another
// seat's a stack of small face-down ones, and at the round's end the other
// seats' rows of small face-up tiles (68 units a tile). Positions are from
// the hand's origin, which the seat view places. It answers whether it holds
// a value or a double; what may be played the controller decides, and asks
// the hand to dim the rest.
class DMSHand : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr float kRowGap = 10;
  static constexpr float kFinalStep = 68;
  static constexpr float kFlipSpeed = 1000;
  static constexpr float kGrowSpeedLocal = 1250;
  static constexpr float kGrowSpeed = 750;
  static constexpr float kSizeWithin = 0.1f;

  struct Collaborators {
    DMSGameManager* gameManager = nullptr;
    DMSAudioManager* audioManager = nullptr;
  };

  // The hand `name` under `parent` with its covers' container.
  static DMSHand& Create(Node& parent, std::string name, Collaborators with);

  Node* facedownContainer_ = nullptr;
  std::vector<DMSDominoDisplay*> dominos_;
  // The covers of a pending flip; cover i lies over tile i.
  std::vector<Node*> dominoFacedown_;
  std::vector<DMSDominoDisplay*> dummyDominos_;
  bool isRearranging = false;
  bool isLocal_ = false;
  bool isFaceUp_ = false;

  int32_t CardCount() const { return static_cast<int32_t>(dominos_.size()); }
  void AddCard(const TilePair& pair, bool local);
  // A slot at or beyond CardCount is ignored.
  void SetCard(int32_t index, const TilePair& pair);
  void Discard(bool animate);
  void ClearFacedown();
  // The face-up row; `withCovers` lays a back over each tile for the flip.
  void FaceUp(bool animate, bool withCovers);
  void FaceDown(bool animate);
  // The end-of-round row for screen place 0 to 3.
  void FaceUpFinal(bool animate, int32_t place);
  bool ExistsValue(int32_t value) const;
  bool ExistsBalak() const;
  void disableCard(int32_t first, int32_t second);
  void disableBalakCard();
  void resetDisableCard();
  void SetLocal(bool local);
  void ResetSpawnPos();
  // The first tile equal to the pair in its order leaves, the row closes up.
  void RemoveCard(const TilePair& pair);
  void RemoveLastCard();

  void OnDestroy() override;

 private:
  Vec2 FinalSize() const;
  void TakeFinalSizes();
  void DestroyCovers();
  void LayRow();
  platform::Step FlipCard();
  platform::Step DominoSpawnAnimation();
  platform::Step RemoveStep(DMSDominoDisplay* tile);

  Collaborators with_;
};

}  // namespace susun
