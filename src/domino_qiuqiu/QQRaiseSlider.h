#pragma once
#include <cstdint>

#include "platform/data/Decimal.h"

namespace qiuqiu {

// The scene's one raise slider, reached without a reference: each call looks
// it up. Without one, the reads give nothing and a line is logged.
struct QQRaiseSlider {
  static platform::Decimal GetBetValue();
  static bool GetAllInStatus();
  static platform::Decimal GetMaxBetValue();
  static void SetRaiseNum(int32_t x, const platform::Decimal& currentBet);
  static void Init(const platform::Decimal& min, const platform::Decimal& max, const platform::Decimal& bet);
  static float GetSliderValue();
  static void GetSliderValue(float v);
  static bool Interactable();
  static void Interactable(bool on);
};

}  // namespace qiuqiu
