/*
 * Holds the settings panel's decisions and small formulas as functions of their arguments alone:
 * tab easing, language choice, password form checks, reply texts, the support mail link and star
 * positions.
 */
#include "lobby/SettingRules.h"

#include <algorithm>

#include "platform/net/Http.h"

namespace lobby {
namespace ui = platform::ui;

namespace {
constexpr int kGuest = 2;
constexpr LanguageChoice kIndonesian{"ID_id", "id", "Language/Indonesia/language.xml"};
constexpr LanguageChoice kEnglish{"US_en", "en", "Language/English/language.xml"};
}  // namespace

// The clamp keeps a t that overshoots its range from moving past either end. 0.25 gives 0.15625.
float SmoothStep01(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

// The ends and the midpoint stay put, while t = 0.25 drops from 0.156 after one pass to about
// 0.066 after two.
ui::Vec2 TabHandleAt(ui::Vec2 a, ui::Vec2 b, float t) { return a + (b - a) * SmoothStep01(SmoothStep01(t)); }

// The reference is to a constant that lives for the whole program, so callers may keep it.
const LanguageChoice& LanguageOfEntry(int entry) { return entry == 0 ? kIndonesian : kEnglish; }

int EntryOfLanguage(std::string_view langCode) { return langCode == kIndonesian.langCode ? 0 : 1; }

bool OffersPasswordForm(int userType, int isFacebookUser, int isGoogleUser) {
  return userType != kGuest && isFacebookUser != 1 && isGoogleUser != 1;
}

// The first problem found wins, so an empty current password hides a mismatch.
std::optional<std::string> PasswordFormProblem(const std::string& oldPassword, const std::string& newPassword,
                                               const std::string& confirmPassword) {
  if (oldPassword.empty()) return "L_PASSWORD_EMPTY";
  if (newPassword != confirmPassword) return "L_CONFIRM_PASSWORD";
  return std::nullopt;
}

std::optional<std::string> PasswordFailText(int errCode) {
  for (int shown : {1507, 1509, 1513, 1518})
    if (errCode == shown) return "E_" + std::to_string(errCode);
  return std::nullopt;
}

// Only these two codes get a key of their own; any other value yields the success key.
std::string FeedbackReplyText(int response) {
  if (response == 1516 || response == 1514) return "E_" + std::to_string(response);
  return "L_SUCCESSFULLY_SENDING_FEEDBACK";
}

std::string SupportMailLink(const std::string& address) {
  using platform::Http;
  return "mailto:" + address + "?subject=" + Http::EscapeSegment("Subject") +
         "&body=" + Http::EscapeSegment("Hello there!");
}

// Stars stand 80 apart on one line: star 0 at x 5, star 2 at x 165.
ui::Vec2 StarPosition(int i) { return {5.f + 80.f * static_cast<float>(i), -35.f}; }

}  // namespace lobby
