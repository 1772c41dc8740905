// The places of the Susun table's canvas on the 1280 x 720 design canvas.
#include "domino_susun/DMSScene.h"
#include "platform/ui/ScreenLayout.h"

namespace susun {

namespace {

namespace ui = platform::ui;

constexpr ui::Vec2 kTopLeft{0, 1};
constexpr ui::Vec2 kTopRight{1, 1};

const ui::Place kDMSPlaces[] = {
    {.path = "DMSCanvas", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    // The view fills the canvas; the speed caption stands at its top left.
    {.path = "DMSCanvas/DMSUIManager", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "DMSCanvas/DMSUIManager/roomSpeedText",
     .anchorMin = kTopLeft,
     .anchorMax = kTopLeft,
     .pivot = kTopLeft,
     .position = {20, -16},
     .size = {260, 32}},
    // The line of play lays out in world units about the canvas's centre,
    // and so do its clues. A first clue stands where the first tile settles.
    {.path = "DMSCanvas/DMSPileController", .size = {0, 0}},
    {.path = "DMSCanvas/DMSPileController/dominoTemplate", .position = {0, 50}, .size = {65, 130}},
    {.path = "DMSCanvas/DMSPileController/cluePos", .size = {0, 0}},
    // The signal icon at the top right.
    {.path = "DMSCanvas/ImageSignal",
     .anchorMin = kTopRight,
     .anchorMax = kTopRight,
     .pivot = kTopRight,
     .position = {-20, -16},
     .size = {48, 48}},
    // The developer log stands closed at (-450, 0) and opens to (450, 0).
    {.path = "DMSCanvas/DMSGameLog/gamelog", .position = {-450, 0}, .size = {600, 720}},
};

}  // namespace

void DMSScene::ApplyLayout(platform::ui::Node& root) { ui::Apply(root, kDMSPlaces, kSceneKey); }

}  // namespace susun
