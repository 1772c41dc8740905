/*
 * Passes calls about the raise slider on to the DMQRaiseSliderController found in the scene, and
 * keeps no state of its own. Each method asks SceneSlider for the controller and works only on a
 * non-null result. Reads then fall back to a default and writes do nothing, so callers need no
 * null check.
 */
#include "domino_qiuqiu/QQRaiseSlider.h"

#include <string>

#include "domino_qiuqiu/DMQRaiseSliderController.h"
#include "domino_qiuqiu/RaiseRules.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace qiuqiu {

using platform::Decimal;

namespace {

// `what` names the calling method in the log line. The result is null without a current runtime
// too, and callers use it within one call instead of keeping it.
DMQRaiseSliderController* SceneSlider(const char* what) {
  platform::Runtime* rt = platform::Runtime::Current();
  DMQRaiseSliderController* slider = rt ? rt->FindComponent<DMQRaiseSliderController>() : nullptr;
  if (!slider) platform::Log::Error("DMQ", std::string("QQRaiseSlider.") + what + ": the scene has no raise slider");
  return slider;
}

}  // namespace

Decimal QQRaiseSlider::GetBetValue() {
  DMQRaiseSliderController* s = SceneSlider("GetBetValue");
  return s ? s->GetBetValue() : Decimal();
}

bool QQRaiseSlider::GetAllInStatus() {
  DMQRaiseSliderController* s = SceneSlider("GetAllInStatus");
  return s && s->allIn;
}

Decimal QQRaiseSlider::GetMaxBetValue() {
  DMQRaiseSliderController* s = SceneSlider("GetMaxBetValue");
  return s ? s->GetMaxBetValue() : Decimal();
}

// RaiseNum runs before OnButtonClick, and both get the same x from one lookup.
void QQRaiseSlider::SetRaiseNum(int32_t x, const Decimal& currentBet) {
  if (DMQRaiseSliderController* s = SceneSlider("SetRaiseNum")) {
    s->RaiseNum(x);
    s->OnButtonClick(x, currentBet);
  }
}

void QQRaiseSlider::Init(const Decimal& min, const Decimal& max, const Decimal& bet) {
  if (DMQRaiseSliderController* s = SceneSlider("Init")) s->Init(min, max, bet);
}

float QQRaiseSlider::GetSliderValue() {
  DMQRaiseSliderController* s = SceneSlider("GetSliderValue");
  return s ? s->SliderValue() : kSliderMin;
}

// Writes the slider position despite its name; the overload without a parameter reads it.
void QQRaiseSlider::GetSliderValue(float v) {
  if (DMQRaiseSliderController* s = SceneSlider("GetSliderValue")) s->SliderValue(v);
}

bool QQRaiseSlider::Interactable() {
  DMQRaiseSliderController* s = SceneSlider("Interactable");
  return s && s->Interactable();
}

void QQRaiseSlider::Interactable(bool on) {
  if (DMQRaiseSliderController* s = SceneSlider("Interactable")) s->Interactable(on);
}

}  // namespace qiuqiu
