#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace big_two {

// Writes the action bar's and the notices' captions from the dictionary
// once the table has started.
class BGTTranslate : public platform::Component {
 public:
  static constexpr const char* kObjectName = "BGTTranslate";
  using Text = platform::ui::Text;

  std::vector<Text*> Pass;
  Text* Play = nullptr;
  Text* Clear = nullptr;
  Text* Hint = nullptr;
  Text* Auto = nullptr;
  std::vector<Text*> Wait;
  Text* NoCombination = nullptr;
  Text* Group = nullptr;
  Text* Ungroup = nullptr;
  Text* NotifIdle = nullptr;
  Text* NotifPass = nullptr;

  void AssignTranslate();
  // `text` into every present entry.
  static void LoopTranslate(const std::vector<Text*>& texts, const std::string& text);
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }
};

}  // namespace big_two
