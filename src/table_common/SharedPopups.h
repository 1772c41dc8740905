#pragma once

#include "foundation/FoundationFwd.h"
#include "table_common/TableCommonFwd.h"

namespace table_common {

// The shared components' popups over a table, which it closes together (on
// the Back key, and where a round needs the table clear). One left unset is
// skipped.
struct SharedPopups {
  GameAssetLoad* gifts = nullptr;  // its emoticon and gift panels
  LoadProfile* profile = nullptr;
  ChatReceive* chat = nullptr;
  FriendList* friends = nullptr;
  foundation::ReportUser* report = nullptr;

  void Close() const;
};

}  // namespace table_common
