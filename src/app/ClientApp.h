#pragma once
#include "app/AppOptions.h"

namespace platform {
class Runtime;
}

namespace app {

// The client process: installs the real services, registers the scenes,
// starts the welcome scene and runs the main loop headless at a fixed rate.
class ClientApp {
 public:
  explicit ClientApp(AppOptions options) : options_(std::move(options)) {}
  // The process exit code: 0, or 1 when start-up or a script action failed.
  int Run();

 private:
  AppOptions options_;
};

// Registers every scene of the client and names the first one.
const char* RegisterScenes(platform::Runtime& rt, const AppOptions& options);

}  // namespace app
