#pragma once
#include <map>
#include <string>

#include "platform/device/Localization.h"

namespace platform {

// Localisation on the desktop: the current language is whatever was last
// set, and phrases come from a table per language (missing: the term).
class DesktopLocalization final : public Localization {
 public:
  // phrases[language][term] = phrase
  using Phrases = std::map<std::string, std::map<std::string, std::string>>;

  explicit DesktopLocalization(std::string language = "Bahasa Indonesia", Phrases phrases = {});

  std::string CurrentLanguage() override { return language_; }
  void SetCurrentLanguage(const std::string& name) override { language_ = name; }
  std::string Translate(const std::string& term) override;

  void SetPhrase(const std::string& language, const std::string& term, const std::string& phrase);

 private:
  std::string language_;
  Phrases phrases_;
};

}  // namespace platform
