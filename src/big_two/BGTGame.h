#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The round flow: started in the controller's order; its work comes with its part
// of the table.
class BGTGame : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTGame";
  BGTGame() : BGTComponent(kObjectName) {}
};

}  // namespace big_two
