#include "table_common/SeatName.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace table_common {

namespace {

// The length of the UTF-8 sequence that starts at `at`, cut at the end.
size_t SeatNameCodePoint(std::string_view s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  const size_t n = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
  return std::min(n, s.size() - at);
}

}  // namespace

std::string FitName(std::string_view name, float limit, const std::function<float(std::string_view)>& width) {
  std::string shown;
  for (size_t at = 0; at < name.size();) {
    const size_t n = SeatNameCodePoint(name, at);
    const size_t before = shown.size();
    shown.append(name.substr(at, n));
    at += n;
    if (width(shown) > limit) {
      shown.resize(before);
      return shown + "..";
    }
  }
  return shown;
}

void ShowSeatName(platform::ui::Text* label, std::string_view name, float limit) {
  if (name.empty() || !label) return;
  const float fontSize = label->fontSize;
  label->text = FitName(name, limit, [fontSize](std::string_view t) { return platform::ui::Text::Measure(t, fontSize); });
}

}  // namespace table_common
