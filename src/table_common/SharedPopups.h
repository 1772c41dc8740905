#pragma once

#include "foundation/FoundationFwd.h"
#include "table_common/TableCommonFwd.h"

namespace table_common {

// Closes the shared components' popups over a table together (on the Back
// key, and where a round needs the table clear): the emoticon and gift
// panels, the profile, the chat, the friend list and the report popup. One
// left unset is skipped.
void CloseSharedPopups(GameAssetLoad* gifts, LoadProfile* profile, ChatReceive* chat, FriendList* friends,
                       foundation::ReportUser* report);

}  // namespace table_common
