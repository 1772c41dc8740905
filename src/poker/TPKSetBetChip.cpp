/*
 * Turns amounts into pooled chips and flies them across the table. SetBetPlayer, SetBetToWinner
 * and MoveChipToDealer each start a step that launches the chips through Fly, one after another
 * from the last to the first. A chip's parent tells who holds it: Fly goes on only while the chip
 * stays under its owner, and landing hangs it under the bet container or returns it to the pool.
 */
#include "poker/TPKSetBetChip.h"

#include <string>

#include "foundation/ShortenValue.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/ChipStacks.h"
#include "poker/TPKBetContainer.h"
#include "poker/TPKLog.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKUIManager.h"

namespace poker {

namespace ui = platform::ui;
using platform::Decimal;

std::vector<ui::Node*> TPKSetBetChip::MakeChips(TPKUIManager& view, const Decimal& amount, Node& parent) {
  const ChipSplit split = SplitChips(amount, view.chipValue, kMaxChips);
  if (split.cut)
    TPKLog::TextLogError("chips: " + amount.ToString() + " needs more than " + std::to_string(kMaxChips) +
                         " chips; the first are drawn");
  std::vector<Node*> made;
  made.reserve(split.chips.size());
  for (const Decimal& value : split.chips) {
    Node* chip = view.GetChipFromPool();
    // Without a chip from the pool the loop ends early, so the result can be shorter than the
    // split and callers go by its size.
    if (!chip) break;
    chip->SetParent(parent);
    // A pooled chip can still carry the position and scale of an earlier use, so both are reset.
    chip->rect.position = {0, 0};
    chip->rect.scale = {1, 1};
    const size_t k = ChipSpriteIndex(value, view.chipValue);
    if (auto* picture = chip->GetInChildren<ui::Image>(); picture && k < view.chipSprite_.size())
      picture->SetSprite(view.chipSprite_[k]);
    made.push_back(chip);
  }
  return made;
}

void TPKSetBetChip::SetBetPlayer(const Decimal& bet, Node* startPos, int32_t seatid) {
  if (!ui || !startPos || !containerRT_) return;
  if (seatid < 0 || seatid >= TPKUIManager::kSeats) {
    TPKLog::TextLogError("SetBetPlayer: seat " + std::to_string(seatid) + " is outside 0 to 8");
    return;
  }
  seat = seatid;
  const TPKPlayer* player = ui->scriptPlayerPanel[static_cast<size_t>(seatid)];
  TPKObjPosition::SetRelativePos(player ? player->tarPos : -1);
  if (rectActBet) rectActBet->rect.position = {TPKObjPosition::lblactx, TPKObjPosition::lblacty};
  const float poschip = TPKObjPosition::poschip;

  chips = MakeChips(*ui, bet, *startPos);
  endpos.clear();
  const Vec2 area = containerRT_->WorldPosition();
  for (size_t k = 0; k < chips.size(); ++k) endpos.push_back(area + SeatChipPosition(k, poschip));
  if (betTxt_) betTxt_->text = foundation::ShortenValue::chipValue(bet.ToFloat());
  // The step takes chips and endpos by value, so a later bet that refills these members does not
  // change the launches of this one.
  StartStep(MoveChipPlayerToStack(chips, endpos, startPos, containerRT_, seatid));
}

void TPKSetBetChip::SetBetToWinner(const Decimal& bet, Node* startPos, Node* targetPos, Node* parentPos) {
  if (!ui || !startPos || !targetPos || !parentPos) return;
  // The holder is moved onto the pot stack first, because the chips are then placed relative to
  // it.
  parentPos->SetWorldPosition(startPos->WorldPosition());
  const std::vector<Node*> made = MakeChips(*ui, bet, *parentPos);
  for (size_t k = 0; k < made.size(); ++k) made[k]->rect.position = WinChipPosition(k);
  StartStep(MoveChipToWinner(parentPos, startPos->WorldPosition(), targetPos->WorldPosition()));
}

void TPKSetBetChip::MoveChipToDealer(Node* chipContainer, Node* _targetPos) {
  if (!chipContainer || !_targetPos || chipContainer->ChildCount() == 0) return;
  StartStep(MoveChipToDealerStep(chipContainer, _targetPos));
}

Decimal TPKSetBetChip::BetToChip(const Decimal& bet) const {
  // The poker:: is needed: inside the class the plain name would find this method, not the free
  // function. Without a view manager the base table is used.
  return poker::BetToChip(bet, ui ? ui->chipValue : BaseChipTable());
}

platform::Step TPKSetBetChip::MoveChipPlayerToStack(std::vector<Node*> flying, std::vector<Vec2> targets, Node* anchor,
                                                    Node* container, int32_t seatid) {
  const size_t n = flying.size();
  // With three chips, flying[2] goes to targets[0], flying[1] to targets[1] and flying[0] to
  // targets[2].
  for (size_t x = 0; x < n; ++x) {
    // The last made goes first, to the bottom of the first column.
    Node* chip = flying[n - 1 - x];
    if (chip->Parent() == anchor)
      StartStep(Fly(chip, anchor, anchor->WorldPosition(), targets[x], kSeatSpeed, Landing::IntoContainer, container));
    co_await platform::NextFrame();
  }
  // Landing moves a chip from the anchor to the container, so the bet display is placed only once
  // the anchor has no children left.
  const auto landed = [anchor] { return anchor->ChildCount() == 0; };
  co_await platform::WaitUntil(landed);
  if (!ui) co_return;
  const TPKPlayer* player = ui->scriptPlayerPanel[static_cast<size_t>(seatid)];
  if (TPKBetContainer* display = ui->scriptPlayerAction[static_cast<size_t>(seatid)])
    display->initPosBet(player ? player->tarPos : -1);
}

platform::Step TPKSetBetChip::MoveChipToDealerStep(Node* container, Node* target) {
  const size_t n = container->ChildCount();
  // Counting down from the last child keeps the indexes of the waiting chips unchanged when a chip
  // launched earlier leaves the container.
  for (size_t x = 0; x < n; ++x) {
    if (Node* chip = container->Child(n - 1 - x))
      StartStep(Fly(chip, container, chip->WorldPosition(), target->WorldPosition(), kPotSpeed, Landing::ToPool,
                    nullptr));
    co_await platform::NextFrame();
  }
}

platform::Step TPKSetBetChip::MoveChipToWinner(Node* holder, Vec2 s, Vec2 e) {
  const size_t n = holder->ChildCount();
  for (size_t x = 0; x < n; ++x) {
    Node* chip = holder->Child(n - 1 - x);
    if (!chip) continue;
    // Each chip starts from the same point s here, whereas MoveChipToDealerStep starts each from
    // its own position.
    StartStep(Fly(chip, holder, s, e, kPotSpeed, Landing::ToPool, nullptr));
    co_await platform::NextFrame();
  }
}

platform::Step TPKSetBetChip::Fly(Node* chip, Node* owner, Vec2 s, Vec2 e, float speed, Landing landing,
                                  Node* container) {
  const platform::Clock& clock = GetRuntime().GetClock();
  // At speed 4 a flight lasts about 0.25 s, at speed 2 about 0.5 s. Inside the loop t stays below
  // 1, so the landing sets the end point e itself.
  for (float t = 0; t < 1; t += static_cast<float>(clock.DeltaTime()) * speed) {
    // Taken back (a new bet, a reset) while flying: the flight ends there.
    if (chip->Parent() != owner) co_return;
    chip->SetWorldPosition(ChipRoute(s, e, t));
    co_await platform::NextFrame();
  }
  // The parent can also change during the last wait, after the check in the loop.
  if (chip->Parent() != owner) co_return;
  if (landing == Landing::IntoContainer && container) {
    chip->SetParent(*container);
    chip->SetWorldPosition(e);
  } else if (ui) {
    chip->SetWorldPosition(e);
    ui->ReturnChipToPool(*chip);
  }
}

void TPKSetBetChip::DeleteReference() {
  // Running steps use ui and the chips, so they stop before OnDestroy clears the pointers.
  StopAllSteps();
  OnDestroy();
}

void TPKSetBetChip::OnDestroy() {
  betTxt_ = nullptr;
  containerRT_ = rectActBet = nullptr;
  gm = nullptr;
  ui = nullptr;
  chips.clear();
  endpos.clear();
}

}  // namespace poker
