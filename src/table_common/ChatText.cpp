#include "table_common/ChatText.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace table_common {
namespace {

// Length of the valid UTF-8 sequence at the start of `s` and its code point;
// 0 when it is not one (a stray byte, an overlong form, a surrogate, a value
// beyond U+10FFFF, a cut sequence).
size_t Decode(std::string_view s, char32_t& code) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) {
    code = b0;
    return 1;
  }
  size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    code = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    code = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    if (k == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  return len;
}

}  // namespace

std::vector<ChatText::Char> ChatText::Chars(std::string_view text) {
  std::vector<Char> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    const size_t len = Decode(text.substr(i), code);
    if (len == 0) {
      ++i;  // not UTF-8: dropped
      continue;
    }
    out.push_back({text.substr(i, len), code, code > 0xFFFF ? 2u : 1u});
    i += len;
  }
  return out;
}

std::vector<std::string_view> ChatText::Split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(at, start);
    if (end == std::string_view::npos) break;
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

size_t ChatText::Units(std::string_view text) {
  size_t n = 0;
  for (const Char& c : Chars(text)) n += c.units;
  return n;
}

std::string ChatText::DropLastUnits(std::string_view text, size_t units) {
  std::vector<Char> chars = Chars(text);
  size_t dropped = 0;
  while (dropped < units && !chars.empty()) {
    dropped += chars.back().units;
    chars.pop_back();
  }
  std::string out;
  for (const Char& c : chars) out += c.bytes;
  return out;
}

std::string ChatText::RemoveSpecialCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const Char& c : Chars(text))
    if (!IsSpecial(c.code)) out += c.bytes;
  return out;
}

bool ChatText::IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string ChatText::MaskBadWords(std::string_view text, const std::vector<std::string>& badWords) {
  std::string out;
  out.reserve(text.size());
  bool first = true;
  for (std::string_view word : Split(text, ' ')) {
    if (!first) out += ' ';
    first = false;
    if (std::find(badWords.begin(), badWords.end(), word) != badWords.end()) out.append(Units(word), '*');
    else out += word;
  }
  return out;
}

std::string ChatText::CleanLine(std::string_view text, const std::vector<std::string>& badWords) {
  const std::string cleaned = RemoveSpecialCharacters(text);
  if (IsBlank(cleaned)) return {};
  return MaskBadWords(cleaned, badWords);
}

float ChatText::LabelWidth(std::string_view text, float fontSize) {
  float widest = 0;
  for (std::string_view line : Split(text, '\n')) widest = std::max(widest, platform::ui::Text::Measure(line, fontSize));
  return widest;
}

}  // namespace table_common
