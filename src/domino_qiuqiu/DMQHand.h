#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "domino_qiuqiu/HandValue.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

class DMQAudioManager;
class DMQDominoDisplay;
class DMQPlayerTemplate;

// One seat's hand of up to four tiles: the face-down cards dealt from the
// dealer (a small stack for other seats, a row of large cards for the local
// player), the tiles turned face up and sorted best pair first, the two pair
// values with their Q marks and the special-hand labels, and the hand thrown
// back to the dealer. Its seat widget forwards the table's calls to it.
class DMQHand : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  using Image = platform::ui::Image;
  using Text = platform::ui::Text;
  static constexpr size_t kCards = 4;
  static constexpr Vec2 kTileSize{Domino::WIDTH, Domino::HEIGHT};
  static constexpr Vec2 kLocalTileSize{Domino::WIDTH_LOCAL, Domino::HEIGHT_LOCAL};

  // Parts of the seat widget, wired when the widget is made.
  Node* giftBtn_ = nullptr;
  Node* dealerPosition = nullptr;
  Node* facedownContainer_ = nullptr;
  Node* facedownContainerLocal_ = nullptr;
  std::vector<Image*> facedownCards_;
  std::vector<Image*> facedownCardsLocal_;
  Text* LeftCardValue_ = nullptr;
  Text* RightCardValue_ = nullptr;
  Node* cardValueRT_ = nullptr;
  Node* cardValueLeft_ = nullptr;
  Node* cardValueRight_ = nullptr;
  Node* leftValueQ_ = nullptr;
  Node* rightValueQ_ = nullptr;
  Node* specialCardValue_ = nullptr;
  Node* qiuQiuEndValue_ = nullptr;
  Node* bigEndValue_ = nullptr;
  Node* smallEndValue_ = nullptr;
  Node* twinEndValue_ = nullptr;
  Node* sixDevilEndValue_ = nullptr;
  DMQPlayerTemplate* pt = nullptr;

  std::vector<DMQDominoDisplay*> dominos_;
  std::vector<DMQDominoDisplay*> tempDominos_;
  struct CardOrigin {
    Vec2 position;
    float rotation = 0;
    Vec2 size;
  };
  std::vector<CardOrigin> facedownOrigin_;
  std::vector<CardOrigin> facedownLocalOrigin_;
  DMQAudioManager* audioManager_ = nullptr;
  std::array<int32_t, kCards> idxDomino_{0, 1, 2, 3};
  int32_t leftValue = 0;
  int32_t rightValue = 0;
  bool isLocal = false;
  int32_t cardNum_ = 0;
  bool canDiscard_ = false;
  int32_t seatid_ = 0;
  bool isDiscardAnimationRunning_ = false;
  // The seat widget's badge reset listens here; nothing raises it.
  std::function<void()> ResetActionFunction;

  bool IsLocal() const { return isLocal; }
  void IsLocal(bool local) { isLocal = local; }
  int32_t CardNum() const { return cardNum_; }
  void CardNum(int32_t n) { cardNum_ = n; }
  bool CanDiscard() const { return canDiscard_; }
  void CanDiscard(bool can) { canDiscard_ = can; }
  int32_t SeatID() const { return seatid_; }
  // Places the gift button, the hand, both face-down stacks with their cards
  // and (seat 0) the value panel for adjusted seat `seat`; set IsLocal first.
  void SeatID(int32_t seat);
  int32_t CardCount() const { return static_cast<int32_t>(dominos_.size()); }
  HandValue Level() const;
  std::vector<Tile> Tiles() const;

  // Records each face-down card's place, turn and size, and hides them.
  void RecordOrigins();

  // A tile, invisible until turned face up, at the next face-down place; a
  // fifth tile is ignored and an index outside the set logged and dropped.
  void AddCard(int32_t index);
  void DrawFacedownCard(bool animate);
  void FaceupLocal(bool animate);
  void Faceup(bool animate);
  void FixHandCard();
  void ShowCardValue();
  void ResetCardValue();
  void showNormalCardValue();
  void ShowSpecialEndCardValue();
  void ResetEndCardValue();
  void SortCard(bool animate);
  void Discard(bool animate);
  void DiscardLocal(bool animate);
  void DarkenCard();
  void FacedownContainerActive(bool local, bool active);
  void ResetFacedownCardPos(int32_t localSeatId);
  void ResetFaceupCardPos();
  void ResetFacedownCard(int32_t localSeatId);
  void ResetIdxDomino() { idxDomino_ = {0, 1, 2, 3}; }
  void FacedownCardWhenReconnect();
  void FacedownCardLocalWhenReconnect();

  // The player sets the pair by hand: a tap picks a tile (it tints) and a
  // tap on another swaps the two; a tile dragged onto another swaps with
  // it. Only a local hand whose tiles all lie face up and still.
  // The picked tile is tinted, not lifted: a lift would reach the plates.
  static constexpr float kPickedTint = 0.75f;
  void TapTile(DMQDominoDisplay* tile);
  DMQDominoDisplay* Picked() const { return picked_; }

  void OnDestroy() override;

 private:
  std::vector<Image*>& Row(bool local) { return local ? facedownCardsLocal_ : facedownCards_; }
  Node* Container(bool local) const { return local ? facedownContainerLocal_ : facedownContainer_; }
  void ShowFirstCards(bool local, int32_t count);
  void LayFacedownCards(int32_t localSeatId);
  void FaceUpAll(Vec2 size);
  void ThrowAway(bool local, bool animate);
  void PutCardsBack(bool local);
  void DestroyTiles();
  platform::Step DrawFacedownCardAnimation();
  platform::Step FlipCardLocalAnimation();
  platform::Step FlipCard();
  platform::Step ClickEventAnimation(std::vector<std::array<DMQDominoDisplay*, 2>> trades);
  platform::Step DiscardAnimation();
  platform::Step DiscardLocalAnimation();
  platform::Step DiscardFacedownCardAnimation(bool local);
  void MakeSortable(DMQDominoDisplay& tile);
  bool Sortable() const;
  void Unpick();
  // Tiles a and b (places in the hand) change places; the values follow.
  void SwapTiles(size_t a, size_t b, bool animate);
  void BeginTileDrag(DMQDominoDisplay* tile, Vec2 at);
  void DragTile(DMQDominoDisplay* tile, Vec2 at);
  void EndTileDrag(DMQDominoDisplay* tile, Vec2 at);
  DMQDominoDisplay* picked_ = nullptr;
  DMQDominoDisplay* dragged_ = nullptr;
  Vec2 dragGrip_;
  bool swapping_ = false;
  bool pairSetByHand_ = false;
  // A thrown stack's container and where it stood, to put back when the
  // throw is stopped half-way.
  Node* thrown_ = nullptr;
  Vec2 thrownHome_;
};

}  // namespace qiuqiu
