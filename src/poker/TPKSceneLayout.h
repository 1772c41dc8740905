#pragma once
#include <array>

#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace poker {

// The poker table's screen places, in the table's units (a 1920x1080 table
// over the 1280x720 canvas, table_common/TableLayout.h), origin at the
// canvas's centre: where each of the nine screen positions draws its seat,
// 4 at the bottom centre for the local player and the others round the table
// in seat order, 0 to 3 on the right from the top, 5 to 8 on the left from the
// bottom.
inline constexpr std::array<platform::ui::Vec2, 9> kSeatPlaces = {{
    {330, 360}, {770, 200}, {770, -70}, {540, -225}, {0, -370},
    {-540, -225}, {-770, -70}, {-770, 200}, {-330, 360},
}};

// Places the nodes of the poker scene "TPK" below its root: the table and its
// seats, cards, pots and deal, the jackpot, the betting panel, and where the
// poker table puts the shared components' buttons by its seats. The scene's
// builder calls it once, after building every part.
void ApplyTPKLayout(platform::ui::Node& sceneRoot);

}  // namespace poker
