#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The seat layout and its rotation: started in the controller's order; its work comes with its part
// of the table.
class BGTSeatPosition : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTSeatPosition";
  BGTSeatPosition() : BGTComponent(kObjectName) {}
};

}  // namespace big_two
