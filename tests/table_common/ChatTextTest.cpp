/*
 * Checks how chat text is cleaned, masked and shortened, using tables of inputs and expected
 * outputs run through ChatText's static functions. CleanLine is tested as a whole chain: symbols,
 * combining marks and broken bytes go first, then listed words are masked, and a line with only
 * spaces left comes back empty. The strings are UTF-8, but stars and cuts are counted in UTF-16
 * code units, so the tests also check that no character is left in pieces.
 */
#include "table_common/ChatText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table_common {
namespace {

// Whether `s` is well-formed UTF-8.
bool ValidUtf8(const std::string& s) {
  // Relies on Chars passing over bytes that form no character: the sum then falls short of the
  // string's size.
  size_t bytes = 0;
  for (const ChatText::Char& c : ChatText::Chars(s)) bytes += c.bytes.size();
  return bytes == s.size();
}

TEST(ChatTextTest, CleanLineRemovesSymbolsRefusesBlanksAndMasksWholeWords) {
  // One literal below is split after \xFF because a hex escape takes every hex digit that follows,
  // and b is one.
  struct Case {
    const char* name;
    std::string in;
    std::vector<std::string> badWords;
    std::string out;  // "" : not sent
  } cases[] = {
      {"masked, spacing kept", "hello  world", {"world"}, "hello  *****"},
      {"case sensitive", "hello World", {"world"}, "hello World"},
      {"whole word only", "hello world!", {"world"}, "hello world!"},
      {"every occurrence", "world x world", {"world"}, "***** x *****"},
      {"no list, nothing masked", "hello world", {}, "hello world"},
      {"spaces only", "    ", {}, ""},
      {"leading and trailing spaces stay", "  hi ", {}, "  hi "},
      {"emoji inside removed", "ha\xF0\x9F\x98\x80ha", {}, "haha"},
      {"only emoji", "\xF0\x9F\x98\x80\xF0\x9F\x8E\xB2", {}, ""},
      {"emoji and spaces only", " \xF0\x9F\x98\x80 ", {}, ""},
      {"heart with its variation selector (So, Mn)", "i \xE2\x9D\xA4\xEF\xB8\x8F u", {}, "i  u"},
      {"combining accent (Mn)", "cafe\xCC\x81", {}, "cafe"},
      {"modifier symbols (Sk)", "^_^ `x`", {}, "_ x"},
      {"other symbols (So)", "\xC2\xA9 2024 \xC2\xB0", {}, " 2024 "},
      {"letters, digits, punctuation kept", "Halo, 100% ok? \xC3\xA9", {}, "Halo, 100% ok? \xC3\xA9"},
      {"emoji removed before masking", "wor\xF0\x9F\x98\x80ld", {"world"}, "*****"},
      {"bytes that are not UTF-8 dropped", "a\xFF" "b\xE2\x82", {}, "ab"},
      {"a surrogate written as UTF-8 dropped", "a\xED\xA0\x80z", {}, "az"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = ChatText::CleanLine(c.in, c.badWords);
    EXPECT_EQ(out, c.out);
    EXPECT_TRUE(ValidUtf8(out));
  }
}

TEST(ChatTextTest, MaskHasOneStarPerCodeUnit) {
  struct Case {
    std::string word;
    size_t stars;
  } cases[] = {
      {"world", 5},
      {"\xC3\xA9t\xC3\xA9", 3},    // two-byte letters count one each
      {"\xF0\x9D\x84\x9E", 2},     // outside the BMP: two code units
      {"\xE4\xB8\xAD\xE6\x96\x87", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // The word stands between spaces because only whole words are masked.
    EXPECT_EQ(ChatText::MaskBadWords("a " + c.word + " b", {c.word}), "a " + std::string(c.stars, '*') + " b");
    // Units gives the same number as the stars, so masking leaves a line's length in code units
    // unchanged.
    EXPECT_EQ(ChatText::Units(c.word), c.stars);
  }
}

TEST(ChatTextTest, DroppingCodeUnitsNeverSplitsACharacter) {
  const std::string smile = "\xF0\x9F\x98\x80";  // two code units
  // With "a", the pair and "bc" there are five units; dropping three leaves two, which would be
  // "a" and half a pair, so only "a" stays. Asking for more units than the text has gives an empty
  // string.
  struct Case {
    std::string in;
    size_t units;
    std::string out;
  } cases[] = {
      {"abcdef", 3, "abc"},
      {"ab", 3, ""},
      {"ab" + smile, 1, "ab"},  // half of the pair would be left: the pair goes
      {"ab" + smile, 2, "ab"},
      {"ab" + smile, 3, "a"},
      {"a" + smile + "bc", 3, "a"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const std::string out = ChatText::DropLastUnits(c.in, c.units);
    EXPECT_EQ(out, c.out);
    EXPECT_TRUE(ValidUtf8(out));
  }
}

}  // namespace
}  // namespace table_common
