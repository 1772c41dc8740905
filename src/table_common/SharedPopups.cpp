#include "table_common/SharedPopups.h"

#include "foundation/ReportUser.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/LoadProfile.h"

namespace table_common {

void CloseSharedPopups(GameAssetLoad* gifts, LoadProfile* profile, ChatReceive* chat, FriendList* friends,
                       foundation::ReportUser* report) {
  if (gifts) {
    gifts->CloseEmoticon();
    gifts->CloseGift();
  }
  if (profile) profile->closeProfile();
  if (chat) chat->CloseChatCanvas();
  if (friends) friends->CloseFriendList();
  // No one reported: the report popup closes.
  if (report) report->Operate(0);
}

}  // namespace table_common
