#pragma once
#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace table_common {

// A seat template: three labels and no behaviour.
class ZarnPlayerTemplate : public platform::Component {
 public:
  // The object "ZarnPlayerTemplate" under `parent`, with its three labels.
  static ZarnPlayerTemplate& Create(platform::ui::Node& parent);

  platform::ui::Text* user_id = nullptr;
  platform::ui::Text* username = nullptr;
  platform::ui::Text* status = nullptr;
};

}  // namespace table_common
