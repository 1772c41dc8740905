/*
 * Builds the dealer scene object and runs the hole-card deal as nested timed steps. AnimCard walks
 * the seats of DealOrder twice and awaits DealTo for each, which hands the seat to DealLocal,
 * DealOther or a clean-up, so one card lands before the next leaves. The game manager supplies the
 * dealer seat, the hand phase and the player's own seat; the UI manager supplies panels, cards and
 * the dealer's point. Cards fly only in the deal phase and are otherwise put straight in place.
 */
#include "poker/TPKAnimation.h"

#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "poker/SizeCard.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKDealerAnimation.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"

namespace poker {

namespace ui = platform::ui;

namespace {
constexpr int32_t kDealPhase = 3;
constexpr double kSeatWait = 0.01;
// The dealer figure's sheet: twelve frames of 200 × 300.
constexpr int32_t kSheetFrames = 12;
constexpr const char* kSheetName = "dealer_deal";
}  // namespace

TPKAnimation& TPKAnimation::Create(platform::Scene& scene, const Collaborators& with) {
  Node& root = scene.AddObject(kObjectName);
  auto& anim = root.AddComponent<TPKAnimation>();
  anim._gameManager = with.gameManager;
  anim._uiManager = with.uiManager;
  const std::string back = with.uiManager ? with.uiManager->CardSprite(0) : std::string();
  anim.dC = &ui::AddImage(root, "DealerCard", back).GetNode();
  // The template is read when a card is made, so the name, picture and size it has at that moment
  // are what the new card gets.
  anim.dCPool.Attach(root.AddChild("DealerCardPool"), [&anim](Node& parent) -> Node& {
    Node& card = parent.AddChild(anim.dC ? anim.dC->Name() : std::string("DealerCard"));
    ui::Image& picture = card.Add<ui::Image>();
    if (const ui::Image* model = anim.dC ? anim.dC->Get<ui::Image>() : nullptr) picture.sprite = model->sprite;
    if (anim.dC) card.rect.size = anim.dC->rect.size;
    return card;
  });
  anim.dC->rect.size = kDealtSize;
  anim.dC->SetActive(false);

  ui::Image& figure = ui::AddImage(root, "Dealer");
  if (with.uiManager && with.uiManager->ActDealer)
    figure.GetNode().rect.position = with.uiManager->ActDealer->WorldPosition() + Vec2{0, 220};
  auto& dealer = figure.GetNode().AddComponent<TPKDealerAnimation>();
  dealer.dealerImg = &figure;
  dealer.dealerSpriteSheet = std::make_shared<const ui::Sprite>(
      ui::Sprite{kSheetName, dealer.texWidth * kSheetFrames, dealer.texHeight, {}});
  anim._DealerAnim = &dealer;
  return anim;
}

std::vector<int32_t> TPKAnimation::DealOrder(int32_t dealer, int32_t maxplayer) {
  std::vector<int32_t> seats;
  if (dealer < 0 || dealer >= TPKUIManager::kSeats) return seats;
  for (int32_t step = 0; step < TPKUIManager::kSeats; ++step) {
    const int32_t c = (dealer + step) % TPKUIManager::kSeats;
    // With nine seats and dealer 6, a five-seat table gives 6, 8, 0, 2, 4; from an odd dealer seat
    // such as 3 the round starts at 4 instead.
    if (maxplayer == 5 && c % 2 == 1) continue;
    seats.push_back(c);
  }
  return seats;
}

void TPKAnimation::Start() {
  newSize = {SizeCard::CARDPL_WIDTH, SizeCard::CARDPL_HEIGHT};
  AddDealerCardPool(kPoolStart);
}

float TPKAnimation::FrameTime() const { return static_cast<float>(GetRuntime().GetClock().DeltaTime()); }

void TPKAnimation::AddDealerCardPool(int32_t quantity) { dCPool.Grow(quantity); }

ui::Node* TPKAnimation::GetDealerCardFromPool() { return dCPool.Take(); }

void TPKAnimation::ReturnDealerCardToPool(Node& dealerCard) {
  // White restores the picture's own colours, so a tint or fade does not carry over to the next
  // deal.
  if (auto* picture = dealerCard.Get<ui::Image>()) picture->color = {1, 1, 1, 1};
  if (!dCPool.Return(dealerCard)) dealerCard.Destroy();
}

TPKPlayerCard* TPKAnimation::CardViewOf(int32_t seat) const {
  if (!_uiManager) return nullptr;
  for (TPKPlayerCard* view : _uiManager->pCardScript)
    if (view && view->poseat == seat) return view;
  return nullptr;
}

void TPKAnimation::PlayDeal() {
  if (TPKAudioManager* audio = _gameManager ? _gameManager->With().audio : nullptr) audio->PlayDealerCardClip();
  if (_DealerAnim) _DealerAnim->AnimateDealer();
}

platform::Step TPKAnimation::AnimCard() {
  if (!_gameManager || !_uiManager) co_return;
  const int32_t dealer = _gameManager->dealer;
  if (dealer < 0 || dealer >= TPKUIManager::kSeats) {
    TPKLog::TextLogError("AnimCard: dealer seat " + std::to_string(dealer) + " is outside 0 to 8; no deal");
    co_return;
  }
  // Set only after the dealer seat has passed its check, so a refused deal does not leave the flag
  // up.
  _gameManager->cardAnimation = true;
  const std::vector<int32_t> order = DealOrder(dealer, _gameManager->maxplayer);
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t seat : order) {
      // DeleteReference and OnDestroy clear both managers, which can happen while the previous
      // card is in flight.
      if (!_gameManager || !_uiManager) co_return;
      co_await DealTo(seat, i);
    }
  if (!_gameManager || !_uiManager) co_return;
  _gameManager->cardAnimation = false;

  const int32_t mine = _gameManager->mySeatID;
  if (mine < 0 || mine >= TPKUIManager::kSeats) co_return;
  const TPKPlayer* me = _uiManager->scriptPlayerPanel[static_cast<size_t>(mine)];
  if (!me || me->isplay != 1) co_return;
  // In the deal phase the local hand's type waits 0.01 seconds for each visible seat in play, so
  // nine such seats ask for 0.09 seconds in total.
  if (_gameManager->hand == kDealPhase)
    for (size_t s = 0; s < TPKUIManager::kSeats; ++s) {
      if (!_uiManager) co_return;
      const TPKPlayer* player = _uiManager->scriptPlayerPanel[s];
      const Node* panel = _uiManager->playerPanel[s];
      if (player && panel && player->seatid != -1 && panel->ActiveSelf() && player->isplay == 1)
        co_await platform::WaitSeconds(kSeatWait);
    }
  if (TPKPlayerCard* view = CardViewOf(mine)) view->updateTypeCard();
}

platform::Step TPKAnimation::DealTo(int32_t seat, int32_t i) {
  TPKPlayerCard* view = CardViewOf(seat);
  if (!view) co_return;
  const auto s = static_cast<size_t>(seat);
  TPKPlayer* player = _uiManager->scriptPlayerPanel[s];
  const Node* panel = _uiManager->playerPanel[s];
  if (!player) co_return;
  // The local branch needs isplay to be exactly 1; the other-seat branch takes a non-zero isplay,
  // a visible panel and no fold. A seat that fits neither loses dealt cards left in its holder.
  if (seat == _gameManager->mySeatID && player->isplay == 1) {
    co_await DealLocal(*view, seat, i);
  } else if (panel && panel->ActiveSelf() && player->isplay != 0 && !player->isFold) {
    co_await DealOther(*player, i);
  } else if (player->playerDealCard && player->playerDealCard->ChildCount() > 0) {
    player->CleanDealCard();
  }
}

platform::Step TPKAnimation::DealLocal(TPKPlayerCard& view, int32_t seat, int32_t i) {
  Node* card = view.recPCard[static_cast<size_t>(i)];
  ui::Image* picture = i == 0 ? view.imgPCard1 : view.imgPCard2;
  Node* holder = _uiManager->pCard[static_cast<size_t>(seat)];
  Node* dealerPoint = _uiManager->ActDealer;
  if (!card || !picture || !holder || !dealerPoint) co_return;
  // The token tells after each wait whether the card still exists; the raw pointer alone could
  // not.
  const std::weak_ptr<const void> alive = card->LifeToken();
  card->SetParent(*dealerPoint);
  card->rect.position = {0, 0};
  card->rect.size = kDealtSize;
  picture->SetSprite(_uiManager->CardSprite(0));
  card->SetActive(true);
  // The card is placed at the dealer's point first, then its world position is carried over to the
  // holder, so the flight starts at the dealer but is measured in the holder's own coordinates.
  const Vec2 at = card->WorldPosition();
  card->SetParent(*holder);
  card->SetWorldPosition(at);
  card->SetSiblingIndex(static_cast<size_t>(i));
  holder->SetActive(true);
  cardPos = i == 0 ? Vec2{80, 6} : Vec2{165, 8};
  PlayDeal();

  if (_gameManager->hand == kDealPhase) {
    // Each pass moves by elapsed time, not by a fixed amount: at 60 frames a second about 27 units
    // of flight and 13 degrees of spin. The first pass runs even when the card is already at its
    // place.
    do {
      co_await platform::WaitSeconds(delayMultipleZero);
      if (alive.expired()) co_return;
      const float dt = FrameTime();
      card->rect.position = ui::MoveTowards(card->rect.position, cardPos, kFlySpeed * dt);
      card->rect.rotation += kSpinSpeed * dt;
      card->rect.size = ui::MoveTowards(card->rect.size, newSize, kGrowSpeed * dt);
    } while (ui::Distance(card->rect.position, cardPos) > 0.1f);
    card->rect.rotation = 0;
    co_await platform::WaitSeconds(delay);
    if (alive.expired()) co_return;
  } else {
    card->rect.position = cardPos;
    card->rect.size = newSize;
    card->rect.rotation = 0;
  }
  view.PositionStartLocalCard(i);
}

platform::Step TPKAnimation::DealOther(TPKPlayer& player, int32_t i) {
  Node* target = player.playerDealCard;
  Node* dealerPoint = _uiManager->ActDealer;
  if (!target || !dealerPoint) co_return;
  Node* card = GetDealerCardFromPool();
  if (!card) co_return;
  const std::weak_ptr<const void> alive = card->LifeToken();
  // Both the pooled card and its target are watched, because the flight reads the world position
  // of each after every wait.
  const std::weak_ptr<const void> holderAlive = target->LifeToken();
  card->SetParent(*dealerPoint);
  card->rect.position = {0, 0};
  card->SetActive(true);
  target->SetActive(true);
  PlayDeal();

  const bool moving = _gameManager->hand == kDealPhase;
  if (moving)
    while (ui::Distance(card->WorldPosition(), target->WorldPosition()) > 0.1f) {
      co_await platform::WaitSeconds(delay);
      if (alive.expired() || holderAlive.expired()) co_return;
      const float dt = FrameTime();
      card->SetWorldPosition(ui::MoveTowards(card->WorldPosition(), target->WorldPosition(), kFlySpeed * dt));
      card->rect.rotation += kSpinSpeed * dt;
    }
  const Vec2 at = card->WorldPosition();
  card->SetParent(*target);
  card->SetWorldPosition(at);
  // Sets the shared TPKObjPosition values for this player's place; dcardchildx is read from them
  // just below, so no wait may come between.
  TPKObjPosition::SetRelativePos(player.tarPos);
  card->rect.rotation = 0;
  card->rect.position = i == 1 ? Vec2{TPKObjPosition::dcardchildx, 0} : Vec2{0, 0};
  if (moving) co_await platform::WaitSeconds(delay);
}

// Stops this component's steps before clearing what they read, and passes the release on to the
// dealer figure. OnDestroy clears the same pointers without calling into the figure.
void TPKAnimation::DeleteReference() {
  StopAllSteps();
  dCPool.Detach();
  dC = nullptr;
  if (_DealerAnim) _DealerAnim->DeleteReference();
  _DealerAnim = nullptr;
  _gameManager = nullptr;
  _uiManager = nullptr;
}

void TPKAnimation::OnDestroy() {
  dCPool.Detach();
  dC = nullptr;
  _DealerAnim = nullptr;
  _gameManager = nullptr;
  _uiManager = nullptr;
}

}  // namespace poker
