// The table controller's seat views through a round: turns, fields, counts and
// the clean-up after it.
#include "big_two/BGTSystemSettings.h"

#include <algorithm>
#include <exception>

#include "big_two/BGTAnimation.h"
#include "big_two/BGTAudioManager.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTRoundRules.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTTable.h"
#include "big_two/BGTTimeCircle.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "table_common/ChatLogLine.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"

namespace big_two {

using platform::Log;
namespace ui = platform::ui;
// ---- The seat views through a round ----------------------------------------------------------

void BGTSystemSettings::ResetTable() {
  // A missing seat view throws and ends the pass: the seats before it are refreshed, the later
  // ones keep their old look. The exception is logged here, so a caller such as RoundEndRefresh
  // goes on with its next step.
  try {
    for (size_t i = 0; i < with_.PlayersTemplate.size() && i < Players.size(); ++i) {
      BGTPlayerTemplate* view = with_.PlayersTemplate[i];
      if (!view) throw std::runtime_error("no seat view " + std::to_string(i));
      const PlayerData& p = Players[i];
      if (p.Free()) view->Reset();
      else view->SetData(IsMySeat(static_cast<int>(i)), p.Name, p.Balance.Truncate(), p.CardLeft);
    }
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("ResetTable: ") + error.what());
  }
}

// Brings each seat's shown cards in line with CardLeft. At the start of a round cards are only
// taken away, never added; otherwise both happen, but not while the deal is animating. With
// CardLeft 5 and 3 cards shown, true leaves 3 and false adds 2.
void BGTSystemSettings::ResetHandCardCount(bool StartRound) {
  Log::Game(kObjectName, "ResetHandCardCount");
  for (size_t i = 0; i < with_.PlayersTemplate.size() && i < Players.size(); ++i) {
    BGTPlayerTemplate* view = with_.PlayersTemplate[i];
    if (!view) continue;
    const int left = Players[i].CardLeft;
    view->SetCard(left);
    BGTDeck* deck = with_.ScriptDeck;
    if (ui::Node* hand = view->Hand; hand && deck) {
      const auto shown = [hand] { return static_cast<int>(hand->ChildCount()); };
      // Removes from the end of the hand. The loop reads ChildCount afresh each time, so it ends
      // only if DestroyOtherCard takes the card out of the node at once.
      const auto trim = [&] {
        while (shown() > std::max(0, left)) deck->DestroyOtherCard(hand->Child(hand->ChildCount() - 1));
      };
      if (StartRound) {
        trim();
      } else if (shown() != left && !isDealCardsAnimating) {
        // A failed creation has to end the loop, as the shown count would then never reach `left`.
        while (shown() < left)
          if (!deck->InstantiateOtherCard(hand)) break;
        trim();
      }
    }
    view->OperateHand(IsMySeat(static_cast<int>(i)), Seated(), left);
  }
}

// The pending hand-over is stopped before anything else, so at most one is alive and an older one
// cannot start a ring for a seat whose turn is over. A negative seat ends here with all rings off.
void BGTSystemSettings::SetPlayerTurn(int SeatId, float Delay) {
  StopStep(turnHandOver_);
  turnHandOver_ = {};
  for (BGTPlayerTemplate* view : with_.PlayersTemplate)
    if (view && view->Circle) view->Circle->Deactive();
  // TurnTime is read now, not when the deal ends, so callers must set it first, as SyncTimer does.
  if (Delay == -1) Delay = TurnTime;
  if (SeatId >= 0) turnHandOver_ = StartStep(TurnHandOver(SeatId, Delay));
}

platform::Step BGTSystemSettings::TurnHandOver(int SeatId, float Delay) {
  const platform::Clock& clock = GetRuntime().GetClock();
  // Taken before the wait, so that time spent on the deal comes off the ring: a Delay of 15 and a
  // deal that runs 2 more seconds give a ring of 13.
  const double begun = clock.Time();
  while (isDealCardsAnimating) co_await platform::NextFrame();
  // The turn moved on while the deal ran.
  if (SeatId != crSeatID) co_return;
  // Repeated after the wait, since a ring may have been started while the deal ran.
  for (BGTPlayerTemplate* view : with_.PlayersTemplate)
    if (view && view->Circle) view->Circle->Deactive();
  if (SeatId == mySeatID && with_.ScriptAudio) with_.ScriptAudio->PlayTurnStart();
  // Keeps the array access below in range; negative seats were already turned away by
  // SetPlayerTurn.
  if (SeatId >= kSeats) co_return;
  BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(SeatId)];
  if (!view) co_return;
  if (view->Circle) view->Circle->NewCircle(Delay - static_cast<float>(clock.Time() - begun), IsMySeat(SeatId));
  // A seat's earlier play and its pass mark stay visible until the turn comes back to it.
  DestroyPlayfield(SeatId);
  view->Pass(false);
}

void BGTSystemSettings::DestroyPlayfield(int seatid) {
  if (seatid < 0 || seatid >= kSeats || !with_.ScriptDeck) return;
  BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(seatid)];
  ui::Node* field = view ? view->PlayField : nullptr;
  if (!field) return;
  // The card pointers are copied first, because destroying a card can change the child list that
  // is being walked.
  std::vector<ui::Node*> cards;
  for (const auto& child : field->Children()) cards.push_back(child.get());
  for (ui::Node* card : cards) {
    const int id = with_.ScriptDeck->CardIdOf(*card);
    if (id == 0) card->SetActive(false);
    with_.ScriptDeck->DestroyCard(id, card);
  }
}

void BGTSystemSettings::CloseSitPanel() {
  if (table_common::GameAssetLoad* gifts = with_.ScriptGameAssetLoad) {
    gifts->CloseGift();
    gifts->CloseEmoticon();
  }
  if (with_.ScriptChat) with_.ScriptChat->CloseChatCanvas();
}

void BGTSystemSettings::ResetFieldPosition() {
  if (with_.PlayFieldParent) with_.PlayFieldParent->rect.position = mySeatID == -1 ? kFieldWatching : kFieldSeated;
}

void BGTSystemSettings::AddLog(int kind, const std::string& source, const std::string& text) {
  if (text.empty() || kind == 2) return;
  Log::Game(source, text);
  table_common::AddChatAndTableLog(with_.ScriptChat, text);
}

// Covers the seats of the table's size only; while MaxPlayer is 0 nothing is cleared.
void BGTSystemSettings::DestroyPlayfieldAll() {
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  for (int seat = 0; seat < size; ++seat) DestroyPlayfield(seat);
}

// Stops at the first missing view, with the seats before it already set.
void BGTSystemSettings::ResetStatus(bool status) {
  for (BGTPlayerTemplate* view : with_.PlayersTemplate) {
    if (!view) {
      Log::Error(kObjectName, "ResetStatus: a seat view is missing");
      return;
    }
    view->SetStatus(status);
  }
}

// Seats without an entry in Players count as holding no cards.
int BGTSystemSettings::LastTurnOf(int seat) const {
  std::array<int, kSeats> left{};
  for (size_t i = 0; i < left.size() && i < Players.size(); ++i) left[i] = Players[i].CardLeft;
  return LastTurn(seat, left);
}

// A seat that matches no view, such as -1, greys all four.
void BGTSystemSettings::CheckFieldCardHighlight(int lastSeat) {
  for (size_t i = 0; i < with_.PlayersTemplate.size(); ++i)
    if (BGTPlayerTemplate* view = with_.PlayersTemplate[i]; view && static_cast<int>(i) != lastSeat)
      view->SetColorCard({0.6f, 0.6f, 0.6f, 1});
}

// Order matters here: CardLeft is zeroed before the refreshes that read it, and the field clearing
// runs as a step of its own because a card may still be in flight.
void BGTSystemSettings::RoundEndRefresh() {
  StartStep(WaitAllAnimation());
  BGTAnimation* animation = with_.ScriptAnimation;
  if (animation && animation->DealerTransform) animation->DealerTransform->SetActive(false);
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  for (int seat = 0; seat < size && static_cast<size_t>(seat) < Players.size(); ++seat)
    Players[static_cast<size_t>(seat)].CardLeft = 0;
  // Also cancels a hand-over that is still waiting for the deal, which could otherwise start a
  // ring after the round.
  SetPlayerTurn(-1, -1);
  FieldCardPower = 0;
  if (with_.ScriptGame) with_.ScriptGame->CheckFieldCombination(0, 0);
  DealCards.clear();
  if (BGTSystemGroup* group = with_.ScriptGroup) {
    group->CardGroup.clear();
    group->ResetGroup();
    group->OperateCanvas(false);
  }
  for (BGTPlayerTemplate* view : with_.PlayersTemplate)
    if (view) view->Pass(false);
  RunHook(Hand.AdjustInteractable);
  // With every CardLeft at 0 this empties the hands, unless the deal is still animating.
  ResetHandCardCount(false);
  RunHook(Hand.CombinationCheck);
  ResetTable();
  // Emptied only now, so the hooks above still run against the finished round's hand.
  MyHands.clear();
  SScan.clear();
  if (animation) animation->ResetAnimate();
  if (with_.ScriptGame) with_.ScriptGame->ResetPlayableCard();
  if (with_.ScriptDeck) with_.ScriptDeck->ResetDeck();
}

// Looks once a frame and fetches the animation anew each time; without one the fields are cleared
// straight away.
platform::Step BGTSystemSettings::WaitAllAnimation() {
  while (true) {
    const BGTAnimation* animation = with_.ScriptAnimation;
    if (!animation || !animation->OnInstantiateCard) break;
    co_await platform::NextFrame();
  }
  DestroyPlayfieldAll();
}

}  // namespace big_two
