/*
 * Wraps an ICU collator for one locale and falls back to byte order when ICU has none or finds two
 * texts equal. ForLanguageCode is the shared way in: it turns a client code into a locale id,
 * builds the collator on first use and keeps it for later calls.
 */
#include "platform/text/TextCollator.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <cctype>
#include <map>

#include "platform/Log.h"

namespace platform {

struct TextCollator::Impl {
  std::unique_ptr<icu::Collator> collator;
};

TextCollator::TextCollator(const std::string& locale) : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->collator.reset(icu::Collator::createInstance(icu::Locale(locale.c_str()), status));
  if (U_FAILURE(status) || !impl_->collator) {
    // With no collator, locale_ stays empty and Compare goes straight to its byte comparison.
    impl_->collator.reset();
    Log::Error("TextCollator", "no collation for \"" + locale + "\" (" + u_errorName(status) +
                                   "); texts are ordered by their characters");
    return;
  }
  // Tertiary strength: letters first, then accents, then case.
  impl_->collator->setStrength(icu::Collator::TERTIARY);
  UErrorCode actual = U_ZERO_ERROR;
  locale_ = impl_->collator->getLocale(ULOC_ACTUAL_LOCALE, actual).getName();
  if (locale_ == "root") locale_.clear();
}

TextCollator::~TextCollator() = default;

int TextCollator::Compare(std::string_view a, std::string_view b) const {
  if (impl_->collator) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = impl_->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())),
                                                            status);
    // A failed comparison and a tie both fall through to the bytes, so 0 is returned only for
    // identical texts.
    if (U_SUCCESS(status) && r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
  }
  // UTF-8 bytes in order are code points in order.
  return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

// For "ID_id" the bar is at 2, the region is "ID" and the language "id"; swapped and with their
// case set they give "id_ID".
std::string TextCollator::LocaleOfLanguageCode(std::string_view code) {
  const size_t bar = code.find('_');
  // Turns away codes with an empty half, such as "_id" or "ID_".
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == code.size()) return {};
  const std::string_view region = code.substr(0, bar), language = code.substr(bar + 1);
  auto letters = [](std::string_view s) {
    for (const char c : s)
      if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    // Each half may have three letters at most. A second underscore fails too, as it is not a
    // letter.
    return s.size() <= 3;
  };
  if (!letters(region) || !letters(language)) return {};
  std::string locale;
  for (const char c : language) locale += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  locale += '_';
  for (const char c : region) locale += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return locale;
}

const TextCollator& TextCollator::ForLanguageCode(std::string_view code) {
  // The main thread's only; a collator is made once and never changes.
  static std::map<std::string, std::unique_ptr<TextCollator>, std::less<>> made;
  // std::less<> lets the map be searched by string_view without building a string.
  const auto it = made.find(code);
  if (it != made.end()) return *it->second;
  auto collator = std::make_unique<TextCollator>(LocaleOfLanguageCode(code));
  // Entries are not removed and the collator sits behind a pointer, so returned references stay
  // valid as the map grows.
  return *made.emplace(std::string(code), std::move(collator)).first->second;
}

}  // namespace platform
