/*
 * Makes search keys by decoding UTF-8, folding case and then composing; if composing fails, the
 * folded text is used as it is. ContainsFolded folds both texts the same way, which is what lets a
 * plain byte search match them.
 */
#include "platform/text/TextFold.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace platform {

std::string FoldCase(std::string_view text) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  s.foldCase(U_FOLD_CASE_DEFAULT);
  // Composed, so that "e" with a combining accent matches "é".
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_SUCCESS(status) && nfc) {
    icu::UnicodeString composed = nfc->normalize(s, status);
    if (U_SUCCESS(status)) s = std::move(composed);
  }
  std::string out;
  s.toUTF8String(out);
  return out;
}

bool ContainsFolded(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  return FoldCase(text).find(FoldCase(part)) != std::string::npos;
}

}  // namespace platform
