#pragma once
#include <memory>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableCommonFwd.h"

namespace table_common {

// The shared components that listen on a table's game socket. A table hands
// them its socket each time the socket comes up; one left unset is skipped.
struct SocketListeners {
  ChatReceive* chat = nullptr;
  FriendList* friends = nullptr;
  GameAssetLoad* gifts = nullptr;
  LoadProfile* profile = nullptr;
  foundation::PopupNotification* notices = nullptr;
  foundation::ReportUser* report = nullptr;

  // Gives `socket` to each of them in the order above, so the chat's request
  // goes out before the gift panel's; without a socket, nothing. The chat asks for its bad-word list with every socket
  // it is given and keeps each answer, so it takes a socket only once: a
  // second hand-over on the same connection (a resynchronisation) adds nothing.
  void StartSocket(const std::shared_ptr<platform::SocketIO>& socket) const;
};

}  // namespace table_common
