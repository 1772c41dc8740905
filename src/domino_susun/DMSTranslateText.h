#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace susun {

// The captions of the table's fixed labels, set from the dictionary once when
// the table starts, and the language of the pass button's picture. A
// language change shows at the next load of the table.
class DMSTranslateText : public platform::Component {
 public:
  using Text = platform::ui::Text;
  static constexpr const char* kObjectName = "DMSTranslateText";

  // The pass button's picture is English only for a stored "US_en".
  static bool EnglishPassButton(const std::string& langCode);

  Text* noCardText = nullptr;
  Text* dealerNotifText = nullptr;
  Text* stakeWinText = nullptr;
  Text* passWinText = nullptr;
  Text* resultPlayerText = nullptr;
  Text* resultLeftText = nullptr;
  Text* resultPassText = nullptr;
  Text* resultCardTypeText = nullptr;
  Text* resultProfitText = nullptr;
  Text* playerPassText = nullptr;
  Text* localPlayerPassText = nullptr;
  platform::ui::Image* passButtonText = nullptr;
  std::string passButtonEN = "dms_pass_button_US_en";
  std::string passButtonID = "dms_pass_button_ID_id";

  void AssignTextEnglish();
  void AssignTextIndo();

  void Start() override;
};

}  // namespace susun
