// The places of the Susun table on the 1280 x 720 design canvas (origin at
// its centre, y up). The table's display is a 1920 x 1080 layer at 2/3, so
// its numbers (the seats' part offsets, the tile sizes) stand as the table's
// rules give them; what those rules fix is set by the code that follows
// them (the seat views' parts by place, the avatar sizes, the icon's size),
// and these are the scene's own choices.
#include "domino_susun/DMSScene.h"
#include "platform/ui/ScreenLayout.h"
#include "table_common/TableLayout.h"

namespace susun {

namespace {

namespace ui = platform::ui;
namespace table_layout = table_common::layout;
using namespace platform::ui::rows;
using table_layout::Point;

constexpr ui::Vec2 kTopRight{1, 1};
constexpr ui::Vec2 kLeft{0, 0.5f};

#define DMS_VIEW "DMSCanvas/DMSUIManager/"

// The four places, from the local player's at the bottom left round the
// table: the left, the top, the right.
constexpr float kPlace0X = -840, kPlace0Y = -300, kPlace1X = -800, kPlace1Y = 80, kPlace2X = -380, kPlace2Y = 400,
                kPlace3X = 800, kPlace3Y = 80;
// The local player's hand: the seat view at (10, -17) in its group, the hand
// at (211, 0) in the view.
constexpr float kLocalHandX = kPlace0X + 10 + 211, kLocalHandY = kPlace0Y - 17;

const ui::Place kDMSPlaces[] = {
    Fill("DMSCanvas"),
    Fill("DMSCanvas/tableBg"),
    table_layout::TableLayer("DMSCanvas/DMSUIManager"),
    // The room strip under the side menu's button: the room's name, the
    // stake, the pass price and the speed, a row each.
    At(DMS_VIEW "roomStrip", -770, 310, 340, 170),
    At(DMS_VIEW "roomStrip/back", -140, 56, 40, 40),
    At(DMS_VIEW "roomStrip/difficulty", -96, 56, 32, 32),
    WithText(At(DMS_VIEW "roomStrip/difficultyText", 40, 56, 220, 36), 26),
    At(DMS_VIEW "roomStrip/chip", -140, 18, 32, 32),
    WithText(At(DMS_VIEW "roomStrip/roomStakeText", 10, 18, 260, 36), 26),
    At(DMS_VIEW "roomStrip/prize_pass", -140, -20, 32, 32),
    WithText(At(DMS_VIEW "roomStrip/roomStakePassText", 10, -20, 260, 36), 26),
    At(DMS_VIEW "roomStrip/wifi", -140, -58, 32, 32),
    WithText(At(DMS_VIEW "roomStrip/roomSpeedText", 10, -58, 260, 36), 26),
    Fill(DMS_VIEW "preventClick"),
    At(DMS_VIEW "passBtn", 420, -190, 200, 72),
    Fill(DMS_VIEW "passBtn/passButtonText"),
    // The prize pool at the top right of the line.
    Point(DMS_VIEW "prizePool", 420, 400),
    At(DMS_VIEW "prizePool/bg_prize", 0, 0, 330, 110),
    At(DMS_VIEW "prizePool/prize_dollar", -115, 0, 70, 70),
    WithText(At(DMS_VIEW "prizePool/hadiahText", 35, 25, 230, 34), 24),
    WithText(At(DMS_VIEW "prizePool/prizeText", 35, -18, 230, 46), 36),

    Point(DMS_VIEW "seatPositions/place0", kPlace0X, kPlace0Y),
    Point(DMS_VIEW "seatPositions/place1", kPlace1X, kPlace1Y),
    Point(DMS_VIEW "seatPositions/place2", kPlace2X, kPlace2Y),
    Point(DMS_VIEW "seatPositions/place3", kPlace3X, kPlace3Y),
    // Until the local player sits, seat n stands at place n.
    Point(DMS_VIEW "playerSeats/seat0", kPlace0X, kPlace0Y),
    Point(DMS_VIEW "playerSeats/seat1", kPlace1X, kPlace1Y),
    Point(DMS_VIEW "playerSeats/seat2", kPlace2X, kPlace2Y),
    Point(DMS_VIEW "playerSeats/seat3", kPlace3X, kPlace3Y),
    // The first-turn icon beside each place's avatar, clear of the revealed
    // rows (the bottom seat's over its avatar's top left, the top seat's by
    // its avatar's top left); it rests at the table's centre.
    Point(DMS_VIEW "dealerIconPos/spot0", -935, -250),
    Point(DMS_VIEW "dealerIconPos/spot1", -700, 190),
    Point(DMS_VIEW "dealerIconPos/spot2", -480, 480),
    Point(DMS_VIEW "dealerIconPos/spot3", 700, 190),
    Point(DMS_VIEW "localDealerIconPos", -935, -250),
    Point(DMS_VIEW "dealerIcon"),

    // The panels at the bottom right, the tile counters at the top.
    At(DMS_VIEW "chatPanel", 860, -460, 100, 100),
    Point(DMS_VIEW "autoPlayPanel", 850, -330),
    At(DMS_VIEW "autoPlayPanel/autoPlayBtn", 0, 0, 170, 80),
    WithText(Fill(DMS_VIEW "autoPlayPanel/autoPlayBtn/autoPlayTxt"), 24),
    WithText(At(DMS_VIEW "autoPlayPanel/autoPlayTextOn", 0, 56, 120, 30), 22),
    WithText(At(DMS_VIEW "autoPlayPanel/autoPlayTextOff", 0, 56, 120, 30), 22),
    At(DMS_VIEW "autoPlayPanel/autoAutoplay", 70, 40, 36, 36),
    At(DMS_VIEW "domCount", 100, 490, 460, 64),

    // The line of play lays out about the canvas's centre in the table
    // layer's units, at its scale: its tiles are the seats' size and its
    // bounds keep it between the side seats. So do its clues; a first clue
    // stands where the first tile settles.
    {.path = "DMSCanvas/DMSPileController",
     .size = {0, 0},
     .scale = ui::Vec2{table_layout::kTableScale, table_layout::kTableScale}},
    At("DMSCanvas/DMSPileController/dominoTemplate", 0, 50, 65, 130),
    At("DMSCanvas/DMSPileController/cluePos", 0, 0, 0, 0),
    // The signal icon at the top right.
    Hung("DMSCanvas/ImageSignal", kTopRight, -20, -16, 48, 48),
    // The live table's round id at the top right, over the prize pool and
    // clear of the pip counter (the replay makes and places its own).
    {.path = "DMSCanvas/roundIdTxt", .position = {390, 338}, .size = {300, 30}, .optional = true, .textSize = 20},
    // The developer log stands closed at (-450, 0) beyond the left edge and
    // slides in to (450, 0); its open button stays in sight at the edge.
    Hung("DMSCanvas/DMSGameLog", kLeft, 0, 0, 0, 0),
    At("DMSCanvas/DMSGameLog/gamelog", -450, 0, 600, 720),
    Fill("DMSCanvas/DMSGameLog/gamelog/scroll"),
    At("DMSCanvas/DMSGameLog/gamelog/popupBtn", 475, -40, 40, 40),
    At("DMSCanvas/DMSGameLog/gamelog/clearLogBtn", 250, 330, 34, 34),
    // The deal, in the table's layer: four columns of backs 85 apart land
    // in the middle; they fly to the local player's seven slots along the
    // own hand and to each other place's hand.
    Point(DMS_VIEW "DMSCardController"),
    Point(DMS_VIEW "DMSCardController/cardMidTable", -128, 40),
    Point(DMS_VIEW "DMSCardController/cardPool"),
    Point(DMS_VIEW "DMSCardController/targets"),
    At(DMS_VIEW "DMSCardController/targets/localPlayerCardPos0", kLocalHandX + 0, kLocalHandY, 115, 230),
    At(DMS_VIEW "DMSCardController/targets/localPlayerCardPos1", kLocalHandX + 125, kLocalHandY, 115, 230),
    At(DMS_VIEW "DMSCardController/targets/localPlayerCardPos2", kLocalHandX + 250, kLocalHandY, 115, 230),
    At(DMS_VIEW "DMSCardController/targets/localPlayerCardPos3", kLocalHandX + 375, kLocalHandY, 115, 230),
    At(DMS_VIEW "DMSCardController/targets/localPlayerCardPos4", kLocalHandX + 500, kLocalHandY, 115, 230),
    At(DMS_VIEW "DMSCardController/targets/localPlayerCardPos5", kLocalHandX + 625, kLocalHandY, 115, 230),
    At(DMS_VIEW "DMSCardController/targets/localPlayerCardPos6", kLocalHandX + 750, kLocalHandY, 115, 230),
    At(DMS_VIEW "DMSCardController/targets/otherPlayerCardPos0", kPlace0X - 138, kPlace0Y + 9, 65, 130),
    At(DMS_VIEW "DMSCardController/targets/otherPlayerCardPos1", kPlace1X + 147, kPlace1Y, 65, 130),
    At(DMS_VIEW "DMSCardController/targets/otherPlayerCardPos2", kPlace2X + 146, kPlace2Y, 65, 130),
    At(DMS_VIEW "DMSCardController/targets/otherPlayerCardPos3", kPlace3X - 150, kPlace3Y + 9, 65, 130),
    // The pip counter's seven pips with their counts in the tile-counter panel.
    Fill(DMS_VIEW "domCount/DMSDominoCounted"),
    At(DMS_VIEW "domCount/DMSDominoCounted/pip0", -195, 0, 60, 60),
    At(DMS_VIEW "domCount/DMSDominoCounted/pip1", -130, 0, 60, 60),
    At(DMS_VIEW "domCount/DMSDominoCounted/pip2", -65, 0, 60, 60),
    At(DMS_VIEW "domCount/DMSDominoCounted/pip3", 0, 0, 60, 60),
    At(DMS_VIEW "domCount/DMSDominoCounted/pip4", 65, 0, 60, 60),
    At(DMS_VIEW "domCount/DMSDominoCounted/pip5", 130, 0, 60, 60),
    At(DMS_VIEW "domCount/DMSDominoCounted/pip6", 195, 0, 60, 60),
    At(DMS_VIEW "domCount/DMSDominoCounted/*/face", -12, 0, 24, 40),
    WithText(At(DMS_VIEW "domCount/DMSDominoCounted/*/count", 16, 0, 30, 40), 26),
    // Chips rest and a win starts on the prize pool's icon, clear of its amount.
    Fill(DMS_VIEW "DMSMotion"),
    Point(DMS_VIEW "DMSMotion/winChipStart", 305, 400),
    Point(DMS_VIEW "DMSMotion/chipContainer", 305, 400),
    Point(DMS_VIEW "DMSMotion/chipMoveParent"),
    WithText(At(DMS_VIEW "DMSMotion/stakePassTxt", 0, 0, 260, 50), 36),
    // The score board over the table's middle: banner, captions, four rows.
    Fill("DMSCanvas/DMSScoreBoardController"),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel", 0, 0, 760, 480),
    Fill("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/panel"),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/WinLoseMsg", 0, 210, 420, 110),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/closeBtn", 345, 205, 56, 56),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/header", 0, 120, 720, 40),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/row0", 0, 60, 720, 60),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/row1", 0, -5, 720, 60),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/row2", 0, -70, 720, 60),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/row3", 0, -135, 720, 60),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/avatarPanel", -320, 0, 52, 52),
    Fill("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/avatarPanel/avatar"),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/avatarBorder", -320, 0, 58, 58),
    WithText(At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/username", -170, 0, 220, 40), 22),
    WithText(At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/totalValue", 0, 0, 100, 40), 22),
    WithText(At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/pass", 100, 0, 90, 40), 22),
    WithText(At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/card", 215, 0, 130, 40), 22),
    WithText(At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/*/profit", 320, 0, 90, 40), 22),
    // The countdown over the line: the number inside its turning wheel.
    Fill("DMSCanvas/DMSNotificationController"),
    At("DMSCanvas/DMSNotificationController/countdown", 0, 40, 240, 240),
    Fill("DMSCanvas/DMSNotificationController/countdown/panel"),
    At("DMSCanvas/DMSNotificationController/countdown/timerWheel", 0, 0, 220, 220),
    WithText(At("DMSCanvas/DMSNotificationController/countdown/timerCountdown", 0, 0, 200, 120), 72),
};

// Each seat group's avatar and buttons, the same at each of the four; the
// local player's avatar is made larger by the code.
#define DMS_SEAT_PLACES(n)                                                         \
  At(DMS_VIEW "playerSeats/seat" #n "/playerAvatar", 0, 0, 150, 150),               \
      Fill(DMS_VIEW "playerSeats/seat" #n "/playerAvatar/avatar", 8),               \
      Fill(DMS_VIEW "playerSeats/seat" #n "/playerAvatar/profileButton"),           \
      At(DMS_VIEW "playerSeats/seat" #n "/playerAvatar/giftPos", 0, 0, 50, 50),     \
      At(DMS_VIEW "playerSeats/seat" #n "/invBtn", 0, 0, 120, 120),                 \
      At(DMS_VIEW "playerSeats/seat" #n "/seatBtn", 0, 0, 120, 120)

const ui::Place kDMSSeatPlaces[] = {DMS_SEAT_PLACES(0), DMS_SEAT_PLACES(1), DMS_SEAT_PLACES(2), DMS_SEAT_PLACES(3)};

// A seat view's parts that keep their places whatever the seat's place: the
// frame round the avatar, the name and the chips below it, the waiting
// panel over it, the counters' own parts, the anchors and the bubbles (the
// mirrored one to the right).
#define DMS_SEAT_VIEW_PLACES(frame, nameWidth, nameY, chipY, bubbleY, tilesX, tilesY) \
  At("playerFrame", 0, 0, frame, frame),                                           \
      At("usernamePanel", 0, nameY, nameWidth, 32),                                \
      WithText(Fill("usernamePanel/usernameText"), 22),                            \
      At("chipPanel", 0, chipY, (frame) - 10, 30),                                 \
      At("chipPanel/chipIcon", -((frame) - 10) / 2 + 16, 0, 24, 24),                \
      WithText(At("chipPanel/playerChipTxt", 10, 0, (frame) - 40, 30), 22),        \
      At("waitNewRoundPanel", 0, 0, (frame) - 10, 44),                             \
      WithText(Fill("waitNewRoundPanel/waitText"), 24),                            \
      At("passCollection", 0, 0, 70, 32), At("passCollection/passCountBg", 0, 0, 70, 32), \
      WithText(At("passCollection/passCounterTMP", 0, 0, 70, 32), 22),             \
      At("cardCounterCollection", tilesX, tilesY, 48, 36),                         \
      WithText(Fill("cardCounterCollection/cardCounterTMP"), 24),                  \
      At("passObj", 0, 0, 110, 44), At("turnIcon", 0, 0, 40, 40),                  \
      At("giftButton", 0, 0, 50, 50), Point("emoticonAnim"), Point("chipGainPos", 0, 70), \
      At("chatBubbleOnPlayer/Bubble", -170, bubbleY, 240, 80),                     \
      WithText(Fill("chatBubbleOnPlayer/Bubble/Message", 8), 22),                  \
      At("chatBubbleOnPlayerReversed/Bubble", 170, bubbleY, 240, 80),              \
      WithText(Fill("chatBubbleOnPlayerReversed/Bubble/Message", 8), 22)

// The name plates are wider than the names' limits (130 and 180); the local
// player's tile counter, which the places do not move, stands over the
// avatar's top left.
const ui::Place kDMSOtherSeatViewPlaces[] = {DMS_SEAT_VIEW_PLACES(160, 170, -95, -126, 80, 0, 0)};
const ui::Place kDMSLocalSeatViewPlaces[] = {DMS_SEAT_VIEW_PLACES(195, 220, -112, -142, 150, -60, 120)};

#undef DMS_SEAT_VIEW_PLACES
#undef DMS_SEAT_PLACES
#undef DMS_VIEW

}  // namespace

void DMSScene::ApplyLayout(platform::ui::Node& root) {
  ui::Apply(root, kDMSPlaces, kSceneKey);
  ui::Apply(root, kDMSSeatPlaces, kSceneKey);
}

void DMSScene::ApplySeatViewLayout(platform::ui::Node& seatView, bool local) {
  ui::Apply(seatView, local ? std::span<const ui::Place>(kDMSLocalSeatViewPlaces)
                            : std::span<const ui::Place>(kDMSOtherSeatViewPlaces),
            kSceneKey);
}

}  // namespace susun
