/*
 * Reads and writes the shared preferences directly on each call and caches nothing, so a changed
 * setting shows at once.
 */
#include "foundation/SettingKeys.h"

#include <algorithm>

#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace foundation {

bool SettingKeys::ApplySwitchDefaults() {
  auto& prefs = platform::Services::Prefs();
  const bool anyMissing =
      std::any_of(kSwitches.begin(), kSwitches.end(), [&](std::string_view k) { return !prefs.HasKey(k); });
  if (!anyMissing) return false;
  // One missing switch overwrites the other five as well: a stored 0 for music becomes 1.
  for (std::string_view k : kSwitches) prefs.SetInt(k, 1);
  return true;
}

std::string SettingKeys::LanguageCode() {
  std::string code = platform::Services::Prefs().GetString(lang_code);
  return code.empty() ? std::string(kDefaultLanguage) : code;
}

bool SettingKeys::Indonesian() { return LanguageCode() == kDefaultLanguage; }

}  // namespace foundation
