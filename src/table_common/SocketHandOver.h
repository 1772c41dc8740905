#pragma once
#include <memory>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableCommonFwd.h"

namespace table_common {

// Hands a table's game socket to the shared components that listen on it, in
// the order of the arguments (the chat's request goes out before the gift
// panel's), each time the socket comes up; one left unset is skipped, and
// without a socket nothing is handed. The chat asks for its bad-word list
// with every socket it is given and keeps each answer, so it takes a socket
// only once: a second hand-over on the same connection (a resynchronisation)
// adds nothing.
void StartSocketListeners(const std::shared_ptr<platform::SocketIO>& socket, ChatReceive* chat, FriendList* friends,
                          GameAssetLoad* gifts, LoadProfile* profile, foundation::PopupNotification* notices,
                          foundation::ReportUser* report);

}  // namespace table_common
