#pragma once

#include "table_common/GameLogPanel.h"

namespace qiuqiu {

// The QiuQiu table's developer log panel; no game code writes to it.
class DMQGameLogController : public table_common::GameLogPanel {
 public:
  static constexpr const char* kObjectName = "DMQGameLog";

  // The log "DMQGameLog" under `parent` with its panel "gamelog" (its
  // scroll content and "clearLogBtn"), shown while open, and "popupBtn".
  static DMQGameLogController& Create(Node& parent);
};

}  // namespace qiuqiu
