/*
 * Runs a per-frame countdown that drives the panel's ring, number and tick sound. StartTimer stops
 * any earlier step first, so two countdowns never write to the same widgets.
 */
#include "big_two/BGTPrepare.h"

#include <cmath>

#include "big_two/BGTAudioManager.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace big_two {

void BGTPrepare::StartTimer(float TimeLeft) {
  StopTimer();
  if (PrepareCanvas) PrepareCanvas->SetActive(true);
  countdown_ = StartStep(Countdown(TimeLeft));
}

void BGTPrepare::StopTimer() {
  StopStep(countdown_);
  countdown_ = {};
  if (PrepareCanvas) PrepareCanvas->SetActive(false);
}

platform::Step BGTPrepare::Countdown(float TimeLeft) {
  std::string shown;
  const platform::Clock& clock = GetRuntime().GetClock();
  while (true) {
    // Only a value below zero ends it, so exactly 0 still gets its own number and tick.
    if (TimeLeft < 0) {
      if (TextCountdown) TextCountdown->text = "0";
      if (PrepareCanvas) PrepareCanvas->SetActive(false);
      co_return;
    }
    // At 2.25 seconds left the ring is a quarter full and the number, rounded up, is 3.
    if (TimeCircle) TimeCircle->SetFill(std::fmod(TimeLeft, 1.f));
    const std::string number = std::to_string(static_cast<int>(std::ceil(TimeLeft)));
    // Compared with the last number, so the tick sounds once per number, not once per frame.
    if (number != shown) {
      shown = number;
      if (TextCountdown) TextCountdown->text = number;
      if (ScriptAudio) ScriptAudio->PlayCountdown();
    }
    TimeLeft -= static_cast<float>(clock.DeltaTime());
    co_await platform::NextFrame();
  }
}

void BGTPrepare::DeleteReference() {
  StopAllSteps();
  ScriptAudio = nullptr;
  PrepareCanvas = nullptr;
  TimeCircle = nullptr;
  TextCountdown = nullptr;
}

}  // namespace big_two
