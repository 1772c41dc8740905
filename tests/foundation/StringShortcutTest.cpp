/*
 * Covers the text helpers of StringShortcut: dictionary lookups with a fallback, case conversion,
 * JSON escaping, cutting text to a width and short currency labels. The fixture fills the global
 * dictionary with four entries before each test and resets it afterwards. The cutting tests pass
 * in their own measuring function, so the expected breaks do not depend on a font.
 */
#include "foundation/StringShortcut.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/GlobalVariable.h"
#include "platform/data/Json.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

using platform::Decimal;

class StringShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dictionary is a static shared by all tests in the program, so it is cleared on both
    // sides of each test.
    GlobalVariable::Reset();
    GlobalVariable::dictionaryLanguage = {
        {"L_FAST", "cepat sekali"}, {"L_EMPTY", ""}, {"E_1516", "saldo tidak cukup"}, {"E_7", ""}};
  }
  void TearDown() override { GlobalVariable::Reset(); }
};

TEST_F(StringShortcutTest, GetTextConvertsTheEntryButNeverTheDefault) {
  // The third argument is the case type of ConvertStringCase. It applies only to a text found in
  // the dictionary; a default comes back as given, and an empty entry counts as missing.
  EXPECT_EQ(StringShortcut::GetText("L_FAST", "Cepat", 1), "CEPAT SEKALI");
  EXPECT_EQ(StringShortcut::GetText("L_FAST", "Cepat", 3), "Cepat Sekali");
  EXPECT_EQ(StringShortcut::GetText("L_FAST", "Cepat", 9), "cepat sekali");
  EXPECT_EQ(StringShortcut::GetText("L_MISSING", "cepat", 1), "cepat");
  EXPECT_EQ(StringShortcut::GetText("L_EMPTY", "Default", 0), "Default");
}

TEST_F(StringShortcutTest, GetTextErrorFallsBackToTheCode) {
  // The first argument is looked up with "E_" put in front, and the second fills the fallback
  // text. Passing "E_1516" therefore looks for "E_E_1516", finds nothing and shows the 1516 of the
  // second argument.
  EXPECT_EQ(StringShortcut::GetTextError("1516", "1516", 0), "Saldo tidak cukup");
  EXPECT_EQ(StringShortcut::GetTextError("9999", "9999", 0), "Error code: 9999");
  EXPECT_EQ(StringShortcut::GetTextError("7", "7", 1), "Error code: 7");  // entry ""
  // The key is the code, not the "E_" entry itself.
  EXPECT_EQ(StringShortcut::GetTextError("E_1516", "1516", 0), "Error code: 1516");
}

TEST_F(StringShortcutTest, ConvertStringCase) {
  struct Case {
    const char* in;
    int type;
    const char* out;
  };
  // Type 0 raises the first letter and lowers the rest, 1 raises all, 2 lowers all and 3 raises
  // each word's first letter; other numbers change nothing. The literal with \xff is split in two
  // because a following "b" would be read as another hex digit.
  const Case cases[] = {
      {"hELLO wORLD", 0, "Hello world"},
      {"hELLO wORLD", 1, "HELLO WORLD"},
      {"hELLO wORLD", 2, "hello world"},
      {"hELLO wORLD", 3, "Hello World"},
      {"hELLO wORLD", 4, "hELLO wORLD"},
      {"hELLO wORLD", -1, "hELLO wORLD"},
      {"  hELLO  wORLD", 3, "  Hello  World"},
      {"one-two\tthree", 3, "One-two\tthree"},  // only the space separates words
      {"", 1, ""},
      {"x", 0, "X"},
      {"ümit ölç", 1, "ÜMIT ÖLÇ"},
      {"ÜMIT ÖLÇ", 3, "Ümit Ölç"},
      {"a\xff" "b", 1, "A\xff" "B"},  // a stray byte stays as it is
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringShortcut::ConvertStringCase(c.in, c.type), c.out) << c.in << " / " << c.type;
}

TEST_F(StringShortcutTest, EscapeJSON) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {std::string(1, '\x01'), "\\u0001"},
      {std::string(1, '\x1f'), "\\u001F"},
      {"/", "\\/"},
      {"\"", "\\\""},
      {"\\", "\\\\"},
      {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
      {"héllo <ok>", "héllo <ok>"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringShortcut::EscapeJSON(c.in), c.out) << c.in;

  // Whatever the message, the escaped text reads back as the same string.
  std::string all;
  // Takes in every ASCII character except zero, so control characters, quotes and backslashes all
  // make the round trip.
  for (int ch = 1; ch < 128; ++ch) all += static_cast<char>(ch);
  all += "é漢";
  const auto parsed = platform::ParseJson("\"" + StringShortcut::EscapeJSON(all) + "\"");
  ASSERT_TRUE(parsed && parsed->is_string());
  EXPECT_EQ(parsed->get<std::string>(), all);
}

// Ten units per character on each line; the widest line counts.
float TenPerChar(const std::string& s) {
  size_t widest = 0, line = 0;
  for (char c : s) {
    if (c == '\n') {
      line = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // Only bytes that start a character are counted. In UTF-8 "é" is C3 A9, and A9 masked with
      // C0 gives 80, so it adds 10 units and not 20.
      widest = std::max(widest, ++line);
    }
  }
  return static_cast<float>(widest * 10);
}

TEST_F(StringShortcutTest, CutTextBreaksThenEndsWithDots) {
  struct Case {
    const char* in;
    int maxWidth, maxRow;
    const char* out;
  };
  // With width 30 and two rows, "abcdefgh" breaks before "d", which would make 40. "g" overflows
  // the second row, which is the last, so the dots take the place of "f" and the result is
  // "abc\nde..". A row limit of 0 behaves like 1.
  const Case cases[] = {
      {"abc", 30, 2, "abc"},             // equal width fits
      {"abcdef", 30, 2, "abc\ndef"},     // the break goes before the overflowing character
      {"abcdefgh", 30, 2, "abc\nde.."},  // second overflow on the last row
      {"abcd", 30, 1, "ab.."},
      {"abcd", 30, 0, "ab.."},
      {"abcdefgh", 30, 3, "abc\ndef\ngh"},
      {"ééééé", 30, 1, "éé.."},  // characters, not bytes
      {"a", 5, 1, ".."},        // one character that does not fit
      {"", 30, 2, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringShortcut::CutText(c.in, c.maxWidth, c.maxRow, TenPerChar), c.out) << c.in;
}

TEST_F(StringShortcutTest, CutTextIntoLabelMeasuresItsWidestLine) {
  platform::ui::Text label;
  label.fontSize = 20;  // the default measurer: 10 units per character
  // This overload measures with the label's own font and writes the result into the label, with
  // the same outcome as the table row for these limits.
  StringShortcut::CutText(label, "abcdefgh", 30, 2);
  EXPECT_EQ(label.text, "abc\nde..");
}

TEST_F(StringShortcutTest, SimplifiedCurrencyRoundsOnDoubles) {
  struct Case {
    const char* amount;
    const char* label;
  };
  // Unlike chipValue, negative amounts get a suffix too, and a space precedes it. The last row is
  // the largest Decimal: T is the highest suffix, so the number before it grows to about 7.9E+16
  // and prints with 15 significant digits.
  const Case cases[] = {
      {"999", "999"},
      {"1000", "1 K"},
      {"1001", "1 K"},
      {"1015", "1.01 K"},  // 101.5 lies just below the half in doubles
      {"1050", "1.05 K"},
      {"1500", "1.5 K"},
      {"1999", "2 K"},
      {"999999", "1000 K"},
      {"1000000", "1 M"},
      {"1234567", "1.23 M"},
      {"1999999", "2 M"},
      {"1234567890", "1.23 B"},
      {"1000000000000", "1 T"},
      {"1234567890123", "1.23 T"},
      {"1500.00", "1.5 K"},
      {"999.50", "999.50"},  // below 1,000 the plain text, unchanged
      {"-999", "-999"},
      {"-1000", "-1 K"},
      {"-1999", "-2 K"},
      {"-1234567", "-1.23 M"},
      {"79228162514264337593543950335", "7.92281625142643E+16 T"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringShortcut::SimplifiedCurrency(Decimal::FromText(c.amount)), c.label) << c.amount;
}

}  // namespace
}  // namespace foundation
