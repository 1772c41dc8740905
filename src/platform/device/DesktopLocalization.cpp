/*
 * Looks terms up in a phrase table per language, giving back the term itself when the language or
 * phrase is missing.
 */
#include "platform/device/DesktopLocalization.h"

namespace platform {

DesktopLocalization::DesktopLocalization(std::string language, Phrases phrases)
    : language_(std::move(language)), phrases_(std::move(phrases)) {}

std::string DesktopLocalization::Translate(const std::string& term) {
  auto lang = phrases_.find(language_);
  if (lang == phrases_.end()) return term;
  auto it = lang->second.find(term);
  return it == lang->second.end() ? term : it->second;
}

void DesktopLocalization::SetPhrase(const std::string& language, const std::string& term, const std::string& phrase) {
  // Creates the language's table on first use and overwrites an existing phrase.
  phrases_[language][term] = phrase;
}

}  // namespace platform
