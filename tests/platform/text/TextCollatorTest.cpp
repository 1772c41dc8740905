#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/TextCollator.h"
#include "platform/text/TextFold.h"

namespace platform {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> names, const TextCollator& c) {
  std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return c.Less(a, b); });
  return names;
}

// The order is Unicode's common collation order (CLDR root), which both of
// the client's languages use: base letters first, then accents compared from
// the front, then lower case before upper case.
TEST(TextCollator, OrdersByLettersThenAccentsThenCase) {
  struct Case {
    const char* rule;
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {"letters, not character codes", {"Fred", "Émile", "zara", "ágata", "Zoe", "Zof", "Zoë"},
       {"ágata", "Émile", "Fred", "zara", "Zoe", "Zoë", "Zof"}},
      {"accents only when the letters agree, from the front", {"côté", "coté", "côte", "cote"},
       {"cote", "coté", "côte", "côté"}},
      {"case last, lower first", {"Bob", "bob", "BOB", "alice"}, {"alice", "bob", "Bob", "BOB"}},
      {"digits before letters", {"b", "2", "a", "10"}, {"10", "2", "a", "b"}},
  };
  for (const char* code : {"ID_id", "US_en"}) {
    const TextCollator& c = TextCollator::ForLanguageCode(code);
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(code) + ": " + k.rule);
      EXPECT_EQ(Sorted(k.in, c), k.out);
    }
  }
}

TEST(TextCollator, OnlyTheSameTextIsEqualAndBadBytesDoNotBreakTheOrder) {
  const TextCollator& c = TextCollator::ForLanguageCode("ID_id");
  const std::string composed = "\xC3\xA9", decomposed = "e\xCC\x81";  // é two ways
  EXPECT_EQ(c.Compare(composed, composed), 0);
  EXPECT_NE(c.Compare(composed, decomposed), 0) << "the language orders them alike; their characters differ";
  EXPECT_EQ(c.Compare(composed, decomposed), -c.Compare(decomposed, composed));
  const std::string bad = "a\xFF\xC3";
  EXPECT_EQ(c.Compare(bad, bad), 0);
  EXPECT_LT(c.Compare("a", bad), 0);
  EXPECT_GT(c.Compare(bad, "a"), 0);
  EXPECT_EQ(c.Compare("", ""), 0);
  EXPECT_LT(c.Compare("", "a"), 0);
}

TEST(TextCollator, ALanguageCodeNamesItsLocale) {
  struct Case {
    const char* code;
    const char* locale;
  };
  for (const Case& k : {Case{"ID_id", "id_ID"}, Case{"US_en", "en_US"}, Case{"", ""}, Case{"en", ""}, Case{"US_", ""},
                        Case{"_en", ""}, Case{"U1_en", ""}}) {
    SCOPED_TRACE(k.code);
    EXPECT_EQ(TextCollator::LocaleOfLanguageCode(k.code), k.locale);
  }
  // Another shape still orders by letters.
  EXPECT_TRUE(TextCollator::ForLanguageCode("??").Less("\xC3\x89mile", "Fred"));
}

TEST(TextFold, CapitalsFindAccentedLowerCase) {
  struct Case {
    const char* text;
    const char* part;
    bool found;
  };
  const Case cases[] = {
      {"\xC3\xA9mile", "\xC3\x89MILE", true},    // émile, ÉMILE
      {"zo\xC3\xAB", "O\xC3\x8B", true},         // zoë, OË
      {"zoe\xCC\x88", "O\xC3\x8B", true},        // zoë with a combining diaeresis
      {"zoe", "O\xC3\x8B", false},               // the accent counts
      {"Stra\xC3\x9F" "e", "STRASSE", true},     // ß folds to ss
      {"budi", "", true},
      {"", "a", false},
      {"a\xFF", "A", true},                      // a bad byte does not stop the search
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " / " + k.part);
    EXPECT_EQ(ContainsFolded(k.text, k.part), k.found);
  }
  EXPECT_EQ(FoldCase("\xC3\x89MILE"), "\xC3\xA9mile");
}

}  // namespace
}  // namespace platform
