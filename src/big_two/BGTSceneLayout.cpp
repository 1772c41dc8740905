// The places of the Big Two table's canvas on the 1280 x 720 design canvas.
#include "big_two/BGTScene.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScreenLayout.h"

namespace big_two {

namespace {

namespace ui = platform::ui;

constexpr ui::Vec2 kBottom{0.5f, 0}, kTop{0.5f, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr ui::Vec2 kBottomLeft{0, 0}, kTopRight{1, 1};

const ui::Place kBGTPlaces[] = {
    {.path = "BGTCanvas", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "BGTCanvas/Bg", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    // The status line of the connection at the bottom left, the signal icon
    // at the top right.
    {.path = "BGTCanvas/TextProcess",
     .anchorMin = kBottomLeft,
     .anchorMax = kBottomLeft,
     .pivot = kBottomLeft,
     .position = {12, 8},
     .size = {420, 24}},
    {.path = "BGTCanvas/ImageSignal",
     .anchorMin = kTopRight,
     .anchorMax = kTopRight,
     .pivot = kTopRight,
     .position = {-16, -12},
     .size = {48, 36}},
    // The seats around the table as a watcher sees them: seat 0 at the
    // bottom, then in seat order the right, the top and the left.
    {.path = "BGTCanvas/PlayersTemplate", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "BGTCanvas/PlayersTemplate/Player0",
     .anchorMin = kBottom,
     .anchorMax = kBottom,
     .pivot = kBottom,
     .position = {-430, 24},
     .size = {180, 190}},
    {.path = "BGTCanvas/PlayersTemplate/Player1",
     .anchorMin = kRight,
     .anchorMax = kRight,
     .pivot = kRight,
     .position = {-24, 40},
     .size = {180, 190}},
    {.path = "BGTCanvas/PlayersTemplate/Player2",
     .anchorMin = kTop,
     .anchorMax = kTop,
     .pivot = kTop,
     .position = {0, -24},
     .size = {180, 190}},
    {.path = "BGTCanvas/PlayersTemplate/Player3",
     .anchorMin = kLeft,
     .anchorMax = kLeft,
     .pivot = kLeft,
     .position = {24, 40},
     .size = {180, 190}},
    // The bomb and five-card effects play in the middle of the table.
    {.path = "BGTCanvas/EffectBoomCard", .size = {320, 320}},
    {.path = "BGTCanvas/EffectSmackCard", .size = {420, 160}},
};

// One seat view, from its own node: the avatar with its timer ring in the
// upper part, the name and balance (or the waiting mark) below it, the card
// backs and their count at its right, the pass mark over the avatar.
const ui::Place kSeatViewPlaces[] = {
    {.path = "Sit", .position = {0, 30}, .size = {96, 96}},
    {.path = "Invite", .position = {0, 30}, .size = {96, 96}},
    {.path = "Avatar", .position = {0, 30}, .size = {110, 110}},
    {.path = "Avatar/AvatarMask", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "Avatar/AvatarMask/AvatarImage",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "Avatar/AvatarRect", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {8, 8}},
    {.path = "Avatar/AvatarFilter", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "TimeCircle", .position = {0, 30}, .size = {128, 128}},
    {.path = "ObjectGroup", .position = {0, -58}, .size = {170, 56}},
    {.path = "ObjectGroup/RectName", .anchorMin = kTop, .anchorMax = kTop, .pivot = kTop, .size = {170, 26}},
    {.path = "ObjectGroup/RectName/TextName",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "ObjectGroup/ObjectBalance", .anchorMin = kBottom, .anchorMax = kBottom, .pivot = kBottom,
     .size = {170, 26}},
    {.path = "ObjectGroup/ObjectBalance/RectIconChip", .anchorMin = kLeft, .anchorMax = kLeft, .pivot = kLeft,
     .position = {4, 0}, .size = {22, 22}},
    {.path = "ObjectGroup/ObjectBalance/TextBalance",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .position = {14, 0},
     .size = {-28, 0}},
    {.path = "ObjectGroup/ObjectWait", .anchorMin = kBottom, .anchorMax = kBottom, .pivot = kBottom,
     .size = {170, 26}},
    {.path = "ObjectGroup/ObjectWait/TextWait",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "Hand", .position = {78, 30}, .size = {56, 78}},
    {.path = "ObjectCardCount", .position = {78, 30}, .size = {40, 30}},
    {.path = "ObjectCardCount/TextCardCount",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "ObjectPass", .position = {0, 30}, .size = {96, 40}},
    // Where the seat's last play lies, towards the middle of the table.
    {.path = "PlayField", .position = {0, 150}, .size = {300, 110}},
    {.path = "ChatBubble", .position = {110, 80}, .size = {170, 60}},
    {.path = "ChatBubbleInverse", .position = {-110, 80}, .size = {170, 60}},
    {.path = "TransformGift", .position = {60, 70}, .size = {0, 0}},
    {.path = "TransformEmoticon", .position = {0, 30}, .size = {0, 0}},
};

}  // namespace

void BGTScene::ApplyLayout(ui::Node& root) {
  ui::Apply(root, kBGTPlaces, kSceneKey);
  if (ui::Node* seats = root.Find("BGTCanvas/PlayersTemplate"))
    for (const auto& seat : seats->Children()) ui::Apply(*seat, kSeatViewPlaces, kSceneKey);
}

}  // namespace big_two
