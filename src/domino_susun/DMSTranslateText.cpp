/*
 * Puts the table's fixed captions into the player's language in one pass: Start looks up each
 * label's text by key, then chooses the pass button's picture by language code. The labels and the
 * button image are pointers set from outside, and any left null is skipped.
 */
#include "domino_susun/DMSTranslateText.h"

#include <initializer_list>

#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace susun {

using foundation::StringShortcut;

// Only the exact code "US_en" selects the English picture; every other value, an empty one
// included, gets the Indonesian one.
bool DMSTranslateText::EnglishPassButton(const std::string& langCode) { return langCode == "US_en"; }

// Labels must be assigned before this runs, since it reads each pointer once and a label attached
// later keeps its own text.
void DMSTranslateText::Start() {
  const std::string lang = foundation::SettingKeys::LanguageCode();
  platform::Log::Game("DMS", "LANGUAGE " + lang);
  struct Caption {
    Text* label;
    const char* key;
    const char* text;
    int type;
  };
  // Each row pairs a label with its lookup key, an English text and a type passed on to GetText.
  // L_PASS appears with "Pass" and type 0 for the result column, and with "PASS" and type 1 for
  // the seats.
  for (const Caption& c : std::initializer_list<Caption>{
           {noCardText, "L_NO_CARD_PLAY", "There is no card that can be played, you will pass automatically", 0},
           {dealerNotifText, "L_DEALER_NOTIF", "You are the dealer, it is your turn", 0},
           {stakeWinText, "L_STAKE_WIN", "PRIZE: ", 1},
           {passWinText, "L_PASS_WIN", "Pass Win", 0},
           {resultPlayerText, "L_PLAYER", "Players", 0},
           {resultLeftText, "L_LEFTOVER", "Card Left", 0},
           {resultPassText, "L_PASS", "Pass", 0},
           {resultCardTypeText, "L_WIN_TYPE", "Card Type", 0},
           {resultProfitText, "L_PROFIT", "Profit", 0},
           {playerPassText, "L_PASS", "PASS", 1},
           {localPlayerPassText, "L_PASS", "PASS", 1},
       }) {
    if (c.label) c.label->text = StringShortcut::GetText(c.key, c.text, c.type);
  }
  // Logged after the loop so that the line shows the looked-up caption.
  if (stakeWinText) platform::Log::Game("DMS", stakeWinText->text);
  if (EnglishPassButton(lang))
    AssignTextEnglish();
  else
    AssignTextIndo();
}

void DMSTranslateText::AssignTextEnglish() {
  if (passButtonText) passButtonText->SetSprite(passButtonEN);
}

void DMSTranslateText::AssignTextIndo() {
  if (passButtonText) passButtonText->SetSprite(passButtonID);
}

}  // namespace susun
