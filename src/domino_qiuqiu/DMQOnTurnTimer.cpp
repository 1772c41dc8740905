/*
 * Runs one seat's turn ring as a percentage: timerVal falls from 100 to 0 at spd_ percent a
 * second, and each frame the fill, the colour and the needle's angle are worked out from it.
 * InitTimer sets the turn's length and refills the ring, SetTimerVal may then move the start
 * part-way, and StartTimer launches the countdown from wherever timerVal stands. InitTimer
 * therefore has to come before SetTimerVal, or the part-way value is lost.
 */
#include "domino_qiuqiu/DMQOnTurnTimer.h"

#include <cmath>

#include "domino/TurnTime.h"
#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQScene.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace qiuqiu {

namespace ui = platform::ui;

DMQOnTurnTimer& DMQOnTurnTimer::Create(Node& parent, std::string name, bool localTemplate) {
  Node& root = parent.AddChild(std::move(name));
  root.rect.size = {kOtherRing, kOtherRing};
  auto& timer = root.AddComponent<DMQOnTurnTimer>();
  timer.back_ = &ui::AddImage(root, "back", "dmq_timer_ring");
  timer.back_->raycastTarget = false;
  timer.back_->color = domino::RingColour(100);
  timer.centerKnob_ = &root.AddChild("centerKnob");
  timer.centerKnob_->rect.size = {0, 0};
  timer.timerKnob = &ui::AddImage(*timer.centerKnob_, "timerKnob", "dmq_timer_knob");
  timer.timerKnob->raycastTarget = false;
  timer.timerKnob->GetNode().rect.size = {16, 16};
  DMQScene::ApplyTimerLayout(root, localTemplate);
  return timer;
}

void DMQOnTurnTimer::InitTimer(float millis, bool localPlayer) {
  if (!std::isfinite(millis) || millis <= 0) {
    platform::Log::Error("DMQ", "InitTimer: " + std::to_string(millis) + " ms is no turn time");
    return;
  }
  duration_ = millis;
  isDone_ = isStart_ = isWarned_ = false;
  isLocalPlayer_ = localPlayer;
  timerVal = 100;
  // Percent a second: a turn of 20000 ms gives 5, so a full ring is empty after 20 s.
  spd_ = 100 / millis * 1000;
  const float ring = localPlayer ? kLocalRing : kOtherRing;
  if (back_) back_->GetNode().rect.size = {ring, ring};
  if (timerKnob) timerKnob->GetNode().rect.position = localPlayer ? kLocalMarker : kOtherMarker;
}

void DMQOnTurnTimer::StartTimer() {
  if (duration_ <= 0) return;
  // A countdown still running is stopped first, since two would both subtract from timerVal and
  // empty the ring too fast.
  StopStep(countdown_);
  countdown_ = StartStep(Countdown());
}

void DMQOnTurnTimer::SetTimerVal(float millis) {
  // Written as a negation so that NaN is turned away too. With a turn of 20000 ms, 5000 left gives
  // 25.
  if (!(millis <= duration_) || duration_ <= 0) return;
  timerVal = millis / duration_ * 100;
}

void DMQOnTurnTimer::reset(int speed) {
  spd_ = static_cast<float>(speed);
  timerVal = 100;
  isDone_ = false;
  ui::SetShown(centerKnob_, true);
}

platform::Step DMQOnTurnTimer::Countdown() {
  isDone_ = false;
  isStart_ = true;
  float warnClock = 1;
  ui::SetShown(back_, true);
  ui::SetShown(centerKnob_, true);
  ui::SetShown(timerKnob, true);
  const platform::Clock& clock = GetRuntime().GetClock();
  while (timerVal > 0) {
    if (!audioManager_) audioManager_ = GetRuntime().FindComponent<DMQAudioManager>();
    const auto dt = static_cast<float>(clock.DeltaTime());
    timerVal -= spd_ * dt;
    if (back_) {
      back_->SetFill(timerVal / 100);
      back_->color = domino::RingColour(timerVal);
    }
    // The warning counts from the time left, so a turn resumed part-way
    // warns in its own last seconds.
    const float secondsLeft = timerVal / 100 * duration_ / 1000;
    // On a 20000 ms turn, 25 percent left is 5 s and stays silent; the warning begins at 20
    // percent, which is 4 s.
    if (secondsLeft <= kWarnSeconds &&
        domino::WarnTurnEnd(dt, isLocalPlayer_, audioManager_ != nullptr, kWarnInterval, warnClock, isWarned_))
      audioManager_->PlayTimerWarningClip();
    // The added full turn does not change where the needle points: 25 percent gives 450 degrees,
    // the same as 90.
    if (centerKnob_) centerKnob_->rect.rotation = timerVal * 360 / 100 + 360;
    co_await platform::NextFrame();
  }
  // The last frame can carry timerVal below zero, so it is set back to exactly 0.
  timerVal = 0;
  isDone_ = true;
  isStart_ = false;
  if (audioManager_) audioManager_->StopTimerWarningClip();
}

void DMQOnTurnTimer::ClearReference() {
  StopAllSteps();
  centerKnob_ = nullptr;
  back_ = nullptr;
  timerKnob = nullptr;
  audioManager_ = nullptr;
}

}  // namespace qiuqiu
