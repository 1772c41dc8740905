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
    // The deal: four columns of backs 85 apart land about the table's
    // centre; the local slots run along the bottom, one target per place.
    At("DMSCanvas/DMSCardController", 0, 0, 0, 0),
    At("DMSCanvas/DMSCardController/cardMidTable", -128, -40, 0, 0),
    At("DMSCanvas/DMSCardController/cardPool", 0, 0, 0, 0),
    At("DMSCanvas/DMSCardController/targets", 0, 0, 0, 0),
    At("DMSCanvas/DMSCardController/targets/localPlayerCardPos0", -375, -250, 115, 230),
    At("DMSCanvas/DMSCardController/targets/localPlayerCardPos1", -250, -250, 115, 230),
    At("DMSCanvas/DMSCardController/targets/localPlayerCardPos2", -125, -250, 115, 230),
    At("DMSCanvas/DMSCardController/targets/localPlayerCardPos3", 0, -250, 115, 230),
    At("DMSCanvas/DMSCardController/targets/localPlayerCardPos4", 125, -250, 115, 230),
    At("DMSCanvas/DMSCardController/targets/localPlayerCardPos5", 250, -250, 115, 230),
    At("DMSCanvas/DMSCardController/targets/localPlayerCardPos6", 375, -250, 115, 230),
    At("DMSCanvas/DMSCardController/targets/otherPlayerCardPos0", 0, -250, 65, 130),
    At("DMSCanvas/DMSCardController/targets/otherPlayerCardPos1", 470, 40, 65, 130),
    At("DMSCanvas/DMSCardController/targets/otherPlayerCardPos2", 0, 230, 65, 130),
    At("DMSCanvas/DMSCardController/targets/otherPlayerCardPos3", -470, 40, 65, 130),
    // The pip counter at the bottom left: seven pips with their counts.
    Hung("DMSCanvas/DMSDominoCounted", {0, 0}, 20, 20, 440, 72),
    Fill("DMSCanvas/DMSDominoCounted/panel"),
    At("DMSCanvas/DMSDominoCounted/pip0", -186, 0, 56, 64),
    At("DMSCanvas/DMSDominoCounted/pip1", -124, 0, 56, 64),
    At("DMSCanvas/DMSDominoCounted/pip2", -62, 0, 56, 64),
    At("DMSCanvas/DMSDominoCounted/pip3", 0, 0, 56, 64),
    At("DMSCanvas/DMSDominoCounted/pip4", 62, 0, 56, 64),
    At("DMSCanvas/DMSDominoCounted/pip5", 124, 0, 56, 64),
    At("DMSCanvas/DMSDominoCounted/pip6", 186, 0, 56, 64),
    At("DMSCanvas/DMSDominoCounted/*/face", 0, 12, 28, 36),
    WithText(At("DMSCanvas/DMSDominoCounted/*/count", 0, -20, 56, 24), 20),
    // Chips rest and a win starts at the prize pool above the line.
    Fill("DMSCanvas/DMSMotion"),
    At("DMSCanvas/DMSMotion/winChipStart", 0, 150, 0, 0),
    At("DMSCanvas/DMSMotion/chipContainer", 0, 150, 0, 0),
    At("DMSCanvas/DMSMotion/chipMoveParent", 0, 0, 0, 0),
    WithText(At("DMSCanvas/DMSMotion/stakePassTxt", 0, 0, 200, 40), 28),
    // The score board over the table's middle: banner, captions, four rows.
    Fill("DMSCanvas/DMSScoreBoardController"),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel", 0, 0, 760, 480),
    Fill("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/panel"),
    At("DMSCanvas/DMSScoreBoardController/ScoreboardPanel/WinLoseMsg", 0, 210, 420, 110),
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

}  // namespace

void DMSScene::ApplyLayout(platform::ui::Node& root) { ui::Apply(root, kDMSPlaces, kSceneKey); }

}  // namespace susun
