/*
 * Moves an icon frame by frame, reading the target's position anew each time because the target
 * may move or vanish between frames. The coroutine keeps references to the clock and the icon, so
 * both must outlive it.
 */
#include "domino/DealerIcon.h"

#include <memory>

#include "platform/Clock.h"
#include "platform/ui/Node.h"

namespace domino {

namespace {
constexpr float kIconClose = 0.1f;
constexpr double kIconSnapSeconds = 1.5;
}  // namespace

platform::Step GlideIcon(const platform::Clock& clock, platform::ui::Node& icon, platform::ui::Node* target,
                         platform::ui::Vec2 size, float sizeSpeed) {
  namespace ui = platform::ui;
  const auto targetLife = target ? target->LifeToken() : std::weak_ptr<const void>();
  const auto end = [target, &targetLife] {
    return target && !targetLife.expired() ? target->WorldPosition() : ui::Vec2{};
  };
  // Twice the distance a second: about half a second whatever the way.
  const float speed = 2 * ui::Distance(icon.WorldPosition(), end());
  double elapsed = 0;
  while (ui::Distance(icon.WorldPosition(), end()) > kIconClose) {
    const double dt = clock.DeltaTime();
    icon.SetWorldPosition(ui::MoveTowards(icon.WorldPosition(), end(), speed * static_cast<float>(dt)));
    icon.rect.size = ui::MoveTowards(icon.rect.size, size, sizeSpeed * static_cast<float>(dt));
    elapsed += dt;
    co_await platform::NextFrame();
    // The speed is fixed at the start, so a target that moves away could keep the loop running;
    // the jump closes the gap.
    if (elapsed > kIconSnapSeconds) icon.SetWorldPosition(end());
  }
  icon.SetWorldPosition(end());
  icon.rect.size = size;
}

}  // namespace domino
