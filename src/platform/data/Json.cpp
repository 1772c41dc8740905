/*
 * Turns JSON text into a tree and reads typed values out of it without throwing on a wrong type.
 * ParseJson checks nesting first and then parses, reporting failure as nullopt plus an optional
 * message. The As readers each convert one value and give nullopt when its type or range does not
 * suit. The Get readers look a member up and pass it to the matching As reader, so a missing
 * member and an unsuitable one look the same to the caller.
 */
#include "platform/data/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/JsonDepth.h"

namespace platform {

namespace {

// Counts open brackets outside strings in one pass, before any tree is built. Bracket kinds are
// not matched and the depth may drop below zero, since malformed text is left for the parser to
// reject. Exactly kMaxJsonDepth levels still pass.
bool TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escape covers one character only, so an escaped quote does not end the string, while
      // the quote after an escaped backslash does.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The pointer refers into obj and is good only while obj lives and keeps that member. A member
// holding JSON null is still found; the readers then turn it down by type.
const Json* Member(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Shortest text that reads back as the same double.
std::string ShortestText(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminator, so the end pointer sets the length.
  return std::string(buf, res.ptr);
}

// Below 2^53 every integer is exact in a double; above it a float member may
// already have lost its last digits.
constexpr double kExactLimit = 9007199254740992.0;

}  // namespace

// The error text is written only on failure, and error may be null.
std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  if (TooDeep(text)) {
    if (error) *error = kJsonTooDeep;
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

namespace json {

std::optional<float> AsFloat(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  return static_cast<float>(v.get<double>());
}

std::optional<int64_t> AsInt(const Json& v) {
  // is_number_integer is also true for unsigned values, so those are excluded here and
  // range-checked below.
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 3.0 reads as 3, while 3.5 gives nullopt.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > kExactLimit) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first == last) return std::nullopt;
    // from_chars takes a leading '-' but not '+' or blanks, which is the form wanted.
    if (*first == '-' && (last - first == 1 || first[1] < '0' || first[1] > '9')) return std::nullopt;
    int64_t out = 0;
    auto res = std::from_chars(first, last, out);
    // The whole string must be used: "12a" stops early and fails, as does a number outside int64.
    if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

std::optional<bool> AsBool(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) {
    const double d = v.get<double>();
    if (d == 0) return false;
    if (d == 1) return true;
  }
  return std::nullopt;
}

std::optional<std::string> AsString(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

std::optional<Decimal> AsDecimal(const Json& v) {
  if (v.is_string()) return Decimal::ParsePlain(v.get_ref<const std::string&>());
  // Goes through text because values above the int64 maximum would not fit Decimal's integer
  // constructor.
  if (v.is_number_unsigned()) return Decimal::Parse(std::to_string(v.get<uint64_t>()));
  if (v.is_number_integer()) return Decimal(v.get<int64_t>());
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    // Shortest text turns a double 0.1 into exactly 0.1. It may carry an exponent, as in "1e+20",
    // so this needs Parse and not ParsePlain.
    return Decimal::Parse(ShortestText(d));
  }
  return std::nullopt;
}

std::optional<std::string> AsText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) return ShortestText(v.get<double>());
  return std::nullopt;
}

namespace {
// A member read as `as` reads a value; nullopt when it is missing.
template <class T>
std::optional<T> MemberAs(const Json& obj, std::string_view key, std::optional<T> (*as)(const Json&)) {
  const Json* m = Member(obj, key);
  return m ? as(*m) : std::nullopt;
}
}  // namespace

std::optional<float> GetFloat(const Json& obj, std::string_view key) { return MemberAs(obj, key, AsFloat); }

std::optional<int64_t> GetInt(const Json& obj, std::string_view key) { return MemberAs(obj, key, AsInt); }

std::optional<int32_t> GetInt32(const Json& obj, std::string_view key) {
  // A value outside int32, such as 2147483648, gives nullopt instead of wrapping.
  auto v = GetInt(obj, key);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<bool> GetBool(const Json& obj, std::string_view key) { return MemberAs(obj, key, AsBool); }

std::optional<std::string> GetString(const Json& obj, std::string_view key) { return MemberAs(obj, key, AsString); }

std::optional<Decimal> GetDecimal(const Json& obj, std::string_view key) { return MemberAs(obj, key, AsDecimal); }

std::optional<std::string> GetText(const Json& obj, std::string_view key) { return MemberAs(obj, key, AsText); }

const Json* GetObject(const Json& obj, std::string_view key) {
  const Json* m = Member(obj, key);
  return m && m->is_object() ? m : nullptr;
}

const Json* GetArray(const Json& obj, std::string_view key) {
  const Json* m = Member(obj, key);
  return m && m->is_array() ? m : nullptr;
}

// Written as a string so the scale survives: 1500.50 stays "1500.50", which AsDecimal reads back
// with the same scale.
Json FromDecimal(const Decimal& d) { return d.ToString(); }

}  // namespace json

}  // namespace platform
