/*
 * Shows one seat's bet as chips and a label, and animates chips to the pot or from the pot to the
 * winner. SendAction puts up a new bet, ToDealerAnimation sends its chips to the last pot stack,
 * and ActionWinAnimation brings a stack to the winner and then updates the bank. TPKSetBetChip on
 * the same node is called to place and move the chips, and cleared chips go back to the UI
 * manager's pool. Seat positions come from the shared TPKObjPosition values, so SetRelativePos has
 * to run just before they are read.
 */
#include "poker/TPKBetContainer.h"

#include <string>

#include "platform/ui/Build.h"
#include "platform/ui/Text.h"
#include "poker/ChipStacks.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKBetController.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKSetBetChip.h"
#include "poker/TPKUIManager.h"

namespace poker {

namespace ui = platform::ui;
using platform::Decimal;

namespace {
constexpr int32_t kPotPayoutPhase = 13;
constexpr int32_t kFlightPhase = 12;
}  // namespace

TPKBetContainer& TPKBetContainer::Build(Node& parent, int32_t seat, TPKUIManager& view, TPKGameManager* game,
                                        TPKAudioManager* audio) {
  Node& action = parent.AddChild("playerAction" + std::to_string(seat));
  auto& bet = action.AddComponent<TPKBetContainer>();
  auto& split = action.AddComponent<TPKSetBetChip>();
  bet.objectAction = &action;
  bet.recobjectAction = &action;
  bet.actBet = &action.AddChild("ActBet");
  bet.recActAnchor = &bet.actBet->AddChild("ActAnchor");
  bet.recChip = &bet.recActAnchor->AddChild("Chip");
  // The label hangs beside the chip anchor, not under it, so it can be hidden while the chips are
  // still in flight.
  bet.recActBet = &bet.actBet->AddChild("ActBetLabel");
  ui::Text& label = ui::AddText(*bet.recActBet, "LblBet");
  bet.recActBet->SetActive(false);
  bet._tpk = game;
  bet.ui = &view;
  bet.ta = audio;
  bet.setBetChip = &split;
  split.betTxt_ = &label;
  split.containerRT_ = bet.recChip;
  split.rectActBet = bet.recActBet;
  split.gm = game;
  split.ui = &view;
  split.seat = seat;
  return bet;
}

void TPKBetContainer::SendAction(int32_t seatid, const Decimal& txtamount, int32_t tarpos, bool isAllin) {
  if (seatid < 0 || seatid >= TPKUIManager::kSeats) {
    TPKLog::TextLogError("SendAction: seat " + std::to_string(seatid) + " is outside 0 to 8");
    return;
  }
  // Chips of the previous bet go back to the pool first, so the new bet does not pile up on them.
  ResetBet();
  if (objectAction) objectAction->SetActive(true);
  // A win flight hid the bet part; the next bet shows it again.
  if (actBet) actBet->SetActive(true);
  TPKObjPosition::SetRelativePos(tarpos);
  if (recobjectAction) recobjectAction->rect.position = {TPKObjPosition::actposx, TPKObjPosition::actposy};
  if (setBetChip && ui) {
    const TPKPlayer* player = ui->scriptPlayerPanel[static_cast<size_t>(seatid)];
    setBetChip->SetBetPlayer(txtamount, player ? player->posChip : nullptr, seatid);
  }
  if (recActBet) recActBet->SetActive(true);
  if (!ta) return;
  if (isAllin)
    ta->PlayChipAllinClip();
  else
    ta->PlayRaiseCallClip();
}

// Takes chips from the end; the loop ends only because ReturnChipToPool takes each chip out of
// this node.
void TPKBetContainer::ResetBet() {
  if (!recChip || !ui) return;
  while (recChip->ChildCount() > 0) ui->ReturnChipToPool(*recChip->Child(recChip->ChildCount() - 1));
}

void TPKBetContainer::resetPlayerAction() {
  if (objectAction) objectAction->SetActive(false);
  if (recActBet) recActBet->SetActive(false);
  ResetBet();
}

platform::Step TPKBetContainer::ToDealerAnimation(float _delay) {
  co_await platform::WaitSeconds(_delay);
  // Phases below 12 stop here unless chipDealerAnim is set: phase 11 without it clears
  // isChipToDealer and ends, phase 12 goes on.
  if (!_tpk || (!_tpk->chipDealerAnim && _tpk->hand < kFlightPhase)) {
    if (_tpk) _tpk->isChipToDealer = false;
    co_return;
  }
  if (recActBet) recActBet->SetActive(false);
  TPKBetController* pots = _tpk->With().betController;
  // With no stack yet, one is asked for and the list is read again; with three stacks the target
  // is the third.
  if (pots && pots->Stacks().empty()) pots->DefaultOneBet();
  target = pots && !pots->Stacks().empty() ? pots->Stacks().back() : nullptr;
  if (recChip && target && recChip->ActiveInHierarchy() && recChip->ChildCount() > 0 && setBetChip) {
    _tpk->isChipToDealer = true;
    setBetChip->MoveChipToDealer(recChip, target);
    if (ta) ta->PlayChipToDealerClip();
  }
  co_await platform::WaitSeconds(1);
  if (recChip) recChip->rect.position = {0, 0};
}

platform::Step TPKBetContainer::ActionWinAnimation(Decimal winChip, int32_t i, int32_t index) {
  if (i < 0 || i >= TPKUIManager::kSeats) {
    TPKLog::TextLogError("ActionWinAnimation: seat " + std::to_string(i) + " is outside 0 to 8");
    co_return;
  }
  const auto s = static_cast<size_t>(i);
  co_await platform::WaitSeconds(0.1);
  // The phase is tested after the wait, so a payout that is no longer current shows nothing.
  if (!ui || !_tpk || _tpk->hand != kPotPayoutPhase || !ui->playerPanel[s] || !ui->playerPanel[s]->ActiveSelf())
    co_return;
  TPKPlayer* player = ui->scriptPlayerPanel[s];
  TPKPlayerCard* cards = ui->pCardScript[s];
  Node* holder = cards ? cards->WinChip : nullptr;
  if (player && player->win > 0) {
    if (ui->playerAction[s]) ui->playerAction[s]->SetActive(true);
    if (actBet) actBet->SetActive(false);
    TPKBetController* pots = _tpk->With().betController;
    const std::vector<Node*> stacks = pots ? pots->Stacks() : std::vector<Node*>{};
    // With two stacks, index 0 or 1 can start a flight; index 2 skips it, yet the sound and the
    // bank update still follow.
    if (index >= 0 && static_cast<size_t>(index) < stacks.size() && setBetChip && holder)
      setBetChip->SetBetToWinner(winChip, stacks[static_cast<size_t>(index)], ui->playerPanel[s], holder);
    if (ta) ta->PlayChipToWinnerClip();
    while (holder && holder->ChildCount() > 0) co_await platform::NextFrame();
    // The wait for the holder to empty can span many frames, so the view, the game and the phase
    // are tested again before they are used.
    if (!ui) co_return;
    if (cards && cards->pWin) ui->ShowWinStake(*cards->pWin, winChip);
    if (ui->playerAction[s]) ui->playerAction[s]->SetActive(false);
    if (_tpk && _tpk->hand <= kPotPayoutPhase) player->setBank(player->chip + winChip);
  }
  co_await platform::NextFrame();
  if (recChip) recChip->rect.position = {0, 0};
  // The holder is moved only if the card view still names the same node.
  if (holder && cards && cards->WinChip == holder) holder->rect.position = {0, 0};
}

void TPKBetContainer::ActionMovePos(float icnact, float acnhorLbl, float lblactx, float lblacty) {
  if (recActAnchor) recActAnchor->rect.position = {icnact, 0};
  if (recActBet) {
    // The label box hangs from its top, left, centred or right by the place.
    recActBet->rect.pivot = {acnhorLbl, 1};
    recActBet->rect.position = {lblactx, lblacty};
  }
  if (recChip) recChip->rect.position = {0, 0};
}

void TPKBetContainer::initPosBet(int32_t tarPos) {
  TPKObjPosition::SetRelativePos(tarPos);
  if (!recChip) return;
  // The chip count feeds the label's position, so this call fits the chips present now and needs
  // repeating when their number changes.
  const size_t n = recChip->ChildCount();
  if (recActBet) recActBet->rect.position = BetLabelPosition(tarPos, n, TPKObjPosition::lblactx, TPKObjPosition::lblacty);
  for (size_t k = 0; k < n; ++k) recChip->Child(k)->rect.position = SeatChipPosition(k, TPKObjPosition::poschip);
}

// Steps are stopped first, because they use the pointers OnDestroy clears.
void TPKBetContainer::DeleteReference() {
  StopAllSteps();
  OnDestroy();
}

void TPKBetContainer::OnDestroy() {
  objectAction = recobjectAction = actBet = recActAnchor = recActBet = recChip = target = nullptr;
  _tpk = nullptr;
  ui = nullptr;
  setBetChip = nullptr;
  ta = nullptr;
}

}  // namespace poker
