#include "app/ClientApp.h"
#include "platform/Runtime.h"

namespace app {

const char* RegisterScenes(platform::Runtime& /*rt*/, const AppOptions& /*options*/) { return "WelcomeScene"; }

}  // namespace app
