/*
 * Checks how Log::Dump turns JSON into text: which values it masks and where it stops descending.
 * The first test compares whole strings, the second only the size and a few fragments.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/JsonDepth.h"
#include "platform/Log.h"

using nlohmann::json;
using platform::Log;

namespace {

// `depth` arrays inside each other, the innermost holding `leaf`.
json Nested(int depth, json leaf) {
  json v = std::move(leaf);
  for (int i = 0; i < depth; ++i) v = json::array({std::move(v)});
  return v;
}

TEST(Log, DumpHidesSecretsAtAnyDepthAndTheCallersOwnKeys) {
  const json body = {{"user", {{"session_id", "s"}, {"list", {{{"Password1", "p"}}}}}}, {"pin", 42}, {"name", "Ayu"}};
  EXPECT_EQ(Log::Dump(body), R"({"name":"Ayu","pin":42,"user":{"list":[{"Password1":"***"}],"session_id":"***"}})");
  // Without the caller's predicate pin stays readable; with it the number 42 comes out as the
  // string ***, and the built-in masking still applies.
  const auto pin = [](std::string_view key) { return key == "pin"; };
  EXPECT_EQ(Log::Dump(body, pin), R"({"name":"Ayu","pin":"***","user":{"list":[{"Password1":"***"}],"session_id":"***"}})");
}

TEST(Log, DumpStopsAtTheNestingLimit) {
  // Printing 100,000 levels recursively would end the process.
  const std::string deep = Log::Dump(Nested(100000, json{{"guid", "g"}}));
  // Each printed level costs two brackets, so the bound allows kMaxJsonDepth pairs plus 64
  // characters for the placeholder.
  EXPECT_LT(deep.size(), 2u * platform::kMaxJsonDepth + 64);
  EXPECT_NE(deep.find("\"(nested too deeply)\""), std::string::npos) << deep;

  // At the limit everything is still there.
  const std::string within = Log::Dump(Nested(platform::kMaxJsonDepth - 1, json{{"guid", "g"}}));
  EXPECT_NE(within.find(R"({"guid":"***"})"), std::string::npos);
  EXPECT_EQ(within.find("nested too deeply"), std::string::npos);
}

}  // namespace
