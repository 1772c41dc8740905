/*
 * Checks the text that SignInProtocol::Payload makes of a message body for the log: secret fields
 * become three asterisks, also inside nested arrays, and other fields stay readable.
 */
#include <gtest/gtest.h>

#include "foundation/SignInProtocol.h"
#include "platform/data/Json.h"

namespace foundation {
namespace {

using platform::Json;

TEST(SignInProtocol, PayloadHidesThePasswordAndEveryCode) {
  struct Case {
    Json body;
    std::string logged;
  };
  // Keys come out in alphabetical order, whatever order the body lists them in. The errCode row
  // shows that a name merely ending in "Code" is not masked.
  const Case cases[] = {
      {{{"code", 4321}}, R"({"code":"***"})"},
      {{{"code", "4321"}}, R"({"code":"***"})"},  // a verification code sent as text
      {{{"data", {{{"code", "TPK"}}}}}, R"({"data":[{"code":"***"}]})"},
      {{{"email", "a@b.c"}, {"userpass", "pw"}, {"guid", "g"}}, R"({"email":"a@b.c","guid":"***","userpass":"***"})"},
      {{{"generateValidasiNumber", 99}, {"errCode", 3}}, R"({"errCode":3,"generateValidasiNumber":"***"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignInProtocol::Payload(c.body), c.logged) << c.body.dump();
}

}  // namespace
}  // namespace foundation
