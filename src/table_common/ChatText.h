#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace table_common {

// The text rules of table chat, as plain functions of values. Texts are
// UTF-8; lengths are counted in UTF-16 code units (a character outside the
// Basic Multilingual Plane counts 2), as the chat's limits are defined. A cut
// never splits a character, and nothing returned here is invalid UTF-8:
// bytes that are not valid UTF-8 are dropped.
class ChatText {
 public:
  // The longest text a bubble, the game log or the table log takes, in code
  // units; a longer one (a server's, never a typed line's in practice) is
  // logged and dropped, so that wrapping and measuring stay bounded.
  static constexpr size_t kMaxTextUnits = 1000;

  // The width of a text as a label shows it: that of its widest line.
  using Measure = std::function<float(std::string_view text)>;

  // One character: its UTF-8 bytes (within the text it came from), its code
  // point and its length in UTF-16 code units (1 or 2).
  struct Char {
    std::string_view bytes;
    char32_t code = 0;
    size_t units = 1;
  };
  static std::vector<Char> Chars(std::string_view text);
  // The pieces of `text` between each `at`, empty ones kept.
  static std::vector<std::string_view> Split(std::string_view text, char at);
  static size_t Units(std::string_view text);
  // `text` without its last `units` code units; a character that would be
  // split goes whole.
  static std::string DropLastUnits(std::string_view text, size_t units);

  // Characters whose every code unit is of general category Mn, Sk or So,
  // and every character outside the Basic Multilingual Plane (its two
  // surrogate halves are category Cs): most emoji among them.
  static bool IsSpecial(char32_t code);
  static std::string RemoveSpecialCharacters(std::string_view text);
  // Nothing but U+0020 (or nothing at all).
  static bool IsBlank(std::string_view text);
  // Each word between two U+0020 that equals a bad word (ordinal, case
  // sensitive) becomes as many "*" as it has code units; spacing is kept.
  static std::string MaskBadWords(std::string_view text, const std::vector<std::string>& badWords);
  // What a typed line is sent as: special characters removed, a blank line
  // refused (""), bad words masked. Leading and trailing spaces stay.
  static std::string CleanLine(std::string_view text, const std::vector<std::string>& badWords);

  // The width of `text` in a label of `fontSize`: its widest line, by the
  // installed text measurer.
  static float LabelWidth(std::string_view text, float fontSize);
};

}  // namespace table_common
