// The lobby's places: the player's strip at the top left and the level
// beside it, the buttons of the other screens at the top right, the game
// carousel across the middle (wider than the canvas, so it scrolls), its
// game panels under it, the main buttons along the bottom, the promotion
// line under the strip, and the popups in the middle over a backdrop.
#include "lobby/Layouts.h"
#include "platform/Runtime.h"

namespace lobby::layouts {
namespace {
namespace ui = platform::ui;
constexpr float kLobbyKeep = Place::kKeep;


// A row of buttons of `w` x `h` from the left, `gap` apart.
constexpr Place ButtonRow(Place p, float w, float h, float gap) {
  p.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Horizontal, .spacing = {gap, 0}, .cellSize = {w, h},
                               .fitContent = false};
  return p;
}


constexpr ui::Vec2 kLobbyTopLeft{0, 1}, kLobbyTopRight{1, 1}, kLobbyBottom{0.5f, 0}, kLobbyTop{0.5f, 1};

// The carousel: the canvas's width less the arrows' room at each end (so
// neither arrow lies on a game), the games' content hung from its left.
constexpr float kArrowRoom = 104;
constexpr Place Carousel() {
  Place p;
  p.path = "LobbyCanvas/carousel";
  p.anchorMin = {0, 0.5f};
  p.anchorMax = {1, 0.5f};
  p.position = {0, 30};
  p.size = {-2 * kArrowRoom, 330};
  p.scroll = Place::Scroll::Horizontal;
  return p;
}
// The games stand at -720 + 480 i from its centre: 1,820 wide with the
// buttons' 380.
constexpr Place GamePanel() {
  // Raised by the games' -75, so that they stand in the carousel's middle.
  Place p = Hung("LobbyCanvas/carousel/gamePanel", {0, 0.5f}, 0, 75, 1820, 330);
  p.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Sized, .cellSize = {380, 300}};
  return p;
}

// A badge of `size` centred on a corner of its parent, just outside it.
constexpr Place OnCorner(std::string_view path, ui::Vec2 corner, float size) {
  Place p = At(path, (corner.x - 0.5f) * 4, (corner.y - 0.5f) * 4, size, size);
  p.anchorMin = p.anchorMax = corner;
  return p;
}

// A caption of `size` along the bottom of its button.
constexpr Place Caption(std::string_view path, float h, float size) {
  Place p = Hung(path, {0.5f, 0}, 0, 4, 0, h);
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 0};
  p.textSize = size;
  return p;
}

const Place kLobby[] = {
    Fill("LobbyCanvas"),
    Hung("LobbyCanvas/showUserDetail", kLobbyTopLeft, 12, -10, 470, 96),
    At("LobbyCanvas/showUserDetail/imgAvatar", -180, 0, 80, 80),
    Hung("LobbyCanvas/showUserDetail/txtUsername", {0, 0.5f}, 110, 20, 300, 34),
    Hung("LobbyCanvas/showUserDetail/chipHolder", {0, 0.5f}, 110, -20, kLobbyKeep, 36),
    At("LobbyCanvas/showUserDetail/chipHolder/txtChip", 0, 0, kLobbyKeep, 36),
    At("LobbyCanvas/showUserDetail/btnAddChip", 200, -20, 44, 44),

    Carousel(),
    GamePanel(),
    Fill("LobbyCanvas/carousel/gameSkeleton"),
    // The arrows that step the carousel, at its two ends.
    Hung("LobbyCanvas/btnPrevGame", {0, 0.5f}, 16, 30, 72, 72),
    Hung("LobbyCanvas/btnNextGame", {1, 0.5f}, -16, 30, 72, 72),
    // Each game's button, made as the game list arrives.
    WithText(Hung("LobbyCanvas/carousel/gamePanel/*/txtGameDesc", {0.5f, 0}, 0, 8, 360, 40), 26),
    Hung("LobbyCanvas/carousel/gamePanel/*/imgShadow", {0.5f, 0}, 0, -24, 360, 24),
    // A game not yet installed shows its download mark in the card's top
    // right corner, clear of the game's picture, so the card's middle is the card.
    At("LobbyCanvas/carousel/gamePanel/*/btnDownload", 135, 95, 84, 84),
    Fill("LobbyCanvas/carousel/gamePanel/*/btnDownload/fillDownload"),
    At("LobbyCanvas/bottomPanels/bottomPanelTPK", -465, -232, 290, 56),
    At("LobbyCanvas/bottomPanels/bottomPanelBGT", -155, -232, 290, 56),
    At("LobbyCanvas/bottomPanels/bottomPanelDMQ", 155, -232, 290, 56),
    At("LobbyCanvas/bottomPanels/bottomPanelDMS", 465, -232, 290, 56),
    ButtonRow(Hung("LobbyCanvas/mainButtons", kLobbyBottom, 0, 10, 1180, 84), 220, 84, 20),
    // The request count sits on the button's corner, off the picture's caption.
    OnCorner("LobbyCanvas/mainButtons/btnFriend/friendRequestBubble", kLobbyTopRight, 36),
    Fill("LobbyCanvas/mainButtons/btnFriend/friendRequestBubble/RequestedFriend"),

    // The promotion line runs from right to left under the strip.
    Hung("LobbyCanvas/promo", kLobbyTop, 0, -112, 1280, 40),
    At("LobbyCanvas/promo/promoAnimation", 800, 7.5f, 1400, 36),

    Fill("LobbyCanvas/popup_confirm_download"),
    At("LobbyCanvas/popup_confirm_download/panel", 0, 0, 620, 360),
    At("LobbyCanvas/popup_confirm_download/txtInformationDownloadGame", 0, 50, 540, 150),
    At("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame", -135, -110, 230, 64),
    Fill("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame/txtContinue"),
    At("LobbyCanvas/popup_confirm_download/btnCancelDownloadGame", 135, -110, 230, 64),
    Fill("LobbyCanvas/popup_confirm_download/btnCancelDownloadGame/txtCancel"),

    Fill("LobbyCanvas/popUpDownloadObject"),
    Fill("LobbyCanvas/popUpDownloadObject/backdrop"),
    At("LobbyCanvas/popUpDownloadObject/txtMobileData", 0, 50, 540, 150),
    At("LobbyCanvas/popUpDownloadObject/btnDownload", -135, -110, 230, 64),
    At("LobbyCanvas/popUpDownloadObject/btnCancel", 135, -110, 230, 64),
    At("LobbyCanvas/popUpDownloadObject/btnClose", 290, 160, 56, 56),

    At("LobbyCanvas/popup_user_on_game", 0, 0, 600, 320),
    At("LobbyCanvas/popup_user_on_game/txtPopupUserOnGame", 0, 50, 520, 140),
    At("LobbyCanvas/popup_user_on_game/btnSubmitUserOnGame", 0, -100, 300, 64),
    Fill("LobbyCanvas/popup_user_on_game/btnSubmitUserOnGame/txtSubmit"),

    Fill("LobbyCanvas/popup_register_reward"),
    Fill("LobbyCanvas/popup_register_reward/backdrop"),
    At("LobbyCanvas/popup_register_reward/panel", 0, 0, 620, 420),
    // The reward popups' lines one under another: congratulation, title,
    // (what was won,) the amount with its unit, the claim button.
    At("LobbyCanvas/popup_register_reward/panel/txtCongratulation", 0, 160, 540, 50),
    At("LobbyCanvas/popup_register_reward/panel/txtTitle", 0, 95, 540, 60),
    At("LobbyCanvas/popup_register_reward/panel/amount", 0, -20, 400, 64),
    At("LobbyCanvas/popup_register_reward/panel/amount/imgChip", -160, 0, 48, 48),
    At("LobbyCanvas/popup_register_reward/panel/amount/txtAmount", 0, 0, 220, 48),
    At("LobbyCanvas/popup_register_reward/panel/amount/txtChip", 150, 0, 90, 48),
    At("LobbyCanvas/popup_register_reward/panel/btnClaim", 0, -140, 260, 64),

    // The daily reward.
    Fill("LobbyCanvas/dailyRewardObject"),
    Fill("LobbyCanvas/dailyRewardObject/backdrop"),
    At("LobbyCanvas/dailyRewardObject/panel", 0, 0, 620, 420),
    At("LobbyCanvas/dailyRewardObject/panel/txtCongratulation", 0, 160, 540, 50),
    At("LobbyCanvas/dailyRewardObject/panel/txtTitle", 0, 100, 540, 50),
    At("LobbyCanvas/dailyRewardObject/panel/txtYouGot", 0, 40, 540, 44),
    At("LobbyCanvas/dailyRewardObject/panel/dailyRewardObjectText", -50, -35, 240, 60),
    At("LobbyCanvas/dailyRewardObject/panel/txtChip", 130, -35, 110, 60),
    At("LobbyCanvas/dailyRewardObject/panel/btnClaim", 0, -145, 260, 64),

    Fill("LobbyCanvas/popup_unavailable_reward"),
    Fill("LobbyCanvas/popup_unavailable_reward/backdrop"),
    At("LobbyCanvas/popup_unavailable_reward/panel", 0, 0, 620, 420),
    At("LobbyCanvas/popup_unavailable_reward/panel/txtTitle", 0, 160, 540, 50),
    At("LobbyCanvas/popup_unavailable_reward/panel/imgLine", 0, 125, 540, 4),
    At("LobbyCanvas/popup_unavailable_reward/panel/imgIcon", 0, 40, 120, 120),
    At("LobbyCanvas/popup_unavailable_reward/panel/txtDescription", 0, -90, 540, 100),
    At("LobbyCanvas/popup_unavailable_reward/panel/btnClose", 290, 190, 56, 56),

    Fill("LobbyCanvas/popup_correction"),
    Fill("LobbyCanvas/popup_correction/backdrop"),
    At("LobbyCanvas/popup_correction/panel", 0, 0, 620, 420),
    At("LobbyCanvas/popup_correction/panel/txtDescription", 0, 120, 540, 100),
    At("LobbyCanvas/popup_correction/panel/middleImage", -60, 10, 100, 100),
    At("LobbyCanvas/popup_correction/panel/smallImage", 60, 10, 60, 60),
    At("LobbyCanvas/popup_correction/panel/txtValue", 0, -70, 540, 50),
    At("LobbyCanvas/popup_correction/panel/btnPopupCorrectionDone", 0, -150, 260, 64),
    Fill("LobbyCanvas/popup_correction/panel/btnPopupCorrectionDone/txtDone"),

    At("LobbyCanvas/popUpBanned", 0, 0, 600, 320),
    At("LobbyCanvas/popUpBanned/txtPopupBanned", 0, 50, 520, 140),
    At("LobbyCanvas/popUpBanned/btnPopupBanned", 0, -100, 260, 64),
    Fill("LobbyCanvas/popUpBanned/btnPopupBanned/txtOk"),

    // The other screens' buttons, and the level under them.
    ButtonRow(Hung("TopRightButtonGroup", kLobbyTopRight, -12, -10, 4 * 92 + 3 * 8, 92), 92, 92, 8),
    Caption("TopRightButtonGroup/btnFriend/txtFriend", 22, 15),
    Hung("TopRightButtonGroup/btnFriend/notifBubble", kLobbyTopRight, 0, 0, 32, 32),
    Fill("TopRightButtonGroup/btnFriend/notifBubble/RequestedFriend"),
    Caption("TopRightButtonGroup/btnShop/txtShop", 22, 15),
    Caption("TopRightButtonGroup/btnSetting/txtSetting", 22, 15),
    Caption("TopRightButtonGroup/btnLobby/txtLobby", 22, 15),
    Hung("LevelUp", kLobbyTopLeft, 500, -14, 300, 80),
    At("LevelUp/textLevelAndRank", 0, 18, 300, 30),
    At("LevelUp/currentLevelAmount", 0, -14, 280, 16),
    At("LevelUp/levelUpBar", 140, -120, 600, 120),
};

}  // namespace

void LobbyCanvas(platform::Scene& scene) { ui::Apply(scene.Root(), kLobby, "LobbyScene"); }

void Apply(platform::Scene& scene) {
  LobbyCanvas(scene);
  SubLobbies(scene);
}

}  // namespace lobby::layouts
