// The start-up scene's places: the checking line and the download's progress
// under the middle (the meter below the loading screen's update line, at
// -270), the version and banned popups in it.
#include "foundation/Layouts.h"

namespace foundation::layouts {
namespace {
namespace ui = platform::ui;

const Place kWelcome[] = {
    Fill("checkingGroup"),
    At("checkingGroup/txtWaitingServer", 0, -230, 900, 40),
    Fill("progressGroup"),
    At("progressGroup/txtProgressUpdate", -300, -230, 200, 36),
    At("progressGroup/txtCountUpdate", -100, -230, 200, 36),
    At("progressGroup/streamSize", 100, -230, 200, 36),
    At("progressGroup/fileSize", 300, -230, 200, 36),
    At("progressMeter", 0, -316, 720, 22),
    At("popupVersion", 0, 0, 640, 380),
    At("popupVersion/txtVersionTitle", 0, 130, 560, 50),
    At("popupVersion/txtVersionMessage", 0, 30, 560, 120),
    // The builder's own offsets of the two buttons.
    At("popupVersion/btnUpdate", -150, -120, 240, 64),
    Fill("popupVersion/btnUpdate/txtUpdate"),
    At("popupVersion/btnUpdateLater", 150, -120, 240, 64),
    Fill("popupVersion/btnUpdateLater/txtUpdateLater"),
    At("popupUserBanned", 0, 0, 600, 360),
    At("popupUserBanned/txtPopUpUserBanned", 0, 60, 520, 140),
    At("popupUserBanned/btnCustomerCare", -140, -110, 250, 64),
    Fill("popupUserBanned/btnCustomerCare/txtBtnCustomerCare"),
    At("popupUserBanned/btnClosePopUpUserBanned", 140, -110, 250, 64),
    Fill("popupUserBanned/btnClosePopUpUserBanned/txtBtnClosePopUpUserBanned"),
};

}  // namespace

void Welcome(platform::ui::Node& welcomeCanvas) { ui::Apply(welcomeCanvas, kWelcome, "WelcomeScene"); }
}  // namespace foundation::layouts
