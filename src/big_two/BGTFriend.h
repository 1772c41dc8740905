#pragma once
#include <cstdint>

#include "big_two/BGTComponent.h"
#include "table_common/TableComponents.h"

namespace big_two {

// Joining a friend's table from the Big Two table: whatever the side menu
// had pending is cancelled and the table is left; the confirmed exit then
// leads to the friend's table. Also the notice about a sent invitation.
class BGTFriend : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTFriend";
  BGTFriend() : BGTComponent(kObjectName) {}

  // The friend list's two slots.
  void AddHooks(table_common::TableComponents::Hooks& hooks);
  void CallStart() override;

  void CheckAutoJoin();
  void ResponseInvite(int64_t responseCode);
};

}  // namespace big_two
