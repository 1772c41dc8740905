/*
 * Hands one line to both logs; the tab's log grows, the table's is replaced.
 */
#include "table_common/ChatLogLine.h"

#include "table_common/ChatReceive.h"

namespace table_common {

void AddChatAndTableLog(ChatReceive* chat, const std::string& line) {
  if (!chat) return;
  chat->AddChatLog(line);
  chat->AddTableLog(line);
}

}  // namespace table_common
