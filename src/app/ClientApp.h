#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/Window.h"
#include "platform/PlatformFwd.h"

namespace app {

// The client process: installs the real services, registers the scenes,
// starts the welcome scene and runs the main loop at a fixed rate, headless
// or in the given window.
class ClientApp {
 public:
  explicit ClientApp(AppOptions options, std::unique_ptr<Window> window = nullptr)
      : options_(std::move(options)), window_(std::move(window)) {}
  // The process exit code: 0, or 1 when start-up or a script action failed.
  int Run();

 private:
  AppOptions options_;
  std::unique_ptr<Window> window_;
};

// Creates the data folder with the parents it lacks, each owner-only, and
// makes the folder itself owner-only (0700) whatever it was before: it holds
// the user's settings, keys and purchases. False, with the reason in `error`,
// when it cannot be made so.
bool PrepareDataFolder(const std::string& dir, std::string& error);
// Registers every scene of the client and names the first one.
const char* RegisterScenes(platform::Runtime& rt, const AppOptions& options);
// Writes what the command line configures into the settings store (the
// service's web address); what it leaves out stays as stored.
void StoreSettings(const AppOptions& options);

}  // namespace app
