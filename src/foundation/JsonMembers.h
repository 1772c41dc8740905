#pragma once
#include <span>
#include <string>
#include <variant>

#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"

namespace foundation {

// One member of a server record and the field it is read into: a number as
// an int (exact for integers, fractions cut toward zero, saturated), a float,
// money from decimal text, a string or a bool (a mistyped value as 0, "" or
// false).
struct JsonMember {
  using Field = std::variant<int*, float*, platform::Decimal*, std::string*, bool*>;
  const char* key;
  Field field;
};

// Reads the members in order. False, with the reason in `error`, at the first
// missing member or money that is not decimal text; what was read before
// keeps its new value.
bool ReadJsonMembers(const platform::Json& data, std::span<const JsonMember> members, std::string* error);

}  // namespace foundation
