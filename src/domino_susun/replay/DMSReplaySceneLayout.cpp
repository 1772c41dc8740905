// The viewer's own places on the Susun table's canvas; the table's are the
// live table's.
#include "domino_susun/DMSScene.h"
#include "domino_susun/replay/DMSReplayScene.h"
#include "platform/ui/ScreenLayout.h"

namespace susun {

namespace {

namespace ui = platform::ui;
using namespace platform::ui::rows;

const ui::Place kDMSReplayPlaces[] = {
    // The round's id at the top, clear of the room strip and the top seat.
    At("DMSCanvas/roundIdTxt", 120, 335, 300, 30),
    Fill("DMSCanvas/preventClick"),
};

}  // namespace

void DMSReplayScene::ApplyLayout(platform::ui::Node& root) { ui::Apply(root, kDMSReplayPlaces, kSceneKey); }

}  // namespace susun
