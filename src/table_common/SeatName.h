#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/PlatformFwd.h"

namespace table_common {

// `name` as a seat's name label shows it within `limit`: built a character
// (code point) at a time, the first that makes it wider than the limit gives
// way to "..". A name that fits is shown whole.
std::string FitName(std::string_view name, float limit, const std::function<float(std::string_view)>& width);

// Shows `name` in a seat's name `label`, fitted within `limit` at the
// label's type size. An empty name (a seat being cleared) leaves the label.
void ShowSeatName(platform::ui::Text* label, std::string_view name, float limit);

}  // namespace table_common
