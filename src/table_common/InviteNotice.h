#pragma once
#include <cstdint>
#include <string>

namespace table_common {

// The notice a table shows when the server answers the player's invitation
// of a friend (the code FriendList hands to ResponseInviteFunction): 200 is
// sent, any other code failed.
std::string InviteNotice(int64_t responseCode);

}  // namespace table_common
