// The level-up banner's places, on the canvas: the ribbon in the middle over
// its turning star. The banner's scale is its animation's, so no row sets it.
#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

const ui::Place kLevelupPlaces[] = {
    Fill(""),
    Fill("LevelupCanvas"),
    At("LevelupCanvas/BgStar", 0, 30, 520, 520),
    {.path = "LevelupCanvas/LevelupObject", .size = {600, 240}},
    Fill("LevelupCanvas/LevelupObject/Ribbon"),
};

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyLevelupLayout(platform::ui::Node& levelup) {
  platform::ui::Apply(levelup, layout::kLevelupPlaces, "Levelup");
}

}  // namespace table_common
