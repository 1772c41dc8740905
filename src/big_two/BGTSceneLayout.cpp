// The places of the Big Two table's canvas on the 1280 x 720 design canvas.
// The seat views stand on the table's centre so that a rotation slides them
// straight from one slot to the next; their parts' sizes are the small look,
// which the rotation switches to the big one on the own seat.
#include "big_two/BGTScene.h"

#include <string>

#include "big_two/BGTResult.h"
#include "platform/ui/Node.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScreenLayout.h"

namespace big_two {

namespace {

namespace ui = platform::ui;

constexpr ui::Vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr ui::Vec2 kTopLeft{0, 1}, kTopRight{1, 1};
constexpr ui::Vec2 kSeatSize{280, 280};
constexpr ui::Vec2 kFieldArea{1000, 420};
constexpr ui::Vec2 kFieldSize{240, 110};

// Played cards lie overlapping in a row across their field.
constexpr ui::Arrangement kFieldRow{.axis = ui::Arrangement::Axis::Horizontal,
                                    .spacing = {-44, 0},
                                    .cellSize = {76, 105},
                                    .fitContent = false};
// The face-down hand: small card backs, overlapping.
constexpr ui::Arrangement kHandRow{.axis = ui::Arrangement::Axis::Horizontal,
                                   .spacing = {-28, 0},
                                   .cellSize = {40, 56}};

const ui::Place kBGTPlaces[] = {
    {.path = "BGTCanvas", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "BGTCanvas/Bg", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    // The status line of the connection at the top left beside the side
    // menu's button, the signal icon at the top right with the table's info
    // under it.
    {.path = "BGTCanvas/TextProcess",
     .anchorMin = kTopLeft,
     .anchorMax = kTopLeft,
     .pivot = kTopLeft,
     .position = {96, -12},
     .size = {420, 24},
     .textSize = 16},
    {.path = "BGTCanvas/ImageSignal",
     .anchorMin = kTopRight,
     .anchorMax = kTopRight,
     .pivot = kTopRight,
     .position = {-16, -12},
     .size = {48, 36}},
    {.path = "BGTCanvas/TableInfo",
     .anchorMin = kTopRight,
     .anchorMax = kTopRight,
     .pivot = kTopRight,
     .position = {-16, -56},
     .size = {300, 0},
     .children = ui::Arrangement{.spacing = {0, 2}, .cellSize = {0, 22}, .fillAcross = true}},
    {.path = "BGTCanvas/TableInfo/TableName", .textSize = 20},
    {.path = "BGTCanvas/TableInfo/TableStake", .textSize = 18},
    {.path = "BGTCanvas/TableInfo/TableRound", .textSize = 18},
    {.path = "BGTCanvas/TableInfo/TableSpeed", .textSize = 18},
    // The play fields in the middle; the controller lifts the area while the
    // player sits, clear of the own hand.
    {.path = "BGTCanvas/PlayFieldParent", .position = {0, 25}, .size = kFieldArea},
    {.path = "BGTCanvas/PlayFieldSlots", .position = {0, 25}, .size = kFieldArea},
    {.path = "BGTCanvas/PlayFieldParent/Player0", .position = {0, -150}, .size = kFieldSize, .children = kFieldRow},
    {.path = "BGTCanvas/PlayFieldParent/Player1", .position = {250, -60}, .size = kFieldSize, .children = kFieldRow},
    {.path = "BGTCanvas/PlayFieldParent/Player2", .position = {0, -50}, .size = kFieldSize, .children = kFieldRow},
    {.path = "BGTCanvas/PlayFieldParent/Player3", .position = {-250, -60}, .size = kFieldSize, .children = kFieldRow},
    // The seats as a watcher sees them: seat 0 at the bottom left, above the
    // chat bar, then in seat order the right, the top and the left.
    {.path = "BGTCanvas/PlayersTemplate", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "BGTCanvas/PlayersSlots", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "BGTCanvas/PlayersTemplate/Player0", .position = {-500, -150}, .size = kSeatSize},
    {.path = "BGTCanvas/PlayersTemplate/Player1", .position = {505, 80}, .size = kSeatSize},
    {.path = "BGTCanvas/PlayersTemplate/Player2", .position = {0, 215}, .size = kSeatSize},
    {.path = "BGTCanvas/PlayersTemplate/Player3", .position = {-505, 80}, .size = kSeatSize},
    // Each seat's card backs lie beside its avatar, towards the table and
    // clear of the fields.
    {.path = "BGTCanvas/PlayersTemplate/Player0/Hand", .pivot = kRight, .position = {270, 0}, .size = {0, 56},
     .children = kHandRow},
    {.path = "BGTCanvas/PlayersTemplate/Player1/Hand", .pivot = kRight, .position = {-90, 70}, .size = {0, 56},
     .children = kHandRow},
    {.path = "BGTCanvas/PlayersTemplate/Player2/Hand", .pivot = kLeft, .position = {90, 0}, .size = {0, 56},
     .children = kHandRow},
    {.path = "BGTCanvas/PlayersTemplate/Player3/Hand", .pivot = kLeft, .position = {90, 70}, .size = {0, 56},
     .children = kHandRow},
    // The count-down before a round, over the middle of the table.
    {.path = "BGTCanvas/PreparePanel", .position = {0, 40}, .size = {160, 160}},
    {.path = "BGTCanvas/PreparePanel/TimeCircle", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax,
     .size = {0, 0}, .fill = ui::FillMethod::Radial360, .fillOrigin = 2},
    {.path = "BGTCanvas/PreparePanel/TextCountdown", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax,
     .size = {0, 0}, .textSize = 64},
    // The bomb and five-card effects play in the middle of the table.
    {.path = "BGTCanvas/EffectBoomCard", .size = {320, 320}},
    {.path = "BGTCanvas/EffectSmackCard", .size = {420, 160}},
};

// One seat view, from its own node: the avatar with its timer ring in the
// middle, the name and balance (or the waiting mark) over its lower edge,
// the card count above it, the pass mark over the avatar.
const ui::Place kSeatViewPlaces[] = {
    {.path = "Sit", .size = {96, 96}},
    {.path = "Invite", .size = {96, 96}},
    {.path = "Avatar", .size = {155, 158}},
    {.path = "Avatar/AvatarMask", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {-12, -12}},
    {.path = "Avatar/AvatarMask/AvatarImage",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0}},
    {.path = "Avatar/AvatarRect", .size = {155, 158}},
    {.path = "Avatar/AvatarFilter", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "TimeCircle", .size = {158, 160}, .fill = ui::FillMethod::Radial360, .fillOrigin = 2},
    {.path = "TimeCircle/LightParent", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "TimeCircle/LightParent/LightPoint", .position = {0, 75}, .size = {18, 18}},
    {.path = "ObjectGroup", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "ObjectGroup/RectName", .position = {0, -60}, .size = {170, 30}},
    {.path = "ObjectGroup/RectName/TextName",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0},
     .textSize = 20},
    {.path = "ObjectGroup/ObjectBalance", .position = {0, -93}, .size = {212.5f, 40}},
    {.path = "ObjectGroup/ObjectBalance/RectIconChip", .position = {-85, 0}, .size = {40, 40}},
    {.path = "ObjectGroup/ObjectBalance/TextBalance",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .position = {20, 0},
     .size = {-40, 0},
     .textSize = 24},
    {.path = "ObjectGroup/ObjectWait", .position = {0, -93}, .size = {170, 30}},
    {.path = "ObjectGroup/ObjectWait/TextWait",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0},
     .textSize = 20},
    {.path = "ObjectCardCount", .position = {0, 100}, .size = {48, 30}},
    {.path = "ObjectCardCount/TextCardCount",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .size = {0, 0},
     .textSize = 22},
    {.path = "ObjectPass", .position = {0, 58}, .size = {96, 40}},
    // The word on the plate's body, above its ribbon ends.
    {.path = "ObjectPass/TextPass",
     .anchorMin = ui::kStretchMin,
     .anchorMax = ui::kStretchMax,
     .position = {0, 3},
     .size = {-16, -8},
     .textSize = 18},
    {.path = "ChatBubble", .position = {110, 80}, .size = {170, 60}},
    {.path = "ChatBubbleInverse", .position = {-110, 80}, .size = {170, 60}},
    {.path = "TransformGift", .position = {85, 0}, .size = {0, 0}},
    {.path = "TransformEmoticon", .size = {0, 0}},
};

// A result screen, from its own node: the veil over the whole table, the
// panel in the middle with the title at its top, the winner's label and the
// four rows below it (the winner's in the light), the close control in the
// panel's corner. Rows and the fee hang from the panel's top edge, so the
// 13-card screen's taller panel only adds the card row at the bottom.
constexpr ui::Vec2 kTop{0.5f, 1};
constexpr ui::Place FromTop(std::string_view path, float x, float y, float w, float h) {
  ui::Place p = ui::At(path, x, y, w, h);
  p.anchorMin = p.anchorMax = kTop;
  return p;
}
constexpr float kRowTop = -190, kRowStep = 84;
constexpr ui::Vec2 kRowSize{720, 76};

const ui::Place kResultPlaces[] = {
    ui::Fill("Backdrop"),
    {.path = "Panel", .position = {0, 10}, .size = {800, 510}},
    FromTop("Panel/Light", 0, kRowTop, 770, 96),
    FromTop("Panel/TextResult", 0, -62, 340, 76),
    FromTop("Panel/TextWinner", -95, -127, 170, 36),
    ui::Hung("Panel/ResultButton", {1, 1}, -14, -14, 60, 60),
    FromTop("Panel/Player0", 0, kRowTop, kRowSize.x, kRowSize.y),
    FromTop("Panel/Player1", 0, kRowTop - kRowStep, kRowSize.x, kRowSize.y),
    FromTop("Panel/Player2", 0, kRowTop - 2 * kRowStep, kRowSize.x, kRowSize.y),
    FromTop("Panel/Player3", 0, kRowTop - 3 * kRowStep, kRowSize.x, kRowSize.y),
    // The fee label slides down 50 from here and ends beside the winner's amount.
    FromTop("Panel/Fee", 330, kRowTop + 50, 130, 32),
    ui::WithText(ui::Fill("Panel/Fee/TextFee"), 22),
    // The 13-card screen's cards, when it shows them.
    ui::Arranged(FromTop("Panel/CardParent", 0, -545, 0, 80), ui::Arrangement::Axis::Horizontal, 52, 74, -10),
};

// Each row: its place mark, the avatar in its frame, the name, the amount on
// its chip strip.
const ui::Place kResultRowPlaces[] = {
    ui::At("Rank", -325, 0, 56, 56),
    ui::At("AvatarMask", -255, 0, 64, 64),
    ui::Fill("AvatarMask/Avatar"),
    ui::At("AvatarBorder", -255, 0, 72, 72),
    ui::WithText(ui::At("TextName", -85, 0, 230, 40), 26),
    ui::At("ChipBg", 145, 0, 230, 48),
    ui::Hung("ChipBg/ChipIcon", {0, 0.5f}, 6, 0, 40, 40),
    {.path = "ChipBg/TextChip", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .position = {22, 0},
     .size = {-52, 0}, .textSize = 28},
};

const ui::Place kDragonPlaces[] = {
    {.path = "Panel", .position = {0, -10}, .size = {800, 620}},
};

}  // namespace

void BGTScene::ApplyLayout(ui::Node& root) {
  // The seat views' own rows first: the table's rows then set each seat's hand.
  if (ui::Node* seats = root.Find("BGTCanvas/PlayersTemplate"))
    for (const auto& seat : seats->Children()) ui::Apply(*seat, kSeatViewPlaces, kSceneKey);
  ui::Apply(root, kBGTPlaces, kSceneKey);
  for (const char* screen : {"BGTCanvas/ResultPanel", "BGTCanvas/ResultDragon"})
    if (ui::Node* node = root.Find(screen)) {
      ui::Apply(*node, kResultPlaces, kSceneKey);
      for (int i = 0; i < BGTResult::kRows; ++i)
        if (ui::Node* row = node->Find("Panel/Player" + std::to_string(i))) ui::Apply(*row, kResultRowPlaces, kSceneKey);
    }
  if (ui::Node* dragon = root.Find("BGTCanvas/ResultDragon")) ui::Apply(*dragon, kDragonPlaces, kSceneKey);
}

}  // namespace big_two
