#pragma once
#include "big_two/BGTComponent.h"

namespace big_two {

// Fills the conflict popup's button: a refusal that signs the player out
// leaves for the sign-in, any other for the Big Two sub-lobby.
class BGTPopupConflict : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTPopupConflict";
  BGTPopupConflict() : BGTComponent(kObjectName) {}

  void OnClickQuit(bool Logout);
  void DeleteReference() override;

  void Start() override;
};

}  // namespace big_two
