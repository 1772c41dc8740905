/*
 * Lays out and animates one seat's domino tiles, from the deal through turning, sorting and
 * valuing to the throw back to the dealer. The tiles in dominos_ are made and destroyed for each
 * hand, and their order decides the values shown; the two rows of card backs, one for the local
 * player and one for other seats, are reused. RecordOrigins has to run before a throw, which reads
 * the places it saved. A usual hand goes through AddCard, DrawFacedownCard, a face-up call,
 * SortCard and a discard. The animations are steps that span frames, so they check that tiles
 * still live, and ResetFacedownCard can stop them at any point.
 */
#include "domino_qiuqiu/DMQHand.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/HandRules.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qiuqiu {

namespace ui = platform::ui;
using ui::Node;
using ui::Vec2;

namespace {

// A move or size change closer than this counts as finished and is then set to its exact target,
// so small remainders do not add up.
constexpr float kHandClose = 0.1f;
// Looser than kHandClose: it asks whether a tile is practically at full size, not whether a
// movement has ended.
constexpr float kHandSizeClose = 1.0f;
// The deal speed is this factor times the distance, so a card takes about a quarter of a second
// from the dealer to a near or a far seat.
constexpr float kDealSpeedFactor = 4;
constexpr Vec2 kDealStartSize{10, 10};
constexpr float kLocalFlipSpeed = 600;
constexpr float kSwapSpeed = 800;
constexpr float kDiscardSpeed = 900;
constexpr float kLocalDiscardSpeed = 1000;
// Upper limit on the frames spent gathering the backs, so that loop ends even if a card does not
// arrive.
constexpr int kGatherFrames = 10000;
constexpr float kThrowSpeed = 1000;

// A tile with its life token, for steps that pause between frames. The raw pointer may be followed
// only while Alive() holds, because a reset or a discard can destroy the tile during a pause.
struct HandTile {
  DMQDominoDisplay* tile = nullptr;
  std::weak_ptr<const void> life;
  bool Alive() const { return !life.expired(); }
  Node* NodeOf() const { return Alive() ? &tile->GetNode() : nullptr; }
};

HandTile Keep(DMQDominoDisplay* tile) { return {tile, tile->LifeToken()}; }

// A turn in -180 to 180 as the hand compares them.
float HandAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Turns by at most maxDelta and lands exactly on the target: from 30 towards 0 with a step of 8
// gives 22, and from 5 gives 0. It follows the plain difference and does not wrap at 180, so
// callers normalise with HandAngle first.
float TowardsAngle(float current, float target, float maxDelta) {
  const float d = target - current;
  if (std::fabs(d) <= maxDelta) return target;
  return current + (d > 0 ? maxDelta : -maxDelta);
}

float FrameTime(platform::Runtime& rt) { return static_cast<float>(rt.GetClock().DeltaTime()); }

// Sizes `node` toward `target` at `speed` a second, a frame at a time; false
// when the node went meanwhile.
platform::Step SizeTowards(Node* node, std::weak_ptr<const void> life, Vec2 target, float speed, bool& gone) {
  platform::Runtime* rt = platform::Runtime::Current();
  // The token is tested before the node is touched, in this order, since the node may have gone
  // during the last pause.
  while (!life.expired() && ui::Distance(node->rect.size, target) > kHandClose) {
    node->rect.size = ui::MoveTowards(node->rect.size, target, speed * FrameTime(*rt));
    co_await platform::NextFrame();
  }
  // The loop ends on arrival or on the node's death; this test tells the two apart before the last
  // write.
  if (life.expired()) {
    gone = true;
    co_return;
  }
  node->rect.size = target;
}

}  // namespace

// ---- Layout -------------------------------------------------------------------------

void DMQHand::SeatID(int32_t seat) {
  // Stored even if no placement is found, because the deal animation later lays the backs by this
  // seat.
  seatid_ = seat;
  const std::optional<HandPlacement> place = HandPlacementOf(seat, isLocal);
  if (!place) return;
  if (giftBtn_) giftBtn_->rect.position = {place->giftX, 0};
  GetNode().rect.position = place->hand;
  if (facedownContainerLocal_) facedownContainerLocal_->rect.position = place->localRow;
  if (facedownContainer_) facedownContainer_->rect.position = place->otherStack;
  // A placement without a value panel leaves the panel where it is.
  if (cardValueRT_ && place->valuePanel) cardValueRT_->rect.position = *place->valuePanel;
  // The cards are made laid for seat 0; a stack shown without a deal or a
  // seat move (a watcher joining a round under way) would keep that
  // direction and grow over the avatar at seats 4 to 6.
  LayFacedownCards(seat);
}

// Saves position, turn and size of the backs as they lie now, then hides them. It must run while
// they are in their built places: PutCardsBack restores from these records by index, and the throw
// gathers the cards on the first one.
void DMQHand::RecordOrigins() {
  for (const bool local : {false, true}) {
    std::vector<CardOrigin>& origin = local ? facedownLocalOrigin_ : facedownOrigin_;
    origin.clear();
    for (Image* card : Row(local)) {
      Node& n = card->GetNode();
      origin.push_back({n.rect.position, HandAngle(n.rect.rotation), n.rect.size});
      n.SetActive(false);
    }
  }
}

HandValue DMQHand::Level() const {
  const std::vector<Tile> tiles = Tiles();
  return ValueOfHand(tiles);
}

std::vector<Tile> DMQHand::Tiles() const {
  std::vector<Tile> tiles;
  for (const DMQDominoDisplay* d : dominos_) tiles.push_back(d->AsTile());
  return tiles;
}

// The stack of another seat depends on the seat number, the local row does not. Both loops stop at
// the shorter of the row and kCards.
void DMQHand::LayFacedownCards(int32_t localSeatId) {
  const std::array<Vec2, kCards> other = FacedownOffsets(localSeatId);
  const std::array<Vec2, kCards> local = LocalRowOffsets();
  for (size_t i = 0; i < facedownCards_.size() && i < kCards; ++i) facedownCards_[i]->GetNode().rect.position = other[i];
  for (size_t i = 0; i < facedownCardsLocal_.size() && i < kCards; ++i)
    facedownCardsLocal_[i]->GetNode().rect.position = local[i];
}

void DMQHand::ResetFacedownCardPos(int32_t localSeatId) {
  LayFacedownCards(localSeatId);
  // Hidden backs keep their size, because the deal animation reads it as the size to grow to.
  for (Image* card : facedownCards_)
    if (card->GetNode().ActiveSelf()) card->GetNode().rect.size = kTileSize;
  for (Image* card : facedownCardsLocal_)
    if (card->GetNode().ActiveSelf()) card->GetNode().rect.size = kLocalTileSize;
  ResetIdxDomino();
}

void DMQHand::ResetFaceupCardPos() {
  const std::vector<Vec2> places = FaceupOffsets(dominos_.size());
  // The loop runs over the places, so FaceupOffsets must not return more of them than there are
  // tiles. Place i belongs to the tile at index i.
  for (size_t i = 0; i < places.size(); ++i) dominos_[i]->GetNode().rect.position = places[i];
}

void DMQHand::FacedownContainerActive(bool local, bool active) { ui::SetShown(Container(local), active); }

// Shows the first backs of a row and hides none. A count above the row length shows the whole row,
// and the signed comparison makes a negative count show nothing.
void DMQHand::ShowFirstCards(bool local, int32_t count) {
  std::vector<Image*>& row = Row(local);
  for (size_t i = 0; i < row.size() && static_cast<int32_t>(i) < count; ++i) row[i]->GetNode().SetActive(true);
}

// Reconnecting puts the backs on the table at once, without the flight from the dealer.
void DMQHand::FacedownCardWhenReconnect() { ShowFirstCards(false, CardCount()); }
void DMQHand::FacedownCardLocalWhenReconnect() { ShowFirstCards(true, CardCount()); }

// ---- Tiles --------------------------------------------------------------------------

void DMQHand::AddCard(int32_t index) {
  // A full hand ignores further tiles without a message, so a repeated deal cannot make it grow
  // beyond kCards.
  if (dominos_.size() >= kCards) return;
  if (!Domino::ValidIndex(index)) {
    platform::Log::Error("DMQ", "AddCard: tile " + std::to_string(index) + " is not in the set; dropped");
    return;
  }
  DMQDominoDisplay& tile = DMQDominoDisplay::Create(GetNode(), "tile", kTileSize);
  tile.InitDomino(index);
  // The name joins both values, so a tile of 3 and 6 is called 36; the log of special hands prints
  // it.
  tile.GetNode().SetName(std::to_string(tile.Value1()) + std::to_string(tile.Value2()));
  // Keeps the index within 0 to kCards - 1: a negative count starts at 0, and a count that has
  // reached kCards begins again at the first place.
  if (cardNum_ < 0) cardNum_ = 0;
  if (cardNum_ >= static_cast<int32_t>(kCards)) cardNum_ %= static_cast<int32_t>(kCards);
  const std::vector<Image*>& row = Row(isLocal);
  if (static_cast<size_t>(cardNum_) < row.size())
    tile.GetNode().rect.position = row[static_cast<size_t>(cardNum_)]->GetNode().rect.position;
  // The tile waits at zero size while the card back lies in its place; turning the hand face up
  // gives it its real size.
  tile.GetNode().rect.size = {0, 0};
  if (isLocal) MakeSortable(tile);
  // A new tile: the hand is sorted afresh.
  pairSetByHand_ = false;
  dominos_.push_back(&tile);
  ++cardNum_;
}

// ---- The pair set by hand --------------------------------------------------------------

void DMQHand::MakeSortable(DMQDominoDisplay& tile) {
  // The handlers carry the bare pointer, tied to the tile's life token. The tap and begin-drag
  // handlers look it up in dominos_ first, and the other two compare it with dragged_ before using
  // it.
  DMQDominoDisplay* t = &tile;
  tile.GetNode().Add<ui::Button>().onClick.Add(tile.LifeToken(), [this, t] { TapTile(t); });
  auto& drag = tile.GetNode().Add<ui::DragHandler>();
  drag.onBeginDrag.Add(tile.LifeToken(), [this, t](Vec2 at) { BeginTileDrag(t, at); });
  drag.onDrag.Add(tile.LifeToken(), [this, t](Vec2 at) { DragTile(t, at); });
  drag.onEndDrag.Add(tile.LifeToken(), [this, t](Vec2 at) { EndTileDrag(t, at); });
}

// Tells whether the player may rearrange the hand now. It refuses other players' hands, single
// tiles, and a hand that is being swapped or discarded.
bool DMQHand::Sortable() const {
  if (!isLocal || swapping_ || dominos_.size() < 2 || isDiscardAnimationRunning_) return false;
  // A folded hand lies darkened: it is out of the round.
  if (pt && pt->IsFold()) return false;
  // One tile still face down or still growing blocks the whole hand, so a tap in the middle of the
  // turning changes nothing.
  return std::all_of(dominos_.begin(), dominos_.end(), [](const DMQDominoDisplay* d) {
    return d->image && d->image->SpriteName() != DMQDominoDisplay::kFaceDownSprite &&
           ui::Distance(d->GetNode().rect.size, kLocalTileSize) <= kHandSizeClose;
  });
}

void DMQHand::Unpick() {
  if (!picked_) return;
  if (picked_->image) picked_->image->color = ui::Color{};
  picked_ = nullptr;
}

// Two taps make a swap: the first tints a tile, the second on another tile exchanges them, and a
// second tap on the same tile just removes the tint.
void DMQHand::TapTile(DMQDominoDisplay* tile) {
  const auto place = std::find(dominos_.begin(), dominos_.end(), tile);
  if (place == dominos_.end() || !Sortable()) return;
  if (!picked_) {
    picked_ = tile;
    if (tile->image) tile->image->color = ui::Color{1, 1, kPickedTint, 1};
    return;
  }
  // Kept in a local, because Unpick clears picked_.
  DMQDominoDisplay* first = picked_;
  Unpick();
  if (first == tile) return;
  const auto from = std::find(dominos_.begin(), dominos_.end(), first);
  if (from == dominos_.end()) return;
  SwapTiles(static_cast<size_t>(from - dominos_.begin()), static_cast<size_t>(place - dominos_.begin()), true);
}

// Exchanges two places in dominos_ first and lets the picture follow. Swapping 0 and 2 turns A B C
// D into C B A D.
void DMQHand::SwapTiles(size_t a, size_t b, bool animate) {
  if (a == b || a >= dominos_.size() || b >= dominos_.size()) return;
  std::swap(dominos_[a], dominos_[b]);
  // Makes FixHandCard leave this order alone until a new tile or a new hand clears the mark.
  pairSetByHand_ = true;
  if (animate) {
    // The two tiles glide to each other's place; the values follow at the end.
    StartStep(ClickEventAnimation({{dominos_[b], dominos_[a]}}));
    return;
  }
  // A dragged tile lies wherever it was dropped. The gliding swap would send its partner to that
  // spot, so after a drag the tiles are laid on their computed places instead.
  ResetFaceupCardPos();
  ShowCardValue();
}

void DMQHand::BeginTileDrag(DMQDominoDisplay* tile, Vec2 at) {
  if (std::find(dominos_.begin(), dominos_.end(), tile) == dominos_.end() || !Sortable()) return;
  // A drag drops a half-made tap choice, so the next tap starts fresh.
  Unpick();
  dragged_ = tile;
  // The distance from pointer to tile is kept so the tile does not jump under the finger: a tile
  // at 100, 50 gripped at 110, 45 keeps an offset of -10, 5.
  dragGrip_ = tile->GetNode().WorldPosition() - at;
}

void DMQHand::DragTile(DMQDominoDisplay* tile, Vec2 at) {
  // A drag refused at its start did not set dragged_, so its later moves are ignored.
  if (tile == dragged_) tile->GetNode().SetWorldPosition(at + dragGrip_);
}

void DMQHand::EndTileDrag(DMQDominoDisplay* tile, Vec2 at) {
  if (tile != dragged_) return;
  dragged_ = nullptr;
  const auto from = std::find(dominos_.begin(), dominos_.end(), tile);
  if (from == dominos_.end()) return;
  // Dropped on another tile: the two change places; elsewhere it goes back.
  const std::vector<Vec2> places = FaceupOffsets(dominos_.size());
  // Begins as the tile's own place, which after the search means that no other tile was hit.
  size_t onto = static_cast<size_t>(from - dominos_.begin());
  for (size_t i = 0; i < dominos_.size(); ++i) {
    if (dominos_[i] == tile) continue;
    const Vec2 centre = dominos_[i]->GetNode().WorldPosition();
    // The pointer decides, not the centre of the dragged tile. It must lie within half a tile of
    // the other centre in both directions; if two tiles match, the later one in the hand is taken.
    if (std::abs(at.x - centre.x) <= kLocalTileSize.x / 2 && std::abs(at.y - centre.y) <= kLocalTileSize.y / 2) onto = i;
  }
  const size_t fromPlace = static_cast<size_t>(from - dominos_.begin());
  if (onto == fromPlace) {
    ResetFaceupCardPos();
    return;
  }
  SwapTiles(fromPlace, onto, false);
}

void DMQHand::DarkenCard() {
  for (DMQDominoDisplay* d : dominos_) d->Darken();
}

void DMQHand::DestroyTiles() {
  // The pointers are dropped before the tiles go, so a late tap or drag does not find a destroyed
  // one.
  picked_ = dragged_ = nullptr;
  pairSetByHand_ = false;
  for (DMQDominoDisplay* d : dominos_) d->DestroySelf();
  dominos_.clear();
  // After a sort this list holds the same tiles as dominos_, so it is cleared and not destroyed a
  // second time.
  tempDominos_.clear();
}

// ---- Dealing ------------------------------------------------------------------------

void DMQHand::DrawFacedownCard(bool animate) {
  if (animate) {
    StartStep(DrawFacedownCardAnimation());
    return;
  }
  for (Image* card : Row(isLocal))
    if (!card->GetNode().ActiveSelf()) {
      card->GetNode().SetActive(true);
      return;
    }
}

platform::Step DMQHand::DrawFacedownCardAnimation() {
  const bool local = isLocal;
  ui::SetShown(Container(local), true);
  std::vector<Image*>& row = Row(local);
  const auto hidden = std::find_if(row.begin(), row.end(), [](Image* c) { return !c->GetNode().ActiveSelf(); });
  if (hidden == row.end()) co_return;
  // Kept as a place number, because the end of the flight needs to know which card landed.
  const auto c = static_cast<size_t>(hidden - row.begin());
  Node& card = (*hidden)->GetNode();
  // Size, place and turn are read before the card is moved to the dealer; they are the targets of
  // the flight and would be lost afterwards.
  const Vec2 size = card.rect.size;
  const Vec2 place = card.WorldPosition();
  const float turn = HandAngle(card.rect.rotation);

  // Without a dealer position the card starts at its own place, so the distance is 0 and it lands
  // without a flight.
  if (dealerPosition) card.SetWorldPosition(dealerPosition->WorldPosition());
  card.rect.size = kDealStartSize;
  card.rect.rotation = 0;
  // Shown before the first pause, so a deal started during this flight takes the next hidden card.
  card.SetActive(true);

  const float distance = ui::Distance(card.WorldPosition(), place);
  // Size and turn are scaled to finish together with the move. For a distance of 400 the speed is
  // 1600 a second, a quarter second; a size gap of 50 then gets 200 a second and a turn of 90 gets
  // 360. The tests for a distance above 0 avoid a division by zero.
  const float speed = kDealSpeedFactor * distance;
  const float sizeSpeed = distance > 0 ? ui::Distance(card.rect.size, size) / distance * speed : 0;
  const float turnSpeed = distance > 0 ? std::fabs(turn) / distance * speed : 0;
  while (ui::Distance(card.WorldPosition(), place) > kHandClose) {
    const float dt = FrameTime(GetRuntime());
    card.SetWorldPosition(ui::MoveTowards(card.WorldPosition(), place, speed * dt));
    card.rect.size = ui::MoveTowards(card.rect.size, size, sizeSpeed * dt);
    card.rect.rotation = TowardsAngle(card.rect.rotation, turn, turnSpeed * dt);
    co_await platform::NextFrame();
  }
  card.SetWorldPosition(place);
  card.rect.size = size;
  card.rect.rotation = turn;
  ResetFacedownCardPos(seatid_);
  // The local hand turns face up once its third card has landed.
  if (local && c >= 2 && pt) pt->IsFacedownCardAnimate(true);
}

// ---- Turning face up ----------------------------------------------------------------

void DMQHand::FaceupLocal(bool animate) {
  if (animate) {
    StartStep(FlipCardLocalAnimation());
  } else {
    // The plain way sets faces and sizes but neither values nor order; a caller that wants those
    // has to follow with ShowCardValue and SortCard.
    FaceUpAll(kLocalTileSize);
  }
}

void DMQHand::Faceup(bool animate) {
  if (animate) {
    StartStep(FlipCard());
  } else {
    FaceUpAll(kTileSize);
  }
}

// The size is set along with the face, since AddCard leaves tiles at zero size and they would
// otherwise stay invisible.
void DMQHand::FaceUpAll(Vec2 size) {
  for (DMQDominoDisplay* d : dominos_) {
    d->FaceUp();
    d->GetNode().rect.size = size;
  }
}

platform::Step DMQHand::FlipCardLocalAnimation() {
  audioManager_ = GetRuntime().FindComponent<DMQAudioManager>();
  const Vec2 tileSize = isLocal ? kLocalTileSize : kTileSize;
  if (facedownCardsLocal_.empty()) co_return;
  std::vector<HandTile> tiles;
  // A copy with life tokens, because dominos_ may be sorted or emptied while this step is waiting.
  for (DMQDominoDisplay* d : dominos_) tiles.push_back(Keep(d));
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (audioManager_) audioManager_->PlayOpenCardClip();
    Node* card = i < facedownCardsLocal_.size() ? &facedownCardsLocal_[i]->GetNode() : nullptr;
    bool gone = false;
    if (card) {
      // The width goes to zero while the height stays, which looks like a card turning on its
      // edge. A back 60 wide takes a tenth of a second at 600 a second.
      platform::Step shrink = SizeTowards(card, card->LifeToken(), {0, card->rect.size.y}, kLocalFlipSpeed, gone);
      co_await shrink;
    }
    // The labels stay at 0 while tiles are turning; the value appears once the loop is through.
    ResetCardValue();
    Node* tile = tiles[i].NodeOf();
    if (!tile) co_return;
    // A tile already at full size was opened earlier and is skipped. With three tiles open and a
    // fourth added, just the fourth one grows, while the earlier backs stay narrowed.
    if (ui::Distance(tile->rect.size, tileSize) <= kHandSizeClose) continue;
    tile->rect.size = {0, tileSize.y};
    // The back grows again together with the tile, so it has its full size for its next use, and
    // the loop waits for both. The tile's life is tested first, before its size is read.
    while (tiles[i].Alive() &&
           (ui::Distance(tile->rect.size, tileSize) > kHandClose ||
            (card && ui::Distance(card->rect.size, tileSize) > kHandClose))) {
      const float step = kLocalFlipSpeed * FrameTime(GetRuntime());
      tile->rect.size = ui::MoveTowards(tile->rect.size, tileSize, step);
      if (card) card->rect.size = ui::MoveTowards(card->rect.size, tileSize, step);
      co_await platform::NextFrame();
    }
    if (!tiles[i].Alive()) co_return;
    tile->rect.size = tileSize;
    if (card) card->rect.size = tileSize;
    co_await platform::NextFrame();
    if (!tiles[i].Alive()) co_return;
    tiles[i].tile->FaceUp();
  }
  // Shown before sorting, because a hand that is already in order starts no swap and would get no
  // value from one.
  ShowCardValue();
  ui::SetShown(facedownContainerLocal_, false);
  SortCard(true);
}

platform::Step DMQHand::FlipCard() {
  if (facedownCards_.empty()) co_return;
  std::vector<HandTile> tiles;
  for (DMQDominoDisplay* d : dominos_) tiles.push_back(Keep(d));
  // Turns one tile per frame without a size animation. If a tile goes during the wait, the step
  // ends before values and sorting, which would no longer fit the hand.
  for (const HandTile& t : tiles) {
    co_await platform::NextFrame();
    if (!t.Alive()) co_return;
    t.tile->FaceUp();
  }
  ShowCardValue();
  SortCard(true);
}

// Puts the local hand straight into its open state with its values, for use when the turning
// animation is not wanted. Other seats and an empty hand are left alone.
void DMQHand::FixHandCard() {
  if (!isLocal || dominos_.empty()) return;
  FaceupLocal(false);
  ShowCardValue();
  // The pair the player set by hand stays.
  if (!pairSetByHand_) SortCard(true);
}

// ---- Sorting and values -------------------------------------------------------------

void DMQHand::SortCard(bool animate) {
  // The places are about to change, so a tile picked for a swap is released.
  Unpick();
  const std::vector<Tile> tiles = Tiles();
  const std::vector<size_t> order = BestPairOrder(tiles);
  leftValue = ChooseBestPair(tiles).value;
  // The trades are gathered as tile pointers while dominos_ still has its old order; after the
  // reordering below their indices would name other tiles.
  std::vector<std::array<DMQDominoDisplay*, 2>> trades;
  for (const auto& [a, b] : Trades(order)) trades.push_back({dominos_[a], dominos_[b]});
  if (!trades.empty()) {
    if (animate) {
      StartStep(ClickEventAnimation(trades));
    } else {
      // The trades run one after another on the current positions, so a tile moved by one trade
      // starts the next from its new place.
      for (const auto& pair : trades) {
        const Vec2 first = pair[0]->GetNode().WorldPosition();
        pair[0]->GetNode().SetWorldPosition(pair[1]->GetNode().WorldPosition());
        pair[1]->GetNode().SetWorldPosition(first);
      }
    }
  }
  for (size_t m = 0; m < order.size() && m < kCards; ++m) idxDomino_[m] = static_cast<int32_t>(order[m]);
  tempDominos_ = Reordered(dominos_, order);
  // The new order holds at once, even while the tiles still glide, so the value shown at the end
  // of the glide is that of the sorted hand. The unanimated path shows no value; that is left to
  // the caller.
  dominos_ = tempDominos_;
  ResetIdxDomino();
}

// Glides the pairs to each other's places, one pair after the other. The list is taken by value,
// because the step outlives the caller's copy.
platform::Step DMQHand::ClickEventAnimation(std::vector<std::array<DMQDominoDisplay*, 2>> trades) {
  // Blocks taps and drags through Sortable, so tiles cannot change places again in mid-flight.
  swapping_ = true;
  for (const auto& pair : trades) {
    const HandTile a = Keep(pair[0]);
    const HandTile b = Keep(pair[1]);
    const Vec2 startA = a.tile->GetNode().WorldPosition();
    const Vec2 startB = b.tile->GetNode().WorldPosition();
    // Watching the first tile is enough: both cover the same distance at the same speed and arrive
    // together.
    while (a.Alive() && b.Alive() && ui::Distance(a.tile->GetNode().WorldPosition(), startB) > kHandClose) {
      const float step = kSwapSpeed * FrameTime(GetRuntime());
      a.tile->GetNode().SetWorldPosition(ui::MoveTowards(a.tile->GetNode().WorldPosition(), startB, step));
      b.tile->GetNode().SetWorldPosition(ui::MoveTowards(b.tile->GetNode().WorldPosition(), startA, step));
      co_await platform::NextFrame();
    }
    if (!a.Alive() || !b.Alive()) {
      // The mark has to be cleared on this way out too, or the hand would stay locked for the
      // player.
      swapping_ = false;
      co_return;
    }
    a.tile->GetNode().SetWorldPosition(startB);
    b.tile->GetNode().SetWorldPosition(startA);
  }
  swapping_ = false;
  ShowCardValue();
}

// Writes the values of the current tile order to the panel. CardValueOf decides what to show; when
// it has nothing to show, the panel stays as it was.
void DMQHand::ShowCardValue() {
  const std::vector<Tile> tiles = Tiles();
  const CardValueLook look = CardValueOf(tiles);
  if (!look.shown) return;
  if (look.normalPlates) showNormalCardValue();
  leftValue = look.leftValue;
  rightValue = look.rightValue;
  if (LeftCardValue_) LeftCardValue_->text = look.left;
  if (RightCardValue_) RightCardValue_->text = look.right;
  // The Q marks are optional: if the look does not mention one, its state is left unchanged.
  if (look.leftQ) ui::SetShown(leftValueQ_, *look.leftQ);
  if (look.rightQ) ui::SetShown(rightValueQ_, *look.rightQ);
  if (look.special != SpecialLabel::None) ShowSpecialEndCardValue();
}

// Sets the two plates back to 0 and hides their Q marks. The labels for special hands are separate
// and are hidden by ResetEndCardValue.
void DMQHand::ResetCardValue() {
  leftValue = rightValue = 0;
  showNormalCardValue();
  if (LeftCardValue_) LeftCardValue_->text = "0";
  if (RightCardValue_) RightCardValue_->text = "0";
  ui::SetShown(leftValueQ_, false);
  ui::SetShown(rightValueQ_, false);
}

void DMQHand::showNormalCardValue() {
  ui::SetShown(cardValueLeft_, true);
  ui::SetShown(cardValueRight_, true);
  ui::SetShown(specialCardValue_, false);
}

void DMQHand::ShowSpecialEndCardValue() {
  const std::vector<Tile> tiles = Tiles();
  // Special hands need all kCards tiles, so a partial hand gets no label.
  if (tiles.size() < kCards) return;
  if (isLocal) {
    int32_t sum = 0;
    for (const DMQDominoDisplay* d : dominos_) {
      platform::Log::Game("DMQ", d->GetNode().Name() + " " + std::to_string(d->TotalValue()));
      sum += d->TotalValue();
    }
    platform::Log::Game("DMQ", std::to_string(Level()[0]) + " " + std::to_string(sum));
  }
  // Turns one label on and does not turn the others off, so ResetEndCardValue has to run between
  // hands; both discard animations begin with it.
  switch (SpecialLabelOf(tiles)) {
    case SpecialLabel::QiuQiu: ui::SetShown(qiuQiuEndValue_, true); break;
    case SpecialLabel::BigSeries: ui::SetShown(bigEndValue_, true); break;
    case SpecialLabel::SmallSeries: ui::SetShown(smallEndValue_, true); break;
    case SpecialLabel::Twin: ui::SetShown(twinEndValue_, true); break;
    case SpecialLabel::SixDevil: ui::SetShown(sixDevilEndValue_, true); break;
    case SpecialLabel::None: break;
  }
}

void DMQHand::ResetEndCardValue() {
  for (Node* label : {qiuQiuEndValue_, bigEndValue_, smallEndValue_, twinEndValue_, sixDevilEndValue_})
    ui::SetShown(label, false);
}

// ---- Throwing the hand away ---------------------------------------------------------

void DMQHand::PutCardsBack(bool local) {
  const std::vector<CardOrigin>& origin = local ? facedownLocalOrigin_ : facedownOrigin_;
  std::vector<Image*>& row = Row(local);
  for (size_t i = 0; i < row.size() && i < origin.size(); ++i) {
    Node& n = row[i]->GetNode();
    n.rect.position = origin[i].position;
    n.rect.rotation = origin[i].rotation;
    n.rect.size = origin[i].size;
    n.SetActive(false);
  }
}

void DMQHand::Discard(bool animate) { ThrowAway(false, animate); }

void DMQHand::DiscardLocal(bool animate) { ThrowAway(true, animate); }

// Chooses among three ways. Without animation the backs are restored and the tiles destroyed at
// once; a hand without tiles throws its backs directly; otherwise the tiles are first turned face
// down.
void DMQHand::ThrowAway(bool local, bool animate) {
  // Read at the end of DiscardLocalAnimation, where it decides whether the tiles are destroyed or
  // merely forgotten.
  canDiscard_ = true;
  if (!animate) {
    PutCardsBack(local);
    DestroyTiles();
  } else if (dominos_.empty()) {
    StartStep(DiscardFacedownCardAnimation(local));
  } else {
    StartStep(local ? DiscardLocalAnimation() : DiscardAnimation());
  }
}

platform::Step DMQHand::DiscardAnimation() {
  ui::SetShown(facedownContainer_, true);
  // A discard already running owns the tiles; a second one would shrink them twice and start a
  // second throw.
  if (isDiscardAnimationRunning_ || dominos_.empty()) co_return;
  isDiscardAnimationRunning_ = true;
  ResetEndCardValue();
  std::vector<HandTile> tiles;
  for (DMQDominoDisplay* d : dominos_) tiles.push_back(Keep(d));
  // Runs from the last tile to the first, 3, 2, 1, 0 for four tiles. The decrement inside the test
  // keeps the unsigned index from passing below zero within the body.
  for (size_t i = tiles.size(); i-- > 0;) {
    bool gone = false;
    // A tile that has gone is passed over, but its card back still grows, so the stack to be
    // thrown is complete.
    if (Node* tile = tiles[i].NodeOf()) {
      platform::Step shrink = SizeTowards(tile, tiles[i].life, {0, kTileSize.y}, kDiscardSpeed, gone);
      co_await shrink;
    }
    if (i < facedownCards_.size()) {
      Node& card = facedownCards_[i]->GetNode();
      card.SetActive(true);
      // The back starts at zero width where the tile has just vanished, the reverse of turning a
      // card up.
      card.rect.size = {0, kTileSize.y};
      platform::Step grow = SizeTowards(&card, card.LifeToken(), kTileSize, kDiscardSpeed, gone);
      co_await grow;
    }
  }
  // The tiles go before the throw begins, since from here on the backs alone represent the hand.
  DestroyTiles();
  co_await platform::NextFrame();
  isDiscardAnimationRunning_ = false;
  StartStep(DiscardFacedownCardAnimation(false));
}

platform::Step DMQHand::DiscardLocalAnimation() {
  audioManager_ = GetRuntime().FindComponent<DMQAudioManager>();
  ui::SetShown(facedownContainerLocal_, true);
  if (isDiscardAnimationRunning_) {
    platform::Log::Game("DMQ", "discard animation is running");
    co_return;
  }
  if (dominos_.empty()) {
    platform::Log::Game("DMQ", "card count = 0");
    co_return;
  }
  isDiscardAnimationRunning_ = true;
  ResetEndCardValue();
  std::vector<HandTile> tiles;
  for (DMQDominoDisplay* d : dominos_) tiles.push_back(Keep(d));
  for (size_t i = tiles.size(); i-- > 0;) {
    if (audioManager_) audioManager_->PlayOpenCardClip();
    Node* tile = tiles[i].NodeOf();
    // A tile gone half-way stops the throw; the next reset clears the mark.
    if (!tile) co_return;
    bool gone = false;
    platform::Step shrink = SizeTowards(tile, tiles[i].life, {0, kLocalTileSize.y}, kLocalDiscardSpeed, gone);
    co_await shrink;
    if (gone) co_return;
    if (i < facedownCardsLocal_.size()) {
      Node& card = facedownCardsLocal_[i]->GetNode();
      card.SetActive(true);
      card.rect.size = {0, kLocalTileSize.y};
      platform::Step grow = SizeTowards(&card, card.LifeToken(), kLocalTileSize, kLocalDiscardSpeed, gone);
      co_await grow;
    }
  }
  // With the flag cleared, the tiles are dropped from the lists without being destroyed, so they
  // stay in existence.
  if (canDiscard_) {
    DestroyTiles();
  } else {
    dominos_.clear();
    tempDominos_.clear();
  }
  co_await platform::NextFrame();
  // The mark covers the turning down and not the throw that follows, which does not test it.
  isDiscardAnimationRunning_ = false;
  StartStep(DiscardFacedownCardAnimation(true));
}

// Throws the backs in two stages: they gather on the first card's place, then their container
// travels to the dealer while they shrink. Without cards, saved origins or a container there is
// nothing to throw.
platform::Step DMQHand::DiscardFacedownCardAnimation(bool local) {
  std::vector<Image*>& row = Row(local);
  const std::vector<CardOrigin>& origin = local ? facedownLocalOrigin_ : facedownOrigin_;
  Node* container = Container(local);
  if (row.empty() || origin.empty() || !container) co_return;
  const float moveSpeed = local ? 1000.f : 700.f;
  const float turnSpeed = local ? 1000.f : 800.f;
  const float sizeSpeed = local ? 400.f : 200.f;
  const Vec2 gather = origin[0].position;
  const float gatherTurn = origin[0].rotation;

  for (int frame = 0; frame < kGatherFrames; ++frame) {
    const float dt = FrameTime(GetRuntime());
    size_t counted = 0;
    for (Image* card : row) {
      Node& n = card->GetNode();
      // A card within reach is set exactly in place and counted. The stage ends in the frame where
      // the whole row is counted, so the slowest card sets the pace.
      if (ui::Distance(n.rect.position, gather) <= kHandClose) {
        n.rect.position = gather;
        n.rect.rotation = gatherTurn;
        ++counted;
      } else {
        n.rect.position = ui::MoveTowards(n.rect.position, gather, moveSpeed * dt);
        n.rect.rotation = TowardsAngle(HandAngle(n.rect.rotation), gatherTurn, turnSpeed * dt);
      }
    }
    if (counted == row.size()) break;
    co_await platform::NextFrame();
  }
  // Sets the row exactly together, which matters if the frame limit ended the loop before a card
  // had arrived.
  for (Image* card : row) {
    card->GetNode().rect.position = gather;
    card->GetNode().rect.rotation = gatherTurn;
  }

  // Remembered in members and not in locals, so that ResetFacedownCard can bring the container
  // home when it stops this step half-way.
  thrown_ = container;
  thrownHome_ = container->WorldPosition();
  // Without a dealer position the target is the container's own place, so the loop does not run
  // and the cards are put away directly.
  const Vec2 target = dealerPosition ? dealerPosition->WorldPosition() : thrownHome_;
  while (ui::Distance(container->WorldPosition(), target) > kHandClose) {
    const float dt = FrameTime(GetRuntime());
    container->SetWorldPosition(ui::MoveTowards(container->WorldPosition(), target, kThrowSpeed * dt));
    for (Image* card : row)
      card->GetNode().rect.size = ui::MoveTowards(card->GetNode().rect.size, {0, 0}, sizeSpeed * dt);
    co_await platform::NextFrame();
  }
  // The container comes home and its cards are hidden with no pause in between, so the stack is
  // not drawn back at the seat.
  container->SetWorldPosition(thrownHome_);
  thrown_ = nullptr;
  PutCardsBack(local);
  if (local) {
    co_await platform::NextFrame();
    if (pt) pt->ChangeBetPos();
  }
}

// Brings the hand back to its empty state from any point, including the middle of an animation,
// ready for the next deal.
void DMQHand::ResetFacedownCard(int32_t localSeatId) {
  // Has to come first: a step still running would keep moving cards and tiles after they were put
  // right. The marks such a step would have cleared at its end are cleared by hand below.
  StopAllSteps();
  swapping_ = false;
  picked_ = dragged_ = nullptr;
  // The throw was cut off, so the container is still on its way to the dealer and is moved back to
  // its seat.
  if (thrown_) {
    thrown_->SetWorldPosition(thrownHome_);
    thrown_ = nullptr;
  }
  ResetFacedownCardPos(localSeatId);
  for (const bool local : {false, true})
    for (Image* card : Row(local)) {
      // Sets the size of hidden cards as well, which ResetFacedownCardPos leaves out; the next
      // deal grows to this size. The colour goes back to its default.
      card->GetNode().rect.size = local ? kLocalTileSize : kTileSize;
      card->color = ui::Color{};
      card->GetNode().SetActive(false);
    }
  DestroyTiles();
  isDiscardAnimationRunning_ = false;
}

// Forgets tiles and nodes without destroying them, so nothing here refers to objects of the scene
// after it is gone.
void DMQHand::OnDestroy() {
  dominos_.clear();
  tempDominos_.clear();
  facedownCards_.clear();
  facedownCardsLocal_.clear();
  giftBtn_ = dealerPosition = facedownContainer_ = facedownContainerLocal_ = nullptr;
  LeftCardValue_ = RightCardValue_ = nullptr;
  cardValueRT_ = cardValueLeft_ = cardValueRight_ = leftValueQ_ = rightValueQ_ = specialCardValue_ = nullptr;
  qiuQiuEndValue_ = bigEndValue_ = smallEndValue_ = twinEndValue_ = sixDevilEndValue_ = nullptr;
  audioManager_ = nullptr;
  pt = nullptr;
  thrown_ = nullptr;
}

}  // namespace qiuqiu
