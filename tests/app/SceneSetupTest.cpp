/*
 * Checks, inside the test process, what the client's command line turns into before any frame
 * runs: the scenes registered, the scene to start at and the settings stored. Arguments go through
 * ParseOptions, and the result goes either to RegisterScenes with a fresh Runtime or to
 * StoreSettings, which writes to the settings held by Services. Services and Log are shared by the
 * whole process, so each test silences the log at its start and ends by resetting Services and
 * turning the log on again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/ClientApp.h"
#include "foundation/TestSceneScript.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopAppStore.h"
#include "platform/device/DesktopGallery.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "shop/TransactionProblem.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace {

TEST(SceneSetup, RegistersTheClientsScenesAndStartsAtTheWelcomeScene) {
  platform::Log::SetEnabled(false);
  std::string error;
  auto options = app::ParseOptions({"--server-url", "http://127.0.0.1:9/files"}, error);
  ASSERT_TRUE(options) << error;
  {
    // The inner block destroys the runtime, and the scene loaded in it, before Services and the
    // user data are reset below.
    platform::Runtime rt;
    EXPECT_STREQ(app::RegisterScenes(rt, *options), "WelcomeScene");
    for (const char* key : {"WelcomeScene", "LoginScene", "LobbyScene", "TransitionScene", "TPK", "DMQ", "DMS", "BGT"})
      EXPECT_TRUE(rt.HasScene(key)) << key;

    // Building the scene (no frame yet) stores the configured web file server.
    rt.LoadScene("WelcomeScene");
    ASSERT_NE(foundation::ZarnWelcomeUI::Instance(), nullptr);
    // The option was given without a final slash and is stored with one: ".../files" becomes
    // ".../files/".
    EXPECT_EQ(foundation::ZarnWelcomeUI::Instance()->settings.cloudServer, "http://127.0.0.1:9/files/");
    EXPECT_EQ(platform::Services::Prefs().GetString("server_url"), "http://127.0.0.1:9/files/");
  }
  platform::Services::Reset();
  foundation::ZarnUserData::Reset();
  platform::Log::SetEnabled(true);
}

TEST(SceneSetup, TheStandInsWebAddressIsStoredAndServesTheHelpCentre) {
  platform::Log::SetEnabled(false);
  // Kept in a local as well as handed to Services, so the test can seed values and read back what
  // StoreSettings wrote. The same store serves every step below, so each step starts from what the
  // earlier ones left.
  auto prefs = std::make_shared<platform::MemorySettings>();
  platform::Services::SetSettings(prefs);
  const char* key = foundation::ZarnUILogin::kWebAddressSetting;
  std::string error;

  // Without the flag the stored address stays.
  prefs->SetString(key, "https://kept.example/");
  auto plain = app::ParseOptions({"--server-url", "http://127.0.0.1:9/files"}, error);
  ASSERT_TRUE(plain) << error;
  app::StoreSettings(*plain);
  EXPECT_EQ(prefs->GetString(key), "https://kept.example/");
  EXPECT_EQ(prefs->GetString(platform::DesktopAppStore::kStoreFileSetting), "");
  auto store = app::ParseOptions({"--store-file", "/tmp/store.json"}, error);
  ASSERT_TRUE(store) << error;
  app::StoreSettings(*store);
  EXPECT_EQ(prefs->GetString(platform::DesktopAppStore::kStoreFileSetting), "/tmp/store.json");
  // An empty gallery answer is kept: it makes every pick a cancel.
  prefs->SetString(platform::DesktopGallery::kSetting, "/tmp/old.png");
  auto gallery = app::ParseOptions({"--gallery-pick", "", "--report-server", "http://127.0.0.1:82"}, error);
  ASSERT_TRUE(gallery) << error;
  app::StoreSettings(*gallery);
  // The path seeded above has to be gone: an option given as empty replaces the stored value,
  // while one left out, like the web address earlier, leaves it alone.
  EXPECT_EQ(prefs->GetString(platform::DesktopGallery::kSetting), "");
  EXPECT_EQ(prefs->GetString(shop::TransactionProblem::kServerSetting), "http://127.0.0.1:82");

  test::StandInServer server;
  ASSERT_TRUE(server.Start()) << server.Error();
  auto options = app::ParseOptions(server.ClientArguments(), error);
  ASSERT_TRUE(options) << error;
  app::StoreSettings(*options);
  // The address kept through the earlier steps now gives way to the server's own.
  EXPECT_EQ(prefs->GetString(key), server.WebUrl());

  // The customer-care buttons open this address followed by "help-center/".
  auto http = platform::MakeHttp();
  std::optional<platform::HttpResponse> page;
  // Nothing is put between the two parts, so the stored address must itself end in a slash. The
  // page stays unset until the answer arrives, which is what the wait below looks for.
  http->Get(prefs->GetString(key) + "help-center/", [&](const platform::HttpResponse& r) { page = r; });
  ASSERT_TRUE(test::WaitFor([&] { return page.has_value(); }));
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("Help centre"), std::string::npos) << page->body;

  platform::Services::Reset();
  platform::Log::SetEnabled(true);
}

TEST(SceneSetup, TheDeveloperScenesExistOnlyInDeveloperMode) {
  platform::Log::SetEnabled(false);
  std::string error;
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    std::vector<std::string> args = {"--server-url", "http://127.0.0.1:9/files"};
    if (developer) args.insert(args.end(), {"--developer", "TestSocket"});
    auto options = app::ParseOptions(args, error);
    ASSERT_TRUE(options) << error;
    // A new runtime for each pass, so scenes registered in one cannot be found in the other.
    platform::Runtime rt;
    // The key after --developer also becomes the start scene.
    EXPECT_STREQ(app::RegisterScenes(rt, *options), developer ? "TestSocket" : "WelcomeScene");
    // Naming one developer scene registers all five; without the flag none of them may exist.
    for (const char* key : {"TestSocket", "TestScene", "TestScene2", "DMQReplay", "DMSReplay"})
      EXPECT_EQ(rt.HasScene(key), developer) << key;
  }
  platform::Services::Reset();
  platform::Log::SetEnabled(true);
}

TEST(SceneSetup, TheLogMailSettingsComeFromTheirFileWholeOrNotAtAll) {
  platform::Log::SetEnabled(false);
  std::vector<std::string> lines;
  platform::Log::SetSink([&](platform::Log::Mark, const std::string& line) { lines.push_back(line); });
  const std::string file = testing::TempDir() + "zarn-dev-mail.json";
  struct Case {
    const char* what;
    const char* json;
    // The server expected in the settings afterwards; empty when the file must be turned down as a
    // whole.
    const char* server;
  };
  const Case cases[] = {
      {"a whole file", R"({"server":"smtp.zarn.test","sender":"dev@zarn.test","password":"s3cret","recipient":"l@z"})",
       "smtp.zarn.test"},
      {"no password", R"({"server":"smtp.zarn.test","sender":"dev@zarn.test","recipient":"l@z"})", ""},
      {"not JSON", "server=smtp.zarn.test", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh settings for each case, or the values stored from the whole file would still be there
    // when the broken ones are checked.
    auto prefs = std::make_shared<platform::MemorySettings>();
    platform::Services::SetSettings(prefs);
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before anything reads it.
    std::ofstream(file) << c.json;
    std::string error;
    auto options = app::ParseOptions({"--developer", "TestScene", "--dev-mail", file}, error);
    // A broken mail file does not make the command line invalid: parsing succeeds in all three
    // cases.
    ASSERT_TRUE(options) << error;
    app::StoreSettings(*options);
    EXPECT_EQ(prefs->GetString(foundation::TestSceneScript::kServerSetting), c.server);
    // The first character of the expected server tells the cases apart. The file without a
    // password does name a server, yet neither value may be stored from it.
    EXPECT_EQ(prefs->GetString(foundation::TestSceneScript::kPasswordSetting), *c.server ? "s3cret" : "");
  }
  // The password must not appear in any line the sink collected, whichever file was read.
  for (const std::string& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  std::remove(file.c_str());
  platform::Services::Reset();
  // The sink refers to the local list of lines, so it is removed before that list goes away.
  platform::Log::SetSink(nullptr);
  platform::Log::SetEnabled(true);
}

}  // namespace
