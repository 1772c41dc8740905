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

  // Gives `socket` to each of them; without a socket (a table that opens none
  // of its own) nothing. The chat asks for its bad-word list with every socket
  // it is given and keeps each answer, so it takes a socket only once: a
  // second hand-over on the same connection (a resynchronisation) adds nothing.
  void StartSocket(const std::shared_ptr<platform::SocketIO>& socket) const;

  // The first one left unset, by its component's name; null when all are set.
  const char* FirstUnset() const;
};

}  // namespace table_common
