#pragma once
// Message bodies of shapes no server sends, for sweeping a scene's listeners:
// bodies of the wrong kind, and objects whose usual keys all hold a value of
// the wrong kind.
#include <initializer_list>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

inline std::vector<nlohmann::json> MalformedBodies(std::initializer_list<const char*> keys) {
  using nlohmann::json;
  std::vector<json> bodies = {nullptr, json::object(), json::array(), "", "{", 0, -1, 1e300, true,
                              json::array({nullptr}), json::array({json::object()})};
  for (const json& value : {json(nullptr), json("x"), json(-1), json(1e300), json::array(), json::object()}) {
    json body;
    for (const char* key : keys) body[key] = value;
    bodies.push_back(body);
    bodies.push_back(json{{"data", body}});
  }
  return bodies;
}

}  // namespace test
