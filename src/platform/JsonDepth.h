#pragma once

namespace platform {

// The deepest JSON nesting the client takes from outside (deeper than any
// message needs). Every parse of outside input refuses more, and nothing that
// copies or prints a value goes deeper, so no recursion runs without bound.
inline constexpr int kMaxJsonDepth = 256;

}  // namespace platform
