// The poker table's places. The table view (seats, cards, chips, pots, the
// deal) is built in units of a 1,920 x 1,080 table with its origin at the
// lower-left corner (its nine seat places, the table cards' slots, the
// dealer's point and every offset of the seat layout table stand in those
// units as they are); here that whole view is hung from the canvas's
// lower-left corner at two thirds, so it fills the 1,280 x 720 canvas. The
// parts round it (header, betting panel, side menu, jackpot, game log, chat)
// are placed in canvas units at the canvas's edges.
#include "poker/TPKSceneLayout.h"

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/ScreenLayout.h"

namespace poker::layouts {
namespace {
namespace ui = platform::ui;
using namespace ui::rows;
using Axis = ui::Arrangement::Axis;

constexpr float kTableScale = 1280.f / 1920.f;

constexpr ui::Place RadialFromTop(ui::Place p) {
  p.fill = ui::FillMethod::Radial360;
  p.fillOrigin = 2;
  return p;
}
// An object built in table units: its origin at the canvas's lower-left
// corner, at two thirds.
constexpr ui::Place TableUnits(std::string_view path) {
  ui::Place p = Hung(path, {0, 0}, 0, 0, 0, 0);
  p.pivot = {0.5f, 0.5f};
  p.scale = ui::Vec2{kTableScale, kTableScale};
  return p;
}

constexpr ui::Vec2 kTableTopLeft{0, 1}, kTableTopRight{1, 1}, kTableBottomLeft{0, 0}, kTableBottomRight{1, 0};

const ui::Place kTable[] = {
    // The table view, the table's canvas (its jackpot counter and the
    // connection's mark) and the gifts and emoticons at the seats.
    TableUnits("TPKUIManager"),
    TableUnits("TPKCanvas"),
    TableUnits("GiftEmoticonController"),
    // In table units from here.
    At("TPKUIManager/Header", 960, 1040, 0, 0),
    WithText(At("TPKUIManager/Header/CategoryTable", -280, 0, 360, 48), 30),
    WithText(At("TPKUIManager/Header/StakeValue", 0, 0, 240, 48), 30),
    WithText(At("TPKUIManager/Header/FastTable", 280, 0, 360, 48), 30),
    At("TPKUIManager/Table/BgStatusCard", 960, 420, 520, 64),
    WithText(Fill("TPKUIManager/Table/BgStatusCard/TxtStatusCard"), 30),
    WithText(At("TPKUIManager/Table/WinStake", 960, 460, 600, 60), 32),
    At("TPKUIManager/Table/BtnChat", 1830, 250, 110, 110),
    At("TPKUIManager/Table/AutoPlay", 200, 330, 300, 80),
    WithText(Fill("TPKUIManager/Table/AutoPlay/textAuto"), 26),
    WithText(At("TPKUIManager/Table/AutoPlay/textbtnAuto", 0, -56, 300, 32), 22),
    At("TPKUIManager/Table/PlayerDealer", 0, 0, 48, 48),
    At("TPKUIManager/Table/PlayerBB", 0, 0, 48, 48),
    At("TPKUIManager/Table/PlayerSB", 0, 0, 48, 48),
    // Each seat's turn timer: a ring round the avatar, emptied round from the top.
    RadialFromTop(At("TPKUIManager/SitButtons/*/*/CircularTimer/Ring", 0, 0, 176, 180)),
    // The pot's label, copied under each pot's chips.
    At("TPKBetController/TextBetContainer", 0, -30, 220, 52),
    WithText(Fill("TPKBetController/TextBetContainer/TxtBetTotal"), 28),
    At("TPKCanvas/connectionImg", 1870, 1030, 56, 56),
    WithText(At("TPKCanvas/Jackpot/BtnJackpot/JackpotPanel/JackpotQty/JackpotQtyTxt", 0, 0, 360, 56), 34),
    // The table's cards a little above the dealer's point, so that the pot's
    // label under it shows.
    At("TPKUIManager/Table/TableCards", 0, 110, 0, 0),

    // In canvas units, the objects over the whole canvas: the betting panel
    // at the bottom right.
    Fill("TpkBet"),
    Fill("Menu"),
    Fill("GameLog"),
    Fill("ChatReceive"),
    Fill("Levelup"),
    Arranged(Hung("TpkBet/pnlWaiting", kTableBottomRight, -14, 14, 300, 0), Axis::Vertical, 300, 52, 6),
    Arranged(Hung("TpkBet/pnlRunAction", kTableBottomRight, -14, 14, 0, 72), Axis::Horizontal, 170, 72, 10),
    Arranged(Hung("TpkBet/pnlAllinAction", kTableBottomRight, -14, 14, 0, 72), Axis::Horizontal, 170, 72, 10),
    Hung("TpkBet/pnlBetAction", kTableBottomRight, -14, 100, 540, 150),
    At("TpkBet/pnlBetAction/_sliderBetAction", -60, 40, 400, 36),
    WithText(At("TpkBet/pnlBetAction/_labelSlider", 200, 40, 120, 36), 22),
    At("TpkBet/pnlBetAction/_btnBetFive", -225, -30, 80, 52),
    At("TpkBet/pnlBetAction/_btnBetTen", -135, -30, 80, 52),
    At("TpkBet/pnlBetAction/_btnBetTwenty", -45, -30, 80, 52),
    At("TpkBet/pnlBetAction/_btnBetAllin", 45, -30, 80, 52),
    At("TpkBet/pnlBetAction/_btnBetConfirm", 190, -30, 150, 60),
    WithText(Fill("TpkBet/pnlBetAction/_btnBetConfirm/_txtBetConfirm"), 22),

    // The side menu at the top left, the jackpot beside it.
    Hung("Menu/menuBtn_", kTableTopLeft, 12, -12, 76, 76),
    Hung("Menu/menuBtn2_", kTableTopLeft, 12, -12, 76, 76),
    Fill("Menu/menuPanel_"),
    Fill("Menu/menuPanel_/background"),
    Arranged(Hung("Menu/menuPanel_/panel", kTableTopLeft, 12, -96, 340, 0), Axis::Vertical, 300, 60, 10),

    // The game log at the bottom left; its lines stack in its scroll view.
    Hung("GameLog/gamelog", kTableBottomLeft, 12, 12, 380, 170),
    Fill("GameLog/gamelog/scroll", 10),
    Arranged(Hung("GameLog/gamelog/scroll/content", {0.5f, 1}, 0, 0, 0, 0), Axis::Vertical, 0, 24, 0),
    Hung("GameLog/gamelog/popupBtn", kTableTopRight, -6, -6, 34, 34),
    Hung("GameLog/gamelog/clearLogBtn", kTableTopRight, -46, -6, 34, 34),

    // The chat: its last line over the betting panel, the box over the table.
    WithText(Hung("ChatReceive/tableLog", kTableBottomRight, -14, 170, 520, 28), 18),
    Hung("ChatReceive/badge", kTableBottomRight, -14, 200, 30, 30),
    Fill("ChatReceive/badge/txtNotifNum"),
    Fill("ChatReceive/chatBox"),
    Fill("ChatReceive/chatBox/btnBackground"),
    Hung("ChatReceive/chatBox/background", kTableTopRight, -10, -10, 520, 700),
    Hung("ChatReceive/chatBox/tabs", kTableTopRight, -20, -20, 500, 56),
    Hung("ChatReceive/chatBox/chatPanel", kTableTopRight, -20, -86, 500, 614),
    Hung("ChatReceive/chatBox/logPanel", kTableTopRight, -20, -86, 500, 614),
    Hung("ChatReceive/chatBox/btnClose", kTableTopRight, -20, -20, 48, 48),

    Fill("Levelup/LevelupCanvas"),
    At("Levelup/LevelupCanvas/BgStar", 0, 40, 420, 420),
    At("Levelup/LevelupCanvas/LevelupObject", 0, -40, 520, 140),
    Fill("Levelup/LevelupCanvas/LevelupObject/Ribbon"),
};

// Per seat, in table units: the sit buttons (the seats ride on them), the
// labels of the cards, and the buttons at the betting panel's and menu's
// rows filling their holders.
std::vector<ui::Place> Rows() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (int s = 0; s < 9; ++s) {
      const std::string n = std::to_string(s);
      out.push_back("TPKUIManager/SitButtons/ButtonSit" + n);
      const std::string cards = "TPKUIManager/Table/PosCardPlayer" + n + "/PlayerCard" + n;
      out.push_back(cards + "/PlayerHandrank");
      out.push_back(cards + "/PlayerHandrank/TxtPlayerHandrank");
      out.push_back(cards + "/PlayerWinLabel");
      out.push_back(cards + "/LblSetWinner");
    }
    return out;
  }();
  std::vector<ui::Place> rows;
  for (size_t i = 0; i < paths.size(); i += 5) {
    rows.push_back(At(paths[i], 0, 0, 150, 150));
    rows.push_back(At(paths[i + 1], 0, 110, 240, 44));
    rows.push_back(WithText(Fill(paths[i + 2]), 24));
    rows.push_back(At(paths[i + 3], 0, -85, 240, 50));
    rows.push_back(WithText(At(paths[i + 4], 0, -3, 240, 40), 26));
  }
  return rows;
}

// The holders of the betting buttons and menu items, and their labels.
const ui::Place kButtons[] = {
    Fill("TpkBet/pnlWaiting/objAutoCheck/_btnAutoCheck"),
    Fill("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall"),
    Fill("TpkBet/pnlRunAction/objPnlCall/_btnPnlCall"),
    Fill("TpkBet/pnlRunAction/objPnlCheck/_btnPnlCheck"),
    Fill("TpkBet/pnlRunAction/objPnlRaise/_btnPnlRaise"),
    Fill("TpkBet/pnlRunAction/objPnlBet/_btnPnlBet"),
    Fill("TpkBet/pnlRunAction/objPnlAllin/_btnPnlAllin"),
    WithText(At("TpkBet/pnlWaiting/_btnAutoCekFold/_txtAutoCekFold", 24, 0, 230, 40), 20),
    At("TpkBet/pnlWaiting/_btnAutoCekFold/_imgAutoCekFold", -122, 0, 32, 32),
    WithText(At("TpkBet/pnlWaiting/objAutoCheck/_btnAutoCheck/_txtAutoCheck", 24, 0, 230, 40), 20),
    At("TpkBet/pnlWaiting/objAutoCheck/_btnAutoCheck/_imgAutoCheck", -122, 0, 32, 32),
    WithText(At("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall/_txtAutoCall", 24, 0, 230, 40), 20),
    At("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall/_imgAutoCall", -122, 0, 32, 32),
    WithText(At("TpkBet/pnlWaiting/objAutoCall/_btnAutoCall/_labelBtnAutoCall", 100, 0, 90, 40), 18),
    WithText(At("TpkBet/pnlWaiting/_btnAutoCallAny/_txtAutoCallAny", 24, 0, 230, 40), 20),
    At("TpkBet/pnlWaiting/_btnAutoCallAny/_imgAutoCallAny", -122, 0, 32, 32),
    WithText(Fill("TpkBet/pnlRunAction/_btnPnlFold/_txtPnlFold"), 24),
    WithText(At("TpkBet/pnlRunAction/objPnlCall/_btnPnlCall/_txtPnlCall", 0, 10, 160, 36), 24),
    WithText(At("TpkBet/pnlRunAction/objPnlCall/_btnPnlCall/_labelBtnPnlCall", 0, -20, 160, 26), 18),
    WithText(Fill("TpkBet/pnlRunAction/objPnlCheck/_btnPnlCheck/_txtPnlCheck"), 24),
    WithText(Fill("TpkBet/pnlRunAction/objPnlRaise/_btnPnlRaise/_txtPnlRaise"), 24),
    WithText(Fill("TpkBet/pnlRunAction/objPnlBet/_btnPnlBet/_txtPnlBet"), 24),
    WithText(Fill("TpkBet/pnlRunAction/objPnlAllin/_btnPnlAllin/_txtPnlAllin"), 24),
    WithText(Fill("TpkBet/pnlAllinAction/_btnAllinFold/_txtAllinFold"), 24),
    WithText(Fill("TpkBet/pnlAllinAction/_btnAllinAction/_txtAllin"), 24),
    WithText(At("TpkBet/pnlAllinAction/_btnAllinCall/_txtAllinCall", 0, 10, 160, 36), 24),
    WithText(At("TpkBet/pnlAllinAction/_btnAllinCall/_LabelBtnAllinCall", 0, -20, 160, 26), 18),
    // The side menu's items, each label over its button.
    WithText(Fill("Menu/menuPanel_/panel/standBtn_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/standBtnPressed_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/newTableBtn_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/newTableBtnPressed_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/exitBtn_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/exitBtnPressed_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/cardBtn_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/cardBtnPressed_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/settingBtn_/text"), 24),
    WithText(Fill("Menu/menuPanel_/panel/settingBtnPressed_/text"), 24),
};

}  // namespace

void Table(platform::Scene& scene) {
  ui::Apply(scene.Root(), kTable, "TPK");
  ui::Apply(scene.Root(), Rows(), "TPK");
  ui::Apply(scene.Root(), kButtons, "TPK");
}

}  // namespace poker::layouts
