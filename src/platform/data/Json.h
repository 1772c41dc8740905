#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"

namespace platform {

// Parsing that never throws: nullopt (and the reason in `error`) on bad text
// or on nesting deeper than kMaxJsonDepth (the reason is then kJsonTooDeep).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
inline constexpr const char* kJsonTooDeep = "JSON nested too deeply";

// The object reader the client's handlers use on server messages. Each
// accessor returns nullopt when the member is missing or of the wrong type;
// the caller logs and drops. Numbers read through GetFloat arrive as 32-bit
// floats; identifiers and money never go through it.
namespace json {
std::optional<float> GetFloat(const Json& obj, std::string_view key);
// Exact integer: a JSON integer within int64, a float with no fraction and at
// most 2^53 in size, or a string of digits with an optional leading '-'.
// Never through a 32-bit float.
std::optional<int64_t> GetInt(const Json& obj, std::string_view key);
std::optional<int32_t> GetInt32(const Json& obj, std::string_view key);  // nullopt outside int32
std::optional<bool> GetBool(const Json& obj, std::string_view key);     // true/false, 0/1
std::optional<std::string> GetString(const Json& obj, std::string_view key);
// Money: a string of plain decimal text (exact; no exponent, no blanks), a
// JSON integer (exact) or a JSON float (its shortest round-trip text, so 0.1
// gives 0.1).
std::optional<Decimal> GetDecimal(const Json& obj, std::string_view key);
// Numbers as their text: integers exact, floats in their shortest round-trip
// form, strings as they are; other kinds nullopt.
std::optional<std::string> GetText(const Json& obj, std::string_view key);
const Json* GetObject(const Json& obj, std::string_view key);
const Json* GetArray(const Json& obj, std::string_view key);

// Same conversions for an array element or a bare value.
std::optional<float> AsFloat(const Json& v);
std::optional<int64_t> AsInt(const Json& v);
std::optional<bool> AsBool(const Json& v);
std::optional<std::string> AsString(const Json& v);
std::optional<Decimal> AsDecimal(const Json& v);
std::optional<std::string> AsText(const Json& v);

// A Decimal written into a request: its plain text, as the servers expect.
Json FromDecimal(const Decimal& d);
}  // namespace json

}  // namespace platform
