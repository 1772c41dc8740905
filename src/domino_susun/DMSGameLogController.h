#pragma once

#include "table_common/GameLogPanel.h"

namespace susun {

// The Susun table's developer log panel, open at (450, 0) and closed at
// (-450, 0); no game code writes to it.
class DMSGameLogController : public table_common::GameLogPanel {
 public:
  static constexpr const char* kObjectName = "DMSGameLog";

  // The log "DMSGameLog" under `parent` with its panel "gamelog", its scroll
  // content and its "popupBtn" and "clearLogBtn".
  static DMSGameLogController& Create(Node& parent);
};

}  // namespace susun
