/*
 * Runs the pre-round countdown and drives its panel, wheel and tick sound. StartCountdown starts
 * Count as a step, which walks the table from Schedule and sleeps between entries, while Update
 * turns the wheel on its own for as long as isAnimating_ is set. The table owner is reached
 * through two optional callbacks. PlayNewroundCountdown and StopNewRoundTimer show and hide the
 * same panel, but work through the animator clip and leave the count step alone.
 */
#include "domino_susun/DMSNotificationController.h"

#include "domino_susun/DMSAudioManager.h"
#include "platform/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace susun {

namespace ui = platform::ui;

// Built once on first use and shared afterwards. The comparisons make the flags cumulative: 5 and
// 4 only tick, 3 and 2 also close the result, and 1 also prevents a stand. The waits add up to 5 ×
// 1 + 0.5 = 5.5 s.
const std::vector<DMSNotificationController::CountStep>& DMSNotificationController::Schedule() {
  static const std::vector<CountStep> schedule = [] {
    std::vector<CountStep> s;
    for (int count = 5; count >= 1; --count)
      s.push_back({count, std::to_string(count), true, count <= 3, count <= 1, 1});
    s.push_back({0, "GO", false, true, true, 0.5});
    return s;
  }();
  return schedule;
}

DMSNotificationController& DMSNotificationController::Create(Node& parent, DMSAudioManager* audio) {
  Node& root = parent.AddChild(kObjectName);
  auto& c = root.AddComponent<DMSNotificationController>();
  c.audioManager_ = audio;
  c.countdown_ = &root.AddChild("countdown");
  ui::AddImage(*c.countdown_, "panel", "dms_countdown_panel").raycastTarget = false;
  c.timerWheel_ = &ui::AddImage(*c.countdown_, "timerWheel", "dms_countdown_wheel").GetNode();
  c.timerCountdown_ = &ui::AddText(*c.countdown_, "timerCountdown");
  c.timerCountdown_->align = ui::TextAlign::Center;
  c.countdown_->Add<ui::Animator>().AddClip(kCountdownClip, 6);
  c.countdown_->SetActive(false);
  return c;
}

void DMSNotificationController::Start() {
  if (countdown_) animator_ = countdown_->Get<ui::Animator>();
}

void DMSNotificationController::Update() {
  if (isAnimating_ && timerWheel_)
    timerWheel_->rect.rotation += kWheelDegreesPerSecond * static_cast<float>(GetRuntime().GetClock().DeltaTime());
}

void DMSNotificationController::StartCountdown() {
  ui::SetShown(countdown_, true);
  if (timerWheel_) timerWheel_->rect.rotation = 0;
  // Ends a count that is still running, so two steps do not write the label and call the callbacks
  // side by side.
  StopStep(countStep_);
  countStep_ = StartStep(Count());
}

void DMSNotificationController::StopCountdown() {
  // A stopped count makes no more calls: a "GO" after a new round would hold
  // the stand for the whole round.
  StopStep(countStep_);
  countStep_ = {};
  isAnimating_ = false;
  ui::SetShown(countdown_, false);
}

platform::Step DMSNotificationController::Count() {
  isAnimating_ = true;
  bool first = true;
  for (const CountStep& step : Schedule()) {
    if (!first) {
      // Close runs at 3, 2, 1 and GO, and prevent at 1 and GO, so both callbacks have to tolerate
      // repeated calls within one count.
      if (step.closeResult && CloseResultFunction) CloseResultFunction();
      if (step.preventStand && PreventStandFunction) PreventStandFunction();
    }
    first = false;
    // Update stops turning the wheel here, while the panel stays up for the last 0.5 s with GO on
    // it.
    if (step.count == 0) isAnimating_ = false;
    ChangeText(step.label);
    if (step.tick) PlayClockTickClip();
    co_await platform::WaitSeconds(step.wait);
  }
  ui::SetShown(countdown_, false);
}

void DMSNotificationController::PlayNewroundCountdown() {
  ui::SetShown(countdown_, true);
  if (animator_) {
    animator_->speed = 1;
    animator_->Play(kCountdownClip);
  }
}

void DMSNotificationController::StopNewRoundTimer() {
  ui::SetShown(countdown_, false);
  // The higher speed stays on the animator until PlayNewroundCountdown puts it back to 1.
  if (animator_) animator_->speed = 10;
}

void DMSNotificationController::PlayClockTickClip() {
  if (audioManager_) audioManager_->PlayCountdownClip();
}

void DMSNotificationController::CloseResult() {
  if (CloseResultFunction) CloseResultFunction();
}

void DMSNotificationController::ChangeText(const std::string& text) {
  if (timerCountdown_) timerCountdown_->text = text;
}

void DMSNotificationController::ClearReference() {
  // Steps are stopped before the pointers and callbacks they use are dropped.
  StopAllSteps();
  isAnimating_ = false;
  audioManager_ = nullptr;
  countdown_ = nullptr;
  timerCountdown_ = nullptr;
  timerWheel_ = nullptr;
  animator_ = nullptr;
  CloseResultFunction = nullptr;
  PreventStandFunction = nullptr;
}

}  // namespace susun
