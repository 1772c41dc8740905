// The controller's betting: the local player's command panel and its sends,
// the pre-selected actions, the server's autoplay, and every player's
// action as the server reports it.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/QQRaiseSlider.h"
#include "domino_qiuqiu/RaiseRules.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Button.h"
#include "table_common/Buyin.h"
#include "table_common/Menu.h"

namespace qiuqiu {

using foundation::StringShortcut;
using platform::Decimal;
using platform::Log;

namespace {

constexpr const char* kBettingTitle = "DMQ";
constexpr int kAutoplaySwitch = 4;

// For display only: the amount passes through a float, which can't hold every large sum exactly.
// Amounts that are sent or added up stay in Decimal until the send.
std::string Shortened(const Decimal& amount) { return foundation::ShortenValue::chipValue(amount.ToFloat()); }

std::string ActionLine(const std::string& username, const char* key, const char* fallback) {
  return username + " " + StringShortcut::GetText(key, fallback, StringShortcut::kLower);
}

}  // namespace

void DMQGameManager::BindSeatsAndBetting() {
  // Bound before the view check, so the buy-in confirm works even when there is no view.
  if (with_.buyin) with_.buyin->BuyinFunction = Guard([this] { joiningTable(); });
  DMQUIManager* view = with_.uiManager;
  if (!view) return;
  const std::array<DMQUIManager::ButtonEvent*, DMQUIManager::kSeats> seats = {
      &view->OnSeatID1ButtonEvent, &view->OnSeatID2ButtonEvent, &view->OnSeatID3ButtonEvent,
      &view->OnSeatID4ButtonEvent, &view->OnSeatID5ButtonEvent, &view->OnSeatID6ButtonEvent,
      &view->OnSeatID7ButtonEvent};
  // Button names count from 1 but seats from 0: OnSeatID1ButtonEvent opens the buy-in for seat 0
  // and OnSeatID7ButtonEvent for seat 6. The index is captured by value because it changes with
  // each pass of the loop.
  for (size_t s = 0; s < seats.size(); ++s)
    *seats[s] = [this, s] { LocalPlayerChooseChipAmount(static_cast<int32_t>(s)); };
  view->OnCheckButtonEvent = [this] { LocalPlayerAction(action::kCheck); };
  view->OnCallButtonEvent = [this] { LocalPlayerAction(action::kCall); };
  view->OnRaiseButtonEvent = [this] { LocalPlayerRaise(); };
  view->OnFoldButtonEvent = [this] { LocalPlayerAction(action::kFold); };
  // The button's all-in goes out with raisebet 0, while the one from the raise slider goes through
  // LocalPlayerAllIn and carries the slider's maximum.
  view->OnAllInButtonEvent = [this] { LocalPlayerAction(action::kAllIn); };
  view->OnConfirmRaiseButtonEvent = [this] { ConfirmRaiseClickEvent(); };
  view->OnAutoCheckButtonEvent = [this] { LocalPlayerAutoCheck(); };
  view->OnAutoCallAnyButtonEvent = [this] { LocalPlayerAutoCallAny(); };
  view->OnAutoCheckFoldButtonEvent = [this] { LocalPlayerAutoCheckFold(); };
  view->OnRaise5xEvent = [this] { RaiseXTimesEvent(5); };
  view->OnRaise10xEvent = [this] { RaiseXTimesEvent(10); };
  view->OnRaise20xEvent = [this] { RaiseXTimesEvent(20); };
}

// ---- The local player's turn ------------------------------------------------------------

void DMQGameManager::SetCommandPanel(DMQPlayerTemplate& widget, int32_t seat) {
  DMQUIManager* view = with_.uiManager;
  if (!view) return;
  view->PlayerChipAmount(widget.Chip());
  if (view->raiseBtn_) view->raiseBtn_->interactable = true;
  view->HideAutoCommandPanel();
  view->OnPlayerRaiseEvent(IsRaise);
  // Each opponent still in the hand counts with chips plus the bet already placed, so one with 300
  // left and 200 bet counts as 500. Folded players are left out because they can't answer a raise.
  std::vector<Decimal> others;
  for (const DMQPlayerTemplate* p : players_)
    if (p != &widget && p->SeatID() != seat && !p->IsFold()) others.push_back(p->Chip() + p->CurrentBet());
  const TurnLimits limits = CommandPanelLimits(widget.Chip(), widget.CurrentBet(), RoomCurrentBet, RoomStake, others);
  view->ShowCommandPanel(limits.raiseOffered, limits.minRaise, limits.maxRaise, widget.CurrentBet());
  view->ChangeButtonAllIn(limits.allInShown, limits.callAllowed);
}

DMQPlayerTemplate* DMQGameManager::ActingLocal(const char* what) {
  if (!LocalSeated()) {
    Log::Error(kBettingTitle, std::string(".....ERROR: ") + what + "(): no_local_player_in_player_list");
    return nullptr;
  }
  DMQPlayerTemplate* p = SeatedAt(LocalPlayerSeatID);
  // Being seated somewhere is not enough: LocalPlayerSeatID must also lead to a widget with the
  // user's own uid, or the action would be taken for another player's seat.
  if (!p || p->UID() != foundation::ZarnUserData::userId) {
    Log::Error(kBettingTitle, std::string(".....ERROR: ") + what +
                              "(): no_player: uid:LocalPlayerUID && seatid:LocalPlayerSeatID");
    return nullptr;
  }
  return p;
}

void DMQGameManager::SendAction(int32_t code, const Decimal& raisebet) {
  // Returns before actionSent_ is set, so an action that could not go out doesn't block a later
  // one.
  if (socketError || !with_.network) return;
  // One action per turn: a second press, or a confirm after another button, is logged and dropped
  // here.
  if (actionSent_) {
    Log::Game(kBettingTitle, "an action went out this turn; action " + std::to_string(code) + " not sent");
    return;
  }
  actionSent_ = true;
  // The raise panel closes with the action it was open for.
  if (DMQUIManager* view = with_.uiManager) view->ShowRaisePanel(false);
  with_.network->SendRecord("player_action", PlayerActionJSON{code, raisebet.ToDouble()});
}

void DMQGameManager::LocalActionRefused() {
  Catching("LocalActionRefused", [&] {
    // Cleared before the turn is checked, so the refusal lifts the block even when there is no
    // panel to bring back.
    actionSent_ = false;
    // The panel returns only while the round runs and the turn is still the local player's;
    // otherwise it would offer actions for someone else's turn.
    if (gameFinished || !LocalSeated() || RoomCurrentTurnSeatID != LocalPlayerSeatID) return;
    if (DMQPlayerTemplate* p = SeatedAt(LocalPlayerSeatID); p && !p->IsFold()) SetCommandPanel(*p, LocalPlayerSeatID);
  });
}

void DMQGameManager::LocalPlayerAction(int32_t code) {
  Catching("LocalPlayerAction", [&] {
    if (ActingLocal("LocalPlayerAction")) SendAction(code, 0);
  });
}

void DMQGameManager::LocalPlayerRaise() {
  Catching("LocalPlayerRaise", [&] {
    if (!ActingLocal("LocalPlayerRaise")) return;
    // Only opens the raise panel and sends nothing; the amount goes out with
    // ConfirmRaiseClickEvent. During autoplay the panel stays shut.
    if (DMQUIManager* view = with_.uiManager; view && !view->IsAutoPlayEnabled) view->ShowRaisePanel(true);
  });
}

void DMQGameManager::ConfirmRaiseClickEvent() {
  Catching("ConfirmRaiseClickEvent", [&] {
    // The turn is compared first, so a confirm that comes after the turn has passed ends quietly,
    // without an error line from ActingLocal.
    if (RoomCurrentTurnSeatID != LocalPlayerSeatID || !ActingLocal("LocalPlayerConfirmRaise")) return;
    DMQUIManager* view = with_.uiManager;
    // The all-in button's visibility records what SetCommandPanel offered this turn, and it
    // decides what the slider's end means. With a slider maximum of 5000, the end sends an all-in
    // of 5000 if the button shows and a raise of 5000 if not; a slider at 3000 below the end sends
    // a raise of 3000.
    const bool allInOffered = view && view->allInBtn_ && view->allInBtn_->GetNode().ActiveSelf();
    if (QQRaiseSlider::GetAllInStatus() && allInOffered) {
      LocalPlayerAllIn();
    } else if (QQRaiseSlider::GetAllInStatus()) {
      // The slider's end is the panel's cap: a raise, as the panel offers.
      SendAction(action::kRaise, QQRaiseSlider::GetMaxBetValue());
    } else {
      SendAction(action::kRaise, QQRaiseSlider::GetBetValue());
    }
    // The panels change at once, without waiting for the server's report. If the server refuses,
    // LocalActionRefused brings the command panel back.
    if (DMQUIManager* view = with_.uiManager; view && LocalSeated()) {
      view->HideCommandPanel();
      view->ShowAutoCommandPanel();
    }
  });
}

void DMQGameManager::LocalPlayerAllIn() {
  if (!ActingLocal("LocalPlayerAllIn")) return;
  SendAction(action::kAllIn, QQRaiseSlider::GetMaxBetValue());
  if (DMQUIManager* view = with_.uiManager) {
    view->HideCommandPanel();
    view->HideAutoCommandPanel();
  }
}

void DMQGameManager::RaiseXTimesEvent(int32_t x) {
  // Only moves the slider; nothing is sent until the raise is confirmed. When QuickRaiseFor gives
  // no target, the slider stays where it is.
  if (const auto target = QuickRaiseFor(x, IsRaise, RoomCurrentBet, RoomStake))
    QQRaiseSlider::SetRaiseNum(target->multiple, target->base);
}

// ---- Pre-selected actions and autoplay ------------------------------------------------------

void DMQGameManager::LocalPlayerAutoCheck() {
  // The three pre-selections exclude each other, and pressing the active one switches it off. With
  // auto-check on, pressing call-any leaves only isAutoCall true; pressing it again leaves all
  // three false. These handlers just store the choice and update the view.
  isAutoCheck = !isAutoCheck;
  isAutoCall = isAutoFold = false;
  if (with_.uiManager) with_.uiManager->AutoCheckEvent(isAutoCheck);
}

void DMQGameManager::LocalPlayerAutoCallAny() {
  isAutoCall = !isAutoCall;
  isAutoCheck = isAutoFold = false;
  if (with_.uiManager) with_.uiManager->AutoCallAnythingEvent(isAutoCall);
}

void DMQGameManager::LocalPlayerAutoCheckFold() {
  isAutoFold = !isAutoFold;
  isAutoCheck = isAutoCall = false;
  if (with_.uiManager) with_.uiManager->AutoFoldEvent(isAutoFold);
}

void DMQGameManager::AutoPlayClickEvent() {
  // Ignores presses while the lock from the last request holds. The press doesn't change
  // isAutoPlay; that happens in Autoplay.
  if (isOnDelayAutoplay_) return;
  // Sent even after a socket failure: the server may still hear it.
  if (with_.network) with_.network->SendBody("set_autoplay", platform::OrderedJson::object());
  Lock(isOnDelayAutoplay_);
}

void DMQGameManager::Autoplay(bool on) {
  isAutoPlay = on;
  DMQUIManager* view = with_.uiManager;
  if (!on) {
    if (view) view->AutoPlayOff();
    return;
  }
  // The menu switch is clicked only while the stored setting reads 0, to bring it in line with an
  // autoplay that is already on. Switching off returns earlier and leaves the setting alone.
  if (platform::Services::Prefs().GetInt(foundation::SettingKeys::auto_play) == 0 && with_.menu)
    with_.menu->OnSettingSliderClick(kAutoplaySwitch);
  if (view) view->AutoPlayOn();
}

// ---- Reported actions ---------------------------------------------------------------------

DMQPlayerTemplate* DMQGameManager::ReportedActor(const char* what, int32_t seat) {
  DMQPlayerTemplate* p = SeatedAt(seat);
  if (!p) {
    Log::Error(kBettingTitle, std::string(".....ERROR: ") + what + "(" + std::to_string(seat) + "): player_not_found");
    return nullptr;
  }
  // A report that arrives after the round has finished is dropped: callers return on nullptr
  // before they touch chips, bets or panels.
  if (gameFinished) {
    Log::Error(kBettingTitle, "Game has finished");
    return nullptr;
  }
  return p;
}

void DMQGameManager::EndReportedAction(DMQPlayerTemplate&, const std::string& line) {
  // The turn timer stops here, at the end of a report that was accepted; one that ReportedActor
  // turned down leaves it running.
  DestroyTimer();
  ChatAndTableLog(line);
}

void DMQGameManager::OthersNotDone(const DMQPlayerTemplate& raiser) {
  // A higher bet has to be answered, so players who had already acted lose their done mark. The
  // raiser keeps it.
  for (DMQPlayerTemplate* p : players_)
    if (p != &raiser) p->IsDone(false);
}

// The panels after a bet that emptied the player's chips (both go) or not
// (the pre-selections come back).
void DMQGameManager::PanelsAfterBet(DMQPlayerTemplate& p, bool allIn) {
  DMQUIManager* view = with_.uiManager;
  // Other players' actions leave the local panels as they are.
  if (!p.IsLocal() || !view) return;
  view->HideCommandPanel();
  allIn ? view->HideAutoCommandPanel() : view->ShowAutoCommandPanel();
}

void DMQGameManager::PlayerCheck(int32_t seat, const Decimal& chip) {
  Catching("PlayerCheck", [&] {
    DMQPlayerTemplate* p = ReportedActor("PlayerCheck", seat);
    if (!p) return;
    if (with_.audio) with_.audio->PlayCheckClip();
    p->ShowActionCheck();
    p->IsDone(true);
    // The server's count replaces the shown one, here and in the other reports, so a local
    // difference doesn't build up.
    p->Chip(chip);
    PanelsAfterBet(*p, false);
    EndReportedAction(*p, ActionLine(p->Username(), "L_CHECK", "check"));
  });
}

// The seat's bet pile and the pot's label grow from `prev` to the seat's
// current bet.
void DMQGameManager::GrowBet(DMQPlayerTemplate& p, const Decimal& prev) {
  DMQBetController* bets = with_.betController;
  if (!bets) return;
  // Callers must store the new bet in the widget first and pass the old one as `prev`, because the
  // growth is worked out from the two.
  bets->SetBetPlayer(p.CurrentBet(), prev, p.BetContainerPos(), p.SeatID(), p.EmoticonPos(), true);
  // Only the difference is added, since the earlier part is already in the total: a bet going from
  // 200 to 500 adds 300.
  bets->BetOnDealer = bets->BetOnDealer + (p.CurrentBet() - prev);
  bets->InitBetText();
}

void DMQGameManager::PlayerCall(int32_t seat, const Decimal& chip) {
  Catching("PlayerCall", [&] {
    DMQPlayerTemplate* p = ReportedActor("PlayerCall", seat);
    if (!p) return;
    // Read before the bet is overwritten, as GrowBet needs the old value. With a room bet of 500
    // and 200 already placed, 300 is missing: a stack of 1000 brings the bet to 500, a stack of
    // 250 only to 450.
    const Decimal prev = p->CurrentBet();
    // Too few chips to match: the whole stack goes in.
    p->CurrentBet(p->Chip() < RoomCurrentBet - prev ? prev + p->Chip() : RoomCurrentBet);
    // Must follow the bet, which is worked out from the stack as it was before the call.
    p->Chip(chip);
    GrowBet(*p, prev);
    // A call that empties the stack is shown and heard as an all-in, though the log line still
    // says call.
    const bool broke = chip <= 0;
    if (broke) {
      p->ShowActionAllIn();
      if (with_.audio) with_.audio->PlayAllInClip();
    } else {
      p->ShowActionCall();
      if (with_.audio) with_.audio->PlayChipFromPlayerClip();
    }
    PanelsAfterBet(*p, broke);
    p->IsDone(true);
    // Logs the seat's whole bet, not what this call added: 500 in the example above, not 300.
    EndReportedAction(*p, ActionLine(p->Username(), "L_CALL", "call") + " " + Shortened(p->CurrentBet()));
  });
}

void DMQGameManager::PlayerRaise(int32_t seat, const Decimal& raise, const Decimal& chip) {
  Catching("PlayerRaise", [&] {
    DMQPlayerTemplate* p = ReportedActor("PlayerRaise", seat);
    if (!p) return;
    p->IsDone(true);
    p->Chip(chip);
    const Decimal prev = p->CurrentBet();
    // `raise` is the seat's whole bet, not an increment: from 200, a raise of 600 grows the pile
    // and the pot label by 400.
    p->CurrentBet(raise);
    GrowBet(*p, prev);
    // A check / call pressed before this raise no longer stands.
    isAutoCheck = false;
    DMQUIManager* view = with_.uiManager;
    if (view) {
      view->AutoCallEvent(false);
      if (p->IsLocal()) {
        view->AutoCallChangeValue(false, 0);
      } else {
        // LocalPlayerSeatID may lead to no widget or to another player's, so IsLocal is checked
        // before that stack is used as a limit.
        const DMQPlayerTemplate* local = SeatedAt(LocalPlayerSeatID);
        const bool seated = local && local->IsLocal();
        // The call amount offered is capped at the local stack: for a raise to 800, a player with
        // 300 chips sees 300 and one with 1000 sees 800. A watcher sees the full raise.
        view->AutoCallChangeValue(true, seated && local->Chip() < raise ? local->Chip() : raise);
      }
    }
    const bool broke = chip <= 0;
    if (broke) {
      p->ShowActionAllIn();
      if (with_.audio) with_.audio->PlayAllInClip();
    } else {
      p->ShowActionRaise();
      if (with_.audio) with_.audio->PlayChipFromPlayerClip();
    }
    PanelsAfterBet(*p, broke);
    OthersNotDone(*p);
    // Read later by SetCommandPanel for the view and by RaiseXTimesEvent to choose the quick
    // raise's target.
    IsRaise = true;
    EndReportedAction(*p, ActionLine(p->Username(), "L_RAISE", "raise") + " " + Shortened(raise));
  });
}

void DMQGameManager::PlayerAllIn(int32_t seat, const Decimal& raise, const Decimal& chip) {
  Catching("PlayerAllIn", [&] {
    DMQPlayerTemplate* p = ReportedActor("PlayerAllIn", seat);
    if (!p) return;
    if (with_.audio) with_.audio->PlayAllInClip();
    p->ShowActionAllIn();
    p->IsDone(true);
    p->Chip(chip);
    const Decimal prev = p->CurrentBet();
    p->CurrentBet(raise);
    GrowBet(*p, prev);
    OthersNotDone(*p);
    // Both panels go whatever chip count is reported, unlike a call or raise, where the count
    // decides.
    PanelsAfterBet(*p, true);
    IsRaise = true;
    EndReportedAction(*p, ActionLine(p->Username(), "L_ALL_IN", "all in") + " " + Shortened(raise));
  });
}

void DMQGameManager::PlayerFold(int32_t seat, const Decimal& chip) {
  Catching("PlayerFold", [&] {
    DMQPlayerTemplate* p = ReportedActor("PlayerFold", seat);
    if (!p) return;
    if (with_.audio) with_.audio->PlayFoldClip();
    p->ShowActionFold();
    p->CanDiscard(true);
    // From here on SetCommandPanel leaves this player out of the opponents' stacks, and
    // LocalActionRefused won't bring the panel back.
    p->IsFold(true);
    p->IsDone(true);
    p->PlayerFold(true);
    p->DarkenCardValue();
    p->Chip(chip);
    p->PlayerFold();
    if (with_.uiManager) with_.uiManager->AvatarWaiting(seat, true);
    // Checked before the cast: a seat of -1 would turn into a huge index, far outside the array.
    if (seat >= 0 && seat < MAX_PLAYER)
      if (DMQOpenHand* open = with_.openHand_[static_cast<size_t>(seat)]) open->DiscardHand();
    // Passes true although chips may remain, because a folded player has nothing left to
    // pre-select.
    PanelsAfterBet(*p, true);
    if (p->IsLocal()) isPlaying = false;
    EndReportedAction(*p, ActionLine(p->Username(), "L_FOLD", "fold"));
    // Comes last, so the fold is fully shown and logged before the exit is requested. With
    // auto-join on, three entries in playersPlaying_ lead to an exit and two don't.
    if (foundation::GlobalVariable::isAutoJoin && playersPlaying_.size() > 2) LocalPlayerExit();
  });
}

}  // namespace qiuqiu
