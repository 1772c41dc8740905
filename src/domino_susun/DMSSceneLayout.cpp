// The places of the Susun table's canvas on the 1280 x 720 design canvas.
#include "domino_susun/DMSScene.h"
#include "platform/ui/ScreenLayout.h"

namespace susun {

namespace {

namespace ui = platform::ui;
using namespace platform::ui::rows;

constexpr ui::Vec2 kTopLeft{0, 1};
constexpr ui::Vec2 kTopRight{1, 1};

const ui::Place kDMSPlaces[] = {
    Fill("DMSCanvas"),
    // The view fills the canvas; the speed caption stands at its top left.
    Fill("DMSCanvas/DMSUIManager"),
    Hung("DMSCanvas/DMSUIManager/roomSpeedText", kTopLeft, 20, -16, 260, 32),
    // The line of play lays out in world units about the canvas's centre, and
    // so do its clues; a first clue stands where the first tile settles.
    At("DMSCanvas/DMSPileController", 0, 0, 0, 0),
    At("DMSCanvas/DMSPileController/dominoTemplate", 0, 50, 65, 130),
    At("DMSCanvas/DMSPileController/cluePos", 0, 0, 0, 0),
    // The signal icon at the top right.
    Hung("DMSCanvas/ImageSignal", kTopRight, -20, -16, 48, 48),
    // The developer log stands closed at (-450, 0) and opens to (450, 0).
    At("DMSCanvas/DMSGameLog/gamelog", -450, 0, 600, 720),
};

}  // namespace

void DMSScene::ApplyLayout(platform::ui::Node& root) { ui::Apply(root, kDMSPlaces, kSceneKey); }

}  // namespace susun
