/*
 * Turns pointer input on one hand tile into lifts, clue requests and plays, and keeps its picture,
 * brightness and place. Create wires the button and the drag handler to the pointer methods, which
 * ask the game manager for clues and the line for the clue under a drop. OnBeginDrag records the
 * grab offset that OnDrag subtracts, and OnEndDrag settles the play or the return to cardPos_. The
 * tiles of one hand affect each other through the hand's dominos_ list: a drag on one lowers the
 * others and can lock them out.
 */
#include "domino_susun/DMSDominoDisplay.h"

#include <utility>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSDominoPile.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSHand.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/TileRules.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"

namespace susun {

namespace ui = platform::ui;
using platform::Log;

namespace {

constexpr const char* kTileTitle = "DMSDominoDisplay";
constexpr ui::Color kBright{1, 1, 1, 1};
constexpr ui::Color kDimmed{0.5f, 0.5f, 0.5f, 1};
// Lies between the resting height of 0 and the lift of 50, so a small rounding difference does not
// make a resting tile count as raised.
constexpr float kRaisedFrom = 0.1f;

std::string Coordinates(ui::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

}  // namespace

DMSDominoDisplay& DMSDominoDisplay::Create(Node& parent, std::string name, Collaborators with) {
  ui::Image& picture = ui::AddImage(parent, std::move(name), DMSDominoPile::kBackSprite);
  auto& tile = picture.GetNode().AddComponent<DMSDominoDisplay>();
  tile.image = &picture;
  tile.defaultSprite_ = picture.SpriteName();
  tile.parent = with.parent;
  tile.gameManager = with.gameManager;
  tile.audioManager = with.audioManager;
  // LoadSprite indexes this list by first value times 7 plus second, so its order must stay that
  // of FaceSprites.
  tile.cards = DMSDominoPile::FaceSprites();
  // A press on the tile is a tap where it stands; a drag that starts on it
  // reaches its drag handlers with the pointer's canvas position.
  picture.GetNode().Add<ui::Button>().onClick.Add(tile.LifeToken(),
                                                  [&tile] { tile.OnPointerClick(tile.GetNode().WorldPosition()); });
  auto& drag = picture.GetNode().Add<ui::DragHandler>();
  drag.onBeginDrag.Add(tile.LifeToken(), [&tile](Vec2 at) { tile.OnBeginDrag(at); });
  drag.onDrag.Add(tile.LifeToken(), [&tile](Vec2 at) { tile.OnDrag(at); });
  drag.onEndDrag.Add(tile.LifeToken(), [&tile](Vec2 at) { tile.OnEndDrag(at); });
  return tile;
}

void DMSDominoDisplay::OnDestroy() {
  // A Reenable still waiting is stopped before the references it would use are dropped.
  StopAllSteps();
  image = nullptr;
  audioManager = nullptr;
  gameManager = nullptr;
  parent = nullptr;
}

// Raised is read from the height and kept in no flag, so setting position.y to 0 is all it takes
// to lower a tile.
bool DMSDominoDisplay::Raised() const { return GetNode().rect.position.y >= kRaisedFrom; }

// ---- Values and pictures --------------------------------------------------------------

void DMSDominoDisplay::InitDomino(int32_t val1, int32_t val2, bool local) {
  value1_ = val1;
  value2_ = val2;
  // Comes after the values are stored, because whether the tile takes presses depends on them too.
  IsLocal(local);
  // A hidden pair such as (-1, -1) gives an empty name without an error in the log, and FaceUp
  // then leaves the back showing.
  frontSprite_ = LoadSprite(val1, val2);
}

void DMSDominoDisplay::IsLocal(bool local) {
  isLocal_ = local;
  TakePressesIfOwn();
}

void DMSDominoDisplay::TakePressesIfOwn() {
  // A hidden tile, even in the own hand, has nothing to play.
  // The pointer passes through another's tile: a button that only refused
  // presses would be drawn dimmed.
  const bool own = isLocal_ && DMSDeck::ValidPip(value1_) && DMSDeck::ValidPip(value2_);
  auto* group = GetNode().Get<ui::CanvasGroup>();
  if (!group) group = &GetNode().Add<ui::CanvasGroup>();
  // InitDomino(3, 5, true) turns presses on; the same call with false, or with -1 for a value,
  // turns them off.
  group->blocksRaycasts = own;
}

void DMSDominoDisplay::SetValue(const TilePair& value) {
  value1_ = value[0];
  value2_ = value[1];
  TakePressesIfOwn();
  SetDisplay(value);
}

void DMSDominoDisplay::SetDisplay(const TilePair& value) {
  Log::Game(kTileTitle, "CARD!!!! " + std::to_string(value[0]) + " " + std::to_string(value[1]));
  const std::string face = LoadSprite(value);
  if (face.empty()) {
    Log::Game(kTileTitle, "SetDisplay s: null");
    return;
  }
  GetNode().SetName(std::to_string(value[0]) + std::to_string(value[1]));
  // Only the stored name changes here; the visible picture follows at the next FaceUp.
  frontSprite_ = face;
}

std::string DMSDominoDisplay::LoadSprite(int32_t val1, int32_t val2) const {
  if (!DMSDeck::ValidPip(val1) || !DMSDeck::ValidPip(val2)) return {};
  // (2, 5) is entry 2 * 7 + 5 = 19 and (5, 2) is entry 37, so the order of the halves picks the
  // picture.
  const size_t entry = static_cast<size_t>(val1 * 7 + val2);
  if (entry < cards.size() && !cards[entry].empty()) return cards[entry];
  const std::string both = std::to_string(val1) + std::to_string(val2);
  Log::Error(kTileTitle, "LoadSprite(" + std::to_string(val1) + ", " + std::to_string(val2) +
                             ") ERROR: LoadTexture(filename:" + both + "): texture_not_found");
  return {};
}

// Unlike the overload with two numbers, this one logs a pair out of range, while an empty or
// absent entry comes back as "" without a log line.
std::string DMSDominoDisplay::LoadSprite(const TilePair& value) const {
  if (!DMSDeck::ValidPip(value[0]) || !DMSDeck::ValidPip(value[1])) {
    Log::Error(kTileTitle, "ERROR: DominoDisplay: LoadSprite(int[]): val!=(0-6)");
    return {};
  }
  const size_t entry = static_cast<size_t>(value[0] * 7 + value[1]);
  return entry < cards.size() ? cards[entry] : std::string();
}

void DMSDominoDisplay::FaceUp() {
  // Returns before isFaceUp_ is set. Taps and drags test that flag, so a face-down tile without a
  // face also stays out of play.
  if (frontSprite_.empty()) {
    Log::Game(kTileTitle, "image:null");
    return;
  }
  if (image) image->SetSprite(frontSprite_);
  isFaceUp_ = true;
}

void DMSDominoDisplay::FaceDown() {
  if (defaultSprite_.empty()) return;
  if (image) image->SetSprite(defaultSprite_);
  isFaceUp_ = false;
}

void DMSDominoDisplay::ResetDomino() {
  FaceDown();
  frontSprite_.clear();
  value1_ = value2_ = -1;
}

// ---- Playability ----------------------------------------------------------------------

void DMSDominoDisplay::Dim(bool disabled) {
  // The pointer methods test this flag, not the colour. A dimmed tile can still be lifted and
  // dragged, but it asks for no clue and drops on none.
  cardDisabled = disabled;
  if (image) image->color = disabled ? kDimmed : kBright;
}

void DMSDominoDisplay::disableCard(int32_t first, int32_t second) { Dim(!Playable(Value(), {first, second}, false)); }

void DMSDominoDisplay::disableBalakCard() { Dim(!Playable(Value(), {}, false)); }

void DMSDominoDisplay::resetDisableCard() { Dim(false); }

platform::Step DMSDominoDisplay::Reenable() {
  co_await platform::WaitSeconds(kReenableSeconds);
  Dim(false);
}

// ---- Pointer --------------------------------------------------------------------------

void DMSDominoDisplay::LowerHand(bool markClicked) {
  if (!parent) return;
  // The list includes the tile being tapped or dragged, so callers lower the hand first and move
  // their own tile afterwards.
  for (DMSDominoDisplay* tile : parent->dominos_) {
    tile->GetNode().rect.position.y = 0;
    if (markClicked) tile->clicked = true;
  }
}

void DMSDominoDisplay::SetDraggedForHand(DMSDominoDisplay* dragged) {
  if (!parent) return;
  // Each tile gets its own copy of the pointer, so OnDrag can refuse a second tile by looking at
  // its own field.
  for (DMSDominoDisplay* tile : parent->dominos_) tile->draggedDomino = dragged;
}

void DMSDominoDisplay::OnPointerClick(Vec2 pointer) {
  const Vec2 at = GetNode().WorldPosition();
  deltaX = pointer.x - at.x;
  deltaY = pointer.y - at.y;
  if (audioManager) audioManager->PlayCardClip();
  // The sound plays for a tap on a hidden or foreign tile too; lifting and clues need an own tile
  // that is face up.
  if (!isFaceUp_ || !isLocal_) return;
  DMSPileController* line = gameManager ? gameManager->pileController() : nullptr;
  if (Raised()) {
    GetNode().rect.position.y = 0;
    if (!cardDisabled && line) line->ClearAllClue();
  } else {
    LowerHand(false);
    // Out of turn the tapped tile stays down with the rest. ShowClue below makes its own turn
    // test.
    if (gameManager && gameManager->IsLocalTurn()) GetNode().rect.position.y = kRaisedHeight;
    if (!cardDisabled && gameManager) gameManager->ShowClue(Value());
  }
  clicked = false;
}

void DMSDominoDisplay::OnBeginDrag(Vec2 pointer) {
  // The tile keeps the place where the pointer took it.
  const Vec2 at = GetNode().WorldPosition();
  deltaX = pointer.x - at.x;
  deltaY = pointer.y - at.y;
  // The first drag step runs at once, so the hand is lowered and the clue asked for before the
  // pointer moves further.
  OnDrag(pointer);
}

void DMSDominoDisplay::OnDrag(Vec2 pointer) {
  if ((draggedDomino && draggedDomino != this) || !isFaceUp_ || !isLocal_) return;
  // LowerHand sets clicked on this tile too, through the hand's list. That opens the next block,
  // which asks for the clue and sets checkDragOnce, so later steps of the same drag only move the
  // tile.
  if (!checkDragOnce) {
    LowerHand(true);
    // A playable tile holds the hand until it is let go.
    if (!cardDisabled) SetDraggedForHand(this);
  }
  if (clicked) {
    if (!cardDisabled && gameManager) gameManager->ShowClue(Value());
    clicked = false;
    checkDragOnce = true;
  }
  MousePosition_ = pointer;
  // Grabbed at (110, 205) on a tile at (100, 200), the offset is (10, 5); a pointer at (150, 225)
  // then puts the tile at (140, 220).
  DragPos = pointer - Vec2{deltaX, deltaY};
  GetNode().SetWorldPosition(DragPos);
}

void DMSDominoDisplay::OnEndDrag(Vec2 pointer) {
  DMSPileController* line = gameManager ? gameManager->pileController() : nullptr;
  // The drop reaches the clue under the pointer before the drag ends; where
  // zones overlap it goes to the nearest clue, and a dimmed tile drops nowhere.
  DMSDominoPile* clue = line && checkDragOnce && isFaceUp_ && isLocal_ && !cardDisabled ? line->ClueAt(pointer) : nullptr;
  // The play goes out before the turn test below. LocalPlayerAction tests the turn itself, so a
  // drop out of turn sends nothing and the tile goes home.
  if (clue) clue->OnDrop();
  const bool dropped = clue != nullptr;

  SetDraggedForHand(nullptr);
  if (!gameManager || !gameManager->IsLocalTurn()) {
    checkDragOnce = false;
    clicked = true;
    GetNode().rect.position = cardPos_;
    return;
  }
  if (line) {
    if (line->DominoCount() > 0) {
      const std::pair<const DMSDominoPile*, int32_t> ends[] = {{line->LeftSideDomino, line->LeftSideVal},
                                                               {line->RightSideDomino, line->RightSideVal}};
      for (const auto& [end, open] : ends) {
        // Brightened now and once more after half a second, so a dimming that falls in between
        // does not last. With open ends 3 and 6, a (6, 2) tile matches the right end.
        if (end && (value1_ == open || value2_ == open)) {
          Dim(false);
          StartStep(Reenable());
        }
      }
    } else if (IsBalak()) {
      Dim(false);
      StartStep(Reenable());
    }
  }
  clicked = true;
  checkDragOnce = false;

  Log::Game(kTileTitle, std::string("hit ") + (dropped ? DMSDominoPile::kHitZoneName : "nothing"));
  // After a drop the tile stays where it was let go and the clues are not touched here; a miss
  // sends it home and, for a playable tile, clears them.
  if (!dropped) {
    Log::Game(kTileTitle, Coordinates(cardPos_));
    GetNode().rect.position = cardPos_;
    if (!cardDisabled && line) line->ClearAllClue();
  }
}

}  // namespace susun
