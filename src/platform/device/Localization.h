#pragma once
#include <string>

namespace platform {

// The localisation package: the current language's name ("Bahasa Indonesia",
// "English") and translated phrases.
class Localization {
 public:
  virtual ~Localization() = default;
  virtual std::string CurrentLanguage() = 0;
  virtual void SetCurrentLanguage(const std::string& name) = 0;
  // The phrase for a term in the current language, or the term itself.
  virtual std::string Translate(const std::string& term) = 0;
};

}  // namespace platform
