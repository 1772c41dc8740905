#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "domino_susun/DMSDeck.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace susun {

class DMSAudioManager;
class DMSGameManager;
class DMSHand;

// One tile of a hand: its face or its back, raised by a tap, following the
// pointer while dragged, dimmed when it cannot be played, and back at its
// place when a drop misses. The pointer handlers take world (canvas)
// positions; the tile's drag handler passes the window's drags on to them,
// and a press on the tile itself taps it where it stands.
class DMSDominoDisplay : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr float kRaisedHeight = 50;
  static constexpr double kReenableSeconds = 0.5;

  struct Collaborators {
    DMSHand* parent = nullptr;
    DMSGameManager* gameManager = nullptr;
    DMSAudioManager* audioManager = nullptr;
  };

  // A face-down tile `name` under `parent`.
  static DMSDominoDisplay& Create(Node& parent, std::string name, Collaborators with);

  platform::ui::Image* image = nullptr;
  std::string defaultSprite_;  // the back it was made with
  std::string frontSprite_;    // the face, "" until a pair is set
  DMSHand* parent = nullptr;
  DMSAudioManager* audioManager = nullptr;
  DMSGameManager* gameManager = nullptr;
  // The tile of the same hand being dragged, or none.
  DMSDominoDisplay* draggedDomino = nullptr;
  // The grab offset of the last tap or drag: pointer minus tile, world units.
  float deltaX = 0;
  float deltaY = 0;
  bool checkDragOnce = false;
  bool cardDisabled = false;
  bool clicked = true;
  bool isFaceUp_ = false;
  Vec2 MousePosition_{};
  // The tile's world position at the last drag frame: where its flight into
  // the line starts when it is played.
  Vec2 DragPos{};
  int32_t value1_ = -1;
  int32_t value2_ = -1;
  bool isLocal_ = false;
  std::vector<std::string> cards;

  int32_t Value1() const { return value1_; }
  int32_t Value2() const { return value2_; }
  TilePair Value() const { return {value1_, value2_}; }
  bool IsBalak() const { return value1_ == value2_; }
  int32_t TotalValue() const { return value1_ + value2_; }
  bool IsLocal() const { return isLocal_; }
  // Only the local player's known tiles take presses.
  void IsLocal(bool local);
  // Its resting place in the hand's row (its anchored position).
  Vec2 CardPos() const { return cardPos_; }
  void CardPos(Vec2 position) { cardPos_ = position; }
  bool Raised() const;

  void InitDomino(int32_t val1, int32_t val2, bool local);
  void SetValue(const TilePair& value);
  void SetDisplay(const TilePair& value);
  void FaceUp();
  void FaceDown();
  void ResetDomino();
  // The face of the pair; "" for values outside 0 to 6 or a missing picture.
  std::string LoadSprite(int32_t val1, int32_t val2) const;
  std::string LoadSprite(const TilePair& value) const;
  // Playable against the two end values: full brightness; else half grey.
  void disableCard(int32_t first, int32_t second);
  // Only doubles playable (the line is empty).
  void disableBalakCard();
  void resetDisableCard();

  void OnPointerClick(Vec2 pointer);
  void OnBeginDrag(Vec2 pointer);
  void OnDrag(Vec2 pointer);
  void OnEndDrag(Vec2 pointer);

  void OnDestroy() override;

 private:
  void TakePressesIfOwn();
  void Dim(bool disabled);
  void LowerHand(bool markClicked);
  void SetDraggedForHand(DMSDominoDisplay* dragged);
  platform::Step Reenable();
  Vec2 cardPos_{};
};

}  // namespace susun
