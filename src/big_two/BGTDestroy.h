#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace big_two {

// The objects the scene lists for destruction when the table is left: the
// first step of the controller's clean-up.
class BGTDestroy : public platform::Component {
 public:
  static constexpr const char* kObjectName = "BGTDestroy";

  void Add(platform::ui::Node& go);
  // Destroys every listed object still there.
  void DestroyGO();
  void DeleteReference() { GO.clear(); }
  size_t Count() const { return GO.size(); }

 private:
  struct Listed {
    platform::ui::Node* node;
    std::weak_ptr<const void> life;
  };
  std::vector<Listed> GO;
};

}  // namespace big_two
