#pragma once
#include <array>
#include <functional>

#include "big_two/BGTSystemSettings.h"
#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableComponents.h"

namespace big_two {

class BGTPopupRedirect;
class BGTSimpleAnimator;
class BGTSimpleEffect;

// Builds the Big Two scene "BGT": the foundation's popups and loading screen,
// the table canvas (background, status line, signal icon, the four seat
// views, the bomb and five-card effects), the shared table components, the
// Big Two components and, last, the controller, which then wakes.
class BGTScene {
 public:
  static constexpr const char* kSceneKey = BGTSystemSettings::kSceneKey;
  static constexpr const char* kCanvasName = "BGTCanvas";

  // What the builder made, for the table's later parts and for tests.
  struct Objects {
    platform::ui::Node* canvas = nullptr;
    foundation::PopupConfirmation* confirmation = nullptr;
    BGTSimpleAnimator* effectBoomCard = nullptr;
    BGTSimpleEffect* effectSmackCard = nullptr;
    BGTSystemSettings::Collaborators with;
    BGTExtra* extra = nullptr;
    BGTPopupRedirect* popupRedirect = nullptr;
    table_common::TableComponents shared;
    BGTSystemSettings* controller = nullptr;
  };

  // `adjust`, when given, may change the controller's references before the
  // controller is made (a test leaves one out).
  using Adjust = std::function<void(BGTSystemSettings::Collaborators&)>;
  static Objects BuildScene(platform::Scene& scene, const Adjust& adjust = {});
  // The places of the table's nodes below the scene's root.
  static void ApplyLayout(platform::ui::Node& root);
  static void Register(platform::Runtime& rt);
  // What the shared components call back into the table: the adapters' slots.
  static table_common::TableComponents::Hooks Hooks(const BGTSystemSettings::Collaborators& w, BGTExtra& extra);
};

}  // namespace big_two
