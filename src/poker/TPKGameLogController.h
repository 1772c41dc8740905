#pragma once
#include <cstddef>

#include "platform/PlatformFwd.h"
#include "table_common/GameLogPanel.h"

namespace poker {

// The poker table's hand log: the shared log panel, whose plain form keeps
// at most 15 lines.
class TPKGameLogController : public table_common::GameLogPanel {
 public:
  static constexpr const char* kObjectName = "GameLog";
  static constexpr const char* kTag = "GameLog";
  static constexpr size_t kWideLimit = 15;

  TPKGameLogController() : GameLogPanel(kWideLimit) {}

  // The tagged object "GameLog" with its panel, scroll content and buttons.
  static TPKGameLogController& Create(platform::Scene& scene);
};

}  // namespace poker
