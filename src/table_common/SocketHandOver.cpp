#include "table_common/SocketHandOver.h"

#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/LoadProfile.h"

namespace table_common {

void StartSocketListeners(const std::shared_ptr<platform::SocketIO>& socket, ChatReceive* chat, FriendList* friends,
                          GameAssetLoad* gifts, LoadProfile* profile, foundation::PopupNotification* notices,
                          foundation::ReportUser* report) {
  if (!socket) return;
  if (chat && chat->socket != socket) chat->StartSocket(socket);
  if (friends) friends->StartSocket(socket);
  if (gifts) gifts->StartSocket(socket);
  if (profile) profile->StartSocket(socket);
  if (notices) notices->StartSocket(socket);
  if (report) report->StartSocket(socket);
}

}  // namespace table_common
