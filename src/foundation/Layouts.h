#pragma once
// The places of the foundation's screens and popups on the design canvas,
// each kept in its own table (the <Screen>Layout.cpp files beside the
// builders) and applied once by its builder.
#include "platform/ui/ScreenLayout.h"

namespace foundation::layouts {

// The rows the tables are written with (platform/ui/ScreenLayout.h).
using namespace platform::ui::rows;

void Login(platform::ui::Node& loginCanvas);
void Welcome(platform::ui::Node& welcomeCanvas);
void LoadingManager(platform::ui::Node& loadingCanvas);
void LoadingManagerLobby(platform::ui::Node& root);
void PopupNotification(platform::ui::Node& root);
void PopupConfirmation(platform::ui::Node& root);
void PopupRedirect(platform::ui::Node& root);
void ReportUser(platform::ui::Node& root);

}  // namespace foundation::layouts
