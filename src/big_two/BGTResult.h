#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// A result screen (the round's, and the one of a 13-card win): started in the controller's order; its work comes with its part
// of the table.
class BGTResult : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTResult";
  BGTResult() : BGTComponent(kObjectName) {}
};

}  // namespace big_two
