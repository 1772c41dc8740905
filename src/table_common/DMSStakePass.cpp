#include "table_common/DMSStakePass.h"

#include "platform/ui/Geometry.h"

namespace table_common {
namespace ui = platform::ui;

// A step a frame: from 0.1 s on one of them lifts the label every frame, and
// the first one to end takes the label with it.
void DMSStakePass::Update() {
  if (animate) StartStep(Rise());
}

platform::Step DMSStakePass::Rise() {
  co_await platform::WaitSeconds(kRiseDelaySeconds);
  ui::Node& label = GetNode();
  const ui::Vec2 at = label.WorldPosition();
  label.SetWorldPosition(ui::MoveTowards(at, at + ui::Vec2{0, kRiseTowards}, kRiseStep));
  co_await platform::WaitSeconds(kLingerSeconds);
  label.Destroy();
}

}  // namespace table_common
