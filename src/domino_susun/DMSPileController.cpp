/*
 * Lays dominoes in a line on the table in play order, whatever order the plays arrive in.
 * SnapDomino records each play and either flies it in, lays it directly or leaves it held;
 * AddDomino places it, and CompletionCheck then lays the next held play or marks the line idle.
 * processDomino is the busy flag for this chain, and currentDominoIndex is the play expected next.
 * Tiles are positioned in the line node's own coordinates and shifted together to recentre. The
 * cardOnTable lists keep the history from which Rebuild lays the line again.
 */
#include "domino_susun/DMSPileController.h"

#include <cmath>
#include <limits>

#include "domino_susun/DMSDominoPile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace susun {

namespace ui = platform::ui;
using platform::Log;

namespace {

constexpr const char* kLineTitle = "DMSPileController";
constexpr float kArrivedWithin = 0.1f;
constexpr float kRecentredWithin = 1.0f;

// Trims a number for the log: 1.500000 becomes 1.5, and 100.000000 becomes 100. and then 100. The
// decimal point stops the trimming, so zeros of the whole part survive.
std::string Text(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Moves by at most maxDelta and lands exactly on the target: from 0 to 90 in steps of 50 gives 50,
// then 90.
float StepTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

DMSPileController& DMSPileController::Create(Node& canvas) {
  Node& root = canvas.AddChild(kObjectName);
  auto& line = root.AddComponent<DMSPileController>();
  ui::Image& tile = ui::AddImage(root, "dominoTemplate", DMSDominoPile::kBackSprite);
  tile.GetNode().rect.size = MAX_SIZE;
  tile.GetNode().SetActive(false);
  line.dominoTemplate_ = &tile.GetNode();
  line.cluePos = &root.AddChild("cluePos");
  return line;
}

void DMSPileController::Awake() {
  currentSize_ = MAX_SIZE;
  ApplyScreen(false);
}

void DMSPileController::ApplyScreen(bool rebuild) {
  const ScreenFactor factor = ScreenFactorFor(screenSize);
  screenScaler = factor.screenScaler;
  k = factor.k;
  // Uses the k set just above, so the factor has to be applied first. Reset and Awake pass false
  // for rebuild, and Rebuild passes true.
  const LineBounds bounds = BoundsFor(k, rebuild);
  MAX_LEFT_POS = bounds.left;
  MAX_RIGHT_POS = bounds.right;
  MAX_TOP_POS = bounds.top;
  MAX_BOTTOM_POS = bounds.bottom;
}

DMSPileController::Vec2 DMSPileController::LinePosition(const Node& node) const {
  ui::Affine toLine;
  // A line node whose transform cannot be inverted, such as one scaled to zero, has no local
  // coordinates, so the world position is returned instead.
  if (!ui::LocalToWorld(GetNode()).Invert(toLine)) return node.WorldPosition();
  return toLine.Apply(node.WorldPosition());
}

void DMSPileController::SetLinePosition(Node& node, Vec2 at) const {
  node.SetWorldPosition(ui::LocalToWorld(GetNode()).Apply(at));
}

std::vector<TilePair> DMSPileController::GetCountPile() const {
  std::vector<TilePair> pairs;
  for (const DMSDominoPile* tile : dominos_) pairs.push_back(tile->Value());
  return pairs;
}

// ---- Ordered placement --------------------------------------------------------------

void DMSPileController::SnapDomino(int32_t side, const TilePair& pair, int32_t index, Vec2 start) {
  // Recorded before any decision, so a play that cannot be laid yet can still be found by
  // CompletionCheck later.
  cardPiles.emplace_back(side, pair, index);
  const Arrival arrival = OnArrival(cardPiles, currentDominoIndex, processDomino);
  if (arrival.step == Arrival::Step::Wait) return;
  // Set before laying, because a direct lay runs CompletionCheck inside the call and may clear the
  // flag again. Setting it afterwards would leave the line busy with nothing in progress.
  processDomino = true;
  switch (arrival.step) {
    case Arrival::Step::Fly:
      Log::Game(kLineTitle, "~~~ Card Not Delayed");
      AddDomino(side, pair, index, start, true);
      break;
    case Arrival::Step::LayInOrder:
      Log::Game(kLineTitle, "~~~ Card Delayed");
      LayHeld(arrival.entry);
      break;
    default:
      // A later play came first: the line waits for the one it must follow.
      Log::Game(kLineTitle, "~~~ Card Delayed: play " + std::to_string(currentDominoIndex) + " not yet reported");
      processDomino = false;
      break;
  }
}

void DMSPileController::LayHeld(size_t entry) {
  // Taken as a copy, so the pair reference handed to AddDomino does not point into cardPiles,
  // which grows as plays arrive.
  const DMSCardPile play = cardPiles[entry];
  AddDomino(play.side, play.card, play.index, {0, 0}, false);
}

void DMSPileController::CompletionCheck(bool afterFlight) {
  // Rebuild lays its tiles through AddDomino, which calls this after each one. Without this return
  // a held play could be laid in the middle of the replay.
  if (rebuilding_) return;
  Log::Game(kLineTitle, "Current Index = " + std::to_string(currentDominoIndex));
  // Works as a chain: with plays 5 and 6 held and 5 expected, laying 5 calls this method again,
  // which lays 6, and the call after that finds nothing and clears processDomino.
  if (const auto next = NextInOrder(cardPiles, currentDominoIndex)) {
    Log::Game(kLineTitle, afterFlight ? "Card Delayed 2" : "Card Delayed");
    LayHeld(*next);
    return;
  }
  Log::Game(kLineTitle, afterFlight ? "Delayed Done 2" : "Delayed Done");
  processDomino = false;
}

// ---- Laying a tile ------------------------------------------------------------------

DMSDominoPile& DMSPileController::MakeTile(Node& parent, std::string name) {
  DMSDominoPile& tile = DMSDominoPile::Create(parent, *dominoTemplate_, gameManager_);
  tile.line_ = this;
  tile.GetNode().SetName(std::move(name));
  tile.GetNode().rect.size = currentSize_;
  return tile;
}

void DMSPileController::AddDomino(int32_t side, const TilePair& pair, int32_t, Vec2 start, bool animate) {
  // An end tile needs a neighbour. The side is changed before it is recorded below, so a later
  // rebuild replays the tile as the first one too.
  if ((side == LEFT_SIDE || side == RIGHT_SIDE) && dominos_.empty()) {
    Log::Error(kLineTitle, "side " + std::to_string(side) + " on an empty line: laid as the first tile");
    side = FIRST_DOMINO;
  }
  lastSide = side;
  ClearAllClue();
  // These three lists grow together, one entry for each tile, and are what Rebuild replays.
  cardOnTableIndex.push_back(DMSDeck::GetIndexByValue(pair));
  cardOnTableSide.push_back(side);
  cardOnTablePair.push_back(pair);

  DMSDominoPile& tile = MakeTile(GetNode(), std::to_string(pair[0]) + std::to_string(pair[1]));
  if (animate) {
    tile.GetNode().SetWorldPosition(start);
    tile.GetNode().rect.rotation = 0;
  }
  tile.InitDomino(pair[0], pair[1], side, false);
  tile.ClearHitZone();
  dominos_.push_back(&tile);

  CardPositionData target{0, {0, 35}};
  if (side == FIRST_DOMINO) {
    LeftSideVal = pair[0];
    RightSideVal = pair[1];
    LeftSideDomino = RightSideDomino = &tile;
    tile.vector_ = {0, 0};
    tile.isFirstCard_ = true;
    target = PlaceFirst(pair);
  } else if (side == LEFT_SIDE || side == RIGHT_SIDE) {
    const bool left = side == LEFT_SIDE;
    // Has to run before the open value and the end tile are updated, since it reads both to place
    // the new tile against the old end.
    target = PlaceOnEnd(side, tile, false);
    int32_t& open = left ? LeftSideVal : RightSideVal;
    open = OpenValueAfter(pair, open);
    (left ? LeftSideDomino : RightSideDomino) = &tile;
  }
  // Advanced before the flight starts or CompletionCheck runs, so that the search for the next
  // play does not ask for this one again.
  ++currentDominoIndex;

  if (animate) {
    StartStep(Flight(&tile, target));
    return;
  }
  SetLinePosition(tile.GetNode(), target.endPosition);
  tile.GetNode().rect.rotation = target.zRotation;
  tile.GetNode().rect.size = currentSize_;
  // May lay further held tiles before it returns, so the line is recentred only after the nested
  // lays have finished.
  CompletionCheck(false);
  Recentre();
}

CardPositionData DMSPileController::PlaceOnEnd(int32_t side, DMSDominoPile& tile, bool clue) {
  const bool left = side == LEFT_SIDE;
  const DMSDominoPile* end = left ? LeftSideDomino : RightSideDomino;
  int32_t& flag = left ? CheckLeftTurn : CheckRightTurn;
  ArmEnd arm;
  if (end) {
    const Node& node = end->GetNode();
    arm = {LinePosition(node), node.rect.rotation, node.rect.size, end->vector_};
  }
  Log::Game(kLineTitle, "ParentRT angle " + Text(arm.angle));
  const LineBounds bounds{MAX_LEFT_POS, MAX_RIGHT_POS, MAX_TOP_POS, MAX_BOTTOM_POS};
  const ArmPlacement placed =
      PlaceOnArm(side, arm, tile.Value(), left ? LeftSideVal : RightSideVal, flag, bounds, k, clue);
  // A clue is only a preview: storing its turn flag would change where the next real tile goes.
  if (!clue) flag = placed.turnFlag;
  tile.vector_ = placed.direction;
  Log::Game(kLineTitle, std::string("Domino Status. IsBalak: ") + (tile.IsBalak() ? "True" : "False") +
                            (left ? " | CheckLeftTurn: " : " | CheckRightTurn: ") + std::to_string(flag));
  return placed.place;
}

CardPositionData DMSPileController::GetCardPositionLeft(DMSDominoPile& tile, bool clue) {
  return PlaceOnEnd(LEFT_SIDE, tile, clue);
}

CardPositionData DMSPileController::GetCardPositionRight(DMSDominoPile& tile, bool clue) {
  return PlaceOnEnd(RIGHT_SIDE, tile, clue);
}

// ---- Flight and recentring ----------------------------------------------------------

platform::Step DMSPileController::Flight(DMSDominoPile* tile, CardPositionData target) {
  const auto life = tile->GetNode().LifeToken();
  Node& node = tile->GetNode();
  // A new tile starts at rotation 0, so heading for 270 would swing it three quarters round. The
  // equal angle -90 takes a quarter turn, and the exact 270 is stored on landing.
  const float motionEnd = target.zRotation == 270 ? -90.f : target.zRotation;
  // Both speeds are fixed from the starting gap, so movement and turn each take about 1 /
  // kFlightRate seconds, however far the tile has to go.
  const float moveSpeed = kFlightRate * ui::Distance(LinePosition(node), target.endPosition);
  const float turnSpeed = kFlightRate * std::fabs(node.rect.rotation - motionEnd);
  // The tile may be destroyed while the step sleeps, so the life token is tested before the tile
  // or its node is touched.
  while (!life.expired() && !tile->ReachedTarget &&
         ui::Distance(LinePosition(node), target.endPosition) > kArrivedWithin) {
    const auto dt = static_cast<float>(GetRuntime().GetClock().DeltaTime());
    SetLinePosition(node, ui::MoveTowards(LinePosition(node), target.endPosition, moveSpeed * dt));
    node.rect.rotation = StepTowards(node.rect.rotation, motionEnd, turnSpeed * dt);
    co_await platform::NextFrame();
  }
  if (!life.expired()) {
    Log::Game(kLineTitle, "end position " + Text(target.endPosition.x) + " " + Text(target.endPosition.y));
    SetLinePosition(node, target.endPosition);
    node.rect.rotation = target.zRotation;
    co_await RecentreAnimated();
  }
  if (!life.expired()) tile->ReachedTarget = true;
  // Runs even if the tile is gone; otherwise processDomino would stay true and RebuildWhenIdle
  // would go on waiting.
  CompletionCheck(true);
}

void DMSPileController::ShiftLine(Vec2 delta) {
  for (DMSDominoPile* tile : dominos_) {
    Node& node = tile->GetNode();
    SetLinePosition(node, LinePosition(node) + delta);
  }
}

void DMSPileController::Recentre() {
  if (dominos_.empty()) return;
  std::vector<Vec2> positions;
  for (const DMSDominoPile* tile : dominos_) positions.push_back(LinePosition(tile->GetNode()));
  // RecentreShift gives the amount to subtract, hence the -1; RecentreAnimated subtracts the same
  // value from the first tile's position.
  ShiftLine(RecentreShift(positions, {MAX_LEFT_POS, MAX_RIGHT_POS, MAX_TOP_POS, MAX_BOTTOM_POS}) * -1);
}

platform::Step DMSPileController::RecentreAnimated() {
  if (dominos_.empty()) co_return;
  isAdjustingPos = true;
  std::vector<Vec2> positions;
  for (const DMSDominoPile* tile : dominos_) positions.push_back(LinePosition(tile->GetNode()));
  const Node& first = dominos_.front()->GetNode();
  const auto life = first.LifeToken();
  const Vec2 target =
      LinePosition(first) - RecentreShift(positions, {MAX_LEFT_POS, MAX_RIGHT_POS, MAX_TOP_POS, MAX_BOTTOM_POS});
  while (!life.expired() && ui::Distance(LinePosition(first), target) > kRecentredWithin) {
    const auto dt = static_cast<float>(GetRuntime().GetClock().DeltaTime());
    // The first tile acts as the guide: its movement for this frame is applied to the whole line,
    // so the gaps between tiles do not change.
    ShiftLine(ui::MoveTowards(LinePosition(first), target, kRecentreSpeed * dt) - LinePosition(first));
    co_await platform::NextFrame();
  }
  // The loop stops within kRecentredWithin of the target, and this closes the remaining gap.
  if (!life.expired()) ShiftLine(target - LinePosition(first));
  isAdjustingPos = false;
}

// ---- Clues --------------------------------------------------------------------------

void DMSPileController::ShowClue(const TilePair& pair) {
  ClearAllClue();
  const auto makeClue = [this, &pair](int32_t side, const char* name) -> DMSDominoPile& {
    DMSDominoPile& clue = MakeTile(*cluePos, name);
    if (clue.image) clue.image->color = {1, 1, 1, kClueOpacity};
    clue.InitDomino(pair[0], pair[1], side, true);
    dominoclues_.push_back(&clue);
    return clue;
  };
  if (dominos_.empty()) {
    DMSDominoPile& clue = makeClue(FIRST_DOMINO, "clueFirst");
    if (!clue.IsBalak()) clue.GetNode().rect.rotation = 90;
    return;
  }
  for (int32_t side : ClueSides(pair, Ends())) {
    const bool left = side == LEFT_SIDE;
    if (!(left ? LeftSideDomino : RightSideDomino)) continue;
    DMSDominoPile& clue = makeClue(side, left ? "clueLeft" : "clueRight");
    // Placed by the same rules as a real tile on that end, so the clue shows where the tile would
    // land.
    const CardPositionData place = PlaceOnEnd(side, clue, true);
    SetLinePosition(clue.GetNode(), place.endPosition);
    clue.GetNode().rect.rotation = place.zRotation;
  }
}

void DMSPileController::ClearAllClue() {
  for (DMSDominoPile* clue : dominoclues_) GetRuntime().Destroy(clue->GetNode());
  dominoclues_.clear();
}

DMSDominoPile* DMSPileController::ClueAt(Vec2 worldPoint) const {
  DMSDominoPile* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (DMSDominoPile* clue : dominoclues_) {
    const Node* zone = clue->HitZone();
    // Zones may overlap, so of the clues containing the point the one whose node is nearest wins;
    // on a tie the earlier clue is kept. The result is null when no zone contains the point.
    if (!zone || !ui::WorldQuad(*zone).Contains(worldPoint)) continue;
    const float distance = ui::Distance(clue->GetNode().WorldPosition(), worldPoint);
    if (distance < best) {
      best = distance;
      nearest = clue;
    }
  }
  return nearest;
}

// ---- Reset and rebuild --------------------------------------------------------------

void DMSPileController::ClearPile() {
  // Destroys the tiles but leaves the cardOnTable lists, which Rebuild reads after calling this.
  for (DMSDominoPile* tile : dominos_) GetRuntime().Destroy(tile->GetNode());
  dominos_.clear();
  LeftSideDomino = RightSideDomino = nullptr;
  LeftSideVal = RightSideVal = -1;
  CheckLeftTurn = CheckRightTurn = 0;
}

void DMSPileController::ClearTableDominoList() {
  cardOnTableIndex.clear();
  cardOnTableSide.clear();
  cardOnTablePair.clear();
}

void DMSPileController::Reset() {
  // Comes first so that no flight or waiting rebuild resumes on the cleared line. A stopped step
  // does not reach its own last lines, which is why isAdjustingPos and processDomino are cleared
  // below.
  StopAllSteps();
  ClearAllClue();
  ClearPile();
  ClearTableDominoList();
  cardPiles.clear();
  currentSize_ = MAX_SIZE;
  ApplyScreen(false);
  currentDominoIndex = 0;
  isAdjustingPos = false;
  processDomino = false;
}

void DMSPileController::ReorganizeCard() {
  // A rebuild destroys the tiles, so it waits until the current lay and the held plays that follow
  // it are done.
  if (processDomino) {
    StartStep(RebuildWhenIdle());
    return;
  }
  Rebuild();
}

platform::Step DMSPileController::RebuildWhenIdle() {
  co_await platform::WaitUntil([this] { return !processDomino; });
  Rebuild();
}

void DMSPileController::Rebuild() {
  Log::Game(kLineTitle, "FIX CARD POSITION");
  ApplyScreen(true);
  ClearAllClue();
  ClearPile();
  // Copied because AddDomino appends to these same lists. They are emptied before the replay, so
  // each tile ends up recorded once.
  const std::vector<int32_t> sides = cardOnTableSide;
  const std::vector<TilePair> pairs = cardOnTablePair;
  ClearTableDominoList();
  currentDominoIndex = 0;
  rebuilding_ = true;
  for (size_t i = 0; i < pairs.size() && i < sides.size(); ++i)
    AddDomino(sides[i], pairs[i], static_cast<int32_t>(i), {0, 0}, false);
  rebuilding_ = false;
  // A play held for a missing one stays held; the next in order is laid.
  processDomino = true;
  // Either lays the next held play, with processDomino already set for it, or clears the flag.
  CompletionCheck(false);
}

void DMSPileController::ClearReference() {
  StopAllSteps();
  dominoTemplate_ = nullptr;
  // Only the pointers are dropped here; unlike ClearPile, this does not destroy the tile nodes.
  dominos_.clear();
  LeftSideDomino = RightSideDomino = nullptr;
  cardPiles.clear();
  gameManager_ = nullptr;
}

}  // namespace susun
