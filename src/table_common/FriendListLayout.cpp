// The in-table friend list's places, on the canvas: a window in the middle
// with the count and the search field on top, the rows below (the loading
// circle in their place until the list arrives).
#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

const ui::Place kFriendListPlaces[] = {
    Fill(""),
    Fill("popup"),
    At("popup/background", 0, 0, 720, 580),
    At("popup/closeBtn", 340, 270, 56, 56),
    At("popup/count", -220, 245, 200, 40),
    At("popup/searchField", 110, 245, 330, 48),
    At("popup/listPanel", 0, -35, 680, 470),
    Fill("popup/listPanel/scroll"),
    // One row under another from the top, across the list.
    Arranged(Band("popup/listPanel/scroll/content", 0, 0),
             {.axis = ui::Arrangement::Axis::Vertical,
              .padding = 4,
              .spacing = {0, 6},
              .cellSize = {0, 96},
              .fillAcross = true}),
    // A row: the avatar on the left, the name over the status beside it, the
    // join and invite buttons on the right.
    Pinned("popup/listPanel/scroll/content/*/avatar", {0, 0.5f}, {12, 0}, {72, 72}),
    Pinned("popup/listPanel/scroll/content/*/avatarMask", {0, 0.5f}, {12, 0}, {72, 72}),
    Pinned("popup/listPanel/scroll/content/*/name", {0, 0.5f}, {100, 16}, {260, 34}),
    Pinned("popup/listPanel/scroll/content/*/statusIcon", {0, 0.5f}, {100, -18}, {24, 24}),
    Pinned("popup/listPanel/scroll/content/*/status", {0, 0.5f}, {130, -18}, {230, 30}),
    Pinned("popup/listPanel/scroll/content/*/joinBtn", {1, 0.5f}, {-150, 0}, {120, 52}),
    Pinned("popup/listPanel/scroll/content/*/inviteBtn", {1, 0.5f}, {-16, 0}, {120, 52}),
    At("popup/loadingPanel", 0, -35, 680, 470),
    At("popup/loadingPanel/loadingCircle", 0, 0, 80, 80),
};

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyFriendListLayout(platform::ui::Node& friends) {
  platform::ui::Apply(friends, layout::kFriendListPlaces, "FriendList");
}

}  // namespace table_common
