#pragma once
#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace susun {

// The pip counter panel: for each pip value 0 to 6, how many of the tiles the
// local player has seen carry it.
class DMSDominoCounted : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Counts = std::array<int32_t, 7>;
  static constexpr const char* kObjectName = "DMSDominoCounted";

  // One tile counted: a double adds one to its value, any other tile one to
  // each of its two. A value outside 0 to 6 counts nothing.
  static void Count(Counts& counts, int32_t a, int32_t b);

  // The panel under `parent`: "pip0" .. "pip6", each a face and its "count".
  static DMSDominoCounted& Create(Node& parent);

  std::array<platform::ui::Text*, 7> counter_{};
  Counts val{};

  void cardCount(int32_t a, int32_t b);
  void Reset();
  void UpdateDomino();

  void Start() override { UpdateDomino(); }
};

}  // namespace susun
