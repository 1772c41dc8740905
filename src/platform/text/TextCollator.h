#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Orders texts as a language does (ICU's collation for a locale), not by
// character codes: "Émile" before "Fred", "Zoë" between "Zoe" and "Zof".
// Texts the language orders alike are then told apart by their characters,
// so only the same text compares equal. Texts are UTF-8; an ill-formed
// sequence counts as U+FFFD.
class TextCollator {
 public:
  // `locale` is an ICU locale id ("id_ID", "en_US"); "" is the root order
  // every language starts from.
  explicit TextCollator(const std::string& locale);
  ~TextCollator();
  TextCollator(const TextCollator&) = delete;
  TextCollator& operator=(const TextCollator&) = delete;

  // Negative, 0 or positive as `a` comes before, with or after `b`.
  int Compare(std::string_view a, std::string_view b) const;
  bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
  // The locale whose order ICU applies (a language without an order of its
  // own gets the root one, "").
  const std::string& Locale() const { return locale_; }

  // The collator of one of the client's language codes, region then
  // language ("ID_id" Indonesian, "US_en" English): the locale "id_ID" or
  // "en_US". A code of another shape gets the root order. Made once per code.
  static const TextCollator& ForLanguageCode(std::string_view code);
  static std::string LocaleOfLanguageCode(std::string_view code);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string locale_;
};

}  // namespace platform
