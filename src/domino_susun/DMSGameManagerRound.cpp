// The controller's operations whose drawing comes with the seat views, the
// turn timer and the score board: the connection has stored the reported
// state before it calls them; until those views are built they change
// nothing more.
#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSUIManager.h"
#include "platform/Log.h"

namespace susun {

void DMSGameManager::ProcessTurn(int32_t currentTurnSeatId, int32_t nextTurnSeatId, bool canPlayAny, int32_t pileSide,
                                 const TilePair&, int32_t, int32_t payToSeatId) {
  if (pileSide == -1) {
    PlayerTurn(currentTurnSeatId, -1, true, canPlayAny);
    return;
  }
  DestroyTimer();
  if (pileSide == -2) {
    PlayerPass(currentTurnSeatId, RoomStake, payToSeatId);
  } else if (DMSPlayerTemplate* player = PlayerBySeat(currentTurnSeatId)) {
    passLoc_ = player->GetNode().WorldPosition();
  }
  DelayTurnStart(nextTurnSeatId, canPlayAny);
}

void DMSGameManager::PlayerPass(int32_t seatid, const platform::Decimal& stakePass, int32_t payToSeatid) {
  DMSPlayerTemplate* player = PlayerBySeat(seatid);
  if (!player) {
    platform::Log::Game("DMS", "ERROR: player_pass: player_not_found");
    return;
  }
  DestroyTimer();
  DMSPlayerTemplate* payee = PlayerBySeat(payToSeatid);
  player->HandResetDisableCard();
  player->Pass();
  player->notRearranging();
  const platform::ui::Vec2 from = player->GetNode().WorldPosition();
  // No payment to the seat that laid the last tile.
  if (with_.pileController_ && with_.pileController_->DominoCount() > 0 && payee && !(from == passLoc_))
    StartCurvedMovement(stakePass, player, payee, from, payee->GetNode().WorldPosition(), kFlightChips, 0,
                        kFlightChipPause);
}

void DMSGameManager::SetNewround(int64_t, const std::vector<int32_t>& seatids, int32_t firstTurnSeatid) {
  delayStand = false;
  if (with_.notificationController_) with_.notificationController_->StopCountdown();
  if (with_.cardController_) {
    with_.cardController_->InitPlayers(players_);
    with_.cardController_->CardToMidTable(seatids);
  }
  DestroyTimer();
  FirstTurnSeatId = firstTurnSeatid;
}
void DMSGameManager::SetPlayerCard(int32_t, const std::vector<int32_t>&) {}
void DMSGameManager::PlayerReconnect(int32_t, const std::vector<int32_t>&, bool) {}
void DMSGameManager::GameStateNone() {}
void DMSGameManager::GamestateDrawCard() {}
void DMSGameManager::GamestateShowCard() {}
void DMSGameManager::GamestateDiscard() {}
void DMSGameManager::Autoplay(bool isAutoplay, bool isAfk) {
  const bool switchedOff = isAutoPlay_ && !isAutoplay;
  isAutoPlay_ = isAutoplay;
  if (DMSUIManager* view = with_.uiManager_) {
    if (isAutoplay)
      view->AutoPlayOn(isAfk);
    else
      view->AutoPlayOff();
  }
  // Switched off in the own turn with nothing to lay: the pass goes by itself.
  if (switchedOff && IsLocalTurn() && CurrentState == DMSGameState::PlayerTurn && !actionCheck && !LocalHandCanPlay())
    NoPlayAvailable(kAutoPassAfterAutoplaySeconds);
}

}  // namespace susun
