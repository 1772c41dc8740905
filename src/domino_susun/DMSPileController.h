#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "domino_susun/DMSDeck.h"
#include "domino_susun/LineLayout.h"
#include "domino_susun/PlayQueue.h"
#include "domino_susun/TileRules.h"
#include "platform/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RectModel.h"

namespace susun {

class DMSDominoPile;
class DMSGameManager;

// The line of play, one per table scene: the tiles laid this round in the
// order the server numbered them, the open value at each end, the clue tiles
// that show where a hand tile would go, and the snaking layout of
// LineLayout. A play that arrives while another is being laid, or before the
// play it must follow, waits and is laid once the line has settled.
// Laid tiles hang flat under this component's node (the recentring moves
// them all); clues hang under `cluePos`. The line's places and sizes are in
// the node's own units, the table layer's, so the scene draws the line at
// the scale of the seats' tiles.
class DMSPileController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr const char* kObjectName = "DMSPileController";
  static constexpr int32_t FIRST_DOMINO = PileSide::FIRST_DOMINO;
  static constexpr int32_t LEFT_SIDE = PileSide::LEFT_SIDE;
  static constexpr int32_t RIGHT_SIDE = PileSide::RIGHT_SIDE;
  static constexpr Vec2 MAX_SIZE{65, 130};
  static constexpr Vec2 MIN_SIZE{65, 130};
  // A flight covers its distance, and its turn, in about a third of a second.
  static constexpr float kFlightRate = 3;
  static constexpr float kRecentreSpeed = 250;
  static constexpr float kClueOpacity = 0.35f;

  // The line "DMSPileController" under the table's canvas, with its hidden
  // tile template "dominoTemplate" and the clues' parent "cluePos".
  static DMSPileController& Create(Node& canvas);
  // Clue tiles play through this controller; without one they play nothing.
  void SetGameManager(DMSGameManager* gameManager) { gameManager_ = gameManager; }

  // The screen whose shape scales the line (the design canvas by default).
  Vec2 screenSize = platform::ui::kCanvasSize;
  float screenScaler = 1.7774f;
  float k = 1;
  float MAX_LEFT_POS = -500;
  float MAX_RIGHT_POS = 500;
  float MAX_TOP_POS = 200;
  float MAX_BOTTOM_POS = -200;
  Node* dominoTemplate_ = nullptr;
  Node* cluePos = nullptr;
  std::vector<DMSDominoPile*> dominos_;
  std::vector<DMSDominoPile*> dominoclues_;
  int32_t LeftSideVal = -1;
  DMSDominoPile* LeftSideDomino = nullptr;
  int32_t RightSideVal = -1;
  DMSDominoPile* RightSideDomino = nullptr;
  int32_t CheckLeftTurn = 0;
  int32_t CheckRightTurn = 0;
  bool isAdjustingPos = false;
  // The record of the laid tiles: deck index and side of each, and the pair
  // as laid, in laying order.
  std::vector<int32_t> cardOnTableIndex;
  std::vector<int32_t> cardOnTableSide;
  std::vector<TilePair> cardOnTablePair;
  // Every play reported since the last reset, in arrival order.
  std::vector<DMSCardPile> cardPiles;
  Vec2 currentSize_ = MAX_SIZE;
  int32_t lastSide = 0;
  bool processDomino = false;
  // Tiles laid since the last reset: the index the next play must carry.
  int32_t currentDominoIndex = 0;

  int32_t DominoCount() const { return static_cast<int32_t>(dominos_.size()); }
  LineEnds Ends() const { return {LeftSideVal, RightSideVal}; }
  // The pairs of the laid tiles, in laying order.
  std::vector<TilePair> GetCountPile() const;
  // A reported play, laid in index order with its flight from `start`.
  void SnapDomino(int32_t side, const TilePair& pair, int32_t index, Vec2 start);
  // Lays one tile at once, or with its flight from `start`; `index` is not used.
  // A left or right play on an empty line is laid as the first tile.
  void AddDomino(int32_t side, const TilePair& pair, int32_t index, Vec2 start, bool animate);
  // Replaces the clues with those for the pair.
  void ShowClue(const TilePair& pair);
  void ClearAllClue();
  // Empties the line for a new round: its steps stop, its tiles, clues,
  // records and held plays go, the count is 0 again.
  void Reset();
  // Lays the line again from its record with the narrower bounds, once the
  // line is idle; the count starts from 0 and each pair comes back as laid.
  void ReorganizeCard();
  void ClearReference();
  CardPositionData GetCardPositionLeft(DMSDominoPile& tile, bool clue);
  CardPositionData GetCardPositionRight(DMSDominoPile& tile, bool clue);
  void ClearPile();
  void ClearTableDominoList();

  // The clue a drop at a world point goes to: among the clues whose hit zone
  // holds the point, the nearest; nullptr when none does.
  DMSDominoPile* ClueAt(Vec2 worldPoint) const;
  // Where a node's pivot stands in the line's own units, and placing it there.
  Vec2 LinePosition(const Node& node) const;
  void SetLinePosition(Node& node, Vec2 at) const;

  void Awake() override;

 private:
  CardPositionData PlaceOnEnd(int32_t side, DMSDominoPile& tile, bool clue);
  DMSDominoPile& MakeTile(Node& parent, std::string name);
  void ApplyScreen(bool rebuild);
  void LayHeld(size_t entry);
  void CompletionCheck(bool afterFlight);
  void Rebuild();
  platform::Step RebuildWhenIdle();
  void ShiftLine(Vec2 delta);
  void Recentre();
  platform::Step RecentreAnimated();
  platform::Step Flight(DMSDominoPile* tile, CardPositionData target);

  DMSGameManager* gameManager_ = nullptr;
  bool rebuilding_ = false;
};

}  // namespace susun
