#pragma once
// The JSON names for headers that only pass JSON values along; the full
// library is in Json.h, which a file that reads or builds JSON includes.
#include <nlohmann/json_fwd.hpp>

namespace platform {
using Json = nlohmann::json;
// Keeps members in insertion order (request bodies), which Json does not.
using OrderedJson = nlohmann::ordered_json;
}  // namespace platform
