#pragma once
// Points and sizes in test failures as "(x, y)".
#include <ostream>

#include "platform/ui/Geometry.h"

namespace platform::ui {

inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

}  // namespace platform::ui
