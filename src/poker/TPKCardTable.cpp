/*
 * Reveals the table cards as timed steps and marks the winning ones. A reveal first waits in
 * BeginReveal for the chips to reach the pot, then lays the card out face down, narrows it to zero
 * width, swaps its picture in TurnOver and widens it again. When it runs to its end it lowers
 * `isOpenCard` and refreshes the local player's hand label through CekValueCard. The steps share
 * the card arrays with CleanCard and DeleteReference, so both of those stop the running steps
 * before they touch the arrays.
 */
#include "poker/TPKCardTable.h"

#include <algorithm>
#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "poker/SizeCard.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKCardValue.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"

namespace poker {

namespace ui = platform::ui;

namespace {

// Both waits are in seconds. The longer one gives the flop cards time to slide apart before the
// first is turned.
constexpr double kSettle = 0.1;
constexpr double kSpreadWait = 0.6;
// Where the five slots lie on the table, the flop's first on the left.
constexpr float kSlotX0 = 700, kSlotY = 560, kSlotGap = 130;

// The fraction is clamped, so the result cannot pass the target: from 0 towards 100 with 0.2 gives
// 20, and the next such call gives 36. As the steps shrink near the end, the loops stop at a
// distance of 0.1 instead of waiting for equality.
ui::Vec2 Blend(ui::Vec2 value, ui::Vec2 target, float f) { return value + (target - value) * std::clamp(f, 0.0f, 1.0f); }

bool ValidIndex(int32_t k, const char* what) {
  if (k >= 0 && k < TPKCardTable::kCards) return true;
  TPKLog::TextLogError(std::string(what) + ": table card " + std::to_string(k) + " is outside 0 to 4");
  return false;
}

}  // namespace

// The slots lie at x = 700, 830, 960, 1090 and 1220. Each win mark is a child of its card, so it
// moves and hides with it.
TPKCardTable& TPKCardTable::Create(Node& parent, const Collaborators& with) {
  Node& root = parent.AddChild(kObjectName);
  auto& table = root.AddComponent<TPKCardTable>();
  table._uiManager = with.uiManager;
  table._gameManager = with.gameManager;
  table._network = with.network;
  table.ta = with.audio;
  // The closed size keeps the full height and has no width, which makes the turn look like a flip
  // about the vertical axis.
  table.openCardSize = {SizeCard::CARDTB_WIDTH, SizeCard::CARDTB_HEIGHT};
  table.closeCardSize = {0, SizeCard::CARDTB_HEIGHT};
  const std::string back = with.uiManager ? with.uiManager->CardSprite(0) : std::string();
  for (int32_t k = 0; k < kCards; ++k) {
    const auto i = static_cast<size_t>(k);
    Node& slot = root.AddChild("Slot" + std::to_string(k));
    slot.rect.position = {kSlotX0 + kSlotGap * static_cast<float>(k), kSlotY};
    ui::Image& picture = ui::AddImage(slot, "TableCard" + std::to_string(k), back);
    Node& card = picture.GetNode();
    card.rect.size = table.openCardSize;
    Node& mark = ui::AddImage(card, "WinMark", "card_win_mark").GetNode();
    mark.SetActive(false);
    card.SetActive(false);
    table.parentTableCard[i] = &slot;
    table.TCard[i] = &card;
    table.TCardImage[i] = &picture;
    table.TCardWin[i] = &mark;
    table.TCardRect[i] = &card.rect;
  }
  return table;
}

float TPKCardTable::FrameTime() const { return static_cast<float>(GetRuntime().GetClock().DeltaTime()); }

// Asked again after the waits in a reveal, because the hand may have moved on meanwhile; without a
// game manager the answer is no.
bool TPKCardTable::HandLive() const { return _gameManager && _gameManager->hand >= 3 && _gameManager->hand <= 13; }

void TPKCardTable::ShowFlop() { StartStep(ShowCardFlop()); }
void TPKCardTable::CardTurn() { StartStep(ShowCardTurnOrRiver(3)); }
void TPKCardTable::CardRiver() { StartStep(ShowCardTurnOrRiver(4)); }

// With no game manager this returns without raising the flag, and the calling step goes on to its
// own checks.
platform::Step TPKCardTable::BeginReveal() {
  while (_gameManager && _gameManager->isControlChipDealer) co_await platform::NextFrame();
  if (!_gameManager) co_return;
  // The round's own bet was set back when its first turn came: by now the
  // player may have bet again.
  _gameManager->isOpenCard = true;
}

void TPKCardTable::TurnOver(int32_t k) {
  const auto i = static_cast<size_t>(k);
  if (!TCardImage[i] || !_uiManager) return;
  const std::vector<int32_t>* received = _network ? &_network->listCardTable : nullptr;
  // The list may be shorter than the table, so the index is checked first: with three cards
  // received, index 3 shows the back and is logged.
  if (!received || i >= received->size()) {
    TPKLog::TextLogError("table card " + std::to_string(k) + " was not received; it stays face down");
    TCardImage[i]->SetSprite(_uiManager->CardSprite(0));
    return;
  }
  TCardImage[i]->SetSprite(_uiManager->CardSprite((*received)[i]));
}

platform::Step TPKCardTable::ShowCardFlop() {
  co_await BeginReveal();
  // All three cards start stacked on the first slot, and each gets its own step to slide to its
  // place, so they move at the same time.
  for (int32_t k = 0; k < 3; ++k) {
    Node* card = TCard[static_cast<size_t>(k)];
    if (!card || !parentTableCard[0]) co_return;
    card->SetParent(*parentTableCard[0]);
    card->rect.position = {0, 0};
    card->rect.size = openCardSize;
    card->SetActive(true);
    StartStep(MoveCardFlop(k));
  }
  co_await platform::WaitSeconds(kSpreadWait);
  if (!HandLive()) co_return;
  for (int32_t k = 0; k < 3; ++k) {
    Node* card = TCard[static_cast<size_t>(k)];
    if (!card) co_return;
    // The picture is changed while the card has no width, so the swap itself is not seen. The loop
    // below finishes one card before the next begins, and the flop therefore opens from left to
    // right.
    card->rect.size = closeCardSize;
    card->SetActive(true);
    TurnOver(k);
    if (ta) ta->PlayOpenTableCardClip();
    float t = 0;
    while (card && ui::Distance(card->rect.size, openCardSize) > 0.1f) {
      const float dt = FrameTime();
      t += dt;
      card->rect.size = ui::MoveTowards(card->rect.size, openCardSize, ui::SmoothStep(9, 18, t * dt));
      co_await platform::WaitSeconds(TPKUIManager::kFrameWait);
      // Read again after each wait, since DeleteReference empties the array; a null ends the loop.
      card = TCard[static_cast<size_t>(k)];
    }
  }
  co_await platform::WaitSeconds(kSettle);
  if (_gameManager) _gameManager->isOpenCard = false;
  CekValueCard();
}

// For card 0 the loop ends at once, as it already lies on its slot.
platform::Step TPKCardTable::MoveCardFlop(int32_t k) {
  Node* card = TCard[static_cast<size_t>(k)];
  Node* slot = parentTableCard[static_cast<size_t>(k)];
  if (!card || !slot) co_return;
  // Changing the parent would make the card jump to the new slot. Putting the old world position
  // back leaves card 2, for example, 260 to the left of its slot, and the loop then brings that
  // offset to zero.
  const ui::Vec2 at = card->WorldPosition();
  card->SetParent(*slot);
  card->SetWorldPosition(at);
  float t = 0;
  while (TCard[static_cast<size_t>(k)] && ui::Distance(card->rect.position, {0, 0}) > 0.1f) {
    const float dt = FrameTime();
    t += dt;
    card->rect.position = Blend(card->rect.position, {0, 0}, ui::SmoothStep(0.2f, 1, t * dt));
    co_await platform::WaitSeconds(TPKUIManager::kFrameWait);
  }
}

// SetCardTable shows the card at full width with its current picture, the back after a cleanup;
// after a short pause it is narrowed and turned. `k` is 3 or 4 here.
platform::Step TPKCardTable::ShowCardTurnOrRiver(int32_t k) {
  co_await BeginReveal();
  SetCardTable(k);
  co_await platform::WaitSeconds(kSettle);
  if (!HandLive()) co_return;
  Node* card = TCard[static_cast<size_t>(k)];
  if (!card) co_return;
  card->rect.size = closeCardSize;
  TurnOver(k);
  float t = 0;
  while (TCard[static_cast<size_t>(k)] && ui::Distance(card->rect.size, openCardSize) > 0.1f) {
    const float dt = FrameTime();
    t += dt;
    card->rect.size = Blend(card->rect.size, openCardSize, ui::SmoothStep(0.2f, 1, t * dt));
    co_await platform::NextFrame();
  }
  co_await platform::WaitSeconds(kSettle);
  if (_gameManager) _gameManager->isOpenCard = false;
  CekValueCard();
}

// Leaves the picture untouched, so the card shows whatever face it had. An index outside the table
// is logged and ignored.
void TPKCardTable::SetCardTable(int32_t k) {
  if (!ValidIndex(k, "SetCardTable")) return;
  const auto i = static_cast<size_t>(k);
  Node* card = TCard[i];
  if (!card || !parentTableCard[i]) return;
  card->SetParent(*parentTableCard[i]);
  card->rect.position = {0, 0};
  card->rect.size = openCardSize;
  card->SetActive(true);
  if (ta) ta->PlayOpenTableCardClip();
}

// Only a local player seated within the table and with `isplay` at 1 gets a label; for a spectator
// nothing changes.
void TPKCardTable::CekValueCard() {
  if (!_gameManager || !_uiManager || !_network) return;
  const int32_t seat = _gameManager->mySeatID;
  if (seat < 0 || seat >= TPKUIManager::kSeats) return;
  const auto s = static_cast<size_t>(seat);
  TPKPlayer* player = _uiManager->scriptPlayerPanel[s];
  TPKPlayerCard* cards = _uiManager->pCardScript[s];
  TPKCardValue* evaluator = _network->With().cardValue;
  if (!player || player->isplay != 1 || !cards || !evaluator) return;
  cards->typeCard = evaluator->EvaluateCard();
  cards->updateTypeCard();
}

// Cards are matched by the name of the picture they show, so a table card must already be turned
// over to be found by its own number. A number out of range is skipped and the rest are still
// marked.
void TPKCardTable::WinnerCardTable(const std::vector<int32_t>& imgCardwinner) {
  if (!_uiManager) return;
  for (int32_t number : imgCardwinner) {
    if (number < 0 || number > TPKUIManager::kCards) {
      TPKLog::TextLogError("WinnerCardTable: card " + std::to_string(number) + " is outside 0 to 52");
      continue;
    }
    const std::string& sprite = _uiManager->CardSprite(number);
    for (size_t k = 0; k < kCards; ++k)
      if (TCardImage[k] && TCardWin[k] && TCardImage[k]->SpriteName() == sprite) TCardWin[k]->SetActive(true);
  }
}

void TPKCardTable::ResetWinnerCardTable() {
  for (Node* mark : TCardWin)
    if (mark && mark->ActiveSelf()) mark->SetActive(false);
}

void TPKCardTable::CleanCard() {
  // A reveal still running would otherwise show or turn a card again after the cleanup. Parent and
  // size are not restored here, because the next reveal sets both before it shows a card.
  StopAllSteps();
  for (size_t k = 0; k < kCards; ++k) {
    if (TCard[k]) TCard[k]->SetActive(false);
    if (TCardImage[k] && _uiManager) TCardImage[k]->SetSprite(_uiManager->CardSprite(0));
    if (TCardWin[k]) TCardWin[k]->SetActive(false);
  }
}

void TPKCardTable::DeleteReference() {
  // Stopped first, since a waiting step would resume with pointers that are cleared below.
  StopAllSteps();
  TCard = {};
  TCardImage = {};
  TCardWin = {};
  TCardRect = {};
  parentTableCard = {};
  _uiManager = nullptr;
  _gameManager = nullptr;
  _network = nullptr;
  ta = nullptr;
}

}  // namespace poker
