#include "platform/data/JsonRecord.h"

#include <charconv>

namespace platform {

double JsonRecord::FloatValue(float v) {
  // Widening 0.1f gives 0.10000000149011612; going through the float's own
  // shortest text writes 0.1, the number the field holds.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  std::from_chars(buf, res.ptr, d);
  return d;
}

bool JsonRecord::Fail(std::string& err, const char* expected, const Json& got) {
  err = std::string(": expected ") + expected + ", got " + got.type_name();
  return false;
}

}  // namespace platform
