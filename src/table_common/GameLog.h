#pragma once
#include <string_view>

#include "platform/ui/Geometry.h"

namespace table_common {

// The table's log facade: every entry is dropped.
struct GameLog {
  static void AddLog(std::string_view text);
  static void AddLog(std::string_view text, int fontSize);
  static void AddLog(std::string_view text, int fontSize, platform::ui::Color colour);
};

}  // namespace table_common
