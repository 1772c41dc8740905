/*
 * Shows the frame rate in a text made in Awake, which Start's endless step then rewrites every
 * real second.
 */
#include "foundation/Fps.h"

#include <charconv>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Text.h"

namespace foundation {

void Fps::Awake() { fps = &platform::ui::AddText(GetNode(), "fps"); }

void Fps::Start() { StartStep(Refresh()); }

std::string Fps::Label(double frameTime) {
  // Written as a negation so that NaN is caught along with zero and negative times.
  if (!(frameTime > 0)) return "FPS: 0";
  // The default rounding mode sends halves to the even neighbour.
  const double rate = std::nearbyint(100.0 / frameTime) / 100.0;
  // Shortest form, without padding: 0.016 s gives 6250, then 62.5, hence "FPS: 62.5".
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, rate);
  return "FPS: " + std::string(text, r.ptr);
}

platform::Step Fps::Refresh() {
  for (;;) {
    fps->text = Label(GetRuntime().GetClock().UnscaledDeltaTime());
    co_await platform::WaitRealSeconds(1);
  }
}

}  // namespace foundation
