#pragma once
#include <string>
#include <string_view>

namespace platform {

// Unicode case folding for searches: "ZOË", "Zoë" and "zoë" (composed or
// not) all fold to the same text. UTF-8 in and out; an ill-formed sequence
// becomes U+FFFD.
std::string FoldCase(std::string_view text);
// `text` holds `part` without regard to case; an empty `part` is in every text.
bool ContainsFolded(std::string_view text, std::string_view part);

}  // namespace platform
