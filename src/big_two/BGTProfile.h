#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The in-table profile adapter: started in the controller's order; its work comes with its part
// of the table.
class BGTProfile : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTProfile";
  BGTProfile() : BGTComponent(kObjectName) {}
};

}  // namespace big_two
