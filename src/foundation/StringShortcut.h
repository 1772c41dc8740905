#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"

namespace foundation {

// Dictionary lookups that never fail, case conversion, label fitting, JSON
// escaping and the rounded money label.
class StringShortcut {
 public:
  // Case types for ConvertStringCase.
  enum Case { kSentence = 0, kUpper = 1, kLower = 2, kTitle = 3 };

  // The dictionary's text for `key` in `type` case; `defaultValue` as given
  // (never case-converted) when the key is missing or its text is "".
  static std::string GetText(const std::string& key, const std::string& defaultValue, int type);
  // Looks up "E_" + key; "Error code: " + defaultValue when that is missing.
  static std::string GetTextError(const std::string& key, const std::string& defaultValue, int type);
  // 0 sentence, 1 upper, 2 lower, 3 title (words split by spaces only); any
  // other type leaves the text as it is. Character by character, UTF-8 aware.
  static std::string ConvertStringCase(const std::string& str, int stringCase);

  // Fits `text` into `maxWidth` on at most `maxRow` rows: a line break goes
  // before the character that overflows; on the last row the overflow cuts the
  // text to end with "..". `preferredWidth` measures a text as the label would
  // (its widest line).
  static std::string CutText(std::string_view text, int maxWidth, int maxRow,
                             const std::function<float(const std::string&)>& preferredWidth);
  // The same into a label, measured in its font size.
  static void CutText(platform::ui::Text& label, std::string_view text, int maxWidth, int maxRow);

  // `s` escaped for use inside a JSON string literal.
  static std::string EscapeJSON(std::string_view s);

  // Money label with K/M/B/T after a space, rounded to two decimals on a
  // 64-bit float; below 1,000 in magnitude the plain text of the amount.
  static std::string SimplifiedCurrency(const platform::Decimal& value);
};

}  // namespace foundation
