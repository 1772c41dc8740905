// The controller's round as the server reports it: the new round and its
// antes, the deals, the turns and their timer, the close of each betting
// round, the show and the clearing of the table. The connection has stored
// the reported values before it calls these.
#include <algorithm>
#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQOnTurnTimer.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/RaiseRules.h"
#include "domino_qiuqiu/SeatRules.h"
#include "foundation/GlobalVariable.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "table_common/ChatReceive.h"

namespace qiuqiu {

using foundation::StringShortcut;
using platform::Decimal;
using platform::Log;

namespace {

constexpr const char* kRoundTitle = "DMQ";
constexpr const char* kNoPlayer = ".....ERROR: No Player In Room";
constexpr double kBeforeTileSeconds = 0.04;
constexpr double kAfterTileSeconds = 0.18;
constexpr double kAfterDealSeconds = 1;
constexpr float kAnteToPotSeconds = 1;
const std::string kRoundRule(54, '=');

}  // namespace

// Besides answering, this logs an error when nobody is seated, so callers use it as a guard and
// add no message of their own.
bool DMQGameManager::EmptyRoom() const {
  if (!players_.empty()) return false;
  Log::Error(kRoundTitle, kNoPlayer);
  return true;
}

// Only the dealer's picture is put at rest here. The step held in dealing_ is left alone, so tiles
// still to be dealt keep coming.
void DMQGameManager::StopDealer() {
  if (!with_.dealer) return;
  with_.dealer->CurrentClip = 0;
  with_.dealer->IsAnimating = false;
}

// The two lists are read in pairs and the shorter one sets the end. Bets, timer, open hands and
// results of the last round are cleared before the first ante is placed, because the loop below
// adds to that state.
void DMQGameManager::NewRound(int64_t roundId, const std::vector<int32_t>& uids, const std::vector<int32_t>& seatids,
                              int32_t firstTurn) {
  Catching("NewRound", [&] {
    if (EmptyRoom()) return;
    DMQBetController* bets = with_.betController;
    DMQUIManager* view = with_.uiManager;
    if (bets) {
      bets->ResetBet();
      bets->ResetAllPlayerBet();
    }
    DestroyTimer();
    for (DMQOpenHand* open : with_.openHand_)
      if (open) open->ResetOpenHand();
    if (view) view->HideResults();
    // This list holds the players of the running round, while players_ holds all who are seated.
    // PlayerJoin adds only to players_, so somebody who sits down midway gets no tiles until a
    // later NewRound lists him.
    playersPlaying_.clear();
    playersPlaying_.reserve(MAX_PLAYER);
    if (with_.audio) with_.audio->PlayChipFromPlayerClip();

    for (size_t i = 0; i < uids.size() && i < seatids.size(); ++i) {
      DMQPlayerTemplate* p = SeatedByUid(uids[i]);
      // A seat the client knows otherwise does not ante.
      if (!p || p->SeatID() != seatids[i]) continue;
      p->reset();
      p->NewRoundReset();
      // The ante leaves the seat's chips: the count the server keeps.
      p->Chip(p->Chip() - std::min(p->Chip(), RoomStake));
      p->PlayerCount(static_cast<int32_t>(players_.size()));
      if (view) view->AvatarWaiting(p->SeatID(), false);
      if (bets) {
        // The pot grows by one stake per accepted seat, so four antes of 100 add 400. The text is
        // refreshed after the sum has changed.
        bets->BetOnDealer = bets->BetOnDealer + RoomStake;
        bets->InitBetText();
        StartStep(bets->DelaySetBetPlayer(RoomStake, 0, p->BetContainerPos(), p->SeatID(), p->EmoticonPos(), true));
      }
      playersPlaying_.push_back(p);
      // Only a local player who is part of this round switches to playing and gets the preselect
      // panel; for a local player left out, nothing here changes.
      if (p->IsLocal()) {
        if (view) {
          view->HideCommandPanel();
          view->ShowAutoCommandPanel();
        }
        isPlaying = true;
      }
    }
    std::stable_sort(playersPlaying_.begin(), playersPlaying_.end(),
                     [](const DMQPlayerTemplate* a, const DMQPlayerTemplate* b) { return a->SeatID() < b->SeatID(); });
    CheckProfilePicture();

    // The antes are sent to the middle after the loop, once all of them have been placed in front
    // of their seats.
    if (bets) bets->ToDealer(kAnteToPotSeconds);
    if (with_.audio) with_.audio->PlayRoomStakeClip();
    // With the phase flag down the next DrawCard deals three tiles, and with gameFinished down
    // PlayerTurn accepts turns again.
    roomIsPhase2_ = IsRaise = gameFinished = false;
    RoomCurrentBet = 0;
    if (view) {
      if (const DMQPlayerTemplate* first = SeatedAt(firstTurn))
        view->MoveDIcon(first->LocalPlayerPerspectiveSeatID(), first->IsLocal(), true);
      view->AutoCallChangeValue(false, 0);
    }

    if (with_.chatReceive) with_.chatReceive->AddChatLog(kRoundRule);
    ChatAndTableLog(StringShortcut::GetText("L_NEW_ROUND", "Start New Round", StringShortcut::kSentence) + " " +
                    std::to_string(roundId));
    const std::string stake =
        StringShortcut::GetText("L_BET_STAKE", "bet stake", StringShortcut::kLower) + " " +
        foundation::ShortenValue::chipValue(RoomStake.ToFloat());
    for (int32_t uid : uids)
      if (const DMQPlayerTemplate* p = SeatedByUid(uid)) ChatAndTableLog(p->Username() + " " + stake);

    // Choices ticked in an earlier round are dropped, since PlayerTurn would otherwise carry them
    // out on the first turn of this one.
    isAutoCheck = isAutoCall = isAutoFold = false;
    if (view) view->StopAutoAction();
  });
}

void DMQGameManager::DrawCard() {
  Catching("DrawCard", [&] {
    if (EmptyRoom()) return;
    // A deal that is still running is stopped first, so two of them do not hand out tiles side by
    // side. The first phase brings three tiles and the second one more, four in total.
    StopStep(dealing_);
    dealing_ = StartStep(Deal(roomIsPhase2_ ? 1 : 3));
  });
}

platform::Step DMQGameManager::Deal(int32_t count) {
  if (with_.dealer) with_.dealer->AnimateDealer(true);
  std::vector<int32_t> seats;
  // DealingOrder answers with positions in this seat list, which match those in playersPlaying_.
  // They are turned into pointers before the first wait, because a player leaving later would
  // shift the positions.
  for (const DMQPlayerTemplate* p : playersPlaying_) seats.push_back(p->SeatID());
  std::vector<DMQPlayerTemplate*> order;
  for (size_t i : DealingOrder(seats, FirstTurnSeatid, maxPlayer_)) order.push_back(playersPlaying_[i]);
  // The local hand turns face up once this deal has landed, whenever its
  // tiles arrive.
  for (DMQPlayerTemplate* p : order)
    if (p->IsLocal()) p->IsFacedownCardAnimate(false);
  // A player who stands while the tiles fly is gone from the round's list.
  const auto stillPlaying = [this](const DMQPlayerTemplate* p) {
    // The pointer is only compared, not followed, which makes the test valid for a widget that has
    // already been destroyed.
    return std::find(playersPlaying_.begin(), playersPlaying_.end(), p) != playersPlaying_.end();
  };
  for (int32_t c = 0; c < count; ++c) {
    for (DMQPlayerTemplate* p : order) {
      if (!stillPlaying(p)) continue;
      p->CanDiscard(false);
      if (p->IsFold()) continue;
      co_await platform::WaitSeconds(kBeforeTileSeconds);
      // The test is repeated because the player may have stood up during the wait just before;
      // PlayerStand takes him off the list before destroying the widget.
      if (!stillPlaying(p)) continue;
      if (with_.audio) with_.audio->PlayDealCardClip();
      p->DrawFacedownCard(true);
      co_await platform::WaitSeconds(kAfterTileSeconds);
    }
    co_await platform::NextFrame();
  }
  if (with_.dealer) with_.dealer->AnimateDealer(false);
  co_await platform::WaitSeconds(kAfterDealSeconds);
}

// The uid and the seat must name the same player, and the range test guards the index into
// openHand_. Values are stored at once, but the local hand is turned over by a separate step, so
// this call does not wait for the deal.
void DMQGameManager::PlayerCard(int32_t uid, int32_t seat, const std::vector<int32_t>& tiles, bool animate) {
  Catching("PlayerCard", [&] {
    DMQPlayerTemplate* p = SeatedByUid(uid);
    if (!p || p->SeatID() != seat || seat < 0 || seat >= MAX_PLAYER) {
      Log::Error(kRoundTitle, ".....ERROR: SetPlayerCard(" + std::to_string(uid) + ", " + std::to_string(seat) + ", " +
                                  std::to_string(tiles.size()) + "): player_not_found");
      return;
    }
    for (int32_t tile : tiles) p->AddCard(tile);
    if (p->IsLocal()) StartStep(FaceUpWhenDealt(p, animate));
    if (DMQOpenHand* open = with_.openHand_[static_cast<size_t>(seat)]) open->initCards(tiles, p->openCardPos);
  });
}

platform::Step DMQGameManager::FaceUpWhenDealt(DMQPlayerTemplate* widget, bool animate) {
  const std::weak_ptr<const void> life = widget->LifeToken();
  // The token is asked first, so the widget is not read once it is gone. An expired token also
  // ends the wait, which is why it is tested again before the hand is turned: the wait can finish
  // for either reason.
  const auto dealt = [widget, &life] { return life.expired() || widget->IsFacedownCardAnimate(); };
  co_await platform::WaitUntil(dealt);
  if (!life.expired()) widget->FaceUpHand(animate);
}

void DMQGameManager::PlayerTurn(int32_t seat, float millis) {
  Catching("PlayerTurn", [&] {
    // Two lookups differ on purpose in their outcome: a seat without a player is logged as an
    // error, while a seated player who is not in this round is passed over silently further down.
    if (!SeatedAt(seat)) {
      Log::Error(kRoundTitle, ".....ERROR: PlayerTurn(" + std::to_string(seat) + ", " + std::to_string(millis) + ", " +
                                  std::to_string(static_cast<int32_t>(CurrentState)) + "): player_not_found");
      return;
    }
    if (gameFinished) {
      Log::Error(kRoundTitle, "Game has finished");
      return;
    }
    StopDealer();
    auto it = std::find_if(playersPlaying_.begin(), playersPlaying_.end(),
                           [seat](const DMQPlayerTemplate* p) { return p->SeatID() == seat; });
    if (it == playersPlaying_.end()) return;
    DMQPlayerTemplate& p = **it;
    p.ResetShowAction();
    p.SetHandPosition();
    p.CanDiscard(false);
    // The timer starts with the full RoomTimer, then is set to the reported value. With a
    // RoomTimer of 15000 and millis of 6000 it continues from 6000; a negative millis leaves the
    // full time.
    StartTimer(p, RoomTimer);
    if (millis >= 0) SetTimerMillis(millis);
    DMQUIManager* view = with_.uiManager;
    if (view) view->ShowRaisePanel(false);
    if (!p.IsLocal()) return;

    // From here on the code concerns the local player only. The flag is lowered before a
    // preselected action may be carried out below, so it does not carry over from his previous
    // turn.
    actionSent_ = false;
    if (with_.audio) with_.audio->PlayPlayerTurnClip();
    if (p.hand_) p.hand_->FixHandCard();
    // The turn needs the table in sight.
    if (!isAutoPlay) CloseAllPopup();
    SetCommandPanel(p, seat);
    // The ticked choice has to be read before the flags are cleared at the end. IsRaise goes in as
    // well, so the same tick can give a different action after a raise.
    if (const auto action = PreselectedAction(isAutoCall, isAutoCheck, isAutoFold, IsRaise))
      LocalPlayerAction(*action);
    if (view) {
      view->StopAutoAction();
      view->AutoCallChangeValue(false, 0);
    }
    isAutoCheck = isAutoCall = isAutoFold = false;
  });
}

// Any earlier timer is destroyed first, so the controller holds one at most. It is created on the
// player's node and can therefore disappear together with that player.
void DMQGameManager::StartTimer(DMQPlayerTemplate& widget, float millis) {
  DestroyTimer();
  DMQOnTurnTimer& timer = DMQOnTurnTimer::Create(widget.GetNode(), widget.Username() + " timer", widget.IsLocal());
  timer.GetNode().SetSiblingIndex(3);
  timer.InitTimer(millis, widget.IsLocal());
  timer.StartTimer();
  timer_ = &timer;
  timerLife_ = timer.LifeToken();
}

// Other methods reach the timer through this test instead of using timer_ directly, since the
// pointer alone does not show that the object has been destroyed.
DMQOnTurnTimer* DMQGameManager::Timer() const { return timerLife_.expired() ? nullptr : timer_; }

void DMQGameManager::SetTimerMillis(float millis) {
  if (DMQOnTurnTimer* timer = Timer()) timer->SetTimerVal(millis);
}

// Calling this with no timer running is fine: the warning sound is stopped, nothing is destroyed,
// and the pointer and token are cleared again.
void DMQGameManager::DestroyTimer() {
  if (with_.audio) with_.audio->StopTimerWarningClip();
  if (DMQOnTurnTimer* timer = Timer()) GetRuntime().Destroy(timer->GetNode());
  timer_ = nullptr;
  timerLife_.reset();
}

void DMQGameManager::StatePhase2() {
  Catching("StatePhase2", [&] {
    if (EmptyRoom()) return;
    for (DMQPlayerTemplate* p : players_) {
      p->IsDone(false);
      p->CurrentBet(0);
      p->ResetShowAction();
    }
    // IsRaise tells whether the closing betting round had a raise, so it has to be read here,
    // before it is cleared for the next one.
    if (IsRaise && with_.audio) with_.audio->PlayChipToDealerClip();
    if (DMQBetController* bets = with_.betController) {
      bets->ToDealer(0);
      bets->InitBetText();
    }
    IsRaise = false;
    if (with_.uiManager) with_.uiManager->AutoCallChangeValue(false, 0);
    // From now on DrawCard deals a single tile instead of three, until NewRound lowers the flag.
    roomIsPhase2_ = true;
    RoomCurrentBet = 0;
  });
}

// Bets are gathered in as in StatePhase2, but no further betting is prepared: the phase flag stays
// as it is, and the timer and both command panels are taken away.
void DMQGameManager::StateActionDone() {
  Catching("StateActionDone", [&] {
    if (EmptyRoom()) return;
    if (IsRaise && with_.audio) with_.audio->PlayChipToDealerClip();
    for (DMQPlayerTemplate* p : players_) p->CurrentBet(0);
    if (DMQBetController* bets = with_.betController) {
      bets->ToDealer(0);
      bets->InitBetText();
    }
    StopDealer();
    DestroyTimer();
    if (DMQUIManager* view = with_.uiManager) {
      view->HideCommandPanel();
      view->HideAutoCommandPanel();
    }
  });
}

void DMQGameManager::StateShowCard() {
  Catching("StateShowCard", [&] {
    if (EmptyRoom()) return;
    if (DMQUIManager* view = with_.uiManager) {
      view->HideCommandPanel();
      view->HideAutoCommandPanel();
    }
    StopDealer();
    // PlayerTurn refuses turns while this is set, so a late one cannot bring the command panel
    // back during the show. NewRound lowers it.
    gameFinished = true;
    for (DMQPlayerTemplate* p : players_) {
      p->CurrentBet(0);
      // The local hand is skipped because FaceUpWhenDealt or PlayerReconnect turns it. Those
      // without tiles, such as someone who joined during the round, have nothing to show.
      if (p->IsLocal()) continue;
      p->ResetShowAction();
      if (p->CardCount() <= 0) continue;
      p->FaceUpHand(true);
      p->ShowEndCardValue();
      p->FacedownActive(false, false);
      const int32_t seat = p->SeatID();
      if (seat >= 0 && seat < MAX_PLAYER)
        if (DMQOpenHand* open = with_.openHand_[static_cast<size_t>(seat)]) open->ShowHand();
    }
  });
}

void DMQGameManager::StateDiscard() {
  Catching("StateDiscard", [&] {
    // Hiding the results comes before the guard, so they also disappear when the last player has
    // left.
    if (with_.uiManager) with_.uiManager->HideResults();
    if (EmptyRoom()) return;
    StopDealer();
    for (DMQPlayerTemplate* p : players_) {
      p->Discard(true);
      p->HideCardValue();
      const int32_t seat = p->SeatID();
      if (seat >= 0 && seat < MAX_PLAYER)
        if (DMQOpenHand* open = with_.openHand_[static_cast<size_t>(seat)]) open->DiscardHand();
      p->ResetShowAction();
    }
    if (with_.chatReceive) with_.chatReceive->AddChatLog(kRoundRule);
  });
}

void DMQGameManager::StateNone() {
  Catching("StateNone", [&] {
    // A friend's table waited for the end of the round.
    if (foundation::GlobalVariable::isAutoJoin) LocalPlayerExit();
    isPlaying = false;
    RoomCurrentBet = 0;
    StopDealer();
    DMQUIManager* view = with_.uiManager;
    for (DMQPlayerTemplate* p : players_) p->reset();
    // With one player or none no round can follow directly: whoever remains is shown as waiting,
    // and the dealer mark is put back. With two or more, the mark stays for NewRound to move.
    if (players_.size() <= 1) {
      for (DMQPlayerTemplate* p : players_) {
        p->WaitNewRound();
        if (view) view->AvatarWaiting(p->SeatID(), true);
      }
      if (view) view->ReturnDIcon();
    }
    if (view) {
      view->HideAutoCommandPanel();
      view->HideCommandPanel();
    }
    DestroyTimer();
    if (DMQBetController* bets = with_.betController) {
      // The chip pool is reset here and not in NewRound, which clears only the bets.
      bets->ResetBet();
      bets->ResetAllPlayerBet();
      bets->ResetChipPool();
    }
    for (DMQOpenHand* open : with_.openHand_)
      if (open) open->ResetOpenHand();
  });
}

}  // namespace qiuqiu
