#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The chat adapter (the table's chat lines and its log): started in the controller's order; its work comes with its part
// of the table.
class BGTChat : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTChat";
  BGTChat() : BGTComponent(kObjectName) {}
};

}  // namespace big_two
