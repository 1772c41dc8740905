/*
 * Puts dictionary texts on the table's fixed captions. Wire copies the caption pointers out of the
 * view, and Start then walks one constant table that pairs each field with its key, fallback and
 * letter case. Wire has to run before Start, because a field that is still null then is passed
 * over and not tried again here.
 */
#include "domino_qiuqiu/DMQTranslateText.h"

#include "domino_qiuqiu/DMQUIManager.h"
#include "foundation/StringShortcut.h"
#include "platform/ui/Build.h"
#include "platform/ui/Text.h"

namespace qiuqiu {

namespace {

using foundation::StringShortcut;

// As the dictionary stores it.
constexpr int kAsStored = -1;

struct Caption {
  // A pointer to member names the field without an object, which lets one constant table serve any
  // instance.
  platform::ui::Text* DMQTranslateText::*field;
  const char* key;
  const char* fallback;
  int textCase;
};

constexpr Caption kCaptions[] = {
    {&DMQTranslateText::foldButton, "L_FOLD", "FOLD", StringShortcut::kUpper},
    {&DMQTranslateText::checkButton, "L_CHECK", "CHECK", StringShortcut::kUpper},
    {&DMQTranslateText::callButton, "L_CALL", "CALL", StringShortcut::kUpper},
    {&DMQTranslateText::raiseButton, "L_RAISE", "RAISE", StringShortcut::kUpper},
    {&DMQTranslateText::allinButton, "L_ALL_IN", "ALL IN", StringShortcut::kUpper},
    {&DMQTranslateText::confirmButton, "L_CONFIRM", "CONFIRM", StringShortcut::kUpper},
    {&DMQTranslateText::holdCheckButton, "L_CHECK", "CHECK", StringShortcut::kUpper},
    {&DMQTranslateText::holdFoldButton, "L_CHECK_FOLD", "CHECK/FOLD", StringShortcut::kUpper},
    {&DMQTranslateText::callForAnyButton, "L_CALL_ANY", "CALL ANY", StringShortcut::kUpper},
    {&DMQTranslateText::autoPlayTxt, "L_AUTO_PLAY", "Auto Play", kAsStored},
};

}  // namespace

void DMQTranslateText::Wire(const DMQUIManager& view) {
  // The namespace is spelled out because plain Caption here means the table's row struct.
  foldButton = platform::ui::Caption(view.foldBtn_);
  checkButton = platform::ui::Caption(view.checkBtn_);
  callButton = platform::ui::Caption(view.callBtn_);
  raiseButton = platform::ui::Caption(view.raiseBtn_);
  allinButton = platform::ui::Caption(view.allInBtn_);
  confirmButton = platform::ui::Caption(view.confirmRaiseBtn_);
  holdCheckButton = platform::ui::Caption(view.autoCheckBtn_);
  holdFoldButton = platform::ui::Caption(view.autoFoldBtn_);
  callForAnyButton = platform::ui::Caption(view.autoCallBtn_);
  // The view already holds this one as a text, so there is no button to search for a caption.
  autoPlayTxt = view.autoPlayTxt_;
}

void DMQTranslateText::Start() {
  // A new caption needs a field, a line in Wire and a row in kCaptions; without the row its text
  // is left untouched here.
  for (const Caption& c : kCaptions)
    if (Text* text = this->*c.field) text->text = StringShortcut::GetText(c.key, c.fallback, c.textCase);
}

}  // namespace qiuqiu
