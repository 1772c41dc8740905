#include "foundation/JsonMembers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "foundation/ZarnHelperFunction.h"
#include "platform/data/Json.h"

namespace foundation {
namespace {

using platform::Decimal;
using platform::Json;

// A JSON number as an int: exact for integers (ids stay right above 2^24),
// fractions cut toward zero, saturated at the int range; other kinds give 0.
int ToInt(const Json& v) {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  if (v.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(v.get<uint64_t>(), kMax));
  if (v.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), kMin, kMax));
  if (v.is_number_float()) {
    const double d = std::trunc(v.get<double>());
    if (d >= static_cast<double>(kMax)) return static_cast<int>(kMax);
    if (d <= static_cast<double>(kMin)) return static_cast<int>(kMin);
    return static_cast<int>(d);
  }
  return 0;
}

// Writes one member into its field; false only for a money member that is
// not a decimal text.
bool ReadMember(const Json& v, const JsonMember::Field& field) {
  struct Visitor {
    const Json& v;
    bool operator()(int* f) const {
      *f = ToInt(v);
      return true;
    }
    bool operator()(float* f) const {
      *f = v.is_number() ? static_cast<float>(v.get<double>()) : 0.0f;
      return true;
    }
    bool operator()(Decimal* f) const {
      if (!v.is_string()) return false;
      auto d = ZarnHelperFunction::ConvertStringToDecimal(v.get_ref<const std::string&>());
      if (!d) return false;
      *f = *d;
      return true;
    }
    bool operator()(std::string* f) const {
      *f = v.is_string() ? v.get<std::string>() : std::string();
      return true;
    }
    bool operator()(bool* f) const {
      *f = v.is_boolean() && v.get<bool>();
      return true;
    }
  };
  return std::visit(Visitor{v}, field);
}

// Stores one member; why it cannot be read, or nullopt once it is stored.
std::optional<std::string> SaveMember(const Json& data, const JsonMember& m) {
  if (!data.is_object() || !data.contains(m.key)) return std::string("missing member \"") + m.key + "\"";
  if (!ReadMember(data.at(m.key), m.field)) return std::string("member \"") + m.key + "\" is not a decimal text";
  return std::nullopt;
}

}  // namespace

bool ReadJsonMembers(const Json& data, std::span<const JsonMember> members, std::string* error) {
  for (const JsonMember& m : members)
    if (auto why = SaveMember(data, m)) {
      if (error) *error = std::move(*why);
      return false;
    }
  return true;
}

}  // namespace foundation
