#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The friend-list adapter: started in the controller's order; its work comes with its part
// of the table.
class BGTFriend : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTFriend";
  BGTFriend() : BGTComponent(kObjectName) {}
};

}  // namespace big_two
