/*
 * Draws a round's bets as pooled chip nodes and carries them along: from the seat piles to the
 * spread area, then straight to one winner, or by way of the dealer into one stack per pot and
 * from there to the winners. BreakDown turns amounts into chips with chipValue, so AdjustChip
 * belongs before the drawing. The flights are steps run on this component; a payout learns from
 * gathering_ and potStacks_ when its stack is ready. Winners' counts are entered in credits_
 * before their flights start, so a reset can show them although it stops the flights.
 */
#include "domino_qiuqiu/DMQBetController.h"

#include <algorithm>
#include <exception>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "foundation/ShortenValue.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "table_common/DMSStakePass.h"

namespace qiuqiu {

namespace ui = platform::ui;
using platform::Decimal;
using platform::Log;
using ui::Node;
using ui::Vec2;

namespace {

constexpr const char* kBetTitle = "DMQ";
constexpr double kSeatFlightPause = 0.25;
constexpr double kStackLabelPause = 0.25;
constexpr double kDelayedPileSeconds = 0.5;
constexpr float kLabelHeight = 30;
constexpr float kLabelPadding = 20;
constexpr float kLabelRise = 40;

std::string ChipText(const Decimal& amount) { return foundation::ShortenValue::chipValue(amount.ToFloat()); }

// A holder's label panel (child 0) and its chips (child 1).
Node* LabelOf(const Node* holder) { return holder ? holder->Child(0) : nullptr; }
Node* ChipsOf(const Node* holder) { return holder ? holder->Child(1) : nullptr; }

// A holder: its label panel with a text inside, and the chips' node.
Node& MakeHolder(Node& parent, std::string name, const char* labelSprite) {
  Node& holder = parent.AddChild(std::move(name));
  holder.rect.size = {0, 0};
  // LabelOf and ChipsOf find these two by child index, so the label has to be added first; a node
  // added in between would be taken for the chips.
  ui::Image& label = ui::AddImage(holder, "label", labelSprite);
  label.raycastTarget = false;
  label.GetNode().rect.size = {60, kLabelHeight};
  ui::AddText(label.GetNode(), "text").align = ui::TextAlign::Center;
  label.GetNode().SetActive(false);
  holder.AddChild("chips").rect.size = {0, 0};
  return holder;
}

}  // namespace

DMQBetController& DMQBetController::Create(Node& parent, DMQAudioManager* audio, Node* dealerGirl) {
  Node& root = parent.AddChild(kObjectName);
  auto& bets = root.AddComponent<DMQBetController>();
  bets.audioManager_ = audio;
  bets.dealerGirl_ = dealerGirl;
  bets.dealerBetSpreadRT = &root.AddChild("dealerBetSpreadRT");
  bets.containerRT_ = bets.dealerBetSpreadRT;
  bets.dealerBetStackedRT = &root.AddChild("dealerBetStackedRT");
  bets.dealerBetStackedRT->rect.size = {0, 0};
  ui::Image& total = ui::AddImage(root, "betContainerText", "dmq_pot_label");
  total.raycastTarget = false;
  bets.betContainerText_ = &total.GetNode();
  bets.dealerTotalBetTxt_ = &ui::AddText(total.GetNode(), "dealerTotalBetTxt");
  bets.dealerTotalBetTxt_->align = ui::TextAlign::Center;
  bets.betContainerText_->SetActive(false);
  Node& seats = root.AddChild("playerChipContainer");
  seats.rect.size = {0, 0};
  for (size_t i = 0; i < kSeats; ++i) bets.playerChipContainer[i] = &MakeHolder(seats, std::to_string(i), "dmq_bet_label");
  bets.chipWinContainer = &root.AddChild("chipWinContainer");
  bets.chipWinContainer->rect.size = {0, 0};
  bets.chipPoolParent_ = &root.AddChild("chipPool");
  bets.chipPoolParent_->rect.size = {0, 0};
  for (size_t k = 0; k < kChipKinds; ++k) bets.chipTexs_.push_back("dmq_chip_" + std::to_string(k));
  return bets;
}

void DMQBetController::Start() {
  ResetBet();
  if (dealerBetSpreadRT) {
    // The bounds are half the area's size to both sides of 0: an area of 400 by 200 gives x from
    // -200 to 200 and y from -100 to 100. They are 0 until Start runs, and InitBet would then put
    // its loose chips on one point.
    const Vec2 size = ui::RectSize(*dealerBetSpreadRT);
    spawnMinX = -size.x / 2;
    spawnMaxX = size.x / 2;
    spawnMinY = -size.y / 2;
    spawnMaxY = size.y / 2;
  }
  AddChipPool(kPoolStart);
}

ChipRandom DMQBetController::Random() {
  // The integer range leaves out hi, as (0, 3) gives 0, 1 or 2, so lo has to be below hi. The
  // float range may be empty: then lo itself comes back, which covers an area too narrow for two
  // chips. Both functions hold this controller's pointer and must not outlive it.
  return {[this](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi - 1)(random_); },
          [this](float lo, float hi) { return lo < hi ? std::uniform_real_distribution<float>(lo, hi)(random_) : lo; }};
}

bool DMQBetController::ValidSeat(int32_t seat, const char* what) const {
  if (seat >= 0 && static_cast<size_t>(seat) < kSeats && playerChipContainer[static_cast<size_t>(seat)]) return true;
  Log::Error(kBetTitle, std::string(what) + ": seat " + std::to_string(seat) + " has no bet holder; dropped");
  return false;
}

Node* DMQBetController::PileOf(int32_t seat) const {
  if (seat < 0 || static_cast<size_t>(seat) >= kSeats) return nullptr;
  return ChipsOf(playerChipContainer[static_cast<size_t>(seat)]);
}

size_t DMQBetController::ChipsIn(const Node* holder) {
  size_t n = 0;
  if (holder)
    for (const auto& chip : holder->Children())
      if (chip->ActiveSelf()) ++n;
  return n;
}

// ---- The pool -------------------------------------------------------------------------

void DMQBetController::AddChipPool(int count) {
  if (!chipPoolParent_) return;
  for (int i = 0; i < count; ++i) {
    ui::Image& chip = ui::AddImage(*chipPoolParent_, std::to_string(chipPool.size()));
    chip.raycastTarget = false;
    chip.GetNode().rect.size = kChipSize;
    // Being inactive marks a chip as free; GetChipFromPool looks for that and nothing else.
    chip.GetNode().SetActive(false);
    chipPool.push_back(&chip.GetNode());
  }
}

// Grows the pool by one when no chip is free. The chip is activated at once, which claims it: a
// second call before it is placed gets another one.
Node* DMQBetController::GetChipFromPool() {
  for (Node* chip : chipPool)
    if (!chip->ActiveSelf()) {
      chip->SetActive(true);
      return chip;
    }
  AddChipPool(1);
  if (chipPool.empty()) return nullptr;
  chipPool.back()->SetActive(true);
  return chipPool.back();
}

// Fly compares a chip's parent and active state frame by frame, so a flight that finds its chip
// back here lets go of it. Scale and sprite stay as they were; TakeChip sees to them when the chip
// is used again.
void DMQBetController::ReturnChipToPool(Node& chip) {
  if (!chipPoolParent_) return;
  chip.SetParent(*chipPoolParent_);
  chip.rect.position = {0, 0};
  chip.SetActive(false);
}

void DMQBetController::ReturnAll(Node* holder) {
  if (!holder) return;
  // A copy is needed because ReturnChipToPool moves the chip to another parent, which changes the
  // list being walked.
  std::vector<Node*> chips;
  for (const auto& chip : holder->Children()) chips.push_back(chip.get());
  for (Node* chip : chips) ReturnChipToPool(*chip);
}

void DMQBetController::ResetChipPool() {
  for (Node* chip : chipPool) ReturnChipToPool(*chip);
}

Node& DMQBetController::TakeChip(Node& parent, size_t index) {
  Node* chip = GetChipFromPool();
  chip->SetParent(parent);
  if (auto* picture = chip->Get<ui::Image>())
    if (index < chipTexs_.size()) picture->SetSprite(chipTexs_[index]);
  chip->rect.scale = {1, 1};
  return *chip;
}

// ---- Scaling and the dealer's label ---------------------------------------------------

void DMQBetController::AdjustChip(const Decimal& stake) {
  const std::optional<ChipScale> scale = ScaleChips(stake);
  if (!scale) {
    Log::Error(kBetTitle, "AdjustChip: no chips fit a stake of " + stake.ToString() + "; the table is kept");
    return;
  }
  multiplier = scale->multiplier;
  chipValue = scale->chipValue;
}

void DMQBetController::InitBetText() {
  ui::SetShown(betContainerText_, true);
  if (dealerTotalBetTxt_) dealerTotalBetTxt_->text = ChipText(BetOnDealer);
}

void DMQBetController::HideBetText() { ui::SetShown(betContainerText_, false); }

void DMQBetController::InitBet(const std::vector<Decimal>& amounts) {
  ui::SetShown(betContainerText_, true);
  if (!containerRT_) return;
  const ChipRandom random = Random();
  for (const Decimal& amount : amounts) {
    const ChipBreakdown chips = BreakDown(amount, chipValue, kMaxPileChips);
    if (chips.cut) Log::Error(kBetTitle, "InitBet: " + amount.ToString() + " drawn with its first chips only");
    for (const ChipKind& kind : chips.kinds)
      for (size_t k = 0; k < kind.count; ++k) {
        Node& chip = TakeChip(*containerRT_, kind.index);
        chip.rect.position = {random.Float(spawnMinX + kChipSize.x, spawnMaxX - kChipSize.x),
                              random.Float(spawnMinY + kChipSize.y, spawnMaxY - kChipSize.y)};
      }
  }
}

// ---- Seat piles -----------------------------------------------------------------------

void DMQBetController::SetBetPlayer(const Decimal& bet, const Decimal& prevBet, Vec2 chipPos, int32_t seatid,
                                    Vec2 playerPos, bool animate) {
  if (!ValidSeat(seatid, "SetBetPlayer")) return;
  Node& holder = *playerChipContainer[static_cast<size_t>(seatid)];
  holder.SetWorldPosition(chipPos);
  Node* pile = ChipsOf(&holder);
  Node* label = LabelOf(&holder);
  if (!pile || !label) return;

  // The earlier chips stay in the pile, so just the difference is drawn: going from 200 to 500
  // adds chips for 300, while the label shows 500.
  const ChipBreakdown chips = BreakDown(bet - prevBet, chipValue, kMaxPileChips);
  if (chips.cut) Log::Error(kBetTitle, "SetBetPlayer: seat " + std::to_string(seatid) + " drawn with its first chips only");
  std::vector<Flight> flights;
  for (const PlacedChip& placed : SeatPileChips(chips, Random())) {
    Node& chip = TakeChip(*pile, placed.index);
    chip.rect.position = placed.offset;
    if (!animate) continue;
    // The chip is already at its resting place here, which is how the flight's end in world
    // coordinates is found. The move to playerPos has to come after this reading, or start and end
    // would be the same point.
    flights.push_back({&chip, chip.WorldPosition(), Landing::Stay, placed.offset});
    chip.SetWorldPosition(playerPos);
  }

  if (ui::Text* text = ui::ChildText(label)) {
    text->text = ChipText(bet);
    // Measured after the new text is set, as the label follows it: a text 50 wide gives a label of
    // 70 by 30, shifted 50 to the left or right and raised by 40.
    const float width = text->PreferredWidth();
    label->rect.size = {width + kLabelPadding, kLabelHeight};
    AdjustChipTextPosition(width, seatid);
  }
  if (animate) {
    StartStep(MoveChipPlayerToStack(label, std::move(flights)));
  } else {
    label->SetActive(true);
  }
}

platform::Step DMQBetController::DelaySetBetPlayer(Decimal bet, Decimal prevBet, Vec2 chipPos, int32_t seatid,
                                                   Vec2 playerPos, bool animate) {
  // The step runs on the caller's component, so StopAllSteps here does not end it, and this
  // controller may be gone once the wait is over. The token has to be taken before the wait to
  // tell.
  const std::weak_ptr<const void> life = LifeToken();
  co_await platform::WaitSeconds(kDelayedPileSeconds);
  if (!life.expired()) SetBetPlayer(bet, prevBet, chipPos, seatid, playerPos, animate);
}

void DMQBetController::AdjustChipTextPosition(float width, int32_t seatid) {
  if (!ValidSeat(seatid, "AdjustChipTextPosition")) return;
  if (Node* label = LabelOf(playerChipContainer[static_cast<size_t>(seatid)]))
    label->rect.position = {LabelOnRight(seatid, localPlayerSeatId, maxPlayer) ? width : -width, kLabelRise};
}

void DMQBetController::MoveBetContainer(int32_t seatid, Vec2 pos) {
  if (ValidSeat(seatid, "MoveBetContainer")) playerChipContainer[static_cast<size_t>(seatid)]->SetWorldPosition(pos);
}

void DMQBetController::InitBetTable(bool) {
  const auto place = [this](size_t to, size_t from) {
    if (playerChipContainer[to] && playerChipContainer[from])
      playerChipContainer[to]->rect.position = playerChipContainer[from]->rect.position;
  };
  // The order matters: seat 1 has to copy seat 3 before seat 3 takes over seat 6's place, or seats
  // 1 and 3 would coincide. A second call is not neutral either, since seat 1 would then copy the
  // place seat 3 got from seat 6.
  place(1, 3);
  place(2, 4);
  place(3, 6);
}

// ---- Pot stacks -----------------------------------------------------------------------

Node& DMQBetController::MakeStack(size_t p) {
  Node& stack = MakeHolder(*dealerBetStackedRT, "stack" + std::to_string(p), "dmq_pot_stack_label");
  stack.rect.position = PotStackOffset(p);
  if (Node* label = LabelOf(&stack)) label->rect.position = {0, -45};
  return stack;
}

void DMQBetController::SetBetStack(const std::vector<Decimal>& pots, bool animate) {
  Log::Game(kBetTitle, "Stacking chips");
  if (pots.empty() || !dealerBetStackedRT) return;
  for (size_t p = 0; p < pots.size(); ++p) {
    Node& stack = MakeStack(p);
    // Stacks are appended, so index p matches pot p only if the list was empty before;
    // StackingBetWin empties it before it starts the drawing.
    potStacks_.push_back(&stack);
    Node* chips = ChipsOf(&stack);
    const ChipBreakdown kinds = BreakDown(pots[p], chipValue, kMaxStackChips);
    const StackLayout layout = PotStackChips(kinds.Total());
    // j counts places across the kinds: 3 chips of one kind and 2 of the next fill places 0 to 2
    // and 3 to 4. front counts the chips put at the head of the child list in their own order: if
    // the second and third of three are front chips, the children end up as second, third, first.
    // As flights leave from the last child, those at the head leave last.
    size_t j = 0;
    size_t front = 0;
    for (const ChipKind& kind : kinds.kinds)
      for (size_t k = 0; k < kind.count && j < layout.chips.size(); ++k, ++j) {
        Node& chip = TakeChip(*chips, kind.index);
        if (layout.chips[j].front) chip.SetSiblingIndex(front++);
        chip.rect.position = layout.chips[j].offset;
      }
    // Each chip flies from the dealer to its landing point, from the
    // stack's last chip to its first.
    std::vector<Flight> flights;
    if (animate)
      for (size_t i = chips->ChildCount(); i-- > 0;) {
        Node* chip = chips->Child(i);
        flights.push_back({chip, chip->WorldPosition(), Landing::Stay, chip->rect.position});
        if (dealerGirl_) chip->SetWorldPosition(dealerGirl_->WorldPosition());
      }
    stack.rect.size = layout.Size();
    Node* label = LabelOf(&stack);
    if (ui::Text* text = ui::ChildText(label)) text->text = ChipText(pots[p]);
    if (animate) {
      stacking_.push_back(StartStep(MoveChipDealerToStack(&stack, std::move(flights))));
    } else {
      ui::SetShown(label, true);
    }
  }
}

// ---- Flights ----------------------------------------------------------------------------

platform::Step DMQBetController::Fly(Flight f, float speed) {
  // Moves one chip from where it is when the step first runs to f.end, so the caller has to put it
  // at its starting point beforehand. The flight ends early, without landing, once it finds the
  // chip destroyed, inactive or under another parent; otherwise it would drag along a chip that
  // has gone elsewhere.
  Node* chip = f.chip;
  const std::weak_ptr<const void> life = chip->LifeToken();
  Node* from = chip->Parent();
  const Vec2 start = chip->WorldPosition();
  float t = 0;
  // A chip given back to the pool meanwhile is no longer this flight's.
  const auto ours = [&] { return !life.expired() && chip->ActiveSelf() && chip->Parent() == from; };
  while (t < 1) {
    if (!ours()) co_return;
    chip->SetWorldPosition(ChipRoute(start, f.end, t));
    // Speed is flights per second, whatever the distance: kFlightSpeed 2 takes about 0.5 s and
    // kSeatFlightSpeed 4 about 0.25 s. The last addition can push t past 1, so the end point is
    // set exactly after the loop.
    t += static_cast<float>(GetRuntime().GetClock().DeltaTime()) * speed;
    co_await platform::NextFrame();
  }
  if (!ours()) co_return;
  chip->SetWorldPosition(f.end);
  switch (f.landing) {
    // The local offset has the last word, so a chip whose holder moved during the flight still
    // lies right in it.
    case Landing::Stay: chip->rect.position = f.offset; break;
    case Landing::IntoSpread:
      if (dealerBetSpreadRT) {
        chip->SetParent(*dealerBetSpreadRT);
        chip->SetWorldPosition(f.end);
      }
      break;
    case Landing::ToPool: ReturnChipToPool(*chip); break;
  }
}

std::vector<DMQBetController::Flight> DMQBetController::FlightsOut(Node* holder, Vec2 end, Landing landing) {
  std::vector<Flight> flights;
  if (!holder) return flights;
  // From the holder's last chip to its first.
  for (size_t i = holder->ChildCount(); i-- > 0;) {
    Node* chip = holder->Child(i);
    if (chip->ActiveSelf()) flights.push_back({chip, end, landing, {}});
  }
  return flights;
}

platform::Step DMQBetController::ReleaseInWaves(std::vector<Flight> flights, float speed) {
  const std::vector<size_t> waves = Waves(flights.size(), static_cast<size_t>(std::max(moveTimes, 1)));
  std::vector<platform::StepHandle> flying;
  size_t next = 0;
  for (size_t w = 0; w < waves.size(); ++w) {
    if (w > 0) co_await platform::NextFrame();
    // One wave starts in one frame and the next a frame later: waves of 2, 2 and 1 send five chips
    // off over three frames. The handles are gathered across waves because the wait below covers
    // the whole release.
    for (size_t k = 0; k < waves[w] && next < flights.size(); ++k) flying.push_back(StartStep(Fly(flights[next++], speed)));
  }
  co_await AllLanded(flying);
}

// An empty list returns without a wait. A flight that gave up its chip counts as ended too, so a
// lost chip does not hold up the steps that wait here.
platform::Step DMQBetController::AllLanded(std::vector<platform::StepHandle> flying) {
  while (std::any_of(flying.begin(), flying.end(), [this](platform::StepHandle h) { return IsStepRunning(h); }))
    co_await platform::NextFrame();
}

platform::Step DMQBetController::EmptySpread(Vec2 target) {
  // Chips that land in the spread area meanwhile follow the others.
  for (std::vector<Flight> flights = FlightsOut(dealerBetSpreadRT, target, Landing::ToPool); !flights.empty();
       flights = FlightsOut(dealerBetSpreadRT, target, Landing::ToPool)) {
    platform::Step release = ReleaseInWaves(std::move(flights), kFlightSpeed);
    co_await release;
  }
}

platform::Step DMQBetController::MoveChipPlayerToStack(Node* label, std::vector<Flight> flights) {
  ui::SetShown(label, true);
  std::vector<platform::StepHandle> flying;
  for (size_t i = flights.size(); i-- > 0;) {
    flying.push_back(StartStep(Fly(flights[i], kSeatFlightSpeed)));
    co_await platform::NextFrame();
  }
  co_await AllLanded(flying);
  co_await platform::WaitSeconds(kSeatFlightPause);
}

void DMQBetController::ToDealer(float delay) {
  ui::SetShown(betContainerText_, true);
  for (size_t seat = 0; seat < kSeats; ++seat) StartStep(MoveChipToDealer(static_cast<int32_t>(seat), delay));
}

platform::Step DMQBetController::MoveChipToDealer(int32_t seat, float delay) {
  co_await platform::WaitSeconds(delay);
  Node* holder = playerChipContainer[static_cast<size_t>(seat)];
  Node* pile = ChipsOf(holder);
  if (!pile || !dealerBetSpreadRT) co_return;
  const size_t c = ChipsIn(pile);
  ui::SetShown(LabelOf(holder), false);
  if (c == 0) co_return;
  std::vector<Flight> flights = FlightsOut(pile, {}, Landing::IntoSpread);
  const std::vector<size_t> waves = Waves(flights.size(), static_cast<size_t>(std::max(moveTimes, 1)));
  const ChipRandom random = Random();
  int32_t level = 0;
  size_t next = 0;
  std::vector<platform::StepHandle> flying;
  for (size_t w = 0; w < waves.size(); ++w) {
    if (w > 0) co_await platform::NextFrame();
    for (size_t k = 0; k < waves[w] && next < flights.size(); ++k) {
      // The more chips the pot holds, the wider it spreads.
      level = SpreadLevel(ChipsIn(dealerBetSpreadRT) + c, level);
      // The share scales the bounds: with f at 0.5 and bounds of -200 and 200, x lies between 18 -
      // 100 = -82 and 100. The level is passed back in for the next chip, and chips landing
      // meanwhile raise the count it is worked out from.
      const float f = SpreadShare(level);
      const Vec2 aside{random.Float(kChipSize.x / 2 + f * spawnMinX, f * spawnMaxX),
                       random.Float(kChipSize.y / 2 + f * spawnMinY, f * spawnMaxY)};
      Flight flight = flights[next++];
      flight.end = dealerBetSpreadRT->WorldPosition() + aside;
      flying.push_back(StartStep(Fly(flight, kFlightSpeed)));
    }
  }
  co_await AllLanded(flying);
}

void DMQBetController::ToStacks(const std::vector<Decimal>& pots) {
  ui::SetShown(betContainerText_, false);
  StartStep(MoveChipToStack(pots));
}

platform::Step DMQBetController::MoveChipToStack(std::vector<Decimal> pots) {
  Log::Game(kBetTitle, "Stacking Chip");
  // Stays true until the stacks have landed. Chips from the spread area end in the pool at the
  // dealer, and the stacks are built from the pots with chips taken anew. A reset that stops this
  // step has to clear the flag itself, because the last line then does not run.
  gathering_ = true;
  const Vec2 dealer = dealerGirl_ ? dealerGirl_->WorldPosition() : Vec2{};
  platform::Step empty = EmptySpread(dealer);
  co_await empty;
  stacking_.clear();
  if (!pots.empty()) SetBetStack(pots, true);
  // The stacks are done when their chips have landed.
  co_await AllLanded(stacking_);
  gathering_ = false;
}

platform::Step DMQBetController::MoveChipDealerToStack(Node* stack, std::vector<Flight> flights) {
  Log::Game(kBetTitle, "Stacking chips from Dealer");
  // ResetBetStack can destroy the stack during these waits without stopping the step, so the label
  // is touched only if the stack still lives.
  const std::weak_ptr<const void> life = stack->LifeToken();
  platform::Step release = ReleaseInWaves(flights, kFlightSpeed);
  co_await release;
  co_await platform::WaitSeconds(kStackLabelPause);
  if (!life.expired()) ui::SetShown(LabelOf(stack), true);
}

// ---- Payouts ----------------------------------------------------------------------------

uint64_t DMQBetController::OweCredit(DMQPlayerTemplate* player, const Decimal& count) {
  // Keys start at 1, so 0 means nothing was owed, and PayOwed finds no entry for it.
  if (!player) return 0;
  credits_.push_back({player, player->LifeToken(), count, ++nextCreditKey_});
  return nextCreditKey_;
}

uint64_t DMQBetController::OweOnTop(DMQPlayerTemplate* player, const Decimal& amount) {
  if (!player) return 0;
  // Counts are totals, not increments, so the newest entry is the base: shown 1000, owed 1500 and
  // an amount of 200 give 1700, while without a debt the result is 1200. Starting from the shown
  // count in the first case would lose the pot.
  auto latest = std::find_if(credits_.rbegin(), credits_.rend(), [player](const Credit& c) { return c.player == player; });
  return OweCredit(player, (latest != credits_.rend() ? latest->count : player->Chip()) + amount);
}

void DMQBetController::PayOwed(uint64_t key) {
  auto owed = std::find_if(credits_.begin(), credits_.end(), [key](const Credit& c) { return c.key == key; });
  if (owed == credits_.end()) return;
  // Copied because the erase makes owed invalid. What goes is the player's entries up to this one:
  // with A 1500, B 900, A 1700 and A 2000 owed in that order, paying the third shows 1700 and
  // leaves B 900 and A 2000. An unknown key, paid or settled before, changes nothing.
  const Credit credit = *owed;
  // The count includes every earlier count owed to the same player.
  credits_.erase(std::remove_if(credits_.begin(), std::next(owed),
                                [&credit](const Credit& c) { return c.player == credit.player; }),
                 std::next(owed));
  if (!credit.life.expired()) credit.player->Chip(credit.count);
}

void DMQBetController::PayCredit(DMQPlayerTemplate* player) {
  auto owed = std::find_if(credits_.begin(), credits_.end(), [player](const Credit& c) { return c.player == player; });
  if (owed == credits_.end()) return;
  const Credit credit = *owed;
  credits_.erase(owed);
  // The server's count after the pot: a status reported meanwhile is not
  // added to.
  if (!credit.life.expired()) credit.player->Chip(credit.count);
}

void DMQBetController::Settle(DMQPlayerTemplate* player) {
  // A flight still under way then finds nothing to pay for this player, so its older count does
  // not overwrite the reported one.
  std::erase_if(credits_, [player](const Credit& c) { return c.player == player; });
}

void DMQBetController::PayAllCredits() {
  while (!credits_.empty()) PayCredit(credits_.front().player);
}

void DMQBetController::ShowGain(DMQPlayerTemplate* player, Vec2 gainPos, const Decimal& won) {
  if (chipWinContainer) {
    ui::Text& gain = ui::AddText(*chipWinContainer, "chipChange", "+" + ChipText(won));
    gain.align = ui::TextAlign::Center;
    gain.GetNode().rect.size = {200, 40};
    gain.GetNode().SetWorldPosition(gainPos);
    gain.GetNode().AddComponent<table_common::DMSStakePass>().DelayedDestroy();
  }
  PayCredit(player);
}

void DMQBetController::ToWinnerSpread(DMQPlayerTemplate* player, Vec2 gainPos, const Decimal& betwin,
                                      const Decimal& fee, const Decimal& currentChip) {
  ui::SetShown(betContainerText_, false);
  if (!player) return;
  // Owed before the step starts, so a reset that stops the flight still shows the count. The gain
  // text is net: a betwin of 1000 with a fee of 50 shows the text for 950.
  OweCredit(player, currentChip);
  StartStep(MoveChipSpreadToWinner(player, gainPos, betwin - fee));
}

platform::Step DMQBetController::MoveChipSpreadToWinner(DMQPlayerTemplate* player, Vec2 gainPos, Decimal won) {
  const std::weak_ptr<const void> life = player->LifeToken();
  platform::Step empty = EmptySpread(player->EmoticonPos());
  co_await empty;
  if (!life.expired()) ShowGain(player, gainPos, won);
}

void DMQBetController::ToWinnerStack(const std::vector<DMQPlayerTemplate*>& players, const std::vector<Vec2>& gainPos,
                                     const std::vector<Decimal>& betwin, const std::vector<Decimal>& fee,
                                     const std::vector<Decimal>& currentChip) {
  // The shortest list decides: 3 winners, 3 pots and 2 fees pay indexes 0 and 1, and index 2 is
  // dropped.
  const size_t n = std::min({players.size(), gainPos.size(), betwin.size(), fee.size(), currentChip.size()});
  if (n != betwin.size() || n != players.size())
    Log::Error(kBetTitle, "ToWinnerStack: lists of " + std::to_string(players.size()) + " winners and " +
                              std::to_string(betwin.size()) + " pots; " + std::to_string(n) + " are paid");
  // Owed in payout order, side pots first.
  for (size_t i = n; i-- > 0;) OweCredit(players[i], currentChip[i]);
  StartStep(StackingBetWin({players.begin(), players.begin() + static_cast<std::ptrdiff_t>(n)},
                           {gainPos.begin(), gainPos.begin() + static_cast<std::ptrdiff_t>(n)},
                           {betwin.begin(), betwin.begin() + static_cast<std::ptrdiff_t>(n)},
                           {fee.begin(), fee.begin() + static_cast<std::ptrdiff_t>(n)}));
}

platform::Step DMQBetController::StackingBetWin(std::vector<DMQPlayerTemplate*> players, std::vector<Vec2> gainPos,
                                                std::vector<Decimal> betwin, std::vector<Decimal> fee) {
  std::vector<std::weak_ptr<const void>> lives;
  for (DMQPlayerTemplate* p : players) lives.push_back(p ? p->LifeToken() : std::weak_ptr<const void>());
  ResetBetStack();
  StartStep(MoveChipToStack(betwin));
  // Three pots are paid at about 1.5, 2.6 and 3.7 s, as pots 2, 1 and 0, unless the gathering
  // takes longer.
  co_await platform::WaitSeconds(kStackPaySeconds);
  ui::SetShown(betContainerText_, false);
  for (size_t i = players.size(); i-- > 0;) {
    // A slow gathering holds the payout until its stack is there.
    while (gathering_ || potStacks_.size() <= i) co_await platform::NextFrame();
    StartStep(MoveChipStackToWinner(i, players[i], lives[i], gainPos[i], betwin[i], fee[i]));
    co_await platform::WaitSeconds(kNextStackSeconds);
  }
}

platform::Step DMQBetController::MoveChipStackToWinner(size_t i, DMQPlayerTemplate* player,
                                                       std::weak_ptr<const void> life, Vec2 gainPos, Decimal betwin,
                                                       Decimal fee) {
  Node* stack = i < potStacks_.size() ? potStacks_[i] : nullptr;
  if (!player || life.expired()) co_return;
  if (!stack) {
    PayCredit(player);
    co_return;
  }
  Log::Game(kBetTitle, "Move Chip to " + player->Username());
  if (audioManager_ && !audioManager_->IsAudioDisabled()) audioManager_->PlayWinClip();
  Node* chips = ChipsOf(stack);
  platform::Step release = ReleaseInWaves(FlightsOut(chips, player->EmoticonPos(), Landing::ToPool), kFlightSpeed);
  co_await release;
  Log::Game(kBetTitle, "Betwin: " + betwin.ToString() + " | fee: " + fee.ToString());
  if (!life.expired()) ShowGain(player, gainPos, betwin - fee);
  // Hidden, not removed from potStacks_, so the remaining payouts find their stacks at the same
  // indexes; ResetBetStack destroys it.
  stack->SetActive(false);
}

// ---- Resets -----------------------------------------------------------------------------

void DMQBetController::ResetBet() {
  try {
    // The order matters: counts are paid first, since a stopped flight no longer pays them, and
    // steps stop before the chips go back, so no flight is still moving them. The seat piles are
    // left alone.
    PayAllCredits();
    StopAllSteps();
    gathering_ = false;
    ReturnAll(dealerBetSpreadRT);
    ResetBetStack();
    HideBetText();
    BetOnDealer = 0;
  } catch (const std::exception& e) {
    Log::Error(kBetTitle, std::string("ResetBet: ") + e.what());
  }
}

void DMQBetController::ResetBetStack() {
  for (Node* stack : potStacks_) {
    // The chips are children of the stack and would be destroyed with it, while chipPool still
    // points at them.
    ReturnAll(ChipsOf(stack));
    GetRuntime().Destroy(*stack);
  }
  potStacks_.clear();
}

void DMQBetController::ResetAllPlayerBet() {
  PayAllCredits();
  StopAllSteps();
  gathering_ = false;
  for (size_t seat = 0; seat < kSeats; ++seat) {
    // Caught seat by seat, so a failure at one does not leave the others uncleared.
    try {
      Node* holder = playerChipContainer[seat];
      ui::SetShown(LabelOf(holder), false);
      ReturnAll(ChipsOf(holder));
    } catch (const std::exception& e) {
      Log::Error(kBetTitle, "ResetAllPlayerBet: seat " + std::to_string(seat) + ": " + e.what());
    }
  }
}

void DMQBetController::ResetPlayerBet(int32_t seatid) {
  if (!ValidSeat(seatid, "ResetPlayerBet")) return;
  Node* holder = playerChipContainer[static_cast<size_t>(seatid)];
  Node* pile = ChipsOf(holder);
  Log::Game(kBetTitle, "CHILD COUNT CONTAINER: " + std::to_string(pile ? pile->ChildCount() : 0));
  ui::SetShown(LabelOf(holder), false);
  ReturnAll(pile);
}

void DMQBetController::ClearReference() {
  StopAllSteps();
  // Unlike the resets, this drops the owed counts without showing them, and OnDestroy comes
  // through here, so counts that still matter need a reset first.
  credits_.clear();
  chipTexs_.clear();
  audioManager_ = nullptr;
  dealerTotalBetTxt_ = nullptr;
  chipPool.clear();
}

}  // namespace qiuqiu
