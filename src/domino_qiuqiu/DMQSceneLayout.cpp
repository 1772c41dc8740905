// The places of the QiuQiu table on the 1280 x 720 design canvas (origin at
// its centre, y up), and of the seat widgets' and turn timers' parts. What
// the table's rules fix (the hands', bets' and anchors' offsets by seat, the
// avatar sizes, the fold button's two places, the ring sizes) is set by the
// code that follows them; these are the scene's own choices.
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQScene.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "platform/ui/ScreenLayout.h"
#include "table_common/ChatReceive.h"

namespace qiuqiu {

namespace {

namespace ui = platform::ui;

constexpr ui::Vec2 kTopLeft{0, 1};
constexpr ui::Vec2 kTop{0.5f, 1};
constexpr ui::Vec2 kNoSize{0, 0};

#define DMQ_VIEW "DMQCanvas/DMQUIManager/"
#define DMQ_BETS "DMQCanvas/DMQBetController/"
#define DMQ_STRETCH .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = kNoSize

// The seven places of a full table, clockwise from the bottom; a four-seat
// table uses the second, fourth, fifth and seventh of them.
constexpr ui::Vec2 kSlot0{0, -215}, kSlot1{-560, 31}, kSlot2{-396, 165}, kSlot3{-200, 250}, kSlot4{200, 250},
    kSlot5{396, 165}, kSlot6{560, 31};
constexpr ui::Vec2 kLocalSeat{-340, -235};
// The pot stacks' first row: a full stack with its label spans 108 x 141
// units of its holder (from 83 left of its place to 25 right, 72 below to 69
// above), drawn at this scale; three rows stand under the jackpot.
constexpr float kPotScale = 0.6f;
constexpr ui::Vec2 kPotStacks{0, 61};

const ui::Place kDMQPlaces[] = {
    {.path = "DMQCanvas", DMQ_STRETCH},
    {.path = "DMQCanvas/tableBg", DMQ_STRETCH},
    // The view fills the canvas; the room's captions stand at its top left,
    // the jackpot at the top.
    {.path = "DMQCanvas/DMQUIManager", DMQ_STRETCH},
    {.path = DMQ_VIEW "roomTypeObj", .anchorMin = kTopLeft, .anchorMax = kTopLeft, .pivot = kTopLeft,
     .position = {100, -16}, .size = {260, 32}},
    {.path = DMQ_VIEW "roomTypeObj/roomTypeText", DMQ_STRETCH},
    {.path = DMQ_VIEW "roomBetObj", .anchorMin = kTopLeft, .anchorMax = kTopLeft, .pivot = kTopLeft,
     .position = {100, -52}, .size = {260, 32}},
    {.path = DMQ_VIEW "roomBetObj/roomBetText", DMQ_STRETCH},
    {.path = DMQ_VIEW "roomSpeedObj", .anchorMin = kTopLeft, .anchorMax = kTopLeft, .pivot = kTopLeft,
     .position = {100, -88}, .size = {260, 32}},
    {.path = DMQ_VIEW "roomSpeedObj/roomSpeedText", DMQ_STRETCH},
    {.path = DMQ_VIEW "jackpotPanel", .anchorMin = kTop, .anchorMax = kTop, .pivot = kTop, .position = {0, -12},
     .size = {300, 60}},
    {.path = DMQ_VIEW "jackpotPanel/jackpotQtyTxt", DMQ_STRETCH},
    // The background is sized to the total in place: it hangs from the
    // panel's top, not stretched over it, so it stays under the top edge.
    {.path = DMQ_VIEW "jackpotPanel/jackpotBg", .anchorMin = kTop, .anchorMax = kTop, .pivot = kTop},
    {.path = DMQ_VIEW "jackpotPanel/jackpotSpawnPos", .position = {0, -20}},
    // The breakdown unfolds downwards from under the jackpot.
    {.path = DMQ_VIEW "jackpotBreakdown", .anchorMin = kTop, .anchorMax = kTop, .pivot = kTop, .position = {0, -76},
     .size = {238, 0}},
    {.path = DMQ_VIEW "jackpotBreakdown/breakdownTypeTxt", .position = {0, -40}, .size = {220, 30}},
    {.path = DMQ_VIEW "jackpotBreakdown/breakdownQtyTxt", .position = {0, -90}, .size = {220, 30}},
    {.path = DMQ_VIEW "jackpotBreakdown/jackpotExplaination", .position = {0, -200}, .size = {220, 160}},
    {.path = DMQ_VIEW "chatAndLogObj", .position = {-370, -190}, .size = {64, 64}},
    // The chat preview: the last log line in the column between the own
    // avatar and the own hand, its rows growing upward from the bottom edge
    // (the replay viewer's table has no chat).
    {.path = table_common::ChatReceive::kTableLogPath,
     .anchorMin = {0, 0},
     .anchorMax = {0, 0},
     .pivot = {0, 0},
     .position = {250, 10},
     .size = {DMQGameManager::kTableLogWidth, DMQGameManager::kTableLogRows * DMQGameManager::kTableLogFontSize * 1.2f},
     .optional = true},
    // The auto-play caption on one line under its button, leaning inward
    // so that its longer wording stays on the canvas.
    {.path = DMQ_VIEW "autoPlayBtn/autoPlayTxt", .position = {-25, -37}, .size = {150, 24}, .textSize = 18},
    // The replay viewer's table has no connection to show.
    {.path = "DMQCanvas/ImageSignal", .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-100, -12},
     .size = {40, 40}, .optional = true},

    {.path = DMQ_VIEW "playerSeats7Player/slot0", .position = kSlot0},
    {.path = DMQ_VIEW "playerSeats7Player/slot1", .position = kSlot1},
    {.path = DMQ_VIEW "playerSeats7Player/slot2", .position = kSlot2},
    {.path = DMQ_VIEW "playerSeats7Player/slot3", .position = kSlot3},
    {.path = DMQ_VIEW "playerSeats7Player/slot4", .position = kSlot4},
    {.path = DMQ_VIEW "playerSeats7Player/slot5", .position = kSlot5},
    {.path = DMQ_VIEW "playerSeats7Player/slot6", .position = kSlot6},
    {.path = DMQ_VIEW "playerSeats4Player/slot0", .position = kSlot1},
    {.path = DMQ_VIEW "playerSeats4Player/slot1", .position = kSlot3},
    {.path = DMQ_VIEW "playerSeats4Player/slot2", .position = kSlot4},
    {.path = DMQ_VIEW "playerSeats4Player/slot3", .position = kSlot6},
    // The local player sits left of the middle, its large tiles to its right.
    {.path = DMQ_VIEW "localPlayerSeatPosition", .position = kLocalSeat},
    {.path = DMQ_VIEW "playerSeatPosition/seat0", .position = kSlot0},
    {.path = DMQ_VIEW "playerSeatPosition/seat1", .position = kSlot1},
    {.path = DMQ_VIEW "playerSeatPosition/seat2", .position = kSlot2},
    {.path = DMQ_VIEW "playerSeatPosition/seat3", .position = kSlot3},
    {.path = DMQ_VIEW "playerSeatPosition/seat4", .position = kSlot4},
    {.path = DMQ_VIEW "playerSeatPosition/seat5", .position = kSlot5},
    {.path = DMQ_VIEW "playerSeatPosition/seat6", .position = kSlot6},
    // The dealer icon beside each place's avatar, toward the table.
    {.path = DMQ_VIEW "dealerIconPos/spot0", .position = {60, -145}},
    {.path = DMQ_VIEW "dealerIconPos/spot1", .position = {-500, 101}},
    {.path = DMQ_VIEW "dealerIconPos/spot2", .position = {-336, 235}},
    {.path = DMQ_VIEW "dealerIconPos/spot3", .position = {-140, 320}},
    {.path = DMQ_VIEW "dealerIconPos/spot4", .position = {140, 320}},
    {.path = DMQ_VIEW "dealerIconPos/spot5", .position = {336, 235}},
    {.path = DMQ_VIEW "dealerIconPos/spot6", .position = {500, 101}},
    {.path = DMQ_VIEW "localDealerIconPos", .position = {-425, -115}},
    {.path = DMQ_VIEW "dealerDealerIconPos", .position = {0, 120}},
    {.path = DMQ_VIEW "dealerIcon", .position = {0, 120}, .size = kNoSize},

    // The command panel at the bottom right, the pre-selections in its
    // place between turns, the raise panel above it.
    {.path = DMQ_VIEW "commandPanel", .position = {420, -315}, .size = {460, 60}},
    {.path = DMQ_VIEW "commandPanel/checkBtn", .position = {-72, 0}, .size = {100, 56}},
    {.path = DMQ_VIEW "commandPanel/checkBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "commandPanel/callBtn", .position = {-72, 0}, .size = {100, 56}},
    {.path = DMQ_VIEW "commandPanel/callBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "commandPanel/raiseBtn", .position = {43, 0}, .size = {100, 56}},
    {.path = DMQ_VIEW "commandPanel/raiseBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "commandPanel/confirmRaiseBtn", .position = {43, 0}, .size = {100, 56}},
    {.path = DMQ_VIEW "commandPanel/confirmRaiseBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "commandPanel/foldBtn", .position = {-187, 0}, .size = {100, 56}},
    {.path = DMQ_VIEW "commandPanel/foldBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "commandPanel/allInBtn", .position = {158, 0}, .size = {100, 56}},
    {.path = DMQ_VIEW "commandPanel/allInBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "autoCommandPanel", .position = {420, -315}, .size = {460, 60}},
    {.path = DMQ_VIEW "autoCommandPanel/autoCheckBtn", .position = {-150, 0}, .size = {140, 50}},
    {.path = DMQ_VIEW "autoCommandPanel/autoCheckBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "autoCommandPanel/autoCheckBtn/checkChecked", .position = {-55, 0}, .size = {24, 24}},
    {.path = DMQ_VIEW "autoCommandPanel/autoFoldBtn", .position = {0, 0}, .size = {140, 50}},
    {.path = DMQ_VIEW "autoCommandPanel/autoFoldBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "autoCommandPanel/autoFoldBtn/checkFoldChecked", .position = {-55, 0}, .size = {24, 24}},
    {.path = DMQ_VIEW "autoCommandPanel/autoCallBtn", .position = {150, 0}, .size = {140, 50}},
    {.path = DMQ_VIEW "autoCommandPanel/autoCallBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "autoCommandPanel/autoCallBtn/callChecked", .position = {-55, 0}, .size = {24, 24}},
    {.path = DMQ_VIEW "raiseSliderObj", .position = {420, -235}, .size = {440, 76}},
    {.path = DMQ_VIEW "raiseSliderObj/slider", .position = {10, 18}, .size = {280, 18}},
    {.path = DMQ_VIEW "raiseSliderObj/betValText", .position = {-175, 18}, .size = {80, 28}},
    {.path = DMQ_VIEW "raiseSliderObj/maxBtn", .position = {185, 18}, .size = {60, 28}},
    {.path = DMQ_VIEW "raiseSliderObj/maxBtn/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn1", .position = {-105, -18}, .size = {90, 28}},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn1/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn2", .position = {0, -18}, .size = {90, 28}},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn2/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn3", .position = {105, -18}, .size = {90, 28}},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn3/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn4", .position = {185, -18}, .size = {60, 28}},
    {.path = DMQ_VIEW "raiseSliderObj/RaiseBtn4/caption", DMQ_STRETCH},
    {.path = DMQ_VIEW "autoPlayBtn", .position = {585, 320}, .size = {80, 50}},
    {.path = DMQ_VIEW "autoPlayBtn/autoPlayOff", DMQ_STRETCH},
    {.path = DMQ_VIEW "autoPlayBtn/autoPlayOn", DMQ_STRETCH},

    // The dealer sits above the middle of the table; its size is its own.
    {.path = "DMQCanvas/dealerImg", .position = {0, 170}},
    // The chips: the pot loose just below the dealer, between the top seats'
    // tiles, the pot stacks over it.
    {.path = "DMQCanvas/DMQBetController", DMQ_STRETCH},
    {.path = DMQ_BETS "dealerBetSpreadRT", .position = {0, 0}, .size = {200, 50}},
    // The pot stacks rise in rows of three over the dealer, drawn smaller:
    // above the result panel, between the top seats' shown hands, under the
    // jackpot.
    {.path = DMQ_BETS "dealerBetStackedRT", .position = kPotStacks, .scale = ui::Vec2{kPotScale, kPotScale}},
    // The total under the pot's chips, clear of them: the sides of the
    // dealer are where the top seats' hands lie.
    {.path = DMQ_BETS "betContainerText", .position = {0, -45}, .size = {180, 34}},
    {.path = DMQ_BETS "betContainerText/dealerTotalBetTxt", DMQ_STRETCH},
    // The developer log waits beyond the right edge and slides in from it;
    // its open button stays in sight at the edge (its panel's places are its own).
    {.path = "DMQCanvas/DMQGameLog", .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .size = kNoSize},
    // The side menu's button at the top left, its panel below it (the
    // replay viewer's table has no menu).
    {.path = "Menu", DMQ_STRETCH, .optional = true},
    {.path = "Menu/menuBtn_", .anchorMin = kTopLeft, .anchorMax = kTopLeft, .pivot = kTopLeft, .position = {12, -12},
     .size = {76, 76}, .optional = true},
    {.path = "Menu/menuBtn2_", .anchorMin = kTopLeft, .anchorMax = kTopLeft, .pivot = kTopLeft, .position = {12, -12},
     .size = {76, 76}, .optional = true},
    {.path = "Menu/menuPanel_", DMQ_STRETCH, .optional = true},
    {.path = "Menu/menuPanel_/background", DMQ_STRETCH, .optional = true},
    ui::Arranged({.path = "Menu/menuPanel_/panel", .anchorMin = kTopLeft, .anchorMax = kTopLeft, .pivot = kTopLeft,
                  .position = {12, -96}, .size = {340, 0}, .optional = true},
                 ui::Arrangement::Axis::Vertical, 300, 60, 10),
};

// Every seat's buttons and avatar, the same at each of the seven.
#define DMQ_SEAT_PLACES(n)                                                                                  \
  {.path = DMQ_VIEW "playerSeatPosition/seat" #n "/seatBtn", .size = {90, 90}},                           \
      {.path = DMQ_VIEW "playerSeatPosition/seat" #n "/inviteBtn", .size = {90, 90}},                     \
      {.path = DMQ_VIEW "playerSeatPosition/seat" #n "/profilePictureObj", .size = {150, 150}},             \
      {.path = DMQ_VIEW "playerSeatPosition/seat" #n "/profilePictureObj/playerProfilePicture",             \
       .size = {150, 150}},                                                                                 \
      {.path = DMQ_VIEW "playerSeatPosition/seat" #n "/profPicOpenBtn", .size = {100, 100}}

const ui::Place kDMQSeatPlaces[] = {DMQ_SEAT_PLACES(0), DMQ_SEAT_PLACES(1), DMQ_SEAT_PLACES(2), DMQ_SEAT_PLACES(3),
                                    DMQ_SEAT_PLACES(4), DMQ_SEAT_PLACES(5), DMQ_SEAT_PLACES(6)};

// A seat widget's parts around its avatar (another player's at the seat's
// centre, the local player's at (-175, 35)): the name and the chips just
// below it.
#define DMQ_WIDGET_PLACES(x, y, frame)                                                                       \
  {.path = "profileFrame", .position = {x, y}, .size = {frame, frame}},                                     \
      {.path = "playerName", .position = {x, y - (frame) / 2 - 17}, .size = {frame, 30}},                   \
      {.path = "playerName/playerNameTxt", DMQ_STRETCH, .textSize = 22},                                                    \
      {.path = "playerChipObj", .position = {x, y - (frame) / 2 - 47}, .size = {frame - 10, 28}},           \
      {.path = "playerChipObj/playerChipTxt", DMQ_STRETCH, .textSize = 20},                                                 \
      {.path = "waitNewRoundObj", .position = {x, y}, .size = {frame - 10, 40}},                            \
      {.path = "waitNewRoundObj/waitText", DMQ_STRETCH},                                                    \
      {.path = "actionCheck", .position = {x, y + 62}, .size = {110, 34}},                                  \
      {.path = "actionCall", .position = {x, y + 62}, .size = {110, 34}},                                   \
      {.path = "actionFold", .position = {x, y + 62}, .size = {110, 34}},                                   \
      {.path = "actionRaise", .position = {x, y + 62}, .size = {110, 34}},                                  \
      {.path = "actionAllIn", .position = {x, y + 62}, .size = {110, 34}},                                  \
      {.path = "dIcon", .position = {x + 60, y + 70}, .size = {42, 45}},                                    \
      {.path = "giftBtn", .size = DMQUIManager::kGiftButtonSize},                                          \
      {.path = "emoticonAnim", .position = {x, y}},                                                         \
      {.path = "chipGainPos", .position = {x, y + 40}},                                                     \
      {.path = "chatBubblePlayer/Bubble", .position = {x - 100, y + 70}, .size = {180, 60}},                \
      {.path = "chatBubblePlayer/Bubble/Message", DMQ_STRETCH},                                             \
      {.path = "chatBubblePlayerInverse/Bubble", .position = {x + 100, y + 70}, .size = {180, 60}},         \
      {.path = "chatBubblePlayerInverse/Bubble/Message", DMQ_STRETCH},                                      \
      {.path = "chatBubblePlayerLocal/Bubble", .position = {x, y + 125}, .size = {180, 60}},                \
      {.path = "chatBubblePlayerLocal/Bubble/Message", DMQ_STRETCH},                                        \
      {.path = "hand/cardValue", .position = {63, 60}, .size = {110, 44}},                                   \
      {.path = "hand/cardValue/cardValueLeft", .position = {-27, 0}, .size = {48, 40}},                     \
      {.path = "hand/cardValue/cardValueLeft/LeftCardValue", DMQ_STRETCH},                                  \
      {.path = "hand/cardValue/leftValueQ", .position = {-27, 28}, .size = {22, 22}},                       \
      {.path = "hand/cardValue/cardValueRight", .position = {27, 0}, .size = {48, 40}},                     \
      {.path = "hand/cardValue/cardValueRight/RightCardValue", DMQ_STRETCH},                                \
      {.path = "hand/cardValue/rightValueQ", .position = {27, 28}, .size = {22, 22}},                       \
      {.path = "hand/cardValue/specialCardValue", .size = {110, 44}},                                       \
      {.path = "hand/cardValue/qiuQiuEndValue", .position = {0, -40}, .size = {130, 36}},                   \
      {.path = "hand/cardValue/bigEndValue", .position = {0, -40}, .size = {130, 36}},                      \
      {.path = "hand/cardValue/smallEndValue", .position = {0, -40}, .size = {130, 36}},                    \
      {.path = "hand/cardValue/twinEndValue", .position = {0, -40}, .size = {130, 36}},                     \
      {.path = "hand/cardValue/sixDevilEndValue", .position = {0, -40}, .size = {130, 36}},                 \
      {.path = "hand/openCardPos0", .position = {0, 0}}, {.path = "hand/openCardPos1", .position = {40, 0}}, \
      {.path = "hand/openCardPos2", .position = {80, 0}}, {.path = "hand/openCardPos3", .position = {120, 0}}

const ui::Place kDMQOtherWidgetPlaces[] = {DMQ_WIDGET_PLACES(0, 0, 150)};
const ui::Place kDMQLocalWidgetPlaces[] = {DMQ_WIDGET_PLACES(-175, 35, 190)};

// A turn timer rings the avatar; the ring empties round from the top.
const ui::Place kDMQOtherTimerPlaces[] = {{.path = "", .position = {0, 0}},
                                          {.path = "back", .fill = ui::FillMethod::Radial360, .fillOrigin = 2}};
const ui::Place kDMQLocalTimerPlaces[] = {{.path = "", .position = {-175, 35}},
                                          {.path = "back", .fill = ui::FillMethod::Radial360, .fillOrigin = 2}};

#undef DMQ_WIDGET_PLACES
#undef DMQ_SEAT_PLACES
#undef DMQ_STRETCH
#undef DMQ_BETS
#undef DMQ_VIEW

}  // namespace

void DMQScene::ApplyLayout(platform::ui::Node& root) {
  ui::Apply(root, kDMQPlaces, kSceneKey);
  ui::Apply(root, kDMQSeatPlaces, kSceneKey);
}

void DMQScene::ApplyWidgetLayout(platform::ui::Node& widget, bool local) {
  if (local) {
    ui::Apply(widget, kDMQLocalWidgetPlaces, kSceneKey);
  } else {
    ui::Apply(widget, kDMQOtherWidgetPlaces, kSceneKey);
  }
}

void DMQScene::ApplyTimerLayout(platform::ui::Node& timer, bool local) {
  ui::Apply(timer, local ? std::span<const ui::Place>(kDMQLocalTimerPlaces) : std::span<const ui::Place>(kDMQOtherTimerPlaces),
            kSceneKey);
}

}  // namespace qiuqiu
