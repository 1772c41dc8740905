/*
 * Plays the dealer figure as a looping row of sprites driven by a coroutine. AnimateDealer flips
 * IsAnimating and starts Frames; the coroutine notices a cleared flag after its current wait,
 * rests, and puts frame 0 back. Create fills in the sprite names that Show looks up by index, and
 * ClearReference ends the coroutine before it drops them.
 */
#include "domino_qiuqiu/DMQDealerAnimation.h"

#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace qiuqiu {

namespace ui = platform::ui;

DMQDealerAnimation& DMQDealerAnimation::Create(ui::Node& parent) {
  ui::Image& figure = ui::AddImage(parent, "dealerImg");
  auto& dealer = figure.GetNode().AddComponent<DMQDealerAnimation>();
  dealer.dealerImg = &figure;
  for (int i = 0; i < kFrameCount; ++i) dealer.AnimationClip.push_back("dmq_dealer_" + std::to_string(i));
  return dealer;
}

void DMQDealerAnimation::SetSprite() {
  if (AnimationClip.empty()) return;
  if (!dealerImg) {
    platform::Log::Error("DMQ", "SetSprite: no dealer picture");
    return;
  }
  Show(0);
  dealerImg->preserveAspect = true;
  dealerImg->color = ui::Color{};
  dealerImg->enabled = true;
  GetNode().rect.size = DisplaySize;
}

void DMQDealerAnimation::AnimateDealer(bool animate) {
  if (!animate) {
    // Frames is not stopped here: it wakes from its wait, sees the flag and does the resting
    // itself. CurrentClip returns to 0 so that the next run begins with the first frame.
    CurrentClip = 0;
    IsAnimating = false;
    return;
  }
  if (IsAnimating) return;
  IsAnimating = true;
  // A sequence still resting from the last stop gives way to the new one.
  StopStep(frames_);
  frames_ = StartStep(Frames());
  if (!frames_) platform::Log::Error("DMQ", "AnimateDealer: the frames did not start");
}

platform::Step DMQDealerAnimation::Frames() {
  while (IsAnimating) {
    // Without names the modulo below would divide by zero; waiting a frame keeps the loop from
    // spinning without a pause.
    if (AnimationClip.empty()) {
      co_await platform::NextFrame();
      continue;
    }
    // Every wait lasts at least one frame: never two frames in one.
    co_await platform::WaitSeconds(TimePerFrame);
    if (!IsAnimating) break;
    Show(static_cast<size_t>(CurrentClip));
    // With 12 names, frame 11 is followed by (11 + 1) % 12 = 0.
    CurrentClip = (CurrentClip + 1) % static_cast<int32_t>(AnimationClip.size());
  }
  co_await platform::WaitSeconds(kRestSeconds);
  Show(0);
}

void DMQDealerAnimation::Show(size_t frame) {
  if (dealerImg && frame < AnimationClip.size()) dealerImg->SetSprite(AnimationClip[frame]);
}

void DMQDealerAnimation::ClearReference() {
  StopAllSteps();
  AnimationClip.clear();
  dealerImg = nullptr;
}

}  // namespace qiuqiu
