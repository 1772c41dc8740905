/*
 * Plays the table's card motion as coroutine steps that advance by the frame time. A deal is one
 * sequence that starts a step per seat with cards, which in turn starts the flights. A play starts
 * a flight and a scaling per card, plus one hand-over that puts the cards into the seat's field
 * when the flight time is up. Each seat's record keeps its last play for stopping it. One flag is
 * up during a deal, another while a hand-over is pending.
 */
#include "big_two/BGTAnimation.h"

#include <algorithm>
#include <optional>

#include "big_two/BGTAudioManager.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTSimpleAnimator.h"
#include "big_two/BGTSimpleEffect.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTTable.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace big_two {

namespace {

using platform::ui::Vec2;

constexpr float kOwnLift = 40;
constexpr float kOtherStartScale = 0.65f;
constexpr float kDealStartScale = 0.5f;
constexpr Vec2 kSmackShift{-5, 15};

double FrameTime(const platform::Component& c) { return c.GetRuntime().GetClock().DeltaTime(); }

}  // namespace

// Spaces cards 50 apart from a first offset picked by count: two land at -25 and 25, five at -100,
// -50, 0, 50 and 100.
float BGTAnimation::LandingOffset(int index, int count) {
  static constexpr float kFirst[] = {0, 0, -25, -50, 0, -100};
  const float first = count >= 1 && count <= 5 ? kFirst[count] : 0;
  return first + 50.0f * static_cast<float>(index);
}

// Growing and shrinking cover the same span, top. From 0.65 with overshoot 0.3 the scale climbs to
// 1.3, then heads back towards 0.65, but the result is empty once it drops below 1, about 46% into
// the shrink. A card that started small thus ends near full size.
std::optional<float> BGTAnimation::PlayScale(double t, double travel, double grow, float start, float overshoot) {
  const float top = overshoot + 1 - start;
  // A grow of 0 skips this branch for t from 0 up, and with it the division.
  if (t < grow) return start + static_cast<float>(std::clamp(t / grow, 0.0, 1.0)) * top;
  const double shrink = travel - grow;
  const double u = shrink > 0 ? std::clamp((t - grow) / shrink, 0.0, 1.0) : 1.0;
  const float scale = 1 + overshoot - static_cast<float>(u) * top;
  if (scale < 1) return std::nullopt;
  return scale;
}

void BGTAnimation::MaxPlayer() {
  const BGTTable* table = Peers().ScriptTable;
  LastCardAnimation.assign(static_cast<size_t>(std::max(0, table ? table->MaxPlayer : 0)), PlayCardAnimation{});
}

// The start point is read once and the share of time gone is capped at 1, so a long frame cannot
// overshoot. A time of 0 skips the loop and lands at once.
platform::Step BGTAnimation::MoveOverTime(Node* objectTransform, Vec2 toPosition, double time) {
  if (!objectTransform) co_return;
  const Vec2 from = objectTransform->WorldPosition();
  double elapsed = 0;
  while (elapsed < time) {
    elapsed += FrameTime(*this);
    const float u = static_cast<float>(std::min(1.0, elapsed / time));
    objectTransform->SetWorldPosition({from.x + (toPosition.x - from.x) * u, from.y + (toPosition.y - from.y) * u});
    co_await platform::NextFrame();
  }
  objectTransform->SetWorldPosition(toPosition);
}

// ---- The deal ------------------------------------------------------------------------------

void BGTAnimation::AnimateDealCards() {
  if (!ScriptSystem) return;
  StartStep(DealSequence());
}

// Takes the last child until none is left, so each destroy call must detach its child or the loop
// would not end. Id 0 marks a card back.
void BGTAnimation::ClearDealer() {
  BGTDeck* deck = Peers().ScriptDeck;
  if (!DealerTransform || !deck) return;
  while (DealerTransform->ChildCount() > 0) {
    Node* child = DealerTransform->Child(DealerTransform->ChildCount() - 1);
    const int id = deck->CardIdOf(*child);
    // Card backs go back to the pool, which keeps them for the next deal.
    if (id == 0) deck->DestroyOtherCard(child);
    else deck->DestroyCard(id, child);
  }
}

platform::Step BGTAnimation::DealSequence() {
  BGTSystemSettings* sys = ScriptSystem;
  BGTDeck* deck = Peers().ScriptDeck;
  if (!sys || !deck || !DealerTransform) co_return;
  sys->isDealCardsAnimating = true;
  DealerTransform->SetActive(true);
  ClearDealer();
  co_await platform::NextFrame();
  Node* pile = deck->InstantiateOtherCard(DealerTransform);
  if (pile) pile->rect.size = deck->SizeSmall;
  int dealt = 0;
  for (int seat = 0; seat < BGTSystemSettings::kSeats && seat < static_cast<int>(sys->Players.size()); ++seat) {
    if (sys->Players[static_cast<size_t>(seat)].CardLeft == 0) continue;
    ++dealt;
    StartStep(DealSeat(seat));
    co_await platform::NextFrame();
  }
  // A seat launches 13 backs 0.1 s apart, the last at about 1.2 s, and each flies 0.2 s. The pile
  // goes after 1.1 s plus a frame time per dealt seat, near the last launch; the next 0.4 s let
  // the last backs land before the sweep.
  co_await platform::WaitSeconds(FrameTime(*this) * dealt + 1.3 - 0.2);
  if (pile) deck->DestroyOtherCard(pile);
  co_await platform::WaitSeconds(0.4);
  ClearDealer();
  co_await platform::NextFrame();
  BGTSystemGroup* group = Peers().ScriptGroup;
  for (int id : sys->DealCards) {
    if (group && group->MyCardObjectBaseUnsorted) deck->InstantiateCard(id, group->MyCardObjectBaseUnsorted, -1);
    deck->ThisMyCard(id);
  }
  co_await platform::WaitSeconds(0.5);
  if (sys->Hand.sortClear) sys->Hand.sortClear(false);
  co_await platform::NextFrame();
  ClearDealer();
  DealerTransform->SetActive(false);
  sys->isDealCardsAnimating = false;
}

// Launches do not wait for landings, so about two backs are in the air at a time. The own seat's
// flights leave nothing in the hand, since DealSequence makes the real cards later; another seat's
// hand gains a back per flight.
platform::Step BGTAnimation::DealSeat(int seat) {
  BGTSystemSettings* sys = ScriptSystem;
  BGTDeck* deck = Peers().ScriptDeck;
  BGTPlayerTemplate* view = Peers().PlayersTemplate[static_cast<size_t>(seat)];
  if (!sys || !deck || !view || !view->Hand) co_return;
  const bool mine = sys->IsMySeat(seat);
  BGTSystemGroup* group = Peers().ScriptGroup;
  for (int i = 0; i < kDealtCards; ++i) {
    Node* back = deck->InstantiateOtherCard(DealerTransform);
    if (back) {
      if (mine) {
        if (BGTAudioManager* audio = Peers().ScriptAudio) audio->PlayDealCard();
        back->rect.size = deck->SizeBig;
        back->rect.scale = {kDealStartScale, kDealStartScale};
        Vec2 target = view->Hand->WorldPosition();
        if (group && group->MyCardObjectBase) target = group->MyCardObjectBase->WorldPosition();
        StartStep(MoveOverTime(back, target, kDealTravel));
        StartStep(GrowDealt(back));
      } else {
        back->rect.size = deck->SizeSmall;
        const Vec2 hand = view->Hand->WorldPosition();
        // Aims half a card width past the hand as seen from the dealer: from x 0 to a hand at 300
        // with a back 60 wide, the target is 330.
        const float side = back->WorldPosition().x < hand.x ? 0.5f : -0.5f;
        StartStep(MoveOverTime(back, {hand.x + side * back->rect.size.x, hand.y}, kDealTravel));
        StartStep(AddBackLater(view->Hand));
      }
    }
    co_await platform::WaitSeconds(kDealInterval);
  }
}

platform::Step BGTAnimation::GrowDealt(Node* back) {
  double elapsed = 0;
  while (elapsed < kDealTravel) {
    elapsed += FrameTime(*this);
    const float s = kDealStartScale + (1 - kDealStartScale) * static_cast<float>(std::min(elapsed / kDealTravel, 1.0));
    back->rect.scale = {s, s};
    co_await platform::NextFrame();
  }
}

platform::Step BGTAnimation::AddBackLater(Node* hand) {
  // Twice the flight time: the hand gains its back 0.2 s after the flying one lands.
  co_await platform::WaitSeconds(kDealTravel * 2);
  if (BGTDeck* deck = Peers().ScriptDeck) deck->InstantiateOtherCard(hand);
}

// ---- A play --------------------------------------------------------------------------------

void BGTAnimation::AnimatePlayCard(int previousturn, std::span<const int> cards, bool boom) {
  BGTSystemSettings* sys = ScriptSystem;
  BGTDeck* deck = Peers().ScriptDeck;
  if (!sys || !deck || previousturn < 0 || previousturn >= BGTSystemSettings::kSeats) return;
  BGTPlayerTemplate* view = Peers().PlayersTemplate[static_cast<size_t>(previousturn)];
  if (!view || !view->PlayField) return;
  const int n = static_cast<int>(cards.size());
  if (static_cast<size_t>(previousturn) >= LastCardAnimation.size())
    LastCardAnimation.resize(static_cast<size_t>(previousturn) + 1);
  PlayCardAnimation& record = LastCardAnimation[static_cast<size_t>(previousturn)];
  record.LastCard.assign(cards.begin(), cards.end());
  const Vec2 field = view->PlayField->WorldPosition();
  const float travel = sys->TimeTravelPlayCard;
  if (boom && EffectBoomCard) EffectBoomCard->StartAnimate(field.x, field.y, travel);
  if (n == 5 && EffectSmackCard) EffectSmackCard->StartAnimate(field.x + kSmackShift.x, field.y + kSmackShift.y, travel);
  const bool mine = sys->IsMySeat(previousturn);
  BGTSystemGroup* group = Peers().ScriptGroup;
  // Added to 1 this is the peak scale: 1.3 for another seat, 1.7 for an own play, 2 for an own
  // five-card play.
  const float overshoot = !mine ? 0.3f : n == 5 ? 1.0f : 0.7f;
  for (int i = 0; i < n; ++i) {
    const int id = cards[static_cast<size_t>(i)];
    Node* go = IsCardId(id) ? deck->Decks[static_cast<size_t>(id)] : nullptr;
    // Another seat's cards start at its hand, at 0.65 scale. An own card starts at full scale from
    // where it lies, with 40 added to y; that position must be read before InstantiateCard below
    // puts the card under PlayTransform.
    Vec2 start = view->Hand ? view->Hand->WorldPosition() : field;
    float startScale = kOtherStartScale;
    if (mine) {
      startScale = 1;
      if (go) start = {go->WorldPosition().x, go->WorldPosition().y + kOwnLift};
      else if (group && group->MyCardObjectBase) start = group->MyCardObjectBase->WorldPosition();
    }
    go = deck->InstantiateCard(id, PlayTransform, -1);
    if (!go) continue;
    go->rect.size = deck->SizeMedium;
    if (auto* image = go->Get<platform::ui::Image>()) image->color = {1, 1, 1, 1};
    if (auto* button = go->Get<platform::ui::Button>()) button->interactable = false;
    go->rect.scale = {startScale, startScale};
    go->SetWorldPosition(start);
    record.MovePlayCard = StartStep(MoveOverTime(go, {field.x + LandingOffset(i, n), field.y}, travel));
    record.ScalePlayCard = StartStep(ScaleCard(go, overshoot));
  }
  // HandOver takes its own copy of the ids, as it outlives this call and the caller's span.
  record.InstantiatePlayCard = StartStep(HandOver(previousturn, record.LastCard));
}

// TimeScaleBigPlayCard is the share of the flight spent growing. When PlayScale gives nothing, the
// card keeps its last scale. An own card starts at 1, so its shrink leads back to 1, which the
// last line sets exactly.
platform::Step BGTAnimation::ScaleCard(Node* card, float overshoot) {
  const BGTSystemSettings* sys = ScriptSystem;
  if (!sys) co_return;
  const double travel = sys->TimeTravelPlayCard;
  const double grow = travel * sys->TimeScaleBigPlayCard;
  const float start = card->rect.scale.x;
  double t = 0;
  while (t < travel) {
    t += FrameTime(*this);
    const std::optional<float> scale = PlayScale(t, travel, grow, start, overshoot);
    if (!scale) co_return;
    card->rect.scale = {*scale, *scale};
    co_await platform::NextFrame();
  }
  card->rect.scale = {start, start};
}

// The pointers are read after the wait, so a deck or view that has been cleared meanwhile is
// skipped; the flag is lowered either way.
platform::Step BGTAnimation::HandOver(int seat, std::vector<int> cards) {
  OnInstantiateCard = true;
  co_await platform::WaitSeconds(ScriptSystem ? ScriptSystem->TimeTravelPlayCard : 0);
  BGTSystemSettings* sys = ScriptSystem;
  BGTDeck* deck = Peers().ScriptDeck;
  BGTPlayerTemplate* view = Peers().PlayersTemplate[static_cast<size_t>(seat)];
  if (sys && deck && view && view->PlayField)
    for (int id : cards) deck->InstantiateCard(id, view->PlayField, -1);
  if (sys) sys->CheckFieldCardHighlight(seat);
  OnInstantiateCard = false;
}

void BGTAnimation::AnimationFieldCombinationScaling(float delay) {
  // A banner step still running is stopped first, else two would write the same scales.
  StopStep(banner_);
  banner_ = StartStep(BannerScaling(delay));
}

platform::Step BGTAnimation::BannerScaling(float delay) {
  Node* banner = CenterCombination;
  Node* text = CenterCombinationText;
  if (!banner || !text) co_return;
  // Either node can be destroyed while this step waits, so both tokens are checked after each wait
  // before a node is touched.
  const std::weak_ptr<const void> bannerLife = banner->LifeToken(), textLife = text->LifeToken();
  const auto gone = [&] { return bannerLife.expired() || textLife.expired(); };
  text->rect.scale = {0, 0};
  banner->rect.scale = {0, 0};
  co_await platform::WaitSeconds(delay);
  double elapsed = 0;
  while (elapsed < 0.3) {
    if (gone()) co_return;
    const float s = static_cast<float>(elapsed * 3.3333333);
    banner->rect.scale = {s, s};
    elapsed += FrameTime(*this);
    co_await platform::NextFrame();
  }
  if (gone()) co_return;
  banner->rect.scale = {1, 1};
  text->rect.scale = {20, 20};
  elapsed = 0;
  auto* picture = text->Get<platform::ui::Image>();
  while (elapsed < 0.3) {
    if (gone()) co_return;
    // The scale falls from 21 to 1, passing 11 at half time, while alpha rises from 0.2 to 1. The
    // loop ends short of u = 1, so the exact end values are set after it.
    const float u = static_cast<float>(elapsed / 0.3);
    text->rect.scale = {21 - 20 * u, 21 - 20 * u};
    if (picture) picture->color = {1, 1, 1, 0.2f + 0.8f * u};
    elapsed += FrameTime(*this);
    co_await platform::NextFrame();
  }
  if (gone()) co_return;
  text->rect.scale = {1, 1};
  if (picture) picture->color = {1, 1, 1, 1};
  if (EffectStar) EffectStar->Play();
}

// The effects are shared by the seats, so they stop even when the seat has no record. Steps are
// stopped before the cards are destroyed, because they hold the card nodes. Reset comes last, as
// it empties the ids and handles used here; a repeated call then finds no cards to take back.
void BGTAnimation::StopAnimate(int seat) {
  if (EffectStar) EffectStar->Stop();
  if (EffectBoomCard) EffectBoomCard->StopAnimate();
  if (EffectSmackCard) EffectSmackCard->StopAnimate();
  if (seat < 0 || static_cast<size_t>(seat) >= LastCardAnimation.size()) return;
  PlayCardAnimation& record = LastCardAnimation[static_cast<size_t>(seat)];
  for (platform::StepHandle h : {record.MovePlayCard, record.ScalePlayCard, record.InstantiatePlayCard})
    if (h) StopStep(h);
  // A flight stopped here has ended: the round end's wait must not hang on it.
  if (record.InstantiatePlayCard) OnInstantiateCard = false;
  if (BGTDeck* deck = Peers().ScriptDeck)
    for (int id : record.LastCard) deck->DestroyCard(id, nullptr);
  record.Reset();
}

void BGTAnimation::ResetAnimate() {
  for (int seat = 0; seat < BGTSystemSettings::kSeats; ++seat) StopAnimate(seat);
}

// The steps go first, since they use the pointers cleared below.
void BGTAnimation::DeleteReference() {
  StopAllSteps();
  BGTComponent::DeleteReference();
  LastCardAnimation.clear();
  DealerTransform = PlayTransform = nullptr;
  EffectSmackCard = nullptr;
  EffectBoomCard = nullptr;
  CenterCombination = CenterCombinationText = nullptr;
  EffectStar = nullptr;
}

}  // namespace big_two
