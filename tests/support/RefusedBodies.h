#pragma once
// Tables of server bodies a message reader must refuse, each with the part of
// the reason that names the fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace test {

// A reader (body, error) -> optional, as whether it read the body.
using BodyRead = std::function<bool(const platform::Json&, std::string&)>;
template <class Reader>
BodyRead Reads(Reader reader) {
  return [reader](const platform::Json& body, std::string& error) { return reader(body, error).has_value(); };
}

struct Refusal {
  const char* name;
  BodyRead read;
  platform::Json body;
  const char* error;
};

// Each body is refused, with a reason that holds the case's `error`.
inline void ExpectRefused(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(c.read(c.body, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace test
