/*
 * Keeps the raise amount, its label and the all-in flag in step with the slider. Init stores the
 * turn's limits before it moves the slider, because OnValueChanged reads them to turn a position
 * into an amount. The quick raises and the maximum button move the same slider.
 */
#include "domino_qiuqiu/DMQRaiseSliderController.h"

#include "domino_qiuqiu/RaiseRules.h"
#include "foundation/ShortenValue.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace qiuqiu {

using platform::Decimal;

void DMQRaiseSliderController::Start() {
  if (slider_) slider_->onValueChanged.Add(LifeToken(), [this](float) { OnValueChanged(); });
  if (maxBtn_) maxBtn_->onClick.Add(LifeToken(), [this] { AllIn(); });
}

void DMQRaiseSliderController::OnDestroy() {
  slider_ = nullptr;
  betValText_ = nullptr;
  maxBtn_ = nullptr;
  uiManager_ = nullptr;
}

void DMQRaiseSliderController::SliderBetVal(const Decimal& amount) {
  sliderBetVal_ = amount;
  // The label shows what the raise adds: an amount of 500 over a current bet of 200 is written
  // from 300.
  if (betValText_) betValText_->text = foundation::ShortenValue::chipValue((amount - currentBet_).ToFloat());
}

bool DMQRaiseSliderController::Interactable() const { return slider_ && slider_->interactable; }

void DMQRaiseSliderController::Interactable(bool on) {
  if (slider_) slider_->interactable = on;
}

float DMQRaiseSliderController::SliderValue() const { return slider_ ? slider_->Value() : kSliderMin; }

void DMQRaiseSliderController::SliderValue(float v) {
  if (slider_) slider_->SetValue(v);
}

void DMQRaiseSliderController::Init(const Decimal& minimum, const Decimal& maximum, const Decimal& currentBet) {
  maxBet_ = maximum;
  minBet_ = minimum;
  currentBet_ = currentBet;
  SliderBetVal(minimum);
  if (slider_) slider_->SetValue(slider_->minValue);
}

void DMQRaiseSliderController::AllIn() {
  if (slider_) slider_->SetValue(slider_->maxValue);
  // Set after the move, so the flag holds even with no slider to report its end.
  allIn = true;
}

void DMQRaiseSliderController::OnValueChanged() {
  if (!slider_) return;
  const float v = slider_->Value();
  SliderBetVal(v == slider_->minValue ? minBet_ : SliderAmount(v, minBet_, maxBet_));
  // Recomputed on each change, so dragging back from the end clears it.
  allIn = v == slider_->maxValue;
}

void DMQRaiseSliderController::OnButtonClick(int32_t x, const Decimal& currentBet) {
  const QuickRaisePick pick = QuickRaise(x, currentBet, minBet_, maxBet_);
  sliderBetVal_ = pick.amount;
  SliderValue(pick.sliderValue);
  // A slider change runs OnValueChanged, which recomputes the amount from the position, so the
  // exact pick is stored again last.
  SliderBetVal(pick.amount);
}

}  // namespace qiuqiu
