#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/ClientApp.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace {

TEST(SceneSetup, RegistersTheClientsScenesAndStartsAtTheWelcomeScene) {
  platform::Log::SetEnabled(false);
  std::string error;
  auto options = app::ParseOptions({"--server-url", "http://127.0.0.1:9/files"}, error);
  ASSERT_TRUE(options) << error;
  {
    platform::Runtime rt;
    EXPECT_STREQ(app::RegisterScenes(rt, *options), "WelcomeScene");
    for (const char* key : {"WelcomeScene", "LoginScene", "LobbyScene"}) EXPECT_TRUE(rt.HasScene(key)) << key;

    // Building the scene (no frame yet) stores the configured web file server.
    rt.LoadScene("WelcomeScene");
    ASSERT_NE(foundation::ZarnWelcomeUI::Instance(), nullptr);
    EXPECT_EQ(foundation::ZarnWelcomeUI::Instance()->settings.cloudServer, "http://127.0.0.1:9/files/");
    EXPECT_EQ(platform::Services::Prefs().GetString("server_url"), "http://127.0.0.1:9/files/");
  }
  platform::Services::Reset();
  foundation::ZarnUserData::Reset();
  platform::Log::SetEnabled(true);
}

}  // namespace
