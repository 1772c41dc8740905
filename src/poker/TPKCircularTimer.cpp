/*
 * Runs one seat's countdown ring as a coroutine step: InitTimer checks the time, sets the starting
 * fill and restarts TimeDown, which drains the fill by frame time until it is empty or the turn is
 * called off. The fill is the only clock; colour, knob angle and seconds left all follow from it
 * and `duration`. InactiveTimer puts the ring back to its resting look, and DeleteReference stops
 * the steps before it drops the pointers they use.
 */
#include "poker/TPKCircularTimer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/SettingKeys.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Image.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"

namespace poker {

using platform::ui::Color;

namespace {
Color Lerp(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Two ramps: from full to half, green turns to yellow, so 0.75 gives an even mix; below half,
// yellow turns to red over a quarter of the ring, so 0.375 is halfway and 0.25 or less is plain
// red through Lerp's clamp.
Color TPKCircularTimer::RingColour(float fill, Color current) {
  if (fill > 0.5f) return Lerp(kGreen, kYellow, (1 - fill) / 0.5f);
  if (fill < 0.5f) return Lerp(kYellow, kRed, (0.5f - fill) / 0.25f);
  return current;
}

bool TPKCircularTimer::LocalTurn() const { return _tpk && _tpk->mySeatID != -1 && _tpk->mySeatID == _tpk->move; }

void TPKCircularTimer::InitTimer(float time) {
  if (!_tpk || !imgLoadingBar || !CenterKnob) {
    TPKLog::TextLogError("InitTimer: the timer has no game manager or ring");
    return;
  }
  if (!std::isfinite(time) || time < 0) {
    TPKLog::TextLogError("InitTimer: " + std::to_string(time) + " s is no time left");
    return;
  }
  const float turn = _tpk->turnTime;
  // Any other time is a turn resumed part-way: 5 s left of a 20 s turn starts the ring at a
  // quarter, while `duration` stays 20 so that it drains at the normal speed.
  if (time != turn) {
    if (turn <= 0) {
      TPKLog::TextLogError("InitTimer: no turn time to start a ring of " + std::to_string(time) + " s");
      return;
    }
    imgLoadingBar->fillAmount = std::clamp(time / turn, 0.0f, 1.0f);
    duration = turn;
  } else {
    imgLoadingBar->fillAmount = 1;
    duration = time;
  }
  CenterKnob->SetActive(true);
  // An earlier countdown must end first, or two would drain the same ring together.
  StopAllSteps();
  StartStep(TimeDown());
}

platform::Step TPKCircularTimer::TimeDown() {
  float warnClock = 0;
  bool vibrated = false;
  if (LocalTurn()) {
    if (TPKAudioManager* audio = _tpk->With().audio) audio->PlayStartTimerClip();
    if (knob) knob->rect.position = kKnobStart;
  }
  co_await platform::WaitSeconds(0.0001);
  auto& clock = GetRuntime().GetClock();
  while (imgLoadingBar && imgLoadingBar->fillAmount > 0) {
    const auto dt = static_cast<float>(clock.DeltaTime());
    // A `duration` of zero empties the ring in one pass instead of dividing by zero.
    imgLoadingBar->fillAmount = std::max(0.0f, imgLoadingBar->fillAmount - (duration > 0 ? dt / duration : 1));
    const float fill = imgLoadingBar->fillAmount;
    if (CenterKnob) CenterKnob->rect.rotation = fill * 360;
    imgLoadingBar->color = RingColour(fill, imgLoadingBar->color);
    // Warn by the time left, not by the time since this start: a ring
    // resumed part-way is in its last seconds sooner.
    if (LocalTurn() && fill * duration < TimeAttention) {
      warnClock += dt;
      if (warnClock >= kWarnInterval) {
        warnClock = 0;
        if (TPKAudioManager* audio = _tpk->With().audio) audio->PlayWarnTimerClip();
        if (!vibrated) {
          vibrated = true;
          if (platform::Services::Prefs().GetInt(foundation::SettingKeys::vibrate) == 1)
            platform::Services::GetDevice().Vibrate();
        }
      }
    }
    // The manager's flag calls the turn off: InactiveTimer zeroes the fill, so the loop ends on
    // its next test.
    if (!_tpk || !_tpk->startTurnTimer) {
      InactiveTimer();
      co_await platform::NextFrame();
      continue;
    }
    co_await platform::WaitSeconds(0.0001);
  }
  InactiveTimer();
}

void TPKCircularTimer::InactiveTimer() {
  if (imgLoadingBar) {
    imgLoadingBar->fillAmount = 0;
    imgLoadingBar->color = kWhite;
  }
  if (CenterKnob) {
    CenterKnob->SetActive(false);
    CenterKnob->rect.rotation = 0;
  }
  if (parentTimer) parentTimer->SetActive(false);
}

void TPKCircularTimer::DeleteReference() {
  StopAllSteps();
  parentTimer = nullptr;
  imgLoadingBar = nullptr;
  CenterKnob = nullptr;
  knob = nullptr;
  _tpk = nullptr;
}

}  // namespace poker
