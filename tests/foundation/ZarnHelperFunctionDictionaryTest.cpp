/*
 * Checks how an XML language file becomes the global dictionary, and that a bad file leaves the
 * dictionary alone. Each test writes its text to a private folder, loads it from there and
 * compares the whole map, so extra entries are noticed as well as absent ones. The dictionary is
 * shared by the process, so it is reset on both sides of every test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/GlobalVariable.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;

class ZarnHelperFunctionDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVariable::Reset();
    platform::Log::SetEnabled(false);
    // Process id and test name together keep runs in parallel from sharing a folder.
    dir_ = fs::path(::testing::TempDir()) /
           ("dictionary-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    GlobalVariable::Reset();
    platform::Log::SetEnabled(true);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // Binary mode stops the stream from translating line ends, which the newline test depends on.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Reuses one file name, so a later load in the same test overwrites the earlier text. lang has
  // to name the element that holds the entries.
  bool Load(const std::string& text, std::string* error = nullptr, const std::string& lang = "ID_id") {
    return ZarnHelperFunction::AssignDictionaryLanguage(Write("lang.xml", text), lang, error);
  }
  fs::path dir_;
};

TEST_F(ZarnHelperFunctionDictionaryTest, LoadsEntriesFirstOfARepeatedKeyWins) {
  ASSERT_TRUE(Load(R"(<?xml version="1.0" encoding="utf-8"?>
<ID_id>
  <L_CANCEL val="Batal"/>
  <!-- buttons -->
  <L_OK val="Oke"/>
  <L_CANCEL val="Tidak"/>
  <E_1029 val="sesi habis"/>
  <L_EMPTY val=""/>
</ID_id>
)"));
  const GlobalVariable::TextMap expected = {
      {"L_CANCEL", "Batal"}, {"L_OK", "Oke"}, {"E_1029", "sesi habis"}, {"L_EMPTY", ""}};
  EXPECT_EQ(GlobalVariable::dictionaryLanguage, expected);
  // The code is looked up with E_ in front and its first letter is raised. A code without an entry
  // gives the generic text, and an empty value gives way to the caller's default just as an absent
  // one would.
  EXPECT_EQ(StringShortcut::GetTextError("1029", "1029", 0), "Sesi habis");
  EXPECT_EQ(StringShortcut::GetTextError("1516", "1516", 0), "Error code: 1516");
  EXPECT_EQ(StringShortcut::GetText("L_EMPTY", "kosong", 1), "kosong");
}

TEST_F(ZarnHelperFunctionDictionaryTest, ALoadReplacesTheWholeDictionary) {
  ASSERT_TRUE(Load(R"(<ID_id><L_A val="a"/><L_B val="b"/></ID_id>)"));
  ASSERT_TRUE(Load(R"(<US_en><L_C val="c"/></US_en>)", nullptr, "US_en"));
  // L_A and L_B are gone: the maps are not merged, so texts of the previous language cannot
  // linger.
  EXPECT_EQ(GlobalVariable::dictionaryLanguage, (GlobalVariable::TextMap{{"L_C", "c"}}));
}

TEST_F(ZarnHelperFunctionDictionaryTest, AnyLineEndingReadsAsNewline) {
  ASSERT_TRUE(Load("<ID_id>\r\n<L_A val=\"a\"/>\r<L_B val=\"b\"/>\n</ID_id>"));
  EXPECT_EQ(GlobalVariable::dictionaryLanguage.size(), 2u);
  // The pair \r\n must turn into one newline, not two, and a lone \r into one as well.
  auto doc = ZarnHelperFunction::ReadXML(Write("t.xml", "<r>x\r\ny\rz</r>"));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Root().Text(), "x\ny\nz");
}

TEST_F(ZarnHelperFunctionDictionaryTest, BadFileFailsClearlyAndKeepsThePreviousDictionary) {
  struct Case {
    const char* what;
    std::string text;
    std::string lang;
    const char* errorPart;
  };
  // The entry without val follows a good one, so a loader that filled the dictionary as it read
  // would leave L_A behind. The slash in the last code could otherwise be read as a path down to
  // an entry.
  const Case cases[] = {
      {"not XML", "this is <not xml", "ID_id", "not well-formed XML"},
      {"an HTML error page", "<html><body>404</body>", "ID_id", "not well-formed XML"},
      {"no entries", "<ID_id>\n  <!-- nothing yet -->\n</ID_id>", "ID_id", "no entries"},
      {"empty element", "<ID_id/>", "ID_id", "no entries"},
      {"other language", R"(<US_en><L_A val="a"/></US_en>)", "ID_id", "no element ID_id"},
      {"entry without val", R"(<ID_id><L_A val="a"/><L_B text="b"/></ID_id>)", "ID_id", "L_B has no val"},
      {"text among entries", R"(<ID_id><L_A val="a"/>stray</ID_id>)", "ID_id", "non-element"},
      {"bad language code", R"(<ID_id><L_A val="a"/></ID_id>)", "ID_id/L_A", "bad language code"},
  };
  for (const Case& c : cases) {
    // Put back for each case, so one that wrongly changed the dictionary cannot affect the next.
    GlobalVariable::dictionaryLanguage = {{"L_OLD", "lama"}};
    std::string error;
    EXPECT_FALSE(Load(c.text, &error, c.lang)) << c.what;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(GlobalVariable::dictionaryLanguage, (GlobalVariable::TextMap{{"L_OLD", "lama"}})) << c.what;
  }

  GlobalVariable::dictionaryLanguage = {{"L_OLD", "lama"}};
  std::string error;
  EXPECT_FALSE(ZarnHelperFunction::AssignDictionaryLanguage((dir_ / "missing.xml").string(), "ID_id", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  EXPECT_EQ(GlobalVariable::dictionaryLanguage.count("L_OLD"), 1u);
}

}  // namespace
}  // namespace foundation
