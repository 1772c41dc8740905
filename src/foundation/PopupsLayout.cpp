// The places of the popups and overlays the foundation's scenes carry: the
// loading screen over the whole canvas (its wheel and line near the bottom),
// the small spinner, the retry, exit, conflict, problem, confirmation and
// redirect and report popups in the middle, the notice and invitation bars at the top.
#include "foundation/Layouts.h"

namespace foundation::layouts {
namespace {
namespace ui = platform::ui;

const Place kLoading[] = {
    // The loading screen covers the canvas; its wheel and line near the bottom.
    Fill("LoadingScene"),
    Fill("LoadingScene/loadingSceneBackground"),
    At("LoadingScene/loadingImgScene", 0, 40, 640, 360),
    At("LoadingScene/LoadingObject", 0, -200, 72, 72),
    Fill("LoadingScene/LoadingObject/RotateLoading"),
    At("LoadingScene/checkForUpdateText", 0, -270, 900, 40),
    At("LoadingData", 0, 0, 120, 120),
    At("popupRetry", 0, 0, 580, 330),
    At("popupRetry/txtRetryConnecting", 0, 50, 500, 120),
    At("popupRetry/btnConfirmRetry", -125, -100, 210, 64),
    Fill("popupRetry/btnConfirmRetry/txtRetryConnectingTryAgain"),
    At("popupRetry/btnCancelRetry", 125, -100, 210, 64),
    Fill("popupRetry/btnCancelRetry/txtRetryConnectingCancel"),
    At("popupRetry/btnClosePopUpRetry", 260, 135, 56, 56),
};

const Place kLobbyPopups[] = {
    At("popupExit", 0, 0, 540, 300),
    At("popupExit/btnExitGame", 0, -80, 240, 64),
    At("popUpUserConflict", 0, 0, 580, 330),
    At("popUpUserConflict/txtUserConflict", 0, 50, 500, 140),
    At("popUpUserConflict/btnCloseConflict", 0, -100, 240, 64),
    Fill("popUpUserConflict/btnCloseConflict/txtUserConflictBtn"),
    At("popupUserProblem", 0, 0, 580, 330),
    At("popupUserProblem/txtUserProbemTitle", 0, 50, 500, 140),
    At("popupUserProblem/txtUserProbemBtn", 0, -100, 320, 50),
    // The table lists' refresh spinner; its place is set as it opens.
    At("LoadingDataTable", 0, 0, 90, 90),
    Fill("LoadingDataTable/backgroundBlur"),
    Fill("LoadingDataTable/CircleImage", 8),
};

// The notice and invitation bars hang from the top of the canvas; the bars'
// heights open and close with their notices.
constexpr Place TopBar(std::string_view path) {
  Place p;
  p.path = path;
  p.anchorMin = p.anchorMax = {0.5f, 1};
  p.pivot = {0.5f, 1};
  p.position = {0, -8};
  return p;
}

// A part of a bar between fractions of its width and height: it closes with
// the bar.
constexpr Place BarPart(std::string_view path, float x0, float y0, float x1, float y1) {
  Place p;
  p.path = path;
  p.anchorMin = {x0, y0};
  p.anchorMax = {x1, y1};
  p.size = {0, 0};
  return p;
}

const Place kNotices[] = {
    TopBar("popUpNotifPanel"),
    BarPart("popUpNotifPanel/textNotif", 0.03f, 0.1f, 0.97f, 0.9f),
    TopBar("inviteNotifPanel"),
    BarPart("inviteNotifPanel/textInvite", 0.03f, 0.1f, 0.7f, 0.9f),
    BarPart("inviteNotifPanel/acceptInviteBtn", 0.74f, 0.55f, 0.97f, 0.92f),
    Fill("inviteNotifPanel/acceptInviteBtn/textAccept"),
    BarPart("inviteNotifPanel/declineInviteBtn", 0.74f, 0.08f, 0.97f, 0.45f),
    Fill("inviteNotifPanel/declineInviteBtn/textDecline"),
    BarPart("inviteNotifPanel/TextAcceptInvite", 0.74f, 0.55f, 0.97f, 0.92f),
    BarPart("inviteNotifPanel/TextDeclineInvite", 0.74f, 0.08f, 0.97f, 0.45f),
};

const Place kConfirmation[] = {
    At("Panel", 0, 0, 620, 360),
    At("Panel/textDescription", 0, 60, 540, 150),
    At("Panel/buttonConfirm", -135, -110, 230, 64),
    Fill("Panel/buttonConfirm/textConfirm"),
    Fill("Panel/gameObjectCancel"),
    At("Panel/gameObjectCancel/buttonCancel", 135, -110, 230, 64),
    Fill("Panel/gameObjectCancel/buttonCancel/textCancel"),
    Fill("Panel/gameObjectX"),
    At("Panel/gameObjectX/buttonX", 282, 152, 56, 56),
};

const Place kRedirect[] = {
    Fill("PopupRedirectCanvas"),
    Fill("PopupRedirectCanvas/ImgBgGradient"),
    At("PopupRedirectCanvas/ImgBorder", 0, 0, 720, 400),
    At("PopupRedirectCanvas/textMessage", 0, 50, 620, 160),
    At("PopupRedirectCanvas/btnChangeTable", 0, -120, 280, 64),
    Fill("PopupRedirectCanvas/btnChangeTable/textButton"),
};

// The report popup in the middle: title, the reason's field, send, close.
const Place kReport[] = {
    At("PopupReport", 0, 0, 720, 420),
    At("PopupReport/TextTitle", 0, 150, 600, 60),
    At("PopupReport/input_report_message", 0, 20, 620, 160),
    At("PopupReport/btnSendReport", 0, -140, 260, 64),
    Fill("PopupReport/btnSendReport/TextBtn"),
    At("PopupReport/btn_close_popup", 332, 182, 56, 56),
};

}  // namespace

void ReportUser(platform::ui::Node& root) { ui::Apply(root, kReport, "ReportUser"); }
void LoadingManager(platform::ui::Node& loadingCanvas) { ui::Apply(loadingCanvas, kLoading, "LoadingManager"); }
void LoadingManagerLobby(platform::ui::Node& root) { ui::Apply(root, kLobbyPopups, "LoadingManagerLobby"); }
void PopupNotification(platform::ui::Node& root) { ui::Apply(root, kNotices, "PopupNotification"); }
void PopupConfirmation(platform::ui::Node& root) { ui::Apply(root, kConfirmation, "PopupConfirmation"); }
void PopupRedirect(platform::ui::Node& root) { ui::Apply(root, kRedirect, "PopupRedirect"); }

}  // namespace foundation::layouts
