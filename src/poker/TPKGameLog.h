#pragma once
#include <string_view>

#include "platform/ui/Geometry.h"

namespace poker {

// Appends to the scene's tagged "GameLog" panel; without one nothing happens.
struct TPKGameLog {
  static void AddLog(std::string_view text);
  static void AddLog(std::string_view text, int fontsize);
  static void AddLog(std::string_view text, int fontsize, platform::ui::Color fontcolor);
};

}  // namespace poker
