/*
 * Plays sprite sheets on picker items, thrown elements and seat slots, using coroutine steps that
 * share AnimationClip, CurrentClip, TimeLapse and the IsMoving and IsAnimating flags. Assign
 * resets the element and stores what it stands for, then SetSprite supplies the frames, so Assign
 * has to come first. Move and MoveAction fly a button element to a seat; on landing the sheet goes
 * to the target element, which plays it, and the flown one returns to GameAssetLoad's pool.
 * Clearing a flag lets a loop finish by itself, while Reset stops the steps outright.
 */
#include "table_common/AnimationCustom.h"

#include <algorithm>
#include <cctype>

#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ActionGift.h"
#include "table_common/GameAssetLoad.h"

namespace table_common {
namespace ui = platform::ui;
using platform::NextFrame;
using platform::WaitSeconds;

namespace {
constexpr ui::Color kWhite{1, 1, 1, 1};

}  // namespace

AnimationCustom& AnimationCustom::Create(Node& parent, std::string name, bool isButton, bool withPriceTag) {
  Node& node = parent.AddChild(std::move(name));
  // Nothing to draw until a picture is set: an empty seat slot shows nothing.
  node.Add<ui::Image>().enabled = false;
  // The tag is built before the component is added, so that Awake's search for "BgChip" can find
  // it.
  if (withPriceTag) {
    Node& tag = ui::AddImage(node, "BgChip", "gift_price_tag").GetNode();
    ui::AddText(tag, "Text");
    tag.SetActive(false);
  }
  AnimationCustom& element = node.AddComponent<AnimationCustom>();
  element.IsButton = isButton;
  return element;
}

void AnimationCustom::Awake() {
  image_ = &GetNode().GetOrAdd<ui::Image>();
  BgChip = GetNode().FindChild("BgChip");
}

// The raw pointer is only handed out while the target's life token is alive, because a seat's
// element can be destroyed during a flight.
AnimationCustom* AnimationCustom::Target() const { return targetLife_.expired() ? nullptr : target_; }

// Unity-like: a hidden element starts no timed step.
void AnimationCustom::Run(platform::Step step) {
  if (GetNode().ActiveInHierarchy()) StartStep(std::move(step));
}

// An index outside the sheet leaves the current picture in place, so callers may pass a stale
// CurrentClip or an empty sheet.
void AnimationCustom::ShowFrame(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(AnimationClip.size())) image_->sprite = AnimationClip[index];
}

void AnimationCustom::ApplySize() {
  GetNode().rect.size = IsButton ? GiftDisplaySize : isLocal ? LocalEmoticonDisplaySize : OtherEmoticonDisplaySize;
}

void AnimationCustom::Assign(const std::string& type, const std::string& id, int32_t price, bool persistent,
                             bool selected, bool owned, float timePerFrame, AnimationCustom* target) {
  // Must run before the fields are set: it clears Selected and the old sheet, and it still needs
  // the previous OwnedByPlayer to decide whether the old picture goes.
  Reset();
  ImageId = id;
  Type = type;
  target_ = target;
  targetLife_ = target ? target->LifeToken() : std::weak_ptr<const void>();
  OwnedByPlayer = owned;
  Selected = selected;
  Price = static_cast<float>(price);
  TimePerFrame = timePerFrame;
  // A negative price removes the tag for good, a positive one shows it, and 0 leaves it as it is.
  // Landing gifts pass -1.
  if (price < 0 && BgChip) {
    BgChip->Destroy();
    BgChip = nullptr;
  } else if (price > 0 && BgChip) {
    BgChip->SetActive(true);
    if (ui::Text* t = BgChip->GetInChildren<ui::Text>()) t->text = std::to_string(price);
  }
  // The timer is itself a step, so a later Reset or Move cancels it, and a hidden element never
  // gets one.
  if (!persistent) Run(RemoveAfter(RemoveTime));
}

void AnimationCustom::AssignAudio(std::string audioMove, std::string audioAction) {
  AudioMove = std::move(audioMove);
  AudioAction = std::move(audioAction);
}

void AnimationCustom::SetSprite(const SpriteSheet& spritesheet, bool local) {
  if (spritesheet.empty()) {
    // A thrown element would never land: it goes back to the pool instead.
    if (gameAssetLoad && IsButton && IsMoving) {
      ReturnToPool();
      return;
    }
    GetNode().SetActive(false);
    return;
  }
  AnimationClip = spritesheet;
  image_->sprite = AnimationClip[0];
  image_->preserveAspect = true;
  image_->color = kWhite;
  image_->enabled = true;
  isLocal = local;
  // Reads isLocal, so it has to follow the assignment above.
  ApplySize();
  if (OwnedByPlayer && !IsMoving) AnimateGift();
}

void AnimationCustom::Reset() {
  StopAllSteps();
  Selected = false;
  AnimationClip.clear();
  CurrentClip = 0;
  TimeLapse = 0;
  IsMoving = false;
  IsAnimating = false;
  // Other elements keep their last picture here; a button's is replaced below.
  if (OwnedByPlayer) {
    image_->sprite.reset();
    image_->enabled = false;
  }
  if (IsButton) {
    // A button falls back to the panel's SpriteGift and takes that picture's size, but stays
    // invisible until SetSprite enables the image and applies the display size.
    ui::Node* tagged = GetRuntime().FindWithTag(GameAssetLoad::kTag);
    const GameAssetLoad* panel = tagged ? tagged->GetComponent<GameAssetLoad>() : nullptr;
    image_->sprite = panel ? panel->SpriteGift : nullptr;
    if (image_->sprite && image_->sprite->width > 0 && image_->sprite->height > 0)
      GetNode().rect.size = {static_cast<float>(image_->sprite->width), static_cast<float>(image_->sprite->height)};
    image_->enabled = false;
  }
}

void AnimationCustom::DeleteReference() {
  AnimationClip.clear();
  if (image_) image_->sprite.reset();
}

void AnimationCustom::AnimateGift() { Run(Animating(false)); }

void AnimationCustom::StartAnimateHit(int32_t frameHit, const SpriteSheet& spritesheet, bool local) {
  Run(AnimateHit(frameHit, spritesheet, local));
}

platform::Step AnimationCustom::RemoveAfter(double seconds) {
  co_await WaitSeconds(seconds);
  Reset();
}

platform::Step AnimationCustom::Animating(bool animateOnce) {
  // Allows one loop per element: SetSprite may already have started it when Flight calls
  // AnimateGift, and the second call ends here.
  if (IsAnimating) co_return;
  IsAnimating = true;
  while (true) {
    // OnSelect(false) or a finished single round cleared the flag. The last picture stays for half
    // a second before the first frame returns.
    if (!IsAnimating) {
      co_await WaitSeconds(kStopDelaySeconds);
      if (!AnimationClip.empty()) ShowFrame(0);
      co_return;
    }
    if (AnimationClip.empty()) {
      co_await NextFrame();
      continue;
    }
    if (AnimationClip.size() == 1) {
      ShowFrame(0);
      co_return;
    }
    // Time adds up until a frame is due and the surplus is dropped: with 0.02 s ticks and 0.07 s
    // per frame, the picture changes on every fourth tick, at 0.08 s.
    TimeLapse += static_cast<float>(GetRuntime().GetClock().DeltaTime());
    if (TimeLapse >= TimePerFrame) {
      TimeLapse = 0;
      ShowFrame(CurrentClip);
      ++CurrentClip;
      if (CurrentClip >= static_cast<int32_t>(AnimationClip.size())) {
        CurrentClip = 0;
        // Picker items rest on their first frame for ten seconds between rounds; seat slots loop
        // without a break.
        if (IsButton) {
          ShowFrame(0);
          co_await WaitSeconds(kButtonPauseSeconds);
        }
        if (animateOnce) IsAnimating = false;
      }
    }
    co_await NextFrame();
  }
}

void AnimationCustom::OnSelect(bool selected, bool animateOnce) {
  if (AnimationClip.empty()) return;
  // The walk covers this element too, as it is a child of the same parent. Its own Selected flag
  // and colour must therefore be set afterwards.
  UnselectSiblings();
  if (!IsAnimating) ShowFrame(0);
  Selected = selected;
  if (selected) {
    image_->color = kWhite;
    CurrentClip = 0;
    Run(Animating(animateOnce));
  } else {
    image_->color = kGrey;
    IsAnimating = false;
  }
}

void AnimationCustom::UnselectSiblings() {
  const ui::Node* parent = GetNode().Parent();
  if (!parent) return;
  const bool emoticon = platform::AsciiLower(Type) == "emoticon";
  for (const auto& child : parent->Children()) {
    AnimationCustom* sibling = child->GetComponent<AnimationCustom>();
    if (!sibling || sibling->Destroyed() || sibling->Type.empty() || sibling->AnimationClip.empty()) continue;
    if (!sibling->IsAnimating) sibling->ShowFrame(0);
    // Emoticon loops are cut off at once, without the half-second delay in Animating. A gift's
    // running loop is left alone here; it only loses its selection and turns grey.
    if (emoticon) {
      sibling->StopAllSteps();
      sibling->IsAnimating = false;
      sibling->ShowFrame(0);
    }
    sibling->Selected = false;
    sibling->image_->color = kGrey;
  }
}

void AnimationCustom::SlightReset(bool isGift) {
  if (Destroyed() || AnimationClip.empty()) return;
  OnSelect(false, false);
  ShowFrame(0);
  CurrentClip = 0;
  TimeLapse = 0;
  TimePerFrame = isGift ? kGiftFrameTime : kEmoticonFrameTime;
}

// --- flights

void AnimationCustom::ReturnToPool() {
  if (gameAssetLoad) gameAssetLoad->ReturnObjToPool(*this);
}

void AnimationCustom::Move(Vec2 senderPos, Vec2 receiverPos) {
  if (!GetNode().ActiveInHierarchy() || !IsButton || IsMoving) return;
  IsMoving = true;
  GetNode().SetWorldPosition(senderPos);
  // Ends a running frame loop and any removal timer from Assign, so neither can reset the element
  // in mid-flight. It has to precede Run, or it would stop the flight as well.
  StopAllSteps();
  Run(Flight(receiverPos));
}

platform::Step AnimationCustom::Flight(Vec2 receiverPos) {
  while (IsMoving) {
    const Vec2 at = GetNode().WorldPosition();
    // MoveSpeed counts units per rendered frame, so unlike Throw this flight isn't scaled by the
    // elapsed time.
    if (ui::Distance(at, receiverPos) > kLandingDistance)
      GetNode().SetWorldPosition(ui::MoveTowards(at, receiverPos, static_cast<float>(MoveSpeed)));
    else
      IsMoving = false;
    if (IsMoving) co_await NextFrame();
  }
  AnimationCustom* target = Target();
  if (!target) co_return;
  // The seat's element becomes a persistent, owned gift without a price tag. It copies the sheet
  // in SetSprite before this element goes back to the pool.
  target->Assign("gift", ImageId, -1, true, true, true, kGiftFrameTime, nullptr);
  target->SetSprite(AnimationClip, isLocal);
  target->AnimateGift();
  ReturnToPool();
}

void AnimationCustom::MoveAction(Vec2 senderPos, Node& receiver, int32_t frameHit) {
  if (!GetNode().ActiveInHierarchy() || !IsButton || IsMoving) return;
  IsMoving = true;
  GetNode().SetWorldPosition(senderPos);
  Run(Throw(receiver.LifeToken(), &receiver, frameHit));
}

platform::Step AnimationCustom::Throw(std::weak_ptr<const void> receiverLife, Node* receiver, int32_t frameHit) {
  // The frames run as a separate step beside the movement; the two meet only through IsMoving,
  // which tells the frame loop that the element has landed.
  Run(AnimatingRepeating(frameHit));
  // The destination is read once, so a seat that moves later doesn't bend the flight. If the
  // receiver is already gone, the element lands where it is.
  const Vec2 to = receiverLife.expired() ? GetNode().WorldPosition() : receiver->WorldPosition();
  if (gameAssetLoad) gameAssetLoad->PlayGlobal(AudioMove);
  while (IsMoving) {
    const Vec2 at = GetNode().WorldPosition();
    if (ui::Distance(at, to) > kLandingDistance) {
      // At 750 units per second, a tick of 0.02 s moves the element 15 units.
      const float step = kThrowSpeed * static_cast<float>(GetRuntime().GetClock().DeltaTime());
      GetNode().SetWorldPosition(ui::MoveTowards(at, to, step));
    } else {
      IsMoving = false;
    }
    if (IsMoving) co_await NextFrame();
  }
  GetNode().SetWorldPosition(to);
  AnimationCustom* target = Target();
  // With no target left, the element isn't handed over, and AnimatingRepeating goes on to the hit
  // frames at the landing point.
  if (!target) co_return;
  target->Assign("gift", ImageId, -1, false, true, true, kGiftFrameTime, nullptr);
  if (gameAssetLoad) gameAssetLoad->PlayGlobal(AudioAction);
  target->StartAnimateHit(frameHit, AnimationClip, isLocal);
  ReturnToPool();
}

platform::Step AnimationCustom::AnimatingRepeating(int32_t frameHit) {
  if (IsAnimating) co_return;
  IsAnimating = true;
  bool landed = false;
  while (true) {
    if (!IsAnimating) {
      Reset();
      co_return;
    }
    if (AnimationClip.empty()) {
      co_await NextFrame();
      continue;
    }
    const auto length = static_cast<int32_t>(AnimationClip.size());
    TimeLapse += static_cast<float>(GetRuntime().GetClock().DeltaTime());
    if (TimeLapse >= TimePerFrame) {
      TimeLapse = 0;
      ShowFrame(CurrentClip);
      ++CurrentClip;
      // With 20 frames and 7 hit frames, the flight repeats 0 to 12. The first frame due after
      // landing moves the index to 13, later ones advance it at gift speed, and at 20 the flag is
      // cleared so that the next pass resets the element.
      if (IsMoving) {
        if (CurrentClip >= ActionGift::FlightEnd(length, frameHit)) CurrentClip = 0;
      } else if (!landed) {
        landed = true;
        CurrentClip = length - frameHit;
      } else {
        TimePerFrame = kGiftFrameTime;
      }
      if (!IsMoving && CurrentClip >= length) {
        CurrentClip = 0;
        IsAnimating = false;
      }
    }
    co_await NextFrame();
  }
}

// The sheet is taken by value because the thrown element it comes from returns to the pool right
// after starting this step.
platform::Step AnimationCustom::AnimateHit(int32_t frameHit, SpriteSheet spritesheet, bool local) {
  AnimationClip = std::move(spritesheet);
  IsAnimating = true;
  const auto length = static_cast<int32_t>(AnimationClip.size());
  CurrentClip = length - frameHit;
  // Without a valid hit range nothing is shown: 0 hit frames, or more than the sheet holds, end
  // the step here.
  if (!ActionGift::HitStart(length, frameHit)) co_return;
  ShowFrame(CurrentClip);
  image_->preserveAspect = true;
  image_->color = kWhite;
  image_->enabled = true;
  isLocal = local;
  GetNode().rect.size = isLocal ? LocalEmoticonDisplaySize : OtherEmoticonDisplaySize;
  while (true) {
    ShowFrame(CurrentClip);
    ++CurrentClip;
    if (CurrentClip >= length) {
      // Also cancels the removal timer that Assign started for this non-persistent hit.
      Reset();
      co_return;
    }
    co_await WaitSeconds(TimePerFrame);
  }
}

}  // namespace table_common
