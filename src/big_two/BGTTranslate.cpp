/*
 * Writes dictionary captions into whichever labels have been assigned, with a built-in fallback
 * text passed along for each key. Null labels are skipped, so a partly filled set is fine.
 */
#include "big_two/BGTTranslate.h"

#include <exception>

#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace big_two {

using foundation::StringShortcut;

void BGTTranslate::LoopTranslate(const std::vector<Text*>& texts, const std::string& text) {
  for (Text* t : texts)
    if (t) t->text = text;
}

void BGTTranslate::AssignTranslate() {
  // One try covers the whole run: if a lookup throws, captions already written stay, the later
  // ones keep their old text, and the error is logged.
  try {
    const auto caption = [](Text* t, const char* key, const char* fallback, int type) {
      if (t) t->text = StringShortcut::GetText(key, fallback, type);
    };
    // The word is looked up once and shared by the whole list.
    LoopTranslate(Pass, StringShortcut::GetText("L_PASS", "Lewat", StringShortcut::kUpper));
    caption(Play, "L_PLAY", "Main", StringShortcut::kUpper);
    caption(Clear, "L_CLEAR", "Hapus", StringShortcut::kUpper);
    caption(Hint, "L_HINT", "Hint", StringShortcut::kUpper);
    caption(Auto, "L_AUTO_PLAY", "Main Otomatis", StringShortcut::kTitle);
    LoopTranslate(Wait, StringShortcut::GetText("L_WAIT", "Menunggu", StringShortcut::kTitle));
    caption(NoCombination, "L_NO_COMBINATION", "Tidak Ada Kombinasi", StringShortcut::kTitle);
    caption(Group, "L_GROUP", "Group", StringShortcut::kSentence);
    caption(Ungroup, "L_UNGROUP", "Ungroup", StringShortcut::kSentence);
    caption(NotifIdle, "L_IDLE_AUTO", "Kamu Bermain Mode Auto", StringShortcut::kTitle);
    caption(NotifPass, "L_NO_CARD_FOR_PLAY", "Tidak ada kartu yang dimainkan, akan otomatis lewat",
            StringShortcut::kSentence);
  } catch (const std::exception& error) {
    platform::Log::Error(kObjectName, std::string("AssignTranslate: ") + error.what());
  }
}

void BGTTranslate::DeleteReference() {
  // The labels are only forgotten here, not destroyed. With the lists empty and the pointers null,
  // a later AssignTranslate finds nothing to write.
  Pass.clear();
  Wait.clear();
  Play = Clear = Hint = Auto = NoCombination = Group = Ungroup = NotifIdle = NotifPass = nullptr;
}

}  // namespace big_two
