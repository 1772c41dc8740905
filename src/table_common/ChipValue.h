#pragma once
#include <array>

namespace table_common {

// The chip denominations of the older chip widget, largest first.
struct ChipValue {
  static constexpr std::array<int, 13> CHIP_VALUE = {5'000'000, 1'000'000, 500'000, 100'000, 50'000, 10'000, 5'000,
                                                     1'000,     500,       100,     50,      10,     5};
};

}  // namespace table_common
