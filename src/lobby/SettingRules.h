#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace lobby {

// The rules of the settings panel that need no scene.

// 3x² - 2x³ on x clamped to 0..1.
float SmoothStep01(float x);
// Where the tab handle stands at t of a slide from `a` to `b`: the smooth
// step applied twice, so the handle eases in and out more sharply.
platform::ui::Vec2 TabHandleAt(platform::ui::Vec2 a, platform::ui::Vec2 b, float t);

// One of the two languages of the drop-down.
struct LanguageChoice {
  const char* langCode;  // stored "lang_code": "ID_id" or "US_en"
  const char* sent;      // what the servers are told: "id" or "en"
  const char* file;      // the language file under the stored "server_url"
};
// Entry 0 is Indonesian, any other entry English.
const LanguageChoice& LanguageOfEntry(int entry);
// The drop-down entry of a stored "lang_code": 0 for "ID_id", else 1.
int EntryOfLanguage(std::string_view langCode);

// The change-password form is offered to own accounts only: not to a guest
// (user type 2), nor when the stored Facebook or Google flag is 1.
bool OffersPasswordForm(int userType, int isFacebookUser, int isGoogleUser);
// The notice key that stops a save of the password form, or nullopt when
// the request may go: an empty current password, then a new password that
// differs from its confirmation. The server judges everything else.
std::optional<std::string> PasswordFormProblem(const std::string& oldPassword, const std::string& newPassword,
                                               const std::string& confirmPassword);
// The text key shown for a "change_password_fail" code; nullopt for codes
// that show nothing.
std::optional<std::string> PasswordFailText(int errCode);
// The text key shown for a "report_feedback" reply's "response".
std::string FeedbackReplyText(int response);

// "mailto:" + address + "?subject=Subject&body=Hello%20there!", the two
// texts percent-encoded with spaces as %20.
std::string SupportMailLink(const std::string& address);

// Local position of star i (from 0) of the feedback rating.
platform::ui::Vec2 StarPosition(int i);

}  // namespace lobby
