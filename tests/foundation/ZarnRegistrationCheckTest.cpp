#include "foundation/ZarnRegistrationCheck.h"

#include <string>

#include <gtest/gtest.h>

namespace foundation {
namespace {

using Alert = ZarnRegistrationCheck::Alert;

ZarnRegistrationCheck::Fields Valid() {
  return {"budi", "budi@example.test", "081234567890", "rahasia", "rahasia"};
}

struct FieldCase {
  const char* name;
  void (*edit)(ZarnRegistrationCheck::Fields&);
  bool passes;
  Alert alert;
  const char* key;
};

// Each row changes one field of a valid form; the first failing check wins.
const FieldCase kFieldCases[] = {
    {"username empty", [](auto& f) { f.username = ""; }, false, Alert::Username, "E_1508"},
    {"username 3", [](auto& f) { f.username = "abc"; }, false, Alert::Username, "E_1502"},
    {"username 4", [](auto& f) { f.username = "abcd"; }, true, {}, ""},
    {"username 15", [](auto& f) { f.username = std::string(15, 'a'); }, true, {}, ""},
    {"username 16", [](auto& f) { f.username = std::string(16, 'a'); }, false, Alert::Username, "E_1502"},
    // Letters beyond the basic plane count two UTF-16 units each.
    {"username 2 emoji counts 4", [](auto& f) { f.username = "\U0001F600\U0001F600"; }, true, {}, ""},
    {"username 8 emoji counts 16", [](auto& f) {
       f.username.clear();
       for (int i = 0; i < 8; ++i) f.username += "\U0001F600";
     }, false, Alert::Username, "E_1502"},
    {"username 3 accented", [](auto& f) { f.username = "\u00e9\u00e9\u00e9"; }, false, Alert::Username, "E_1502"},
    {"email empty", [](auto& f) { f.email = ""; }, false, Alert::Email, "E_1508"},
    {"email no at", [](auto& f) { f.email = "budi.example.test"; }, false, Alert::Email, "E_1505"},
    {"email words around", [](auto& f) { f.email = "my mail budi@example.test"; }, false, Alert::Email, "E_1505"},
    {"email trailing junk", [](auto& f) { f.email = "budi@example.test junk"; }, false, Alert::Email, "E_1505"},
    {"email upper case", [](auto& f) { f.email = "Budi.Santoso@Example.TEST"; }, true, {}, ""},
    {"phone empty", [](auto& f) { f.phone = ""; }, false, Alert::Phone, "E_1508"},
    {"phone 10", [](auto& f) { f.phone = "0812345678"; }, false, Alert::Phone, "E_PHONE_NUMBER_LENGTH"},
    {"phone 11", [](auto& f) { f.phone = "08123456789"; }, true, {}, ""},
    {"phone 13", [](auto& f) { f.phone = "0812345678901"; }, true, {}, ""},
    {"phone 14", [](auto& f) { f.phone = "08123456789012"; }, false, Alert::Phone, "E_PHONE_NUMBER_LENGTH"},
    {"phone letters pass", [](auto& f) { f.phone = "abcdefghijk"; }, true, {}, ""},
    {"password empty", [](auto& f) { f.password = ""; }, false, Alert::Password, "E_1508"},
    {"confirmation empty", [](auto& f) { f.confirmPassword = ""; }, false, Alert::ConfirmPassword, "E_1508"},
    {"confirmation trailing space", [](auto& f) { f.confirmPassword = "rahasia "; }, false, Alert::ConfirmPassword,
     "L_CONFIRM_PASSWORD"},
    {"username checked before email", [](auto& f) { f.username = "ab"; f.email = ""; }, false, Alert::Username, "E_1502"},
};

TEST(ZarnRegistrationCheckTest, FieldChecksAtTheirLimits) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    auto fields = Valid();
    c.edit(fields);
    const auto failure = ZarnRegistrationCheck::Check(fields);
    if (c.passes) {
      EXPECT_FALSE(failure.has_value());
    } else {
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->alert, c.alert);
      EXPECT_EQ(failure->textKey, c.key);
    }
  }
}

TEST(ZarnRegistrationCheckTest, EmailPatternIsAnchored) {
  struct Case {
    const char* email;
    bool ok;
  } cases[] = {
      {"a@b.co", true},
      {"first.last@sub.example.co.id", true},
      {"x!#$%&'*+/=?^_`{|}~-y@example.test", true},
      {"a-b@my-host.example", true},
      {"a@b", false},            // one label only
      {"a@b.", false},           // empty last label
      {".a@b.co", false},        // leading dot
      {"a.@b.co", false},        // trailing dot
      {"a..b@b.co", false},      // two dots in a row
      {"a@-b.co", false},        // label starts with a hyphen
      {"a@b-.co", false},        // label ends with a hyphen
      {"a@b..co", false},
      {"a@@b.co", false},
      {"a@b.co@c.de", false},
      {"word a@b.co", false},    // junk before an address
      {"a@b.co word", false},    // junk after it
      {"a@b.co ", false},        // not trimmed
      {"(a@b.co)", false},
      {"", false},
      {"\u00e9@b.co", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ZarnRegistrationCheck::CheckRegexEmail(c.email), c.ok) << c.email;
}

TEST(ZarnRegistrationCheckTest, ServerCodesBelongToTheirFields) {
  struct Case {
    int code;
    std::optional<Alert> alert;
  } cases[] = {
      {1501, Alert::Username}, {1502, Alert::Username}, {1503, Alert::Username}, {1517, Alert::Username},
      {1504, Alert::Email},    {1505, Alert::Email},    {1506, Alert::Email},    {1507, Alert::Password},
      {1508, Alert::Password}, {1509, Alert::Password}, {1523, Alert::Phone},    {1519, std::nullopt},
      {1510, std::nullopt},    {1500, std::nullopt},    {0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ZarnRegistrationCheck::AlertOfCode(c.code), c.alert) << c.code;
}

}  // namespace
}  // namespace foundation
