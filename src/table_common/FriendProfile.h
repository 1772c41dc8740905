#pragma once
#include "foundation/FriendProfile.h"

namespace table_common {

// The friend record is shared with the lobby's friends screen.
using foundation::FriendProfile;

}  // namespace table_common
