#pragma once
#include <string>

#include "table_common/TableCommonFwd.h"

namespace table_common {

// Writes `line` (a seat's join, stand-up or gift) to the chat panel's log tab
// and to the table log both; without a chat, nowhere.
void AddChatAndTableLog(ChatReceive* chat, const std::string& line);

}  // namespace table_common
