/*
 * The bodies are empty, so callers may log without any effect.
 */
#include "table_common/GameLog.h"

namespace table_common {

void GameLog::AddLog(std::string_view) {}
void GameLog::AddLog(std::string_view, int) {}
void GameLog::AddLog(std::string_view, int, platform::ui::Color) {}

}  // namespace table_common
