/*
 * Drives a turn ring that drains from 100 percent to 0. InitTimer has to come first, since it sets
 * the duration and drain speed; StartTimer then launches Run, which redraws the ring at each wake
 * until timerVal reaches zero. SetTimerVal and reset change the shared timerVal, so they also take
 * effect in a run already under way. The warning sound follows a separate seconds count kept
 * inside Run.
 */
#include "domino_susun/DMSOnTurnTimer.h"

#include <cmath>

#include "domino/TurnTime.h"
#include "domino_susun/DMSAudioManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace susun {

namespace ui = platform::ui;

namespace {
// "Every frame" in the step's own terms: a wait shorter than any frame.
constexpr double kTimerWake = 0.0001;
}  // namespace

DMSOnTurnTimer& DMSOnTurnTimer::Create(Node& parent, std::string name) {
  Node& root = parent.AddChild(std::move(name));
  root.rect.size = {kOtherRing, kOtherRing};
  auto& timer = root.AddComponent<DMSOnTurnTimer>();
  timer.back_ = &ui::AddImage(root, "back", "dms_timer_ring");
  timer.back_->raycastTarget = false;
  timer.back_->fillMethod = ui::FillMethod::Radial360;
  timer.back_->color = RingColour(100);
  timer.centerKnob_ = &root.AddChild("centerKnob");
  timer.centerKnob_->rect.size = {0, 0};
  timer.timerKnob = &ui::AddImage(*timer.centerKnob_, "timerKnob", "dms_timer_knob");
  timer.timerKnob->raycastTarget = false;
  timer.timerKnob->GetNode().rect.size = {16, 16};
  return timer;
}

ui::Color DMSOnTurnTimer::RingColour(float timerVal) { return domino::RingColour(timerVal); }

void DMSOnTurnTimer::InitTimer(float millis, bool isLocal) {
  audioManager_ = GetRuntime().FindComponent<DMSAudioManager>();
  // A turn length from the server that is no time leaves the ring unset.
  if (!std::isfinite(millis) || millis <= 0) {
    platform::Log::Error("DMS", "InitTimer: " + std::to_string(millis) + " ms is no turn time");
    return;
  }
  duration_ = millis;
  // Percent drained per second: a 20000 ms turn gives 100 / 20000 * 1000 = 5, so the ring is empty
  // after 20 s.
  spd_ = 100 / millis * 1000;
  timerVal = 100;
  ui::SetShown(back_, false);
  ui::SetShown(centerKnob_, false);
  isDone_ = isStart_ = isWarned_ = false;
  isLocalPlayer_ = isLocal;
  const float ring = isLocal ? kLocalRing : kOtherRing;
  GetNode().rect.size = {ring, ring};
  if (back_) back_->GetNode().rect.size = {ring, ring};
  if (timerKnob) timerKnob->GetNode().rect.position = isLocal ? kLocalMarker : kOtherMarker;
}

void DMSOnTurnTimer::StartTimer() {
  if (duration_ <= 0) return;
  StopStep(run_);
  run_ = StartStep(Run());
}

void DMSOnTurnTimer::SetTimerVal(float millis) {
  // Written as a negated comparison so that a NaN is refused as well. With a 20000 ms turn, 5000
  // sets the ring to 25 percent; zero or less makes Run finish at its next wake.
  if (duration_ <= 0 || !(millis <= duration_)) return;
  timerVal = millis / duration_ * 100;
}

void DMSOnTurnTimer::reset(int speed) {
  // The speed is in percent per second and replaces the one InitTimer derived. duration_ is left
  // alone and Run is not started here.
  spd_ = static_cast<float>(speed);
  timerVal = 100;
  isDone_ = false;
  ui::SetShown(centerKnob_, true);
}

void DMSOnTurnTimer::ResizeTimer() {
  GetNode().rect.size = {kResizedRing, kResizedRing};
  if (back_) back_->GetNode().rect.size = {kResizedRing, kResizedRing};
  if (timerKnob) timerKnob->GetNode().rect.position = kResizedMarker;
}

platform::Step DMSOnTurnTimer::Run() {
  isDone_ = false;
  isStart_ = true;
  // Counted from the whole turn, not from the ring: a joiner's ring that
  // starts part-way warns by the turn's own clock.
  float secondsLeft = duration_ / 1000;
  float sinceWarning = 1;
  ui::SetShown(back_, true);
  ui::SetShown(centerKnob_, true);
  if (isLocalPlayer_ && audioManager_) audioManager_->PlayPlayerTurnClip();
  const platform::Clock& clock = GetRuntime().GetClock();
  for (;;) {
    co_await platform::WaitSeconds(kTimerWake);
    // Tested before the drain, so the wake that reaches zero still draws its frame and the loop
    // ends on the following one.
    if (timerVal <= 0) break;
    const auto t = static_cast<float>(clock.DeltaTime());
    if (!audioManager_) audioManager_ = GetRuntime().FindComponent<DMSAudioManager>();
    millis_ += t * 1000;
    secondsLeft -= t;
    timerVal -= spd_ * t;
    dur += spd_ * t;
    if (back_) {
      back_->SetFill(RingFill(timerVal));
      back_->color = RingColour(timerVal);
    }
    // The order of the test matters: WarnTurnEnd is not called before the last kWarnSeconds. The
    // clip is then played without another null check, which relies on a false answer when there is
    // no audio manager.
    if (secondsLeft <= kWarnSeconds &&
        domino::WarnTurnEnd(t, isLocalPlayer_, audioManager_ != nullptr, kWarnInterval, sinceWarning, isWarned_))
      audioManager_->PlayTimerWarningClip();
    // The angle falls from 720 at 100 percent through 540 at 50 to 360 at 0, which is one full
    // turn.
    if (centerKnob_) centerKnob_->rect.rotation = KnobAngle(timerVal);
  }
  // The last drain can overshoot below zero, so the value is set to exactly 0.
  timerVal = 0;
  if (audioManager_) audioManager_->StopTimerWarningClip();
  ui::SetShown(centerKnob_, false);
  isDone_ = true;
  isStart_ = false;
}

void DMSOnTurnTimer::ClearReference() {
  // Has to come first: Run looks up a null audioManager_ again, so a live step would undo the
  // clearing below.
  StopAllSteps();
  centerKnob_ = nullptr;
  back_ = nullptr;
  timerKnob = nullptr;
  audioManager_ = nullptr;
}

}  // namespace susun
