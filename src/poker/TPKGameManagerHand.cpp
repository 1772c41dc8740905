// The hand half of the game manager: what the table does in each phase the
// server announces, from the new hand to the payout. The server decides
// every outcome; this only draws it, in the order the animations need.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/AsciiCase.h"
#include "platform/ui/Build.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "poker/Cards.h"
#include "poker/PotPayout.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKBetContainer.h"
#include "poker/TPKBetController.h"
#include "poker/TPKCardTable.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"
#include "poker/TpkBet.h"
#include "table_common/ChatReceive.h"

namespace poker {

using foundation::GlobalVariable;
using foundation::ShortenValue;
using foundation::StringShortcut;
using platform::Decimal;

namespace {

// Bounds the seat loops and the InRange guard; a seat number indexes the UI manager's parallel
// arrays (panel, seat view, card node, card script, bet container), so one number reaches all of a
// player's parts.
constexpr int32_t kSeats = TPKUIManager::kSeats;

// Needed before a seat is cast to size_t: the -1 of a watcher would otherwise turn into a huge
// index.
bool InRange(int32_t seat) { return seat >= 0 && seat < kSeats; }

// The seat view of `seat` when its panel is shown.
TPKPlayer* ShownSeat(TPKUIManager* ui, int32_t seat) {
  if (!ui || !InRange(seat)) return nullptr;
  const auto i = static_cast<size_t>(seat);
  // The panel being shown does not prove that a view is attached, so the result can still be null
  // and callers test it.
  return platform::ui::ShownSelf(ui->playerPanel[i]) ? ui->scriptPlayerPanel[i] : nullptr;
}

// A seat still in the hand whose two cards the client has seen.
TPKPlayerCard* OpenHand(TPKUIManager* ui, int32_t seat) {
  // ShownSeat also answers null for a missing UI manager, which is why ui can be used without a
  // test of its own below.
  TPKPlayer* view = ShownSeat(ui, seat);
  if (!view || view->isFold || view->isplay == 0) return nullptr;
  TPKPlayerCard* cards = ui->pCardScript[static_cast<size_t>(seat)];
  return cards && cards->CekCardValue() ? cards : nullptr;
}

void LogLines(table_common::ChatReceive* chat, const std::string& chatLine, const std::string& tableLine) {
  if (!chat) return;
  chat->AddChatLog(chatLine);
  chat->AddTableLog(tableLine);
}

void Separators(table_common::ChatReceive* chat) { LogLines(chat, std::string(59, '='), std::string(58, '=')); }

TPKCardTable* TableCards(TPKUIManager* ui) { return ui ? ui->scriptTableCard : nullptr; }

}  // namespace

// ---- Between hands and the hand's start -------------------------------------------

void TPKGameManager::CleanGame() {
  // Each part is tested on its own because any collaborator may be absent; a missing one skips its
  // own clearing and the rest still runs.
  TPKLog::TextLog("## ## CLEAN PLAYER ## ##");
  Separators(with_.chatReceive);
  TPKUIManager* ui = with_.uiManager;
  if (TPKCardTable* table = TableCards(ui)) table->CleanCard();
  if (ui && ui->txtStatusCard) ui->txtStatusCard->text.clear();
  if (ui && ui->bgStatusCard) ui->bgStatusCard->SetActive(false);
  if (ui) {
    for (size_t i = 0; i < kSeats; ++i) {
      if (!ui->playerPanel[i]) continue;
      // The clearing step is started on the card component and not awaited, so the loop goes
      // straight on to the next seat while cards may still be animating.
      if (TPKPlayerCard* cards = ui->pCardScript[i]; cards && platform::ui::ShownSelf(ui->pCard[i]))
        cards->StartStep(cards->CleanCard());
      if (TPKPlayer* view = ui->scriptPlayerPanel[i]) view->CleanAfterGame();
      if (TPKBetContainer* bet = ui->scriptPlayerAction[i]) bet->resetPlayerAction();
    }
  }
  dealtFlop = dealtTurn = dealtRiver = false;
  // ControlChipDealer skips a pot list whose text equals sameArray. Emptying it lets the next hand
  // draw its first stacks even when the amounts match the last ones of this hand.
  sameArray.clear();
  if (ui && InRange(mySeatID))
    if (TPKPlayer* own = ui->scriptPlayerPanel[static_cast<size_t>(mySeatID)]) own->SetPositionPlayer();
  if (TpkBet* bet = with_.tpkBet) {
    bet->InActivePanelControl();
    bet->resetCek();
  }
  if (TPKBetController* pots = with_.betController) pots->StartStep(pots->CleanSpreadBetContainer());
  if (ui) ui->resetChipWinner();
  if (with_.network) with_.network->listCardTable.clear();
}

// Repeats part of CleanGame's clearing (table cards, pot stacks, bet panel, bet containers), so a
// new hand does not lean on CleanGame having run just before.
void TPKGameManager::StartGame(int32_t actplayer, const std::string& roundid) {
  Separators(with_.chatReceive);
  isDelayHandCard = false;
  TPKUIManager* ui = with_.uiManager;
  if (TPKCardTable* table = TableCards(ui)) table->CleanCard();
  if (TPKBetController* pots = with_.betController) pots->StartStep(pots->CleanSpreadBetContainer());
  if (TpkBet* bet = with_.tpkBet) {
    bet->InActivePanelControl();
    bet->resetCek();
  }
  activePlay = actplayer;
  const std::string line = StringShortcut::GetText("L_NEW_ROUND", "Ronde Baru", 0) + " " + roundid;
  LogLines(with_.chatReceive, line, line);
  // The round line is already in both logs here; without a UI only the seat work is skipped.
  if (!ui) return;
  for (size_t i = 0; i < kSeats; ++i) {
    TPKPlayer* view = ui->scriptPlayerPanel[i];
    // A seatid of -1 marks a view without a player; such seats and hidden panels are left
    // untouched.
    if (!view || view->seatid == -1 || !platform::ui::ShownSelf(ui->playerPanel[i])) continue;
    if (view->isplay != 1) view->WaitingProcess(false);
    view->SetInactiveTimer();
    if (TPKPlayerCard* cards = ui->pCardScript[i]) cards->resetCard();
    if (ui->pCard[i]) ui->pCard[i]->SetActive(false);
    if (TPKBetContainer* bet = ui->scriptPlayerAction[i]) bet->resetPlayerAction();
  }
}

void TPKGameManager::SetStakePlayer(int32_t dealerSeat, const std::vector<NM::FromServerPlayerBetSyncJSON>& records) {
  // Set before the loop, since each record's seat is compared with dealer to decide who shows the
  // button.
  dealer = dealerSeat;
  TPKUIManager* ui = with_.uiManager;
  for (const auto& r : records) {
    TPKPlayer* view = ui && InRange(r.seatid) ? ui->scriptPlayerPanel[static_cast<size_t>(r.seatid)] : nullptr;
    if (!view) continue;
    view->isplay = r.isplay;
    // True only for a player who is in the hand and has not folded: isplay 1 with isfold 0 gives
    // true, isplay 1 with isfold 1 gives false, and isplay 0 gives false either way.
    view->WaitingProcess(r.isplay != 0 && r.isfold != 1);
    // The dealer who also posts the small blind keeps the button outside.
    if (r.seatid == dealer) view->ShowDealerButton(r.action == TPKPlayer::kSmallBlind);
    if (r.isaction == 1) view->AnimationAction(r.action, r.raise, r.credit);
    // The local player is recognised by user id, not by seat. A record whose seat has no view was
    // skipped above, so it does not reach these fields either.
    if (r.userid == myId) {
      myPot = r.credit;
      playerBet = r.raise;
      meFold = r.isfold;
      mePlay = r.isplay;
    }
  }
}

void TPKGameManager::SetHandCardPlayer() {
  // The deal runs as a step of this component, not of the animation's, so it stops together with
  // the manager's own timed steps.
  if (TPKAnimation* deal = with_.animation) StartStep(deal->AnimCard());
}

// ---- Betting --------------------------------------------------------------------

void TPKGameManager::GameStateAction(const Decimal& tableBet_, const Decimal& tablePot_, const Decimal& raise_,
                                     const Decimal& mraise_, const Decimal& maxraise_, int32_t move_,
                                     int32_t actplayer, int32_t hand_) {
  tableBet = tableBet_;
  tablePot = tablePot_;
  raise = raise_;
  mraise = mraise_;
  maxraise = maxraise_;
  move = move_;
  activePlay = actplayer;
  // A later betting round starts from nothing bet, whatever the card and
  // chip animations of its start are still doing.
  if (hand >= 4 && hand_ > hand) playerBet = 0;
  // Stored only after the comparison above, which needs the old phase: going from 4 to 5 clears
  // playerBet, from 3 to 4 keeps the bet SetStakePlayer noted, and a repeated 5 keeps what was bet
  // in this round.
  hand = hand_;
  // Betting is closed: the state is kept, nobody's turn starts.
  if (hand == 11) return;
  startTurnTimer = true;
  TPKUIManager* ui = with_.uiManager;
  if (TPKPlayer* inTurn = ui && InRange(move) ? ui->scriptPlayerPanel[static_cast<size_t>(move)] : nullptr) {
    inTurn->StartTimerMove(turnTime);
    if (inTurn->playerAction) inTurn->playerAction->SetActive(false);
  }
  // A watcher (-1) skips this test and goes on, ending with Play false. A seated player who is not
  // in the hand returns early, so Play also keeps its value.
  if (InRange(mySeatID)) {
    const TPKPlayer* own = ui ? ui->scriptPlayerPanel[static_cast<size_t>(mySeatID)] : nullptr;
    // Seated but sitting this hand out: the panel stays as it is.
    if (!own || own->isplay != 1) return;
  }
  TpkBet* bet = with_.tpkBet;
  // Runs for every turn, the local player's included; on the own turn ControlAction follows, so
  // the order of the two calls decides which panel state remains.
  if (bet) bet->ControlWaitAction();
  // A turn outside the table's seats is no one's, not a watcher's (-1).
  if (InRange(move) && move == mySeatID) {
    Play = true;
    if (bet) bet->ControlAction();
    // Popups are closed so that the player sees the turn; with auto-play on they stay open, as no
    // input is awaited.
    if (with_.network && !with_.network->isAutoplay) closeAllPopUp();
  } else {
    Play = false;
  }
}

void TPKGameManager::PlayerGetAction(int32_t seatid, const Decimal& credit, const Decimal& raise_, int32_t action_) {
  if (seatid == mySeatID) {
    myPot = credit;
    playerBet = raise_;
    // The own turn ends with the answer to the action; GameStateAction sets Play again when the
    // turn comes back to this seat.
    Play = false;
  }
  TPKUIManager* ui = with_.uiManager;
  if (InRange(mySeatID) && action_ != TPKPlayer::kFold && ui) {
    const TPKPlayer* own = ui->scriptPlayerPanel[static_cast<size_t>(mySeatID)];
    // The pre-selections are offered again for the new table bet.
    if (own && own->isplay == 1 && with_.tpkBet) with_.tpkBet->ControlWaitAction();
  }
  if (TPKPlayer* view = ui && InRange(seatid) ? ui->scriptPlayerPanel[static_cast<size_t>(seatid)] : nullptr)
    view->AnimationAction(action_, raise_, credit);
}

// ---- Collecting the bets -------------------------------------------------------------

platform::Step TPKGameManager::ToDealer() {
  if (TPKUIManager* ui = with_.uiManager) {
    for (int32_t s = 0; s < kSeats; ++s) {
      TPKPlayer* view = ShownSeat(ui, s);
      if (view && view->isplay != 0) view->BetToDealer(0.5f);
    }
  }
  // The flag is released only after this wait, which gives the bets started above time to travel.
  // The phase is read afterwards, so the test below sees the hand as it is then.
  co_await platform::WaitSeconds(1.1);
  // ControlChipDealer and GameStateWinChip poll this flag frame by frame. In phase 4 or earlier
  // without chipDealerAnim it stays set here, and they keep waiting until it is cleared elsewhere.
  if (chipDealerAnim || hand >= 5) isChipToDealer = false;
}

// The amounts are taken by value because the step outlives the call: it may sleep for many frames,
// and a reference to the caller's list could dangle by then.
platform::Step TPKGameManager::ControlChipDealer(std::vector<Decimal> spreadChip, int32_t messageHand) {
  while (isChipToDealer) co_await platform::NextFrame();
  // Judged after the wait, when the phase may have moved on. A message of phase 12 that wakes in
  // phase 13 is dropped, while in phases 5 to 11 messageHand is not looked at.
  const bool draw = (hand <= 4 && chipDealerAnim) || (hand >= 5 && hand <= 11) || (hand >= 12 && messageHand == hand);
  if (!draw) {
    isControlChipDealer = false;
    co_return;
  }
  chipArray.clear();
  // The list is flattened to comma-joined text so that one string comparison tells whether the
  // stacks changed.
  for (size_t i = 0; i < spreadChip.size(); ++i) chipArray += (i ? "," : "") + spreadChip[i].ToString();
  TPKBetController* pots = with_.betController;
  if (chipArray != sameArray && !spreadChip.empty() && pots) {
    sameArray = chipArray;
    const auto count = static_cast<int32_t>(spreadChip.size());
    if (count > 1)
      pots->StartStep(pots->SpreadBet(count, spreadChip));
    else
      pots->StartStep(pots->OneStackBet(spreadChip[0]));
  } else {
    // Nothing new to draw (an empty list included).
    isControlChipDealer = false;
  }
  TPKUIManager* ui = with_.uiManager;
  for (int32_t s = 0; s < kSeats && ui && !isStopCoroutine; ++s) {
    TPKPlayer* view = ShownSeat(ui, s);
    if (!view || view->isplay == 0) continue;
    const int32_t last = view->action;
    // Seats whose last action is something other than none, check or fold are passed over. A
    // folded seat still has its bet container and chip position reset below; only its badge is
    // spared.
    if (last != -1 && last != TPKPlayer::kCheck && last != TPKPlayer::kFold) continue;
    if (TPKBetContainer* bet = ui->scriptPlayerAction[static_cast<size_t>(s)]) bet->resetPlayerAction();
    // A fold badge stays for the rest of the hand.
    if (last != TPKPlayer::kFold) view->resetAction();
    view->resetPosChip();
  }
}

// ---- Showdown and payout ---------------------------------------------------------------

void TPKGameManager::GameStateWinCard(const std::vector<NM::FromServerPlayerCardWinJSON>& records) {
  if (with_.tpkBet) with_.tpkBet->InActivePanelControl();
  TPKUIManager* ui = with_.uiManager;
  for (const auto& r : records) {
    TPKPlayer* view = ShownSeat(ui, r.seatid);
    if (!view) continue;
    if (TPKPlayerCard* cards = ui->pCardScript[static_cast<size_t>(r.seatid)]) {
      // A list with fewer than two cards is filled up with 0 instead of being read past its end.
      cards->SetCard(r.card.size() > 0 ? r.card[0] : 0, r.card.size() > 1 ? r.card[1] : 0);
      cards->typeCard = r.typecard;
    }
    // The win, hand and typeCard stored here are read again by GameStateWinChip, which marks and
    // logs the winning cards from them, so this has to come before the payout.
    view->win = r.win;
    view->hand = r.hand;
  }
  // Started after the loop because SetWinner picks its seats through OpenHand, which needs the
  // card values just set.
  StartStep(SetWinner());
  if (with_.network && !with_.network->isAutoplay && ui && InRange(mySeatID)) {
    const TPKPlayer* own = ui->scriptPlayerPanel[static_cast<size_t>(mySeatID)];
    if (own && own->isplay == 1) closeAllPopUp();
  }
}

platform::Step TPKGameManager::SetWinner() {
  if (!isDelayHandCard) co_await platform::WaitSeconds(1);
  // The server may have moved the hand on during the second's wait; outside phase 12 the cards are
  // no longer turned.
  if (hand != 12) co_return;
  TPKUIManager* ui = with_.uiManager;
  for (int32_t s = 0; s < kSeats; ++s) {
    TPKPlayerCard* cards = OpenHand(ui, s);
    if (!cards) continue;
    // The view is used untested because OpenHand returned cards, which it does only for a seat
    // with a view.
    if (platform::ui::Node* dealt = ui->scriptPlayerPanel[static_cast<size_t>(s)]->playerDealCard) dealt->SetActive(false);
    if (s == mySeatID)
      cards->PositionEndLocalCard();
    else
      cards->AnimaPlayerCard();
  }
}

// GameStateWinChip calls this before each pot, so the marks of one pot's winners do not linger on
// the next.
void TPKGameManager::ResetWinner() {
  TPKUIManager* ui = with_.uiManager;
  for (int32_t s = 0; s < kSeats; ++s)
    if (TPKPlayerCard* cards = OpenHand(ui, s)) cards->ResetWinPCard();
  if (TPKCardTable* table = TableCards(ui)) table->ResetWinnerCardTable();
}

void TPKGameManager::SetWinnerCard(int32_t seatid, const std::vector<int32_t>& wincard, const std::string& type) {
  TPKUIManager* ui = with_.uiManager;
  if (!ui || !InRange(seatid)) return;
  TPKPlayerCard* cards = ui->pCardScript[static_cast<size_t>(seatid)];
  if (!cards || !cards->CekCardValue() || wincard.empty()) return;
  // A shorter list marks what it names.
  for (size_t k = 0; k < std::min<size_t>(wincard.size(), 5); ++k) {
    // The entries are card values, matched against the seat's own two. With cards 12 and 25, the
    // list 12, 3, 7, 25, 30 marks both; the other three match neither and are left to the table
    // cards.
    if (wincard[k] == cards->card1) {
      if (cards->winPCard1) cards->winPCard1->SetActive(true);
    } else if (wincard[k] == cards->card2) {
      if (cards->winPCard2) cards->winPCard2->SetActive(true);
    }
  }
  if (TPKCardTable* table = TableCards(ui)) table->WinnerCardTable(wincard);
  if (ui->bgStatusCard) ui->bgStatusCard->SetActive(true);
  if (ui->txtStatusCard) ui->txtStatusCard->text = platform::AsciiUpper(type);
}

platform::Step TPKGameManager::GameStateWinChip(std::string msgWin, std::vector<NM::PlayerBetWin> pots,
                                                std::vector<NM::FromServerPlayerWinChipJSON> records) {
  if (with_.tpkBet) with_.tpkBet->InActivePanelControl();
  TPKUIManager* ui = with_.uiManager;
  for (const auto& w : records) {
    TPKPlayer* view = ShownSeat(ui, w.seatid);
    if (!view || view->isFold || view->isplay == 0) continue;
    const auto i = static_cast<size_t>(w.seatid);
    view->CleanIcon();
    if (view->playerDealCard) view->playerDealCard->SetActive(false);
    // Only a record that names a winning type uncovers the cards; an empty one leaves them as they
    // are.
    if (!w.typewin.empty()) {
      if (TPKPlayerCard* cards = ui->pCardScript[i]) {
        if (w.seatid == mySeatID)
          cards->PositionEndLocalCard();
        else if (ui->pCard[i])
          ui->pCard[i]->SetActive(true);
        cards->typewin = w.typewin;
      }
    }
    view->resetAction();
    view->win = w.win;
  }
  // A later phase skips the payout and the exit at the end; GameFinalState sends that exit too, so
  // a friend's table is not left waiting.
  if (hand != 13) co_return;

  const bool allFold = msgWin == "GAME_MSG_ALLFOLD";
  // Tests and decrements in one go because k is unsigned: three pots run as 2, 1, 0, with the main
  // pot last, and an empty list does not enter. The phase is checked again for each pot.
  for (size_t k = pots.size(); k-- > 0 && hand == 13 && !isStopCoroutine;) {
    // The reference stays valid across the waits below, since pots is a by-value parameter held by
    // the step itself.
    const NM::PlayerBetWin& pot = pots[k];
    const std::string label = PotLabel(k, pot.uids.size());
    // Worked out once per pot from the number of user ids, so each drawn winner shows the same
    // share, and a winner whose seat is not shown still counts in the split.
    const PotShare paid = SharePot(pot.totalBet, pot.totalFee, pot.uids.size());
    ResetWinner();
    for (const auto& w : records) {
      // A record is paid only from pots that list its user: with winners 5 and 9 and a side pot
      // listing only 9, player 5 is passed over here and drawn at a pot that names him.
      if (w.win <= Decimal(0) || std::find(pot.uids.begin(), pot.uids.end(), w.userid) == pot.uids.end()) continue;
      while (isChipToDealer) co_await platform::NextFrame();
      if (isStopCoroutine) co_return;
      // Read again after the wait, during which the parts may have been dropped or the player may
      // have left the seat.
      ui = with_.uiManager;
      TPKPlayer* view = ShownSeat(ui, w.seatid);
      if (!view) continue;
      const auto i = static_cast<size_t>(w.seatid);
      TPKPlayerCard* cards = ui->pCardScript[i];
      const std::string typeCard = cards ? cards->typeCard : "";
      SetWinnerCard(w.seatid, view->hand, typeCard);
      if (cards) cards->StartStep(cards->MarkWinner());
      // The pot's index goes along with the share; the same index names the container emptied
      // after the wait below.
      if (TPKBetContainer* bet = ui->scriptPlayerAction[i])
        bet->StartStep(bet->ActionWinAnimation(paid.share, w.seatid, static_cast<int32_t>(k)));
      const std::string line = view->username + " " + label + " " + ShortenValue::chipValue(paid.share.ToFloat()) +
                               " - " + StringShortcut::GetText("L_FEE", "fee", 2) + " " +
                               ShortenValue::chipValue(paid.fee.ToFloat()) + ". ";
      if (allFold) {
        const std::string all = line + StringShortcut::GetText("L_GAME_MSG_ALLFOLD", "Semua player tutup", 0);
        LogLines(with_.chatReceive, all, all);
      } else {
        const std::string cardsLine = line + StringShortcut::GetText("L_WITH_CARD", "Dengan kartu", 0) + " " + typeCard;
        if (with_.chatReceive) {
          with_.chatReceive->AddChatLog(cardsLine + " :");
          with_.chatReceive->AddChatLog(ConvertCards(view->hand));
          with_.chatReceive->AddTableLog(cardsLine);
        }
      }
    }
    co_await platform::WaitSeconds(0.1);
    // Checked between the wait and the clearing, so a payout overtaken by the next phase does not
    // empty a stack that is no longer its own.
    if (hand != 13 || isStopCoroutine) co_return;
    if (with_.betController) with_.betController->CleanChipContainer(static_cast<int32_t>(k));
    co_await platform::WaitSeconds(0.8);
  }
  // A friend's table waits for this hand's end.
  if (GlobalVariable::isAutoJoin) SendFriendTableExit();
}

void TPKGameManager::GameFinalState(const std::vector<NM::FromServerFinalPlayerJSON>& records) {
  // The banks come straight from the server's figures and replace the shown ones, with no adding
  // up of wins here; folded seats and seats not in the hand are updated as well.
  for (const auto& r : records)
    if (TPKPlayer* view = ShownSeat(with_.uiManager, r.seatid)) view->setBank(r.credit);
  // The hand is over, even when these banks cut the payout's steps short.
  if (GlobalVariable::isAutoJoin) SendFriendTableExit();
}

}  // namespace poker
