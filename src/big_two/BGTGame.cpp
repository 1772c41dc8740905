/*
 * Runs a Big Two round from the server's events: countdown, deal, turns and result. Each handler
 * first passes Open, then parses its message, then updates the state in ScriptSystem and drives
 * the seat views, animation, sound and bottom bar. The server names the next seat and the field's
 * power; the local search only tells whether the own hand can answer. That search depends on an
 * order: MyHands is sorted into SScan, then CheckPlayable reads SScan with the field power.
 * SeatDominator lasts from turn to turn and shows when a trick has ended.
 */
#include "big_two/BGTGame.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <set>

#include "big_two/BGTAnimation.h"
#include "big_two/BGTAudioManager.h"
#include "big_two/BGTAutoPass.h"
#include "big_two/BGTCard.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTFinder.h"
#include "big_two/BGTMessageReader.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTPrepare.h"
#include "big_two/BGTResult.h"
#include "big_two/BGTRoundRules.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTUIBottom.h"
#include "big_two/CardRules.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/SpriteLibrary.h"

namespace big_two {

using foundation::SocketIOEvent;
using foundation::StringShortcut;
using platform::Decimal;
using platform::Log;

namespace {

constexpr const char* kGameTitle = "BGTGame";

std::string Lower(const char* key, const char* fallback) { return StringShortcut::GetText(key, fallback, StringShortcut::kLower); }

}  // namespace

void BGTGame::CallStart() {
  Log::Game(kGameTitle, "Start");
  BGTSystemSettings* sys = ScriptSystem;
  if (!sys) return;
  ScriptAnimation = Peers().ScriptAnimation;
  // Made once; a repeated start keeps the same component. Its callback goes through the bottom
  // bar's own pass, and is empty when there is no bar. The life token lets DeleteReference tell
  // whether the component still exists.
  if (!ScriptAutoPass) {
    BGTUIBottom* bar = Peers().ScriptUIBottom;
    ScriptAutoPass = &GetNode().AddComponent<BGTAutoPass>(bar ? bar->Guard([bar] { bar->PlayerPass(); })
                                                                  : std::function<void()>());
    autoPassLife_ = ScriptAutoPass->LifeToken();
  }
  sys->Hand.UpdateSScan = Guard([this] { UpdateSScan(); });
  sys->Hand.CheckPlayable = Guard([this] { CheckPlayable(); });
  if (BGTUIBottom* bar = Peers().ScriptUIBottom) bar->GetHint = Guard([this] { GetHint(); });
}

// The common gate of the handlers: null when the table system is gone or the event's code counts
// as a warning, and the caller must then stop.
BGTSystemSettings* BGTGame::Open(const SocketIOEvent& e) {
  BGTSystemSettings* sys = ScriptSystem;
  if (!sys || sys->HasWarning(BGTSystemSettings::CodeOf(e.data))) return nullptr;
  return sys;
}

void BGTGame::GotPrepare(const SocketIOEvent& e) {
  BGTSystemSettings* sys = Open(e);
  if (!sys) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadPrepare);
  if (!m) return;
  if (m->success) {
    sys->AddLog(0, e.name, kSeparator);
    sys->AddLog(0, e.name, StringShortcut::GetText("L_COUNT_DOWN", "Mulai hitung mundur", StringShortcut::kSentence));
    return;
  }
  // An unsuccessful prepare ends the countdown, so the timer stops and the status is reset.
  if (BGTPrepare* prepare = Peers().ScriptPrepare) prepare->StopTimer();
  sys->ResetStatus(false);
}

void BGTGame::GotPreRoundStart(const SocketIOEvent& e) {
  BGTSystemSettings* sys = Open(e);
  if (!sys) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadPreRoundStart);
  if (!m) return;
  if (BGTPrepare* prepare = Peers().ScriptPrepare) prepare->StopTimer();
  // The loop stops at the shorter of the message and the player list. With in_play {1, 0, 1, 1},
  // seat 1 gets 0 cards and is out of the round, while the others get 13.
  for (size_t i = 0; i < m->in_play.size() && i < sys->Players.size(); ++i) {
    const bool playing = m->in_play[i] != 0;
    sys->Players[i].CardLeft = playing ? 13 : 0;
    if (i < sys->InRound.size()) sys->InRound[i] = playing;
    if (BGTPlayerTemplate* view = Peers().PlayersTemplate[i]) view->SetStatus(playing);
  }
  // Either screen may still be up from the last round, so both are closed before the new deal.
  for (BGTResult* screen : {Peers().ScriptResult, Peers().ScriptResultDragon})
    if (screen) screen->Operate(false);
  sys->ResetTable();
  sys->ResetHandCardCount(true);
  if (ScriptAnimation) ScriptAnimation->AnimateDealCards();
  // The cast through int leaves whole seconds only.
  sys->TurnTime = static_cast<float>(static_cast<int>(m->turnsecond));
  sys->crSeatID = m->current_seat;
  // A seated player's first ring comes with its cards.
  if (!sys->Seated()) sys->SetPlayerTurn(sys->crSeatID, sys->TurnTime);
}

void BGTGame::GotRoundStart(const SocketIOEvent& e) {
  BGTSystemSettings* sys = Open(e);
  if (!sys) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadRoundStart);
  if (!m) return;
  if (BGTAudioManager* audio = Peers().ScriptAudio) audio->PlayDealCard();
  // Without a current seat the event only plays the deal sound; hand, turn and field stay as they
  // were.
  if (!m->current_seat) return;
  if (ScriptAutoPass) ScriptAutoPass->Cancel();
  if (BGTUIBottom* bar = Peers().ScriptUIBottom) bar->TurnAnswered();
  // Stays true until the first TurnAction. CheckPlayable and GetHint hand it to the search, which
  // may treat the opening play differently.
  sys->FirstTurn = true;
  sys->crSeatID = *m->current_seat;
  // Two copies of the same hand: TurnAction removes played cards from MyHands but leaves DealCards
  // whole.
  sys->MyHands.assign(m->hands.begin(), m->hands.end());
  sys->DealCards.assign(m->hands.begin(), m->hands.end());
  // The deal lays the hand out when it ends; a hand that comes after it is
  // laid out now.
  if (sys->Hand.sortClear) sys->Hand.sortClear(sys->isDealCardsAnimating);
  sys->Play = true;
  // The opening seat counts as dominator until a play replaces it.
  SeatDominator = sys->crSeatID;
  sys->SetPlayerTurn(sys->crSeatID, sys->TurnTime);
  if (sys->Hand.AdjustInteractable) sys->Hand.AdjustInteractable();
  if (sys->Hand.OperateMyObject) sys->Hand.OperateMyObject();
  ResetPlayableCard();
  if (BGTSystemGroup* group = Peers().ScriptGroup) group->WaitActiveSystemGroup();
}

// Playing one card of a group breaks up the whole group. With cards 5 and 9 in group 1 and card 20
// in group 2, playing 5 collects number 1, removes the entries of 5 and 9, and keeps 20. The
// numbers are collected before anything is erased, so the other members can still be found.
void BGTGame::DissolveGroupsOf(std::span<const int> played) {
  BGTSystemGroup* group = Peers().ScriptGroup;
  if (!group) return;
  std::set<int> groups;
  for (int card : played)
    for (const auto& [id, number] : group->CardGroup)
      if (id == card) groups.insert(number);
  std::erase_if(group->CardGroup, [&groups](const std::pair<int, int>& p) { return groups.count(p.second) > 0; });
  // The mark is cleared on each card without a remaining entry, which covers the unplayed members
  // of a dissolved group, such as 9 in the example above.
  if (BGTDeck* deck = Peers().ScriptDeck; deck && deck->ResetGroup)
    for (int card = 1; card <= kCardCount; ++card)
      if (std::none_of(group->CardGroup.begin(), group->CardGroup.end(),
                       [card](const std::pair<int, int>& p) { return p.first == card; }))
        deck->ResetGroup(card);
}

void BGTGame::TurnAction(const SocketIOEvent& e) {
  // The server's answer, a refusal included, frees the bar for the next action.
  if (BGTUIBottom* bar = Peers().ScriptUIBottom) bar->TurnAnswered();
  BGTSystemSettings* sys = Open(e);
  if (!sys) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadTurnAction);
  if (!m) return;
  if (ScriptAutoPass) ScriptAutoPass->Cancel();
  sys->FirstTurn = false;
  const int s = m->sit;
  sys->crSeatID = m->next_turn;
  const size_t n = m->card_action.size();
  // The seat's previous cards leave the play field before its new play is animated onto it.
  sys->DestroyPlayfield(s);
  for (size_t i = 0; i < m->last_action.size() && i < Peers().PlayersTemplate.size(); ++i)
    if (BGTPlayerTemplate* view = Peers().PlayersTemplate[i]) view->Pass(m->last_action[i] == 0);
  if (sys->LastTurnOf(s) == sys->crSeatID && ScriptAnimation) ScriptAnimation->StopAnimate(sys->crSeatID);
  BGTAudioManager* audio = Peers().ScriptAudio;
  const std::string& name = sys->GetPlayer(s).Name;
  const bool mine = sys->IsMySeat(s);
  // An empty card_action is a pass; anything else is a play.
  if (n > 0) {
    if (audio) audio->PlayPlayCard();
    if (mine) {
      DissolveGroupsOf(m->card_action);
      for (int card : m->card_action) std::erase(sys->MyHands, card);
    }
    if (ScriptAnimation) ScriptAnimation->AnimatePlayCard(s, m->card_action, m->boom);
    PlayerData& player = sys->Players[static_cast<size_t>(s)];
    // The count stops at 0: a seat shown with 2 cards that plays five ends at 0, not -3.
    player.CardLeft = std::max(0, player.CardLeft - static_cast<int>(n));
    sys->ResetHandCardCount(false);
    // Remembered for the pass branch: if seat 2 plays and the others pass, the pass whose
    // next_turn is 2 finds the dominator again and sets the field power to 0.
    SeatDominator = s;
    sys->FieldCardPower = m->card_power;
    // The hand is laid out again only after the played cards have left MyHands and their groups
    // are gone.
    if (mine && sys->Hand.sortClear) sys->Hand.sortClear(false);
    sys->AddLog(0, e.name, name + " " + Lower("L_PLAY_CARD", "main kartu") + " : " + ConvertCards(m->card_action));
  } else {
    if (audio) audio->PlayPass();
    // Everyone else passed: the trick is over and the next play leads freely.
    if (SeatDominator == sys->crSeatID) sys->FieldCardPower = 0;
    sys->AddLog(0, e.name, name + " " + Lower("L_PASS", "lewat"));
  }
  // Must follow the branches above, which settle the field power. A pass arrives with n 0 and so
  // takes the picture down.
  CheckFieldCombination(n, sys->FieldCardPower);
  sys->TurnTime = sys->TurnTimeTable;
  // On a win no seat has the turn, and Play false also makes GetHint return at once.
  if (m->win) {
    sys->SetPlayerTurn(-1, -1);
    sys->Play = false;
  } else {
    sys->SetPlayerTurn(sys->crSeatID, -1);
  }
  if (sys->Hand.AdjustInteractable) sys->Hand.AdjustInteractable();
  // SScan is rebuilt before CheckPlayable reads it. After a win the check is skipped, or an
  // unplayable hand could start an automatic pass in a finished round.
  if (sys->IsMySeat(sys->crSeatID)) {
    ResetPlayableCard();
    UpdateSScan();
    if (!m->win) CheckPlayable();
    sys->CloseAllPanel(true);
  }
}

// The bands are tested from the top, so each needs only its lower limit: 655 fails 700, passes 600
// and gives bgt_combination_fourofakind_en or _id. Below 300 the name is empty and no picture is
// shown.
std::string BGTGame::CombinationPicture(int power, bool english) {
  const char* kind = power >= 700   ? "straightflush"
                     : power >= 600 ? "fourofakind"
                     : power >= 500 ? "fullhouse"
                     : power >= 400 ? "flush"
                     : power >= 300 ? "straight"
                                    : nullptr;
  if (!kind) return {};
  return std::string("bgt_combination_") + kind + (english ? "_en" : "_id");
}

void BGTGame::CheckFieldCombination(size_t cards, int power) {
  // Hidden first, so the early return below cannot leave the previous play's picture standing.
  if (CenterCombination) CenterCombination->SetActive(false);
  const std::string picture =
      cards == 5 ? CombinationPicture(power, platform::Services::Prefs().GetString(foundation::SettingKeys::lang_code) == "US_en")
                 : "";
  if (picture.empty() || !CenterCombination || !CenterCombinationText) return;
  CenterCombinationText->SetSprite(picture);
  // The picture at its own size.
  if (const auto found = platform::ui::SpriteLibrary::Find(picture); found && found->width > 0)
    CenterCombinationText->GetNode().rect.size = {static_cast<float>(found->width), static_cast<float>(found->height)};
  CenterCombination->SetActive(true);
  if (ScriptAnimation && ScriptSystem) ScriptAnimation->AnimationFieldCombinationScaling(ScriptSystem->TimeTravelPlayCard);
}

void BGTGame::GotRoundEnd(const SocketIOEvent& e) {
  BGTSystemSettings* sys = Open(e);
  if (!sys) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadRoundEnd);
  if (!m) return;
  // A pass waiting for this round's turn must not reach the countdown or the next round.
  if (ScriptAutoPass) ScriptAutoPass->Cancel();
  if (BGTUIBottom* bar = Peers().ScriptUIBottom) bar->TurnAnswered();
  if (BGTAudioManager* audio = Peers().ScriptAudio) audio->PlayResult();
  const std::vector<Decimal>& chip = m->credits;
  int winner = -1;
  // The winner is the seat with a positive credit: {-300, 900, -400, -200} gives seat 1. If more
  // than one is positive, the last counts.
  for (size_t i = 0; i < chip.size(); ++i)
    if (chip[i] > Decimal(0)) winner = static_cast<int>(i);
  if (winner >= 0) {
    const auto money = [](const Decimal& d) { return StringShortcut::SimplifiedCurrency(d); };
    // The fraction is cut once here, so the log and the result screen show the same fee: 12.9
    // becomes 12 in both.
    const int64_t fee = m->total_fee.Truncate().ToInt64();
    sys->AddLog(0, e.name, sys->GetPlayer(winner).Name + " " + Lower("L_WIN", "menang") + " " +
                               money(chip[static_cast<size_t>(winner)]) + " - " + Lower("L_FEE", "pajak") + " " +
                               money(Decimal(fee)));
    for (size_t i = 0; i < chip.size(); ++i) {
      // Skips the winner and seats that sat the round out. A loser's credit is negative, so it is
      // subtracted from zero for the log: -300 is written as 300.
      if (static_cast<int>(i) == winner || i >= sys->InRound.size() || !sys->InRound[i]) continue;
      sys->AddLog(0, e.name, sys->GetPlayer(static_cast<int>(i)).Name + " " + Lower("L_LOSE", "kalah") + " " +
                                 money(Decimal(0) - chip[i]));
    }
    sys->AddLog(0, e.name, kSeparator);
    std::vector<Decimal> credits(chip.begin(), chip.end());
    // The result screen gets one credit per seat place; places the message left out are filled
    // with -1.
    credits.resize(BGTSystemSettings::kSeats, Decimal(-1));
    BGTResult* screen = Peers().ScriptResult;
    // Thirteen winner cards select the dragon screen, which is given the cards before the result.
    // Without that screen the ordinary one is used.
    if (m->winner_cards.size() == 13 && Peers().ScriptResultDragon) {
      screen = Peers().ScriptResultDragon;
      screen->DragonCard(m->winner_cards);
    }
    if (screen) screen->NewResult(credits, sys->InRound, sys->Players, Peers().PlayersTemplate, fee);
  } else {
    // No winner: nothing to show, but the table must still be cleared, or
    // the next round's lead is judged against this round's field.
    Log::Error(kGameTitle, "GotRoundEnd: no positive credit, no winner");
  }
  sys->RoundEndRefresh();
  // The auto-join exit waits one second after the round has been cleared.
  if (foundation::GlobalVariable::isAutoJoin) Leaving(1);
}

void BGTGame::Leaving(float delay) { StartStep(LeaveLater(delay)); }

// ScriptSystem is tested after the wait, not before, because the table may have been left in the
// meantime.
platform::Step BGTGame::LeaveLater(float delay) {
  co_await platform::WaitSeconds(delay);
  if (ScriptSystem) ScriptSystem->Leaving();
}

// SScan is a sorted copy, not a view, so it goes stale when MyHands changes and must be rebuilt
// before the next search.
void BGTGame::UpdateSScan() {
  if (ScriptSystem) ScriptSystem->SScan = SScanOf(ScriptSystem->MyHands);
}

// Stores the answer for the table, shows it on the bar, and starts the automatic pass when nothing
// in the hand can be played. Expects a current SScan.
void BGTGame::CheckPlayable() {
  BGTSystemSettings* sys = ScriptSystem;
  if (!sys) return;
  Log::Game(kGameTitle, "CheckPlayableCard");
  const bool playable = Hint.CheckPlayable(sys->SScan, sys->FieldCardPower, sys->FirstTurn);
  sys->Data.PlayableCard = playable;
  if (BGTUIBottom* bar = Peers().ScriptUIBottom) bar->IsPlayerPlayable(playable);
  if (!playable && ScriptAutoPass) ScriptAutoPass->Begin();
  Log::Game(kGameTitle, "CheckPlayable End");
}

// Works only for a seated player on their own turn in a running round. The old selection is
// cleared first, so the hint does not mix with cards already picked; if the search finds nothing,
// no card is selected.
void BGTGame::GetHint() {
  BGTSystemSettings* sys = ScriptSystem;
  if (!sys || !sys->Play || !sys->IsMyTurn() || !sys->Seated()) return;
  Log::Game(kGameTitle, "GetPlayable");
  BGTSystemGroup* group = Peers().ScriptGroup;
  if (group) group->ClearSelect();
  const Candidate pick = Hint.GetPlayable(sys->SScan, sys->FieldCardPower, sys->FirstTurn);
  // Ids index Decks directly, so IsCardId is tested before the lookup to keep out entry 0, the
  // face-down model, and ids past the end.
  if (BGTDeck* deck = Peers().ScriptDeck)
    for (int id : pick)
      if (platform::ui::Node* go = IsCardId(id) ? deck->Decks[static_cast<size_t>(id)] : nullptr)
        if (BGTCard* card = go->GetComponent<BGTCard>()) card->SelectCard();
  // Runs after the selection is complete, so the check and the group's update see the whole hint
  // rather than part of it.
  sys->CardCheck();
  if (group) group->OnChangePlayCard();
}

void BGTGame::DeleteReference() {
  // The pending pass must not go out once the table is being left; the
  // component may already be gone when the scene ends.
  if (ScriptAutoPass && !autoPassLife_.expired()) ScriptAutoPass->Cancel();
  ScriptAutoPass = nullptr;
  BGTComponent::DeleteReference();
  ScriptAnimation = nullptr;
  CenterCombination = nullptr;
  CenterCombinationText = nullptr;
}

}  // namespace big_two
