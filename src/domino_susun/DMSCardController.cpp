/*
 * Runs the opening deal as a chain of steps spread over frames. CardToMidTable stores the seats
 * and starts ToMidTable, which launches one CurveFlight per tile back; WaitAndDeal watches the
 * shared count cardMoving_ and then starts ToPlayers. Start has to run before a deal, because it
 * gives the pool its tiles, and InitPlayers has to supply the seat views that ToPlayers looks up.
 * ClearCard ends whatever is running and takes the tiles back.
 */
#include "domino_susun/DMSCardController.h"

#include <exception>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace susun {

namespace ui = platform::ui;
using platform::Log;

namespace {
constexpr const char* kDealTitle = "DMS";
}  // namespace

// Back 9 is the third tile of column 1: it starts at (85, 500) and lands at (85, 2 * 5 = 10).
DMSCardController::Drop DMSCardController::StackDrop(int32_t x) {
  const int32_t column = x / kTilesPerSeat;
  const float cx = static_cast<float>(column) * kColumnGap;
  return {column, {cx, kDropHeight}, {cx, static_cast<float>(x % kTilesPerSeat) * kStackGap}};
}

// StackDrop gives start and end the same x, so its drops fall straight down; the doubled heights
// at both ends make them start and land softly.
chip_flight::Curve DMSCardController::DropCurve(Vec2 s, Vec2 e) {
  return {s, Vec2{s.x + (e.x - s.x) * 0.25f, s.y}, Vec2{s.x + (e.x - s.x) * 0.75f, e.y}, e};
}

DMSCardController& DMSCardController::Create(Node& parent, DMSAudioManager* audio) {
  Node& root = parent.AddChild(kObjectName);
  root.rect.size = {0, 0};
  auto& deal = root.AddComponent<DMSCardController>();
  deal.audioManager = audio;
  deal.cardMidTableRT_ = &root.AddChild("cardMidTable");
  deal.cardMidTableRT_->rect.size = {0, 0};
  Node& targets = root.AddChild("targets");
  targets.rect.size = {0, 0};
  for (size_t i = 0; i < deal.localPlayerCardPos_.size(); ++i) {
    // The targets get no position or size here. ToPlayers reads both during the deal, so they must
    // be laid out before it.
    deal.localPlayerCardPos_[i] = &targets.AddChild("localPlayerCardPos" + std::to_string(i));
  }
  for (size_t i = 0; i < deal.otherPlayerCardPos_.size(); ++i)
    deal.otherPlayerCardPos_[i] = &targets.AddChild("otherPlayerCardPos" + std::to_string(i));
  deal.cardPoolContainer_ = &root.AddChild("cardPool");
  deal.cardPoolContainer_->rect.size = {0, 0};
  return deal;
}

void DMSCardController::Start() {
  // A second call would fill the pool again. Without a container the flag stays unset, so a later
  // call can still do the work.
  if (started_ || !cardPoolContainer_) return;
  started_ = true;
  cardOnTable.clear();
  const std::string back = cardPrefab_;
  // The lambda keeps its own copy of the picture name, so changing cardPrefab_ after this does not
  // affect tiles made later.
  cardPool.Attach(*cardPoolContainer_, [this, back](Node& parent) -> Node& {
    // The first pool is numbered; those made on demand stay unnamed.
    const size_t made = cardPool.Size();
    ui::Image& image = ui::AddImage(parent, made < kPoolStart ? std::to_string(made) : std::string(), back);
    // The backs are decoration and must not catch touches meant for what lies beneath.
    image.raycastTarget = false;
    return image.GetNode();
  });
  // 28 backs are enough for four seats of seven.
  AddCardPool(kPoolStart);
}

void DMSCardController::AddCardPool(int32_t quantity) { cardPool.Grow(quantity); }

ui::Node* DMSCardController::GetCardFromPool() { return cardPool.Take(); }

void DMSCardController::ReturnCardToPool(Node& tile) { cardPool.Return(tile); }

// The order of the seats matters: ToPlayers deals round them in this order.
void DMSCardController::CardToMidTable(const std::vector<int32_t>& seatids) {
  isPlaySeatid = seatids;
  playerQty = static_cast<int32_t>(seatids.size());
  StartStep(ToMidTable());
}

void DMSCardController::DealCardToPlayer() { StartStep(ToPlayers()); }

platform::Step DMSCardController::ToMidTable() {
  const int32_t total = playerQty * kTilesPerSeat;
  for (int32_t x = 0; x < total; ++x) {
    if (audioManager) audioManager->PlayDealCardClip();
    Node* tile = GetCardFromPool();
    // Stops dropping but still goes on to WaitAndDeal, so the backs already in the middle are
    // dealt.
    if (!tile || !cardMidTableRT_) break;
    tile->SetParent(*cardMidTableRT_);
    tile->rect.size = kBackSize;
    tile->rect.scale = {1, 1};
    const Drop drop = StackDrop(x);
    tile->rect.position = drop.start;
    // Started and not awaited, so drops overlap, each beginning a frame after the one before.
    StartStep(CurveFlight(tile, DropCurve(drop.start, drop.end), kDropSpeed));
    co_await platform::NextFrame();
  }
  co_await WaitAndDeal();
}

// Goes on once at most one flight is still counted, so it does not wait for the last one to sign
// off.
platform::Step DMSCardController::WaitAndDeal() {
  while (cardMoving_ > 1) co_await platform::NextFrame();
  DealCardToPlayer();
}

// Moves a tile along the curve while t runs from 0 to 1; a speed of 5 takes about 0.2 seconds. The
// points come by value because the step outlives the caller's temporary.
platform::Step DMSCardController::CurveFlight(Node* tile, chip_flight::Curve points, float speed) {
  ++cardMoving_;
  // The tile may be destroyed between two frames, so the token is checked before the pointer is
  // used again.
  const std::weak_ptr<const void> life = tile->LifeToken();
  const platform::Clock& clock = GetRuntime().GetClock();
  float t = 0;
  while (t < 1) {
    if (life.expired()) co_return;
    tile->rect.position = chip_flight::BezierPoint(points, t);
    t += static_cast<float>(clock.DeltaTime()) * speed;
    co_await platform::NextFrame();
  }
  if (life.expired()) co_return;
  // The last increase usually carries t past 1 and ends the loop short of the goal, so the end
  // point is set exactly.
  tile->rect.position = points[3];
  co_await platform::NextFrame();
  --cardMoving_;
}

DMSPlayerTemplate* DMSCardController::PlayerAt(int32_t seat) const {
  if (!players_) return nullptr;
  for (DMSPlayerTemplate* p : *players_)
    if (p && p->SeatID() == seat) return p;
  return nullptr;
}

platform::Step DMSCardController::ToPlayers() {
  // A zero quantity also means an empty seat list, which would make the remainder below divide by
  // zero.
  if (!cardMidTableRT_ || playerQty <= 0) co_return;
  const platform::Clock& clock = GetRuntime().GetClock();
  size_t localSlot = 0;
  for (size_t x = 0; x < cardMidTableRT_->ChildCount(); ++x) {
    if (audioManager) audioManager->PlayDealCardToPlayerClip();
    // The round's seats in their order, not the first seat views of the list.
    const int32_t seat = isPlaySeatid[x % isPlaySeatid.size()];
    DMSPlayerTemplate* receiver = PlayerAt(seat);
    Node* target = nullptr;
    if (!receiver) {
      Log::Error(kDealTitle, "DealCardToPlayer: no seat view at seat " + std::to_string(seat));
    } else if (receiver->IsLocal()) {
      // Advances for the local player's tiles alone, so they fill the slots from the first one on.
      if (localSlot < localPlayerCardPos_.size()) target = localPlayerCardPos_[localSlot++];
    } else {
      const int32_t place = receiver->LocalPlayerPerspectiveSeatID();
      if (place >= 0 && place < static_cast<int32_t>(otherPlayerCardPos_.size()))
        target = otherPlayerCardPos_[static_cast<size_t>(place)];
    }
    // Counts from the end, so the last back dropped leaves first. Tiles stay children of the
    // middle container while they fly, which keeps the count and the indexes steady.
    Node* tile = cardMidTableRT_->Child(cardMidTableRT_->ChildCount() - 1 - x);
    // A tile without a target stays in the middle, and the deal goes on with the next.
    if (!target || !tile) continue;
    const Vec2 goal = target->WorldPosition();
    const Vec2 goalSize = target->rect.size;
    // Waiting inside the loop is what makes the tiles fly one after another. Only the distance
    // ends it, so the size may still be short and is set afterwards.
    while (ui::Distance(tile->WorldPosition(), goal) > kArrived) {
      const auto dt = static_cast<float>(clock.DeltaTime());
      tile->SetWorldPosition(ui::MoveTowards(tile->WorldPosition(), goal, kToHandSpeed * dt));
      tile->rect.size = ui::MoveTowards(tile->rect.size, goalSize, kToHandGrowth * dt);
      co_await platform::NextFrame();
    }
    tile->SetWorldPosition(goal);
    tile->rect.size = goalSize;
  }
}

void DMSCardController::ClearCard() {
  try {
    // Steps must stop before the tiles return, or a running flight would go on moving a tile that
    // is back in the pool.
    StopAllSteps();
    for (Node* tile : cardPool.Items())
      if (tile) ReturnCardToPool(*tile);
    // Stopped flights never reach their own decrement, and a leftover count would hold up the next
    // deal.
    cardMoving_ = 0;
  } catch (const std::exception& e) {
    Log::Error(kDealTitle, std::string("ClearCard: ") + e.what());
  }
}

// Drops pointers to things this class does not own; the player list belongs to whoever called
// InitPlayers.
void DMSCardController::ClearReference() {
  cardOnTable.clear();
  players_ = nullptr;
  audioManager = nullptr;
}

}  // namespace susun
