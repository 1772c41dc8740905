#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The gift, emoticon and avatar adapter: started in the controller's order; its work comes with its part
// of the table.
class BGTExtra : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTExtra";
  BGTExtra() : BGTComponent(kObjectName) {}
  // The table's wake-up: wires the gift, emoticon and avatar senders.
  void LoadAwake() {}
};

}  // namespace big_two
