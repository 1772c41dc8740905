/*
 * Sets where the lobby's widgets stand and how their texts look, from tables keyed by node path.
 * MakeLobbyTables and the popup helpers fill one table for the whole canvas, MakeGameButtonTables
 * one for a single carousel button. Each is built at the first call of its Apply function and
 * reused after that. The paths have to match the names of the nodes, and a path put together at
 * run time goes through t.Path, because the string it is built from does not outlive the helper.
 */
#include <string>

#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

constexpr const char* kLobbyScreen = "LobbyCanvas";

// A popup whose own picture covers the canvas: its text over its buttons.
void AddPlainPopup(LayoutTables& t, const std::string& popup, const char* text,
                   std::initializer_list<std::pair<const char*, const char*>> buttons) {
  t.places.push_back(Fill(t.Path(popup)));
  const std::string_view label = t.Path(popup + "/" + text);
  // Centred counts y upward from the middle: the text ends at 60 - 80 = -20 and the buttons start
  // at -120 + 36 = -84, which leaves 64 between them.
  t.places.push_back(Centred(label, 0, 60, 760, 160));
  t.looks.push_back({label, 26, ui::TextAlign::Center});
  const float n = static_cast<float>(buttons.size());
  // Centres the row: buttons 280 wide stand 320 apart, so one goes at 0 and two go at -160 and
  // 160.
  float x = -160 * (n - 1);
  for (const auto& [button, caption] : buttons) {
    const std::string b = popup + "/" + button;
    t.places.push_back(Centred(t.Path(b), x, -120, 280, 72));
    if (caption) t.Caption(t.Path(b + "/" + caption), 26);
    x += 320;
  }
}

// A notice popup: its backdrop over the canvas, its panel in the middle.
std::string AddNoticePopup(LayoutTables& t, const std::string& popup) {
  t.places.push_back(Fill(t.Path(popup)));
  t.places.push_back(Fill(t.Path(popup + "/backdrop")));
  t.places.push_back(Centred(t.Path(popup + "/panel"), 0, 0, 720, 480));
  // The slash at the end lets callers add a child's name directly, as in
  // popup_correction/panel/txtValue.
  return popup + "/panel/";
}

// Here y counts down from the panel's top edge: a title at 30, 50 high, ends at 80, ten above a
// description at 90.
void AddTopText(LayoutTables& t, const std::string& panel, const char* text, float y, float h, float size) {
  const std::string_view path = t.Path(panel + text);
  t.places.push_back(At(path, kTop, 0, y, 640, h));
  t.looks.push_back({path, size, ui::TextAlign::Center});
}

void AddNotices(LayoutTables& t) {
  auto& p = t.places;
  std::string panel = AddNoticePopup(t, "popup_register_reward");
  AddTopText(t, panel, "txtTitle", 30, 50, 32);
  AddTopText(t, panel, "txtDescription", 90, 80, 22);
  // Inside this row the chip ends at 8 + 48 = 56 and the amount runs from 64 to 288, within the
  // width of 300.
  p.push_back(Centred(t.Path(panel + "amount"), 0, -30, 300, 64));
  p.push_back(At(t.Path(panel + "amount/imgChip"), kLeft, 8, 0, 48, 48));
  p.push_back(At(t.Path(panel + "amount/txtAmount"), kLeft, 64, 0, 224, 48));
  t.looks.push_back({t.Path(panel + "amount/txtAmount"), 26});
  p.push_back(At(t.Path(panel + "btnClaim"), kBottom, 0, 30, 240, 72));

  panel = AddNoticePopup(t, "dailyRewardObject");
  AddTopText(t, panel, "txtTitle", 30, 50, 32);
  AddTopText(t, panel, "txtDescription", 90, 60, 22);
  // Despite its name, imgChip gets a text line's place and look; it starts at 156, just clear of
  // the description, which ends at 150.
  AddTopText(t, panel, "imgChip", 156, 40, 22);
  p.push_back(Centred(t.Path(panel + "dailyRewardObjectText"), 0, -20, 400, 60));
  p.push_back(Centred(t.Path(panel + "txtDay"), 0, -80, 400, 40));
  t.looks.push_back({t.Path(panel + "dailyRewardObjectText"), 40, ui::TextAlign::Center});
  t.looks.push_back({t.Path(panel + "txtDay"), 24, ui::TextAlign::Center});
  p.push_back(At(t.Path(panel + "btnClaim"), kBottom, 0, 30, 240, 72));

  panel = AddNoticePopup(t, "popup_unavailable_reward");
  AddTopText(t, panel, "txtTitle", 30, 50, 32);
  AddTopText(t, panel, "txtDescription", 90, 80, 22);
  p.push_back(Centred(t.Path(panel + "imgIcon"), 0, -30, 160, 120));
  // The button below reaches 30 + 64 = 94, so the line at 112 stands 18 above it.
  p.push_back(At(t.Path(panel + "imgLine"), kBottom, 0, 112, 600, 4));
  p.push_back(At(t.Path(panel + "btnClose"), kBottom, 0, 30, 220, 64));

  panel = AddNoticePopup(t, "popup_correction");
  AddTopText(t, panel, "txtDescription", 30, 90, 24);
  p.push_back(Centred(t.Path(panel + "middleImage"), 0, 30, 160, 110));
  p.push_back(Centred(t.Path(panel + "smallImage"), -130, -60, 44, 44));
  p.push_back(Centred(t.Path(panel + "txtValue"), 30, -60, 280, 48));
  t.looks.push_back({t.Path(panel + "txtValue"), 30});
  p.push_back(At(t.Path(panel + "btnPopupCorrectionDone"), kBottom, 0, 30, 240, 72));
  t.Caption(t.Path(panel + "btnPopupCorrectionDone/txtDone"), 26);

  AddPlainPopup(t, "popUpBanned", "txtPopupBanned", {{"btnPopupBanned", "txtOk"}});
}

LayoutTables MakeLobbyTables() {
  LayoutTables t;
  auto& p = t.places;
  // The profile strip: avatar, the name over the level badge, the balance
  // beside the badge, add chip. The code widens the balance and its holder
  // with the amount, to the right.
  p.push_back(At("showUserDetail", kTopLeft, 16, 10, 560, 84));
  p.push_back(At("showUserDetail/imgAvatar", kLeft, 8, 0, 68, 68));
  p.push_back(At("showUserDetail/txtUsername", kLeft, 88, 18, 300, 34));
  p.push_back(At("showUserDetail/chipHolder", kLeft, 300, -18, 150, 34));
  // The label starts 40 in and its 110 reach the holder's right edge at 150, so the two have to be
  // widened together.
  p.push_back(At("showUserDetail/chipHolder/txtChip", kLeft, 40, 0, 110, 30));
  p.push_back(At("showUserDetail/btnAddChip", kRight, 12, 0, 56, 56));
  t.looks.push_back({"showUserDetail/txtUsername", 24});
  t.looks.push_back({"showUserDetail/chipHolder/txtChip", 22});

  // The games at the lobby's own places (x = -720 + 480 i), the whole row
  // scaled to fit the canvas's width.
  p.push_back(Fill("carousel"));
  p.push_back(Centred("carousel/gameSkeleton", 0, 30, 1200, 320));
  // The panel has no size: its buttons hang from this point, the skeleton's centre. The scale is
  // set before push_back, which copies the place into the table.
  ui::Place games = Centred("carousel/gamePanel", 0, 30, 0, 0);
  games.scale = ui::Vec2{kGameCarouselScale, kGameCarouselScale};
  p.push_back(games);

  // The band under the games, the main buttons along the bottom.
  p.push_back(Fill("bottomPanels"));
  // All four bands share one place; 104 clears the main buttons, which reach 12 + 84 = 96.
  for (const char* panel : {"bottomPanels/bottomPanelTPK", "bottomPanels/bottomPanelBGT",
                            "bottomPanels/bottomPanelDMQ", "bottomPanels/bottomPanelDMS"})
    p.push_back(At(panel, kBottom, 0, 104, 1240, 64));
  p.push_back(Fill("mainButtons"));
  const char* buttons[] = {"mainButtons/btnDailyReward", "mainButtons/btnFriend", "mainButtons/btnAvatar",
                           "mainButtons/btnSetting", "mainButtons/btnShop"};
  // x runs -450, -225, 0, 225, 450, which leaves 25 between buttons 200 wide.
  for (int i = 0; i < 5; ++i) p.push_back(At(buttons[i], kBottom, -450 + 225 * static_cast<float>(i), 12, 200, 84));
  p.push_back(At("mainButtons/btnFriend/friendRequestBubble", kTopRight, -8, -8, 40, 40));
  p.push_back(Fill("mainButtons/btnFriend/friendRequestBubble/RequestedFriend"));
  t.looks.push_back({"mainButtons/btnFriend/friendRequestBubble/RequestedFriend", 18, ui::TextAlign::Center});

  // The marquee under the top right bar: the code runs its label from 800
  // right of the strip's left edge to its own width left of it.
  p.push_back(At("promo", kTopRight, 0, 108, 800, 36));
  p.push_back(At("promo/promoAnimation", kLeft, 0, 0, 1600, 36));
  t.looks.push_back({"promo/promoAnimation", 22});

  AddPlainPopup(t, "popup_confirm_download", "txtInformationDownloadGame",
                {{"btnContinueDownloadGame", "txtContinue"}, {"btnCancelDownloadGame", "txtCancel"}});
  AddPlainPopup(t, "popUpDownloadObject", "txtMobileData", {{"btnDownload", nullptr}, {"btnCancel", nullptr}});
  // AddPlainPopup places only the popup, its text and its listed buttons, so the backdrop and the
  // close button are added here.
  p.push_back(Fill("popUpDownloadObject/backdrop"));
  p.push_back(At("popUpDownloadObject/btnClose", kTopLeft, 20, 14, 64, 64));
  AddPlainPopup(t, "popup_user_on_game", "txtPopupUserOnGame", {{"btnSubmitUserOnGame", "txtSubmit"}});
  AddNotices(t);
  return t;
}

// The paths start below the game's own node, so this one table fits each button of the carousel.
LayoutTables MakeGameButtonTables() {
  LayoutTables t;
  t.places.push_back(At("btnDownload", kBottom, 0, 84, 220, 80));
  t.places.push_back(Fill("btnDownload/fillDownload", 6));
  t.places.push_back(At("txtGameDesc", kBottom, 0, 20, 400, 48));
  // Hangs below the button: from -34, 30 high, it ends 4 under the bottom edge.
  t.places.push_back(At("imgShadow", kBottom, 0, -34, 400, 30));
  t.looks.push_back({"txtGameDesc", 32, ui::TextAlign::Center});
  return t;
}

}  // namespace

void ApplyLobbyLayout(ui::Node& lobbyCanvas) {
  static const LayoutTables tables = MakeLobbyTables();
  ApplyFilling(lobbyCanvas, tables, kLobbyScreen);
}

void ApplyGameButtonLayout(ui::Node& game) {
  static const LayoutTables tables = MakeGameButtonTables();
  // The table names only children, so the button's own size is set here.
  game.rect.size = kGameButtonSize;
  tables.ApplyTo(game, "LobbyCanvas game");
}

}  // namespace lobby
