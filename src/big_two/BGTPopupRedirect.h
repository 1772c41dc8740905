#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// The table-full popup's button: asks the server for another of the tables
// the last play-now answer named.
class BGTPopupRedirect : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTPopupRedirect";
  BGTPopupRedirect() : BGTComponent(kObjectName) {}

  void OnClickChangeTable();
  void Start() override;
};

}  // namespace big_two
