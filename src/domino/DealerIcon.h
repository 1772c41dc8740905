#pragma once
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Clock;
}  // namespace platform

// The dealer (first-turn) icon as both domino views move it.
namespace domino {

// Glides `icon` to `target` (no target, or one gone meanwhile, is the
// table's centre, the world origin) in about half a second whatever the
// way, its size going to `size` at `sizeSpeed` a second; after 1.5 s it
// stands at the target.
platform::Step GlideIcon(const platform::Clock& clock, platform::ui::Node& icon, platform::ui::Node* target,
                         platform::ui::Vec2 size, float sizeSpeed);

}  // namespace domino
