#pragma once
#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace qiuqiu {

class DMQUIManager;

// The fixed captions of the QiuQiu table's command and auto-command buttons
// and of the auto-play area, from the text dictionary when it starts. A
// field left unset is skipped.
class DMQTranslateText : public platform::Component {
 public:
  using Text = platform::ui::Text;
  static constexpr const char* kObjectName = "DMQTranslateText";

  Text* foldButton = nullptr;
  Text* checkButton = nullptr;
  Text* callButton = nullptr;
  Text* raiseButton = nullptr;
  Text* allinButton = nullptr;
  Text* confirmButton = nullptr;
  Text* holdCheckButton = nullptr;
  Text* holdFoldButton = nullptr;
  Text* callForAnyButton = nullptr;
  Text* autoPlayTxt = nullptr;

  // The fields from the view's buttons.
  void Wire(const DMQUIManager& view);
  void Start() override;
};

}  // namespace qiuqiu
