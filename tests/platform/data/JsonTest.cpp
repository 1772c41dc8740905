/*
 * Checks the JSON parser and the typed readers on top of it. The parser returns a value, or
 * nothing plus an error message, and does not throw on bad text. The Get functions look up a key
 * in an object, while the As functions take a bare value such as an array element. A missing key,
 * a wrong type or a number that does not fit gives an empty optional, or a null pointer for
 * objects and arrays, so a caller can tell it from a real 0 or false.
 */
#include "platform/data/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

Json Parse(std::string_view text) {
  auto j = ParseJson(text);
  EXPECT_TRUE(j.has_value()) << text;
  // After a failed parse the test goes on with a default value, since dereferencing the empty
  // result would be undefined.
  return j ? *j : Json();
}

TEST(ParseJson, ReportsBadTextWithoutThrowing) {
  // The last two cases are a complete object followed by extra text, and a string holding the byte
  // 0xFF, which is not valid UTF-8.
  for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x", "\"\xff\""}) {
    std::string error;
    EXPECT_FALSE(ParseJson(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // Well-formed but nested 100000 deep: it is refused, as handling such depth by recursion could
  // exhaust the stack.
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')).has_value());
  EXPECT_TRUE(ParseJson("[[[[1]]]]").has_value());
  EXPECT_TRUE(ParseJson("{\"a\":\"[[[[[\"}").has_value());  // brackets inside strings do not count
}

TEST(JsonReader, IntegersAreExactNeverThroughFloat) {
  // Numbers written with a fraction part count as integers if they are whole and at most 2^53: "r"
  // is exactly that limit, while "s" is 2 above it and refused, as doubles there skip odd
  // integers. "i" exceeds the int64 maximum. Text may hold digits with an optional minus, so "+5",
  // a leading space and a lone "-" fail.
  const Json j = Parse(R"({"a":16777217,"b":9007199254740993,"c":-42,"d":"123456789012","e":"-7",
      "f":3.0,"g":3.5,"h":16777217.0,"i":12345678901234567890,"j":1e300,"k":"12a","l":"+5","m":" 5",
      "n":"","o":"-","p":true,"q":null,"r":9007199254740992.0,"s":9007199254740994.0,"t":-9223372036854775808})");
  EXPECT_EQ(json::GetInt(j, "a"), 16777217);
  EXPECT_EQ(json::GetInt(j, "b"), 9007199254740993);
  EXPECT_EQ(json::GetInt(j, "c"), -42);
  EXPECT_EQ(json::GetInt(j, "d"), 123456789012);
  EXPECT_EQ(json::GetInt(j, "e"), -7);
  EXPECT_EQ(json::GetInt(j, "f"), 3);
  EXPECT_EQ(json::GetInt(j, "h"), 16777217);
  EXPECT_EQ(json::GetInt(j, "r"), 9007199254740992);
  EXPECT_EQ(json::GetInt(j, "t"), INT64_MIN);
  for (const char* key : {"g", "i", "j", "k", "l", "m", "n", "o", "p", "q", "s", "missing"})
    EXPECT_FALSE(json::GetInt(j, key).has_value()) << key;
  // An array has no members, so a lookup by key comes back empty and does not throw.
  EXPECT_FALSE(json::GetInt(Json::array({1}), "a").has_value());

  const Json k = Parse(R"({"max":2147483647,"min":-2147483648,"over":2147483648})");
  EXPECT_EQ(json::GetInt32(k, "max"), 2147483647);
  EXPECT_EQ(json::GetInt32(k, "min"), INT32_MIN);
  // One above the int32 maximum gives nothing, where a plain cast would typically wrap to the
  // minimum.
  EXPECT_FALSE(json::GetInt32(k, "over").has_value());
}

TEST(JsonReader, FloatsBoolsStrings) {
  const Json j = Parse(R"({"id":16777217,"x":0.1,"s":"1.5","t":true,"f":false,"one":1,"zero":0,
      "onef":1.0,"two":2,"st":"true","name":"Budi","n":null})");
  // Numbers through the float reader arrive as 32-bit floats: 16777217 is lost to 16777216.
  EXPECT_EQ(json::GetFloat(j, "id"), 16777216.0f);
  EXPECT_EQ(json::GetFloat(j, "x"), 0.1f);
  // Unlike the integer reader, the float reader does not convert text.
  EXPECT_FALSE(json::GetFloat(j, "s").has_value());
  EXPECT_FALSE(json::GetFloat(j, "t").has_value());

  EXPECT_EQ(json::GetBool(j, "t"), true);
  EXPECT_EQ(json::GetBool(j, "f"), false);
  // The numbers 1 and 0 count as booleans, also when written 1.0; 2 and the text "true" do not.
  EXPECT_EQ(json::GetBool(j, "one"), true);
  EXPECT_EQ(json::GetBool(j, "zero"), false);
  EXPECT_EQ(json::GetBool(j, "onef"), true);
  EXPECT_FALSE(json::GetBool(j, "two").has_value());
  EXPECT_FALSE(json::GetBool(j, "st").has_value());
  EXPECT_FALSE(json::GetBool(j, "n").has_value());

  EXPECT_EQ(json::GetString(j, "name"), "Budi");
  EXPECT_FALSE(json::GetString(j, "one").has_value());
  EXPECT_FALSE(json::GetString(j, "n").has_value());

  // Text keeps the digits that the float reader lost above.
  EXPECT_EQ(json::GetText(j, "id"), "16777217");
  EXPECT_EQ(json::GetText(j, "x"), "0.1");
  EXPECT_EQ(json::GetText(j, "name"), "Budi");
  EXPECT_FALSE(json::GetText(j, "t").has_value());
}

TEST(JsonReader, MoneyFromTextIntegersAndFloats) {
  // Money in text must be in plain form, so "1e5" is refused although the JSON number 1e21 is
  // accepted. "big" is beyond int64 but fits an unsigned 64-bit integer, so its 20 digits stay
  // exact. "over" and "long" exceed the decimal maximum, "long" by just 1.
  const Json j = Parse(R"({"chip":"1500.50","neg":"-0.25","exp":"1e5","blank":" 1","comma":"1,5",
      "big":12345678901234567890,"int":-5,"f":0.1,"f2":1500.5,"huge":1e21,"over":1e30,"b":true,
      "long":"79228162514264337593543950336"})");
  EXPECT_EQ(json::GetDecimal(j, "chip")->ToString(), "1500.50");
  EXPECT_EQ(json::GetDecimal(j, "neg")->ToString(), "-0.25");
  EXPECT_EQ(json::GetDecimal(j, "big")->ToString(), "12345678901234567890");
  EXPECT_EQ(json::GetDecimal(j, "int")->ToString(), "-5");
  EXPECT_EQ(json::GetDecimal(j, "f")->ToString(), "0.1");
  EXPECT_EQ(json::GetDecimal(j, "f2")->ToString(), "1500.5");
  EXPECT_EQ(json::GetDecimal(j, "huge")->ToString(), "1000000000000000000000");
  for (const char* key : {"exp", "blank", "comma", "over", "b", "long", "missing"})
    EXPECT_FALSE(json::GetDecimal(j, key).has_value()) << key;

  // Amounts go out as strings, which keeps the scale; a JSON number would drop the last zero.
  EXPECT_EQ(json::FromDecimal(Decimal::FromText("1500.50")).dump(), "\"1500.50\"");
  EXPECT_EQ(json::FromDecimal(Decimal::FromText("-0.00")).dump(), "\"0.00\"");
}

TEST(JsonReader, ObjectsArraysAndBareValues) {
  const Json j = Parse(R"({"o":{"a":1},"arr":[1,"2",3.5],"s":"x"})");
  // A fatal check, so the dereference in the next line is not reached with a null pointer.
  ASSERT_NE(json::GetObject(j, "o"), nullptr);
  EXPECT_EQ(json::GetInt(*json::GetObject(j, "o"), "a"), 1);
  EXPECT_EQ(json::GetObject(j, "arr"), nullptr);
  const Json* arr = json::GetArray(j, "arr");
  ASSERT_NE(arr, nullptr);
  EXPECT_EQ(json::AsInt((*arr)[0]), 1);
  // The element is the string "2": the integer, string and decimal readers each accept it in their
  // own form.
  EXPECT_EQ(json::AsInt((*arr)[1]), 2);
  EXPECT_FALSE(json::AsInt((*arr)[2]).has_value());
  EXPECT_EQ(json::AsFloat((*arr)[2]), 3.5f);
  EXPECT_EQ(json::AsString((*arr)[1]), "2");
  EXPECT_EQ(json::AsDecimal((*arr)[1])->ToString(), "2");
  EXPECT_EQ(json::AsBool((*arr)[0]), true);
  EXPECT_EQ(json::GetArray(j, "s"), nullptr);
  EXPECT_EQ(json::GetArray(j, "none"), nullptr);
}

}  // namespace
}  // namespace platform
