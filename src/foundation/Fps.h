#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"

namespace foundation {

// A frame-rate label, rewritten once a second.
class Fps : public platform::Component {
 public:
  platform::ui::Text* fps = nullptr;

  void Awake() override;
  void Start() override;

  // "FPS: " and 1 / frameTime to two decimals, halves to even.
  static std::string Label(double frameTime);

 private:
  platform::Step Refresh();
};

}  // namespace foundation
