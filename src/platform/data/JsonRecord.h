#pragma once
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/Json.h"

namespace platform {

// One field of a plain record: its JSON key and its member.
template <class R, class T>
struct JsonField {
  std::string_view key;
  T R::*member;
};

template <class R, class T>
constexpr JsonField<R, T> Field(std::string_view key, T R::*member) {
  return {key, member};
}

// A record lists its fields, in order, in a static JsonFields():
template <class R>
concept JsonRecordType = requires { R::JsonFields(); };

// Plain records read and written as JSON objects whose keys are the fields'
// names, in the fields' order. A record declares its fields like this:
//
//   struct DescriptionJSON {
//     std::string msg;
//     int rating = 0;
//     static auto JsonFields() {
//       return std::tuple{platform::Field("msg", &DescriptionJSON::msg),
//                         platform::Field("rating", &DescriptionJSON::rating)};
//     }
//   };
//   std::string body = JsonRecord::ToText(desc);   // {"msg":"...","rating":5}
//   std::string error;
//   if (!JsonRecord::FromJson(json, desc, &error)) Log::Error("FEEDBACK", error);
//
// Field types: bool, integers of any width, float, double, std::string,
// Decimal (written as its plain text), Json (any value, kept whole), another
// record, and std::vector or std::optional of these.
//
// Writing: members in declaration order; a float field writes its shortest
// 32-bit text (0.1f writes 0.1); an empty optional writes null.
// Reading: each key fills its field by the field's type under the json::
// rules (integers exact and within the field's range, float through 32 bits,
// bool from true/false or 0/1, Decimal from plain text or a number); a missing
// key leaves the field as it was and keys the record lacks are ignored. A
// member of the wrong type (null included, except for optional and Json
// fields) stops the reading with an error naming it ("data.seats[2]: expected
// an integer, got string"); the fields read before it keep their new values.
class JsonRecord {
 public:
  template <JsonRecordType R>
  static OrderedJson ToJson(const R& record) {
    OrderedJson out = OrderedJson::object();
    std::apply([&](const auto&... f) { (out.emplace(std::string(f.key), WriteValue(record.*(f.member))), ...); },
               R::JsonFields());
    return out;
  }

  template <JsonRecordType R>
  static std::string ToText(const R& record) {
    return ToJson(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
  }

  template <JsonRecordType R>
  static bool FromJson(const Json& json, R& record, std::string* error = nullptr) {
    std::string err;
    if (ReadValue(json, record, err)) return true;
    if (error) *error = err.starts_with(".") ? err.substr(1) : err.starts_with(": ") ? err.substr(2) : err;
    return false;
  }

  // A fresh record read from JSON, or nullopt on the first mistyped member.
  template <JsonRecordType R>
  static std::optional<R> Read(const Json& json, std::string* error = nullptr) {
    R record{};
    if (!FromJson(json, record, error)) return std::nullopt;
    return record;
  }

  template <JsonRecordType R>
  static std::optional<R> ReadText(std::string_view text, std::string* error = nullptr) {
    auto json = ParseJson(text, error);
    if (!json) return std::nullopt;
    return Read<R>(*json, error);
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};

  static double FloatValue(float v);  // the double whose shortest text is v's
  static bool Fail(std::string& err, const char* expected, const Json& got);

  template <class T>
  static OrderedJson WriteValue(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
      return v;
    } else if constexpr (std::is_integral_v<T>) {
      if constexpr (std::is_signed_v<T>) return static_cast<int64_t>(v);
      else return static_cast<uint64_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
      return FloatValue(v);
    } else if constexpr (std::is_same_v<T, Decimal>) {
      return v.ToString();
    } else if constexpr (std::is_same_v<T, Json>) {
      return OrderedJson(v);
    } else if constexpr (IsVector<T>::value) {
      OrderedJson arr = OrderedJson::array();
      for (const auto& e : v) arr.push_back(WriteValue<typename T::value_type>(e));
      return arr;
    } else if constexpr (IsOptional<T>::value) {
      return v ? WriteValue(*v) : OrderedJson(nullptr);
    } else {
      static_assert(JsonRecordType<T>, "unsupported record field type");
      return ToJson(v);
    }
  }

  template <JsonRecordType R, class T>
  static bool ReadField(const Json& json, R& record, const JsonField<R, T>& f, std::string& err) {
    auto it = json.find(f.key);
    if (it == json.end()) return true;
    if (ReadValue(*it, record.*(f.member), err)) return true;
    err = "." + std::string(f.key) + err;
    return false;
  }

  template <class T>
  static bool ReadValue(const Json& j, T& out, std::string& err) {
    if constexpr (std::is_same_v<T, bool>) {
      auto v = json::AsBool(j);
      if (!v) return Fail(err, "a boolean", j);
      out = *v;
    } else if constexpr (std::is_integral_v<T>) {
      if constexpr (std::is_unsigned_v<T>) {
        if (j.is_number_unsigned()) {
          const uint64_t u = j.get<uint64_t>();
          if (u > std::numeric_limits<T>::max()) return Fail(err, "an integer in range", j);
          out = static_cast<T>(u);
          return true;
        }
      }
      auto v = json::AsInt(j);
      if (!v) return Fail(err, "an integer", j);
      if (!std::in_range<T>(*v)) return Fail(err, "an integer in range", j);
      out = static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, float>) {
      auto v = json::AsFloat(j);
      if (!v) return Fail(err, "a number", j);
      out = *v;
    } else if constexpr (std::is_same_v<T, double>) {
      if (!j.is_number()) return Fail(err, "a number", j);
      out = j.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return Fail(err, "a string", j);
      out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Decimal>) {
      auto v = json::AsDecimal(j);
      if (!v) return Fail(err, "a decimal", j);
      out = *v;
    } else if constexpr (std::is_same_v<T, Json>) {
      out = j;
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return Fail(err, "an array", j);
      T items;
      items.reserve(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type item{};
        if (!ReadValue(j[i], item, err)) {
          err = "[" + std::to_string(i) + "]" + err;
          return false;
        }
        items.push_back(std::move(item));
      }
      out = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
      if (j.is_null()) {
        out.reset();
      } else {
        typename T::value_type item{};
        if (!ReadValue(j, item, err)) return false;
        out = std::move(item);
      }
    } else {
      static_assert(JsonRecordType<T>, "unsupported record field type");
      if (!j.is_object()) return Fail(err, "an object", j);
      return std::apply([&](const auto&... f) { return (ReadField(j, out, f, err) && ...); }, T::JsonFields());
    }
    return true;
  }
};

}  // namespace platform
