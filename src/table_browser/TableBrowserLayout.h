#pragma once
#include "lobby/CommonLayout.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "table_browser/TableRecord.h"

// The places of the table browser's screens on the 1280x720 canvas, each
// kept beside its builder (ZarnSelectTableLayout.cpp, FindRoomLayout.cpp).
namespace table_browser {

// The table list's places on the 1280x720 canvas: the screen fills it, the
// filters stand in a column on the left, the column headers, the rows and
// the buy-in footer on the right.
void ApplySelectTableLayout(platform::ui::Node& object, platform::ui::Node& panel, Game game);

// One row's places: its texts in the header's columns. A row made from the
// pool is placed once, when it is first built.
void ApplyTableRowLayout(platform::ui::Node& row, Game game);

// The list's columns, left to right, in the rows' and the header's units:
// name, players, speed, stake, minimum and maximum buy-in.
struct TableListColumn {
  float left = 0, width = 0;
};
inline constexpr float kTableListWidth = 940;
inline constexpr float kTableRowHeight = 60;
inline constexpr TableListColumn kTableListColumns[6] = {{0, 250},   {250, 140}, {390, 130},
                                                         {520, 190}, {710, 120}, {830, 110}};

// The find-room carousel's places on the 1280x720 canvas: back, refresh and
// the title on top, the card track in the middle between its two arrows,
// the stake classes and slider, the availability switches and the
// drop-downs along the bottom.
void ApplyFindRoomLayout(platform::ui::Node& object, platform::ui::Node& panelRoot, Game game);

// A table card's size and the places of its details and seat anchors, by
// game; the card's own position is the track's.
void ApplyTableCardLayout(platform::ui::Node& card, Game game);
platform::ui::Vec2 TableCardSize(Game game);

// A seat view's size and its pictures, button and label inside it; the
// seat's place in its anchor stays where the card put it. The label stands
// under the seat, or just over it where it is raised (a seat at the card's
// bottom edge), always beside its own seat and clear of its neighbours.
void ApplySeatLayout(platform::ui::Node& seat, bool labelRaised);

// A screen's tables for each of the four games, made once when first used.
template <lobby::layout::LayoutTables (*Make)(Game)>
const lobby::layout::LayoutTables& TablesOfGame(Game game) {
  static const lobby::layout::LayoutTables tables[] = {Make(Game::TPK), Make(Game::DMQ), Make(Game::DMS),
                                                       Make(Game::BGT)};
  return tables[static_cast<int>(game)];
}

}  // namespace table_browser
