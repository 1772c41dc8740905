/*
 * Seats the players on the screen places for a sitting or a watching local player. MovePosition
 * takes the seat and place pairs from SeatPlaces; for each pair Place hangs the seat's nodes under
 * the new place and starts a MoveOverTime glide, which ends in ForceMove. The offsets of a place
 * come from TPKObjPosition, one shared set that SetRelativePos must load before it is read.
 * DeleteReference clears the manager pointers, so MovePosition and the glides test them before
 * use.
 */
#include "poker/TPKSeatPosition.h"

#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "poker/TPKBetContainer.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"
#include "table_common/GiftEmoticonController.h"

namespace poker {

namespace {

constexpr int32_t kSeatCount = TPKUIManager::kSeats;
constexpr int32_t kFiveSeats = 5;

// Only a maxplayer of 5 leaves out the odd seats; with any other value all nine count as used.
bool UsedSeat(int32_t seat, int32_t maxplayer) { return maxplayer != kFiveSeats || seat % 2 == 0; }

// Moves `node` under `parent` without moving it on the screen.
void Reparent(platform::ui::Node* node, platform::ui::Node* parent) {
  if (!node || !parent) return;
  // The world position has to be read before SetParent, since afterwards the node's place on the
  // screen depends on the new parent.
  const auto at = node->WorldPosition();
  node->SetParent(*parent);
  node->SetWorldPosition(at);
}

}  // namespace

std::vector<TPKSeatPosition::SeatPlace> TPKSeatPosition::SeatPlaces(int32_t posSit, int32_t maxplayer) {
  std::vector<SeatPlace> placed;
  if (posSit < 0 || posSit >= kSeatCount || !UsedSeat(posSit, maxplayer)) {
    for (int32_t k = 0; k < kSeatCount; ++k)
      if (UsedSeat(k, maxplayer)) placed.push_back({k, k});
    return placed;
  }
  // Turn by one used seat at a time: on nine seats by one place, on five by
  // two, so the used seats keep their order on the visible places.
  const int32_t step = maxplayer == kFiveSeats ? 2 : 1;
  // Five seats give 9 / 2 + 1 = 5 pairs on a ring of 10, so a step of 2 wraps from 8 to 0 and
  // never meets an odd seat. With posSit 6, seats 6, 8, 0, 2, 4 go to places 4, 6, 8, 0, 2. On
  // nine seats posSit 7 sends seat 7 to place 4, 8 to 5 and 0 to 6.
  const int32_t count = kSeatCount / step + (maxplayer == kFiveSeats ? 1 : 0);
  const int32_t ring = count * step;  // 9 or 10
  for (int32_t j = 0; j < count; ++j) {
    const int32_t seat = (posSit + j * step) % ring;
    const int32_t place = (kLocalPlace + j * step) % ring;
    placed.push_back({seat, place});
  }
  return placed;
}

TPKSeatPosition& TPKSeatPosition::Create(platform::Scene& scene, TPKGameManager* game, TPKUIManager* view,
                                         table_common::GiftEmoticonController* giftSeats) {
  auto& layout = scene.AddObject(kObjectName).AddComponent<TPKSeatPosition>();
  layout._gameManager = game;
  layout._uiManager = view;
  layout._geController = giftSeats;
  return layout;
}

// The seat is an unchecked index here, so callers pass only 0 to 8.
void TPKSeatPosition::FollowGifts(int32_t seat) {
  if (!_geController || !_uiManager) return;
  const auto i = static_cast<size_t>(seat);
  Node* gift = _uiManager->playerPosGift[i];
  Node* emoticon = _uiManager->playerPosEmoticon[i];
  if (gift && emoticon) _geController->PlayerMove(gift->WorldPosition(), emoticon->WorldPosition(), seat);
}

void TPKSeatPosition::Place(int32_t k, int32_t p, bool watching) {
  TPKUIManager& ui = *_uiManager;
  const auto seat = static_cast<size_t>(k);
  const auto place = static_cast<size_t>(p);
  Node* sit = ui.RectButtonSit[seat];
  if (!sit || !ui.posPlayer[place]) return;
  // The target is fixed now as a world position. Reparent keeps the seat where it stands on the
  // screen, so the glide still begins at the old place although the parent is already the new one.
  StartStep(MoveOverTime(k, sit, ui.posPlayer[place]->WorldPosition(), kGlideSeconds, watching));
  Reparent(sit, ui.posPlayer[place]);
  Reparent(ui.Bubble[seat], ui.BubbleChatPos[place]);
  Reparent(ui.pCard[seat], ui.posCardPlayer[place]);
  // The O:: values read below depend on this call, so it has to come before them.
  TPKObjPosition::SetRelativePos(p);
  using O = TPKObjPosition;
  TPKPlayer* view = ui.scriptPlayerPanel[seat];
  if (watching) {
    if (view) view->OtherPositionPlayer(O::giftx, O::icnbetx, O::icnbety, O::icnoutbetx, O::icnoutbety, O::dcardx,
                                        O::dcardy, O::dcardchildx, O::rotdealz, k);
    FollowGifts(k);
    if (TPKPlayerCard* cards = ui.pCardScript[seat]) cards->SetRectCardOther(O::poslblwinner);
  } else {
    if (ui.Bubble[seat]) ui.Bubble[seat]->rect.position = {0, 0};
    // The local player's cards are left out because KeepLocalCards holds them at {0, -20} during
    // the glide.
    if (ui.pCard[seat] && !(_gameManager && _gameManager->mySeatID == k)) ui.pCard[seat]->rect.position = {0, 0};
    if (view) view->OtherInLocalPositionPlayer(O::giftx, O::icnbetx, O::icnbety, O::icnoutbetx, O::icnoutbety,
                                               O::dcardx, O::dcardy, O::dcardchildx, O::rotdealz, k, p);
  }
  if (TPKBetContainer* bet = ui.scriptPlayerAction[seat]) {
    bet->ActionMovePos(O::icnact, O::acnhorLbl, O::lblactx, O::lblacty);
    bet->initPosBet(p);
  }
  if (ui.playerAction[seat]) ui.playerAction[seat]->rect.position = {O::actposx, O::actposy};
  if (ui.imgButtonSit[seat]) ui.imgButtonSit[seat]->SetSprite(watching ? ui.imgButtonSeat : ui.imgButtonInvite);
}

void TPKSeatPosition::MovePosition(int32_t posSit) {
  TPKLog::TextLog("= = = = MOVE SIT = = = = = : " + std::to_string(posSit));
  if (!_uiManager || !_gameManager) return;
  const int32_t maxplayer = _gameManager->maxplayer;
  const bool watching = posSit < 0 || posSit >= kSeatCount || !UsedSeat(posSit, maxplayer);
  // -1 is the ordinary value for watching. Another seat the table lacks, such as 3 with five
  // seats, is logged and then handled the same way.
  if (watching && posSit != -1)
    TPKLog::TextLogError("MovePosition: seat " + std::to_string(posSit) + " is not on this table");
  if (!watching)
    if (TPKPlayer* local = _uiManager->scriptPlayerPanel[static_cast<size_t>(posSit)]) local->SetPositionPlayer();
  for (const SeatPlace& sp : SeatPlaces(posSit, maxplayer)) Place(sp.seat, sp.place, watching);
  if (!watching) {
    // The loop ends on place 3, or on place 2 with five seats, so the offsets of place 4 are
    // loaded again before rotdealz is read.
    TPKObjPosition::SetRelativePos(kLocalPlace);
    if (TPKPlayer* local = _uiManager->scriptPlayerPanel[static_cast<size_t>(posSit)])
      local->LocalPositionPlayer(TPKObjPosition::rotdealz);
    FollowGifts(posSit);
  }
  std::string giftAt;
  if (Node* gift = _uiManager->playerPosGift[kLocalPlace]) {
    const auto at = gift->WorldPosition();
    giftAt = "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
  }
  TPKLog::TextLog("After Move Position + " + giftAt);
}

platform::Step TPKSeatPosition::MovingPosition(int32_t posSit) {
  while (_gameManager && _gameManager->cardAnimation) co_await platform::NextFrame();
  MovePosition(posSit);
}

void TPKSeatPosition::KeepLocalCards(int32_t seat, bool isdefault) {
  TPKUIManager& ui = *_uiManager;
  const auto i = static_cast<size_t>(seat);
  if (isdefault) {
    if (ui.Bubble[i]) ui.Bubble[i]->rect.position = {0, 0};
    if (ui.pCard[i]) ui.pCard[i]->rect.position = {0, 0};
    if (ui.pCardScript[i] && ui.pCardScript[i]->pWin) ui.pCardScript[i]->pWin->rect.position = {0, -70};
  }
  // Comes after the reset above, so that the local cards end at {0, -20} and not at {0, 0}.
  if (_gameManager && seat == _gameManager->mySeatID) {
    if (TPKPlayer* view = ui.scriptPlayerPanel[i]) view->SetPosBubbleChat();
    if (ui.pCard[i]) ui.pCard[i]->rect.position = {0, -20};
  }
  FollowGifts(seat);
}

platform::Step TPKSeatPosition::MoveOverTime(int32_t seatid, Node* objectTransform, Vec2 toPosition, float time,
                                             bool isdefault) {
  if (!objectTransform) co_return;
  // The node may be destroyed while the glide waits for a frame; the expired token then ends the
  // step before the pointer is used again.
  const std::weak_ptr<const void> alive = objectTransform->LifeToken();
  const Vec2 start = objectTransform->WorldPosition();
  float t = 0;
  auto& clock = GetRuntime().GetClock();
  while (true) {
    if (t >= time) {
      ForceMove(seatid, objectTransform, toPosition, isdefault);
      co_return;
    }
    t += static_cast<float>(clock.DeltaTime());
    // The share of the way, capped at 1: with t at 0.15 s the seat is halfway.
    const float k = t / kGlideSeconds < 1 ? t / kGlideSeconds : 1;
    objectTransform->SetWorldPosition(start + (toPosition - start) * k);
    if (seatid >= 0 && seatid < kSeatCount) {
      if (!_uiManager) co_return;
      KeepLocalCards(seatid, isdefault);
    }
    co_await platform::NextFrame();
    if (alive.expired()) co_return;
  }
}

void TPKSeatPosition::ForceMove(int32_t seatid, Node* objectTransform, Vec2 toPosition, bool isdefault) {
  if (objectTransform) objectTransform->SetWorldPosition(toPosition);
  if (seatid < 0 || seatid >= kSeatCount || !_uiManager) return;
  // Place has hung the seat under its place node, so a zero local position puts it exactly on that
  // place.
  if (Node* sit = _uiManager->RectButtonSit[static_cast<size_t>(seatid)]) sit->rect.position = {0, 0};
  KeepLocalCards(seatid, isdefault);
}

void TPKSeatPosition::DeleteReference() {
  // The glides use these pointers between frames, so they are stopped before the pointers are
  // cleared.
  StopAllSteps();
  _gameManager = nullptr;
  _uiManager = nullptr;
  _geController = nullptr;
}

}  // namespace poker
