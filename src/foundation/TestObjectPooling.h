#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace foundation {

// The developer's list-filling test: its button fills the list with as many
// rows as the count field says.
class TestObjectPooling : public platform::Component {
 public:
  // More rows than this are refused: the count is typed by hand.
  static constexpr int kMaxItems = 10000;

  struct Layout {
    platform::ui::InputField* generateItem = nullptr;
    platform::ui::Button* btnPopulateItem = nullptr;
    platform::ui::Node* contentTable = nullptr;
  };
  Layout layout;
  std::vector<platform::ui::Node*> pooledObjects;

  void Awake() override;
  void Start() override;
  // False, and the list unchanged, for a count that is not a whole number
  // from 0 to kMaxItems.
  bool PopulateItem();
};

}  // namespace foundation
