#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The side-menu adapter: started in the controller's order; its work comes with its part
// of the table.
class BGTMenu : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTMenu";
  BGTMenu() : BGTComponent(kObjectName) {}
};

}  // namespace big_two
