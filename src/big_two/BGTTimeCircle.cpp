/*
 * Runs a seat's turn ring as one step per turn. NewCircle fills the ring and starts the step,
 * which drains it frame by frame, colours it, turns the light and, on the local seat, gives the
 * warnings. Deactive is the common way out, for an empty ring as well as for a caller ending the
 * turn early.
 */
#include "big_two/BGTTimeCircle.h"

#include <algorithm>

#include "big_two/BGTAudioManager.h"
#include "foundation/SettingKeys.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace big_two {

namespace ui = platform::ui;

namespace {

ui::Color Blend(ui::Color from, ui::Color to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

ui::Color BGTTimeCircle::ColorAt(float fill, ui::Color previous) {
  // Full to half goes green to yellow: 0.75 gives 0.25 / 0.5, halfway. Below half goes yellow to
  // red over only a quarter: 0.375 is halfway, and from 0.25 down Blend's clamp holds it at red.
  if (fill > 0.5f) return Blend(kGreen, kYellow, (1 - fill) / 0.5f);
  if (fill < 0.5f) return Blend(kYellow, kRed, (0.5f - fill) / 0.25f);
  return previous;
}

void BGTTimeCircle::Deactive() {
  StopStep(countdown_);
  countdown_ = {};
  if (Image) {
    Image->SetFill(0);
    Image->color = kWhite;
  }
  if (LightParent) {
    LightParent->SetActive(false);
    LightParent->rect.rotation = 0;
  }
}

void BGTTimeCircle::NewCircle(float time, bool ismyseat) {
  IsVibrated = false;
  if (Image) Image->SetFill(1);
  if (LightParent) LightParent->SetActive(true);
  TimeCount = time;
  // The old countdown must end first, or two steps would drain the same ring.
  StopStep(countdown_);
  countdown_ = StartStep(Countdown(ismyseat));
}

platform::Step BGTTimeCircle::Countdown(bool ismyseat) {
  const platform::Clock& clock = GetRuntime().GetClock();
  float elapsed = 0, warning = 0;
  float fill = 1;
  while (true) {
    // Tested a frame after the fill reached 0, so the empty ring is drawn once before it is reset.
    if (fill <= 0) {
      Deactive();
      co_return;
    }
    const float dt = static_cast<float>(clock.DeltaTime());
    elapsed += dt;
    // A turn with no time left (or less) runs empty in its first frame.
    fill = TimeCount > 0 ? std::clamp(fill - dt / TimeCount, 0.f, 1.f) : 0.f;
    if (Image) {
      Image->SetFill(fill);
      Image->color = ColorAt(fill, Image->color);
    }
    if (LightParent) LightParent->rect.rotation = fill * 360;
    if (ismyseat && TimeCount - elapsed < TimeAttention) {
      warning += dt;
      // The timer restarts from 0 and drops the excess, so with frames of 0.25 s the sound comes
      // every 0.75 s.
      if (warning >= kWarnEvery) {
        warning = 0;
        if (ScriptAudio) ScriptAudio->PlayTurnWarn();
      }
      if (!IsVibrated && PlayableCard && PlayableCard()) {
        // Set before the preference is read, so the setting is looked up at most once a turn.
        IsVibrated = true;
        if (platform::Services::Prefs().GetInt(foundation::SettingKeys::vibrate) == 1) platform::Services::GetDevice().Vibrate();
      }
    }
    co_await platform::NextFrame();
  }
}

void BGTTimeCircle::DeleteReference() {
  StopAllSteps();
  ScriptAudio = nullptr;
  Image = nullptr;
  LightParent = LightPoint = nullptr;
  PlayableCard = nullptr;
}

}  // namespace big_two
