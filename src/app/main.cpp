/*
 * Turns the command line into one client run. Help, bad options, a missing server address or a
 * requested window that cannot be had each end it before the app is built. Exit code 2 means a
 * usage or set-up problem and 1 a window that failed to open; otherwise the code is what the app's
 * run returns.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ClientApp.h"
#ifdef ZARN_HAVE_VIEW
#include "view/DesktopWindow.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "zarn-client: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  // Help comes before the server check, so it works without an address.
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  // Without the web file server's address the start-up road cannot begin: say
  // so and stop before a data folder is made.
  if (const std::string notice = app::ServerNotice(*options); !notice.empty()) {
    std::fputs(notice.c_str(), stderr);
    return 2;
  }
  std::unique_ptr<app::Window> window;
  if (options->window) {
#ifdef ZARN_HAVE_VIEW
    window = view::DesktopWindow::Open(
        options->windowTree ? view::DesktopWindow::Mode::Tree : view::DesktopWindow::Mode::Canvas, error);
    if (!window) {
      std::fprintf(stderr, "zarn-client: cannot open a window: %s\n", error.c_str());
      return 1;
    }
#else
    std::fputs("zarn-client: this build has no window (SDL2 or Dear ImGui were missing when it was built)\n", stderr);
    return 2;
#endif
  }
  return app::ClientApp(std::move(*options), std::move(window)).Run();
}
