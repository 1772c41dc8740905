/*
 * Keeps one seat's tiles as child nodes and lays them out as a row, a stack or an end-of-round
 * row. The layouts work on dominos_, then either give the tiles their final size at once or start
 * a step that grows them frame by frame. Those steps outlive the call that starts them, so they
 * copy the list and hold life tokens to notice a tile destroyed while they wait. Sizes and speeds
 * depend on isLocal_, so SetLocal has to come before the layout it should affect.
 */
#include "domino_susun/DMSHand.h"

#include <algorithm>
#include <memory>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSDomino.h"
#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSDominoPile.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace susun {

namespace ui = platform::ui;

namespace {

// The next frame's size on the way to `target` at `speed` units a second;
// true once it is there.
bool GrowTowards(ui::Node& node, ui::Vec2 target, float speed, double dt) {
  // Close sizes snap to the target, so the loops that call this end on the exact size. The arrival
  // is reported by the call after the last move: at 1000 units a second and a frame of 0.02 s a
  // node moves 20 units, and the next call finds it there.
  if (ui::Distance(node.rect.size, target) <= DMSHand::kSizeWithin) {
    node.rect.size = target;
    return true;
  }
  node.rect.size = ui::MoveTowards(node.rect.size, target, speed * static_cast<float>(dt));
  return false;
}

}  // namespace

DMSHand& DMSHand::Create(Node& parent, std::string name, Collaborators with) {
  Node& root = parent.AddChild(std::move(name));
  root.rect.size = {0, 0};
  auto& hand = root.AddComponent<DMSHand>();
  hand.with_ = with;
  hand.facedownContainer_ = &root.AddChild("facedownContainer");
  hand.facedownContainer_->rect.size = {0, 0};
  return hand;
}

// Steps stop first because they work on this hand and its tiles. The lists hold plain pointers, so
// clearing them destroys no node.
void DMSHand::OnDestroy() {
  StopAllSteps();
  dominos_.clear();
  dominoFacedown_.clear();
  with_ = Collaborators{};
}

ui::Vec2 DMSHand::FinalSize() const { return isLocal_ ? DMSDomino::CARD_SIZE_LOCAL : DMSDomino::CARD_SIZE; }

void DMSHand::TakeFinalSizes() {
  for (DMSDominoDisplay* tile : dominos_) tile->GetNode().rect.size = FinalSize();
}

// The node is named after the two values, so the pair 3 and 6 gives "36". No position is set here;
// a later layout call places the tile.
void DMSHand::AddCard(const TilePair& pair, bool local) {
  DMSDominoDisplay& tile = DMSDominoDisplay::Create(GetNode(), std::to_string(pair[0]) + std::to_string(pair[1]),
                                                    {this, with_.gameManager, with_.audioManager});
  tile.InitDomino(pair[0], pair[1], local);
  // Practically invisible until a layout or the grow step sizes it.
  tile.GetNode().rect.size = {0.1f, 0.1f};
  dominos_.push_back(&tile);
}

void DMSHand::SetCard(int32_t index, const TilePair& pair) {
  if (index < 0 || index >= CardCount()) return;
  dominos_[static_cast<size_t>(index)]->SetValue(pair);
}

void DMSHand::DestroyCovers() {
  // Outside a frame a node goes at once: the list is taken first.
  std::vector<Node*> covers;
  for (const auto& cover : facedownContainer_->Children()) covers.push_back(cover.get());
  for (Node* cover : covers) GetRuntime().Destroy(*cover);
}

void DMSHand::ClearFacedown() { DestroyCovers(); }

void DMSHand::Discard(bool) {
  // An empty hand returns before anything is reset, so isFaceUp_ keeps its value.
  if (dominos_.empty()) return;
  // A flip or grow step under way ends with the tiles it works on.
  StopAllSteps();
  DestroyCovers();
  dominoFacedown_.clear();
  for (DMSDominoDisplay* tile : dominos_) GetRuntime().Destroy(tile->GetNode());
  dominos_.clear();
  dummyDominos_.clear();
  isFaceUp_ = false;
}

// Tile i starts at i times the tile width plus the gap, counted from the hand's origin. isFaceUp_
// is set without waiting for the flip to end.
void DMSHand::FaceUp(bool animate, bool withCovers) {
  if (dominos_.empty()) return;
  const float width = isLocal_ ? DMSDomino::CARD_SIZE_LOCAL.x : DMSDomino::CARD_SIZE.x;
  for (size_t i = 0; i < dominos_.size(); ++i) {
    DMSDominoDisplay* tile = dominos_[i];
    const Vec2 place{static_cast<float>(i) * (width + kRowGap), 0};
    tile->GetNode().rect.position = place;
    tile->CardPos(place);
    tile->FaceUp();
    // Zero width makes the tile look edge-on, so growing the width alone reads as a flip.
    tile->GetNode().rect.size = {0, DMSDomino::CARD_SIZE_LOCAL.y};
    if (withCovers) {
      Node& cover =
          ui::AddImage(*facedownContainer_, "facedown" + std::to_string(i), DMSDominoPile::kBackSprite).GetNode();
      cover.rect.position = place;
      cover.rect.size = DMSDomino::CARD_SIZE_LOCAL;
      dominoFacedown_.push_back(&cover);
    }
  }
  if (animate) {
    StartStep(FlipCard());
  } else {
    TakeFinalSizes();
  }
  isFaceUp_ = true;
}

// Turns the tiles one after another: cover i narrows to nothing, then tile i widens. Closing a
// cover of width w takes about w / 1000 seconds at kFlipSpeed. Each loop tests the life token
// before it touches the node, since the node may go between two frames.
platform::Step DMSHand::FlipCard() {
  const std::vector<DMSDominoDisplay*> tiles = dominos_;
  std::vector<std::weak_ptr<const void>> tileLives, coverLives;
  for (DMSDominoDisplay* tile : tiles) tileLives.push_back(tile->GetNode().LifeToken());
  const std::vector<Node*> covers = dominoFacedown_;
  for (Node* cover : covers) coverLives.push_back(cover->LifeToken());
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (with_.audioManager) with_.audioManager->PlayOpenCardClip();
    // Without covers the list is empty and the tile simply widens.
    if (i < covers.size())
      while (!coverLives[i].expired() && !GrowTowards(*covers[i], {0, DMSDomino::CARD_SIZE_LOCAL.y}, kFlipSpeed,
                                                      GetRuntime().GetClock().DeltaTime()))
        co_await platform::NextFrame();
    while (!tileLives[i].expired() && !GrowTowards(tiles[i]->GetNode(), DMSDomino::CARD_SIZE_LOCAL, kFlipSpeed,
                                                   GetRuntime().GetClock().DeltaTime()))
      co_await platform::NextFrame();
  }
  // The covers stay until the last tile is open; the pointers to them are dropped in the same go.
  DestroyCovers();
  dominoFacedown_.clear();
}

// Puts all tiles on the hand's origin, which makes the stack.
void DMSHand::FaceDown(bool animate) {
  if (dominos_.empty()) return;
  for (DMSDominoDisplay* tile : dominos_) {
    tile->GetNode().rect.position = {0, 0};
    tile->FaceDown();
  }
  if (animate) {
    StartStep(DominoSpawnAnimation());
  } else {
    TakeFinalSizes();
  }
}

// Places 0 and 1 lay the row to the right, 2 and 3 to the left: the third tile lies at 136 for
// place 1 and at -136 for place 3. Any other place turns the tiles up where they are.
void DMSHand::FaceUpFinal(bool animate, int32_t place) {
  if (dominos_.empty()) return;
  const bool onPlace = place >= 0 && place <= 3;
  const float step = place <= 1 ? kFinalStep : -kFinalStep;
  for (size_t i = 0; i < dominos_.size(); ++i) {
    DMSDominoDisplay* tile = dominos_[i];
    if (onPlace) {
      const Vec2 at{static_cast<float>(i) * step, 0};
      tile->GetNode().rect.position = at;
      tile->CardPos(at);
    }
    tile->FaceUp();
  }
  if (animate) {
    StartStep(DominoSpawnAnimation());
  } else {
    TakeFinalSizes();
  }
  isFaceUp_ = true;
}

// Grows the tiles in turn, each starting when the one before is done. A tile already at its final
// size costs no frame. Target and speed are read once, so a SetLocal during the step does not
// change them.
platform::Step DMSHand::DominoSpawnAnimation() {
  const std::vector<DMSDominoDisplay*> tiles = dominos_;
  std::vector<std::weak_ptr<const void>> lives;
  for (DMSDominoDisplay* tile : tiles) lives.push_back(tile->GetNode().LifeToken());
  const Vec2 target = FinalSize();
  const float speed = isLocal_ ? kGrowSpeedLocal : kGrowSpeed;
  for (size_t i = 0; i < tiles.size(); ++i)
    while (!lives[i].expired() && !GrowTowards(tiles[i]->GetNode(), target, speed, GetRuntime().GetClock().DeltaTime()))
      co_await platform::NextFrame();
}

bool DMSHand::ExistsValue(int32_t value) const {
  return std::any_of(dominos_.begin(), dominos_.end(),
                     [value](const DMSDominoDisplay* t) { return t->Value1() == value || t->Value2() == value; });
}

bool DMSHand::ExistsBalak() const {
  return std::any_of(dominos_.begin(), dominos_.end(), [](const DMSDominoDisplay* t) { return t->IsBalak(); });
}

void DMSHand::disableCard(int32_t first, int32_t second) {
  for (DMSDominoDisplay* tile : dominos_) tile->disableCard(first, second);
}

void DMSHand::disableBalakCard() {
  for (DMSDominoDisplay* tile : dominos_) tile->disableBalakCard();
}

void DMSHand::resetDisableCard() {
  for (DMSDominoDisplay* tile : dominos_) tile->resetDisableCard();
}

// Does not resize from here: FinalSize and the row width read the flag at the next layout.
void DMSHand::SetLocal(bool local) {
  isLocal_ = local;
  for (DMSDominoDisplay* tile : dominos_) tile->IsLocal(local);
}

// Takes world positions, while layouts set positions relative to the hand, so call it after the
// hand and its tiles are placed.
void DMSHand::ResetSpawnPos() {
  for (DMSDominoDisplay* tile : dominos_) tile->DragPos = tile->GetNode().WorldPosition();
}

// The order of the values counts: the pair 2, 5 does not match a tile holding 5, 2. The tile
// vanishes at once by its zero size, but CardCount includes it until RemoveStep has run.
void DMSHand::RemoveCard(const TilePair& pair) {
  auto it = std::find_if(dominos_.begin(), dominos_.end(), [&pair](const DMSDominoDisplay* t) {
    return t->Value1() == pair[0] && t->Value2() == pair[1];
  });
  if (it == dominos_.end()) return;
  (*it)->GetNode().rect.size = {0, 0};
  StartStep(RemoveStep(*it));
}

platform::Step DMSHand::RemoveStep(DMSDominoDisplay* tile) {
  const auto life = tile->GetNode().LifeToken();
  co_await platform::WaitSeconds(0.0001);
  // Another call, such as RemoveLastCard, may have destroyed the tile during the wait.
  if (life.expired()) co_return;
  // The pointer leaves the list before its node is destroyed, so LayRow meets only remaining
  // tiles.
  std::erase(dominos_, tile);
  GetRuntime().Destroy(tile->GetNode());
  LayRow();
}

// Each place is computed from the tile's own current width, so the row is even only while all
// tiles are equally wide.
void DMSHand::LayRow() {
  for (size_t i = 0; i < dominos_.size(); ++i) {
    DMSDominoDisplay* tile = dominos_[i];
    const Vec2 place{static_cast<float>(i) * (tile->GetNode().rect.size.x + kRowGap), 0};
    tile->GetNode().rect.position = place;
    tile->CardPos(place);
  }
}

// The last tile leaves no gap, so the row needs no new layout.
void DMSHand::RemoveLastCard() {
  if (dominos_.empty()) return;
  GetRuntime().Destroy(dominos_.back()->GetNode());
  dominos_.pop_back();
}

}  // namespace susun
