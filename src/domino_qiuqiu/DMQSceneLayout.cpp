// The places of the QiuQiu table's canvas on the 1280 x 720 design canvas.
#include "domino_qiuqiu/DMQScene.h"
#include "platform/ui/ScreenLayout.h"

namespace qiuqiu {

namespace {

namespace ui = platform::ui;

constexpr ui::Vec2 kTopLeft{0, 1};
constexpr ui::Vec2 kTop{0.5f, 1};

const ui::Place kDMQPlaces[] = {
    {.path = "DMQCanvas", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    // The view fills the canvas; the room's captions stand at its top left,
    // the jackpot at the top.
    {.path = "DMQCanvas/DMQUIManager", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "DMQCanvas/DMQUIManager/roomTypeObj",
     .anchorMin = kTopLeft,
     .anchorMax = kTopLeft,
     .pivot = kTopLeft,
     .position = {20, -16},
     .size = {260, 32}},
    {.path = "DMQCanvas/DMQUIManager/roomTypeObj/roomTypeText",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "DMQCanvas/DMQUIManager/roomBetObj",
     .anchorMin = kTopLeft,
     .anchorMax = kTopLeft,
     .pivot = kTopLeft,
     .position = {20, -52},
     .size = {260, 32}},
    {.path = "DMQCanvas/DMQUIManager/roomBetObj/roomBetText",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "DMQCanvas/DMQUIManager/roomSpeedObj",
     .anchorMin = kTopLeft,
     .anchorMax = kTopLeft,
     .pivot = kTopLeft,
     .position = {20, -88},
     .size = {260, 32}},
    {.path = "DMQCanvas/DMQUIManager/roomSpeedObj/roomSpeedText",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "DMQCanvas/DMQUIManager/jackpotPanel",
     .anchorMin = kTop,
     .anchorMax = kTop,
     .pivot = kTop,
     .position = {0, -12},
     .size = {300, 60}},
    {.path = "DMQCanvas/DMQUIManager/jackpotPanel/jackpotQtyTxt",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    // The dealer sits above the middle of the table; its size is its own.
    {.path = "DMQCanvas/dealerImg", .position = {0, 170}},
    // The developer log slides in from the right edge.
    {.path = "DMQCanvas/DMQGameLog/gamelog", .position = {450, 0}, .size = {600, 720}},
};

}  // namespace

void DMQScene::ApplyLayout(platform::ui::Node& root) { ui::Apply(root, kDMQPlaces, kSceneKey); }

}  // namespace qiuqiu
