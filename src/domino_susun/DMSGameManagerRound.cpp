// The controller's round: the new round and the deal, the turn messages
// (plays and passes reported by the server, the turn starts), auto-play, and
// the reveal, discard and reset that end a round.
#include <string>
#include <vector>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSDominoCounted.h"
#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/TurnStart.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/Menu.h"
#include "table_common/ChatReceive.h"

namespace susun {

using foundation::StringShortcut;
using platform::Decimal;
using platform::Log;

namespace {

// Carries a round from the deal to the empty table. SetNewround marks who plays, the draw state
// lays out the hands, ProcessTurn sends each turn message on as a play, a pass or a turn start,
// and the last three states reveal, discard and reset. The reveal sets gameFinished, and plays and
// passes are then refused until a new round or the idle state clears it. passLoc_ keeps the place
// of the last seat that played, which a later pass reads to decide whether chips fly. The state
// handlers do nothing before the room is joined.
constexpr const char* kRoundTitle = "DMS";
constexpr int32_t kDealtTiles = 7;

// Returns the flag unchanged and logs when it is set, so callers can test and report a late
// message in one step.
bool RoundOver(bool gameFinished) {
  if (gameFinished) Log::Error(kRoundTitle, "Game has finished");
  return gameFinished;
}

}  // namespace

// A turn start is handled at once and returns. A play or a pass is applied first and only then is
// the next seat's start scheduled, so the table shows the finished move before the turn passes on.
// A pass costs the room's stake, not an amount from the message.
void DMSGameManager::ProcessTurn(int32_t currentTurnSeatId, int32_t nextTurnSeatId, bool canPlayAny, int32_t pileSide,
                                 const TilePair& card, int32_t index, int32_t payToSeatId) {
  // Any turn message says whose turn it is: a start still waiting its second is stale.
  ++turnMessages_;
  if (pileSide == PileSide::TURN_START) {
    PlayerTurn(currentTurnSeatId, -1, true, canPlayAny);
    return;
  }
  if (pileSide == PileSide::PASS)
    PlayerPass(currentTurnSeatId, RoomStake, payToSeatId);
  else
    PlayerAction(currentTurnSeatId, pileSide, card, index);
  DelayTurnStart(nextTurnSeatId, canPlayAny);
}

// An unknown seat or a finished round is turned away before anything changes, so the auto-pass and
// the timer are left alone in those cases. The tile's start position is read before the tile
// leaves the hand.
void DMSGameManager::PlayerAction(int32_t seatid, int32_t pileSide, const TilePair& card, int32_t index) {
  DMSPlayerTemplate* player = PlayerBySeat(seatid);
  if (!player) {
    Log::Game(kRoundTitle, "ERROR: player_action: player_not_found");
    return;
  }
  if (RoundOver(gameFinished)) return;
  CancelAutoPass();
  if (with_.audioManager_) with_.audioManager_->PlayDealCardClip();
  // Remembered for PlayerPass, which compares the passing seat's place with this one.
  passLoc_ = player->GetNode().WorldPosition();
  // The server's pair may come in either order; a tile not in the hand still
  // goes to the line, from the hand's place, so the line never waits for it.
  DMSDominoDisplay* tile = player->IsLocal() ? TileInHand(player, card) : nullptr;
  const platform::ui::Vec2 start =
      tile ? tile->DragPos : (player->hand_ ? player->hand_->GetNode().WorldPosition() : passLoc_);
  if (with_.pileController_) with_.pileController_->SnapDomino(pileSide, card, index, start);
  DestroyTimer();
  player->HandResetDisableCard();
  // Other hands lose the pair as the server sent it. The local hand is asked to remove the tile's
  // own values in their own order: if the server sends 5-2 for a tile held as 2-5, the pair
  // removed is 2-5. With no matching tile, nothing is removed.
  if (!player->IsLocal())
    player->RemoveCard(card);
  else if (tile)
    player->RemoveCard({tile->Value1(), tile->Value2()});
  player->notRearranging();
  // The local player's tiles were counted when SetPlayerCard dealt them, so counting them again
  // here would count them twice. Other players' tiles become known only when played.
  if (!player->IsLocal() && with_.dominoCounted_) with_.dominoCounted_->cardCount(card[0], card[1]);
  LogBoth(player->Username() + " " + StringShortcut::GetText("L_PLAY_CARD", "play card", 2) + " : " +
          std::to_string(card[0]) + " - " + std::to_string(card[1]));
}

// Ends the passing seat's turn and shows the payment to the payee, if there is one. A payee that
// cannot be found is not an error: the pass still goes through, without a flight or win text.
void DMSGameManager::PlayerPass(int32_t seatid, const Decimal& stakePass, int32_t payToSeatid) {
  DMSPlayerTemplate* player = PlayerBySeat(seatid);
  if (!player) {
    Log::Game(kRoundTitle, "ERROR: player_pass: player_not_found");
    return;
  }
  if (RoundOver(gameFinished)) return;
  CancelAutoPass();
  DestroyTimer();
  DMSPlayerTemplate* payee = PlayerBySeat(payToSeatid);
  Log::Game(kRoundTitle, "pass: " + player->Username() + " pays " + (payee ? payee->Username() : "nobody"));
  player->HandResetDisableCard();
  player->Pass();
  player->notRearranging();
  ShowPassButton(false);
  // This is the passing player's place, so the chips stay put when that same player laid the last
  // tile. The check for tiles on the line comes first because passLoc_ may still hold a place from
  // before the line was cleared.
  const platform::ui::Vec2 from = player->GetNode().WorldPosition();
  // No payment to the seat that laid the last tile.
  if (with_.pileController_ && with_.pileController_->DominoCount() > 0 && payee && !(from == passLoc_))
    StartCurvedMovement(stakePass, player, payee, from, payee->GetNode().WorldPosition(), kFlightChips, 0,
                        kFlightChipPause);
  LogBoth(player->Username() + " " + StringShortcut::GetText("L_PASS", "pass", 2));
  if (payee) {
    // The log splits the stake into nine tenths for the payee and one tenth as fee: a stake of
    // 1000 reads as 900 and 100. The flight above carries the whole stake, and these lines are
    // written even when no chips fly.
    const float amount = stakePass.ToFloat();
    LogBoth(payee->Username() + " " + StringShortcut::GetText("L_WIN_PASS", "win pass", 2) + " " +
            foundation::ShortenValue::chipValue(amount * 0.9f) + " - " + StringShortcut::GetText("L_FEE", "fee", 0) +
            " " + foundation::ShortenValue::chipValue(amount * 0.1f));
  }
}

// Clears what the last round left behind, then prepares only the seats listed for this round.
// Players at the table who are not listed keep their earlier play flag, and the flag decides who
// gets a hand in GamestateDrawCard.
void DMSGameManager::SetNewround(int64_t roundId, const std::vector<int32_t>& seatids, int32_t firstTurnSeatid) {
  delayStand = false;
  DMSUIManager* view = with_.uiManager_;
  if (view) {
    view->prizePool(RoomTotalBet);
    if (LocalPlayer()) view->NewRound();
  }
  if (with_.notificationController_) with_.notificationController_->StopCountdown();
  // Must be cleared before the first turn message, or PlayerAction and PlayerPass would refuse
  // every move of the new round.
  gameFinished = false;
  if (with_.cardController_) {
    with_.cardController_->InitPlayers(players_);
    with_.cardController_->CardToMidTable(seatids);
  }
  DestroyTimer();
  FirstTurnSeatId = firstTurnSeatid;
  // A seat whose picture is not shown gets its size and its avatar again.
  if (view)
    for (DMSPlayerTemplate* p : players_) {
      const platform::ui::Image* picture = view->AvatarPicture(p->SeatID());
      // A seat without any picture object is skipped too, since there is nothing to resize or
      // fill.
      if (!picture || picture->GetNode().ActiveInHierarchy()) continue;
      if (p->IsLocal())
        view->EnlargeAvatar(p->SeatID());
      else
        view->MinimizeAvatar(p->SeatID());
      LoadSeatAvatar(*p);
    }
  // An unknown seat is logged and skipped, so the other seats still start the round.
  for (int32_t seat : seatids) {
    DMSPlayerTemplate* p = PlayerBySeat(seat);
    if (!p) {
      Log::Game(kRoundTitle, "GameManager.GameResult(): ERROR: player_not_found: seatid:" + std::to_string(seat));
      continue;
    }
    p->IsDone(false);
    p->IsPlay(true);
    p->StartNewRound();
    p->notRearranging();
    p->ResetCardCount();
    // Set only when the local player is among the listed seats; for a watcher this method leaves
    // it as it was.
    if (p->IsLocal()) isPlaying = true;
    if (view) {
      view->AvatarWait(seat, false);
      if (seat == firstTurnSeatid) view->MoveDIcon(GetGameSeat(firstTurnSeatid), p->IsLocal(), true);
    }
  }
  if (view) {
    view->prizePool(RoomTotalBet);
    view->PrizePoolActive(true);
    if (LocalPlayer()) view->DominoCountActive(true);
  }
  ShowPassButton(false);
  LogBoth("======================================================");
  LogBoth(StringShortcut::GetText("L_NEW_ROUND", "Start New Round", 0) + " " + std::to_string(roundId));
  // A second pass over the seats, so that the stake lines follow the new round heading in the log.
  for (int32_t seat : seatids)
    if (const DMSPlayerTemplate* p = PlayerBySeat(seat))
      LogBoth(p->Username() + " " + StringShortcut::GetText("L_BET_STAKE", "bet stake", 2) + " " +
              foundation::ShortenValue::chipValue(RoomStake.ToFloat()));
  ShowRoundId(roundId);
}

void DMSGameManager::ShowRoundId(int64_t roundId) {
  if (with_.roundIdTxt) with_.roundIdTxt->text = "Round ID: " + std::to_string(roundId);
}
// Old tiles are cleared before hands are opened, and players not in the round are left out. The
// score board is closed first in case the last result is still showing.
void DMSGameManager::GamestateDrawCard() {
  if (!hasJoinRoom_) return;
  if (with_.scoreBoard_ && with_.scoreBoard_->Shown()) with_.scoreBoard_->Popdown();
  ShowBlocker(true);
  if (with_.cardController_) with_.cardController_->ClearCard();
  for (DMSPlayerTemplate* p : players_) {
    if (!p->IsPlay()) continue;
    if (p->IsLocal()) {
      p->HandFaceUp(true, true);
    } else {
      // The other players' tiles are not known here, so each hand is filled with seven entries of
      // -1 as placeholders and shown face down.
      p->SetHand(std::vector<int32_t>(kDealtTiles, -1));
      p->HandFaceDown(false);
      p->InitCardCount();
    }
    p->PassObj(true);
  }
}

// Stores the hand whatever the state, but turns the local hand face up only from DrawCard to
// PlayerTurn. That test relies on the order of the enum, so a state inserted between the two would
// be included as well.
void DMSGameManager::SetPlayerCard(int32_t seatid, const std::vector<int32_t>& cardsIndex) {
  DMSPlayerTemplate* player = PlayerBySeat(seatid);
  if (!player) {
    Log::Game(kRoundTitle, "ERROR: player_not_found");
    return;
  }
  player->SetHand(cardsIndex);
  // The tiles may come after the deal opened the (then empty) hand.
  if (player->IsLocal() && CurrentState >= DMSGameState::DrawCard && CurrentState <= DMSGameState::PlayerTurn)
    player->HandFaceUp(true, true);
  // Each index is checked before the lookup, so entries that are no valid tile are not counted.
  if (with_.dominoCounted_)
    for (int32_t index : cardsIndex)
      if (DMSDeck::ValidIndex(index)) {
        const TilePair t = DMSDeck::GetDominoByIndex(index);
        with_.dominoCounted_->cardCount(t[0], t[1]);
      }
}

// Reveals the hands of those who played. EndRound, in contrast, is called for everyone at the
// table, including players who sat the round out.
void DMSGameManager::GamestateShowCard() {
  if (!hasJoinRoom_) return;
  if (with_.pileController_) {
    with_.pileController_->Reset();
    with_.pileController_->ClearAllClue();
  }
  if (with_.uiManager_) with_.uiManager_->ShowCard();
  ShowBlocker(true);
  // From here a late play or pass is logged and dropped, so it cannot alter hands that are being
  // revealed.
  gameFinished = true;
  DestroyTimer();
  for (DMSPlayerTemplate* p : players_) {
    if (p->IsPlay()) {
      if (p->IsLocal())
        p->HandFaceUp(false, false);
      else
        p->HandFaceUpFinal(true, p->LocalPlayerPerspectiveSeatID());
    }
    p->EndRound();
  }
}

// Discards for everyone regardless of the play flag, and resets the tile counter so that the next
// deal starts its count afresh.
void DMSGameManager::GamestateDiscard() {
  if (!hasJoinRoom_) return;
  for (DMSPlayerTemplate* p : players_) p->Discard(true);
  if (with_.pileController_) with_.pileController_->Reset();
  if (with_.dominoCounted_) with_.dominoCounted_->Reset();
  DestroyTimer();
  // The round's end is through: nothing is left to tap until the next deal.
  ShowBlocker(false);
}

// Returns the table to its idle state. It repeats the resets of the discard state, so it does not
// depend on that state having run, and it also forgets the last playing seat's place.
void DMSGameManager::GameStateNone() {
  if (isExit || !hasJoinRoom_) return;
  Log::Game(kRoundTitle, "Game State None");
  // The round is through: its board closes (no countdown may follow).
  if (with_.scoreBoard_) with_.scoreBoard_->Popdown();
  if (with_.pileController_) with_.pileController_->Reset();
  if (with_.dominoCounted_) with_.dominoCounted_->Reset();
  DestroyTimer();
  passLoc_ = {};
  if (with_.notificationController_) with_.notificationController_->StopCountdown();
  if (with_.cardController_) with_.cardController_->ClearCard();
  isPlaying = false;
  gameFinished = false;
  ShowBlocker(false);
  // A friend's table waits, or a stand or an exit waited for the round end.
  if (foundation::GlobalVariable::isAutoJoin) LocalPlayerExit();
  // Runs after the round flags are cleared, so a delayed stand or exit finds no round in progress.
  if (delayStandUntilNone || delayExitUntilNone) RunDelayedStandExit();
  DMSUIManager* view = with_.uiManager_;
  for (DMSPlayerTemplate* p : players_) {
    p->Discard(true);
    p->ResetHandPos();
    // A lone player cannot start a round and is shown as waiting. With two or more players the
    // waiting mark is not touched here.
    if (players_.size() <= 1) {
      p->WaitNewRound();
      if (view) view->AvatarWait(p->SeatID(), true);
    }
    p->ResetHand();
  }
  if (!view) return;
  if (LocalPlayer()) view->StateNone();
  // Outside the loop, so the pot is hidden and the icon returned even when nobody is left at the
  // table.
  if (players_.size() < 2) {
    view->PrizePoolActive(false);
    view->ReturnDIcon();
  }
}

// Stores the new state, brings the menu and the view in line with it, and then deals with one
// special case: auto-play switched off in the middle of the local player's own turn.
void DMSGameManager::Autoplay(bool isAutoplay, bool isAfkNow) {
  // Worked out before the field is overwritten; afterwards the old state would be lost and the
  // switch from on to off could not be seen.
  const bool switchedOff = isAutoPlay_ && !isAutoplay;
  isAutoPlay_ = isAutoplay;
  isAfk = isAfkNow;
  // A missing switch reads as off, as the menu's switch shows it.
  if (isAutoplay && with_.menu && platform::Services::Prefs().GetInt(foundation::SettingKeys::auto_play, 0) == 0)
    with_.menu->OnSettingSliderClick(4);
  if (DMSUIManager* view = with_.uiManager_) {
    if (isAutoplay)
      view->AutoPlayOn(isAfkNow);
    else
      view->AutoPlayOff();
  }
  ShowBlocker(isAutoplay);
  // A repeated "off" message stops here, as does one that arrives outside the local player's turn,
  // so neither can start another automatic pass.
  if (!switchedOff || !IsLocalTurn() || CurrentState != DMSGameState::PlayerTurn || actionCheck) return;
  const DMSPileController* line = with_.pileController_;
  // A missing or empty line gives default ends, so the helper below can be called in either case.
  // It returns a delay only when the turn should pass by itself; without one the turn is left to
  // the player.
  const LineEnds ends = line && line->DominoCount() > 0 ? line->Ends() : LineEnds{};
  // A turn that may lay any tile never passes by itself.
  if (const auto delay = AutoPassAfterAutoplayOff(LocalHandPairs(), ends, turnCanPlayAny_)) {
    if (ends.Empty()) ShowPassButton(true);
    NoPlayAvailable(*delay);
  }
}


}  // namespace susun
