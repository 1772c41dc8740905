/*
 * Keeps one seat's revealed tiles: initCards adds the reported ones at free anchors, SortHand
 * reorders them, ShowHand grows them into view and DiscardHand shrinks and destroys them. The two
 * animations run over several frames on a snapshot of the tiles with life tokens, because a tile
 * can be destroyed between frames. The fields dominos, cardNum and shown_ describe the same hand
 * and are cleared together when it is shrunk away or reset.
 */
#include "domino_qiuqiu/DMQOpenHand.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino_qiuqiu/HandValue.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace qiuqiu {

namespace ui = platform::ui;

namespace {

constexpr float kSizeCloseEnough = 0.1f;

// The raw pointer may be used only while the token has not expired, so the token is tested again
// after each wait for a frame.
struct LiveTile {
  DMQDominoDisplay* tile;
  std::weak_ptr<const void> life;
};

std::vector<LiveTile> Snapshot(const std::vector<DMQDominoDisplay*>& tiles) {
  std::vector<LiveTile> live;
  for (DMQDominoDisplay* t : tiles) live.push_back({t, t->LifeToken()});
  return live;
}

// One tile's size toward `target`, a frame at a time; false when the tile
// went meanwhile.
platform::Step ResizeTile(LiveTile t, ui::Vec2 target, bool& gone) {
  platform::Runtime* rt = platform::Runtime::Current();
  while (!t.life.expired() && ui::Distance(t.tile->GetNode().rect.size, target) > kSizeCloseEnough) {
    co_await platform::NextFrame();
    if (t.life.expired()) break;
    const float step = DMQOpenHand::kSizeSpeed * static_cast<float>(rt->GetClock().DeltaTime());
    t.tile->GetNode().rect.size = ui::MoveTowards(t.tile->GetNode().rect.size, target, step);
  }
  if (t.life.expired()) {
    gone = true;
    co_return;
  }
  // The loop ends within kSizeCloseEnough of the target, so the exact size is set here.
  t.tile->GetNode().rect.size = target;
}

}  // namespace

DMQOpenHand& DMQOpenHand::Create(Node& parent, std::string name, ui::Vec2 tileSize) {
  auto& hand = parent.AddChild(std::move(name)).AddComponent<DMQOpenHand>();
  hand.tileSize = tileSize;
  return hand;
}

void DMQOpenHand::OnDestroy() {
  dominos.clear();
  tempDominos_.clear();
}

bool DMQOpenHand::Holds(int32_t index) const {
  return std::any_of(dominos.begin(), dominos.end(),
                     [index](const DMQDominoDisplay* d) { return d->Index() == index; });
}

void DMQOpenHand::initCards(const std::vector<int32_t>& cards, const std::vector<Node*>& cardPos) {
  dominoPos = cardPos;
  for (int32_t index : cards) {
    // A second report of the round repeats the tiles already shown.
    if (Holds(index)) continue;
    // cardNum is both the number of tiles placed and the index of the next free anchor: with two
    // tiles placed, the third goes to dominoPos[2]. A dropped tile does not advance it.
    if (static_cast<size_t>(cardNum) >= dominoPos.size() || !dominoPos[static_cast<size_t>(cardNum)]) {
      platform::Log::Error("DMQ", "initCards: no anchor left for tile " + std::to_string(index) +
                                      "; dropped. cardNum " + std::to_string(cardNum));
      continue;
    }
    DMQDominoDisplay& tile = DMQDominoDisplay::Create(GetNode(), "tile", tileSize);
    tile.InitDomino(index);
    tile.GetNode().SetName(std::to_string(tile.Value1()) + std::to_string(tile.Value2()));
    tile.FaceUp();
    tile.GetNode().SetActive(shown_);
    dominos.push_back(&tile);
    tile.GetNode().SetWorldPosition(dominoPos[static_cast<size_t>(cardNum)]->WorldPosition());
    ++cardNum;
  }
  SortHand();
}

void DMQOpenHand::SortHand() {
  std::vector<Tile> tiles;
  // Built in the order of dominos, so that the positions BestPairOrder works with match the tiles
  // being reordered.
  for (const DMQDominoDisplay* d : dominos) tiles.push_back(d->AsTile());
  tempDominos_ = Reordered(dominos, BestPairOrder(tiles));
  dominos = tempDominos_;
  for (size_t i = 0; i < dominos.size() && i < dominoPos.size(); ++i)
    if (dominoPos[i]) dominos[i]->GetNode().SetWorldPosition(dominoPos[i]->WorldPosition());
}

void DMQOpenHand::MoveCards(const std::vector<Node*>& cardPos) {
  for (size_t i = 0; i < dominos.size() && i < cardPos.size(); ++i)
    if (cardPos[i]) dominos[i]->GetNode().SetWorldPosition(cardPos[i]->WorldPosition());
}

void DMQOpenHand::ShowHand() {
  shown_ = true;
  for (DMQDominoDisplay* d : dominos) {
    // Shrunk to nothing before being made active, so no tile appears at full size ahead of its
    // turn to grow.
    d->GetNode().rect.size = {0, 0};
    d->GetNode().SetActive(true);
  }
  StartStep(Grow(dominos));
}

platform::Step DMQOpenHand::Grow(std::vector<DMQDominoDisplay*> tiles) {
  bool gone = false;
  for (const LiveTile& t : Snapshot(tiles)) {
    // Each resize is awaited before the next begins, so the tiles grow one after another. The flag
    // lives in this coroutine, which outlasts the resize that writes to it.
    platform::Step resize = ResizeTile(t, tileSize, gone);
    co_await resize;
    if (gone) co_return;
  }
}

void DMQOpenHand::DiscardHand() {
  if (dominos.empty()) return;
  StartStep(Shrink(dominos));
}

platform::Step DMQOpenHand::Shrink(std::vector<DMQDominoDisplay*> tiles) {
  bool gone = false;
  for (const LiveTile& t : Snapshot(tiles)) {
    platform::Step resize = ResizeTile(t, {0, 0}, gone);
    co_await resize;
    // A tile that went missing means the hand was changed elsewhere, so the clean-up below is left
    // undone.
    if (gone) co_return;
  }
  co_await platform::NextFrame();
  for (const auto& child : GetNode().Children()) GetRuntime().Destroy(*child);
  dominos.clear();
  cardNum = 0;
  shown_ = false;
}

void DMQOpenHand::ResetOpenHand() {
  // Running animations are stopped before their tiles are destroyed; a Shrink left running could
  // later clear a newly dealt hand.
  StopAllSteps();
  cardNum = 0;
  shown_ = false;
  DestroyTiles();
  dominos.clear();
  tempDominos_.clear();
}

void DMQOpenHand::DestroyTiles() {
  for (DMQDominoDisplay* d : dominos) GetRuntime().Destroy(d->GetNode());
}

}  // namespace qiuqiu
