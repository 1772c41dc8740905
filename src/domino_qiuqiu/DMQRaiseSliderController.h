#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"

namespace qiuqiu {

class DMQUIManager;

// The raise slider: turns the slider's position (0 to 100) into the total
// bet the local player raises to, between the turn's limits, and takes the
// quick raises and the maximum button.
class DMQRaiseSliderController : public platform::Component {
 public:
  using Decimal = platform::Decimal;

  platform::ui::Slider* slider_ = nullptr;
  platform::ui::Text* betValText_ = nullptr;
  platform::ui::Button* maxBtn_ = nullptr;
  DMQUIManager* uiManager_ = nullptr;
  Decimal minBet_;
  Decimal maxBet_;
  Decimal currentBet_;
  Decimal sliderBetVal_;
  bool allIn = false;
  int32_t raiseNum_ = 5;

  const Decimal& MaxBet() const { return maxBet_; }
  void MaxBet(const Decimal& max) { maxBet_ = max; }
  const Decimal& CurrentBet() const { return currentBet_; }
  void CurrentBet(const Decimal& bet) { currentBet_ = bet; }
  const Decimal& SliderBetVal() const { return sliderBetVal_; }
  // Stores the amount; the text shows it above the player's current bet.
  void SliderBetVal(const Decimal& amount);
  int32_t RaiseNum() const { return raiseNum_; }
  void RaiseNum(int32_t x) { raiseNum_ = x; }
  bool Interactable() const;
  void Interactable(bool on);
  float SliderValue() const;
  void SliderValue(float v);
  const Decimal& GetBetValue() const { return sliderBetVal_; }
  const Decimal& GetMaxBetValue() const { return maxBet_; }
  bool GetAllInStatus() const { return allIn; }

  void Init(const Decimal& minimum, const Decimal& maximum, const Decimal& currentBet);
  // The maximum button: the slider at its end, all in.
  void AllIn();
  void OnValueChanged();
  // `x` times `currentBet`, held to the limits; the amount chosen is that
  // multiple exactly.
  void OnButtonClick(int32_t x, const Decimal& currentBet);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace qiuqiu
