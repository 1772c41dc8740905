/*
 * Prepares text and amounts for labels and JSON. Lookup passes a dictionary entry through
 * ConvertStringCase, which splits the UTF-8 text into Char records, maps each one by the locale's
 * rules and encodes it again. CutText uses the same split, so a row break or cut does not land
 * inside a valid multi-byte character. EscapeJSON works on bytes and SimplifiedCurrency on
 * numbers, independent of that path. Lookups read the shared GlobalVariable::dictionaryLanguage
 * and fall back to the caller's default while it has no entry.
 */
#include "foundation/StringShortcut.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

// One character of a UTF-8 text: a whole valid sequence, or a single stray
// byte that is kept as it is.
struct Char {
  std::string bytes;
  // Stays 0 for a stray byte, so `valid` must be tested before this is used.
  char32_t code = 0;
  bool valid = false;
};

std::vector<Char> SplitChars(std::string_view s) {
  std::vector<Char> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the sequence length; 0 marks a byte that cannot start a
    // character, such as a lone continuation byte.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t code = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // A sequence that would run past the end is refused here, which also keeps the s[i + k] reads
    // below in range.
    bool ok = len != 0 && i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      code = (code << 6) | (c & 0x3F);
    }
    // Just the first byte of a broken sequence is consumed, so the bytes after it get their own
    // chance to start a character.
    if (!ok) len = 1;
    out.push_back({std::string(s.substr(i, len)), ok ? code : 0, ok});
    i += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The device's culture for case changes; a plain "C" environment still gets
// Unicode case rules rather than ASCII only.
const std::ctype<wchar_t>& CaseRules() {
  // Chosen once, on first use. It must be static because the returned facet belongs to this
  // locale. std::locale throws runtime_error for a name the system does not have, and each catch
  // moves on to the next choice.
  static const std::locale loc = [] {
    try {
      std::locale env("");
      if (env.name() != "C" && env.name() != "POSIX") return env;
    } catch (const std::runtime_error&) {
    }
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
    }
    return std::locale::classic();
  }();
  return std::use_facet<std::ctype<wchar_t>>(loc);
}

void AppendCased(std::string& out, const Char& ch, bool upper) {
  if (!ch.valid) {
    out += ch.bytes;
    return;
  }
  const auto& rules = CaseRules();
  const auto w = static_cast<wchar_t>(ch.code);
  const auto mapped = static_cast<char32_t>(upper ? rules.toupper(w) : rules.tolower(w));
  // A result that is no encodable code point, such as a surrogate, would produce broken UTF-8, so
  // the original bytes are kept.
  if (mapped > 0x10FFFF || (mapped >= 0xD800 && mapped <= 0xDFFF)) {
    out += ch.bytes;
    return;
  }
  AppendUtf8(out, mapped);
}

bool Lookup(const std::string& key, int type, std::string& text) {
  const auto& dict = GlobalVariable::dictionaryLanguage;
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  text = StringShortcut::ConvertStringCase(it->second, type);
  // An entry with empty text counts as not found, which makes the callers use their default.
  return !text.empty();
}

std::string Join(const std::vector<std::string>& parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < parts.size(); ++i) out += parts[i];
  return out;
}

}  // namespace

std::string StringShortcut::GetText(const std::string& key, const std::string& defaultValue, int type) {
  std::string text;
  return Lookup(key, type, text) ? text : defaultValue;
}

std::string StringShortcut::GetTextError(const std::string& key, const std::string& defaultValue, int type) {
  std::string text;
  return Lookup("E_" + key, type, text) ? text : "Error code: " + defaultValue;
}

std::string StringShortcut::ConvertStringCase(const std::string& str, int stringCase) {
  if (str.empty()) return "";
  // This test relies on the case values being contiguous from 0 to 3; a new one needs both this
  // range and the switch below extended.
  if (stringCase < kSentence || stringCase > kTitle) return str;
  const std::vector<Char> chars = SplitChars(str);
  std::string out;
  out.reserve(str.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    bool upper = false;
    switch (stringCase) {
      // The other characters are lowered, not left alone: "hELLO World" becomes "Hello world".
      case kSentence: upper = i == 0; break;
      case kUpper: upper = true; break;
      case kLower: upper = false; break;
      case kTitle: upper = i == 0 || chars[i - 1].bytes == " "; break;
    }
    AppendCased(out, chars[i], upper);
  }
  return out;
}

std::string StringShortcut::CutText(std::string_view text, int maxWidth, int maxRow,
                                    const std::function<float(const std::string&)>& preferredWidth) {
  std::vector<std::string> built;
  int rows = 1;
  for (Char& ch : SplitChars(text)) {
    built.push_back(ch.bytes);
    if (preferredWidth(Join(built, built.size())) <= static_cast<float>(maxWidth)) continue;
    // Two characters go, the one that overflowed and the one before it, to make room for the dots:
    // if the E of "ABCDE" overflows on the last row, the result is "ABC..".
    if (rows >= maxRow) {
      // A one-character text that already overflows leaves just the dots.
      return Join(built, built.size() >= 2 ? built.size() - 2 : 0) + "..";
    }
    // The overflowing character is replaced by the break and added again after it: "ABC" plus D
    // becomes "ABC", newline, D. Its bytes were copied above, so they can be moved now.
    built.back().assign(1, '\n');
    built.push_back(std::move(ch.bytes));
    ++rows;
  }
  return Join(built, built.size());
}

void StringShortcut::CutText(platform::ui::Text& label, std::string_view text, int maxWidth, int maxRow) {
  // A label's preferred width is that of its widest line.
  const float fontSize = label.fontSize;
  label.text = CutText(text, maxWidth, maxRow, [fontSize](const std::string& built) {
    float widest = 0;
    size_t start = 0;
    while (true) {
      const size_t end = built.find('\n', start);
      // On the last line `end` is npos; the oversized count is clamped by substr to the rest of
      // the text.
      const std::string_view line = std::string_view(built).substr(start, end - start);
      widest = std::max(widest, platform::ui::Text::Measure(line, fontSize));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return widest;
  });
}

std::string StringShortcut::EscapeJSON(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string StringShortcut::SimplifiedCurrency(const platform::Decimal& value) {
  struct Unit {
    int64_t bound;
    double divisor;
    const char* suffix;
  };
  static const Unit kUnits[] = {{1'000'000'000'000, 1e12, " T"},
                                {1'000'000'000, 1e9, " B"},
                                {1'000'000, 1e6, " M"},
                                {1'000, 1e3, " K"}};
  // The magnitude picks the unit while the signed value is divided, so -1,500,000 gives "-1.5 M".
  const platform::Decimal magnitude = value.Abs();
  for (const Unit& u : kUnits) {
    if (magnitude < platform::Decimal(u.bound)) continue;
    // Rounding comes after the unit is chosen, so 999,999 becomes "1000 K", not "1 M".
    const double r = std::nearbyint(value.ToDouble() / u.divisor * 100) / 100;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", r);
    std::string text = buf;
    for (char& c : text)
      if (c == 'e') c = 'E';
    return text + u.suffix;
  }
  return value.ToString();
}

}  // namespace foundation
