/*
 * Checks the process-wide holder of platform services: what it creates by default, how
 * replacements take over and how a reset drops them again. The services are static state that
 * outlives a test, so the fixture resets them on both sides. A separate test covers the desktop
 * translation lookup by itself.
 */
#include "platform/device/Services.h"

#include <gtest/gtest.h>

#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DesktopLocalization.h"
#include "platform/net/HttpCurl.h"
#include "support/FakeHttp.h"

namespace platform {
namespace {

class ServicesTest : public ::testing::Test {
 protected:
  // Resets before as well as after, because tests outside this fixture may have left services
  // behind in the same process.
  void SetUp() override { Services::Reset(); }
  void TearDown() override { Services::Reset(); }
};

TEST_F(ServicesTest, DefaultsAreCreatedOnFirstUseAndKept) {
  EXPECT_NE(dynamic_cast<MemorySettings*>(&Services::Prefs()), nullptr);
  EXPECT_NE(dynamic_cast<HttpCurl*>(&Services::GetHttp()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopDevice*>(&Services::GetDevice()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopLocalization*>(&Services::GetLocalization()), nullptr);
  // Equal addresses show that a default is kept after its first use and not built anew on each
  // call.
  EXPECT_EQ(&Services::Prefs(), &Services::Prefs());
  EXPECT_EQ(&Services::GetHttp(), &Services::GetHttp());
  EXPECT_EQ(&Services::GetDevice(), &Services::GetDevice());
}

TEST_F(ServicesTest, ResetRestoresTheDefaults) {
  auto http = std::make_shared<FakeHttp>();
  auto settings = std::make_shared<MemorySettings>();
  DesktopDeviceOptions options;
  options.appVersion = "9.9.9";
  auto device = std::make_shared<DesktopDevice>(options);
  int socketsMade = 0;
  Services::SetHttp(http);
  Services::SetSettings(settings);
  Services::SetDevice(device);
  Services::SetLocalization(std::make_shared<DesktopLocalization>("English"));
  // The factory counts its calls and returns null, which tells it apart from the default: a null
  // socket means the factory was asked, a real one that it was not.
  Services::SetSocketFactory([&socketsMade] {
    ++socketsMade;
    return std::shared_ptr<SocketIO>();
  });
  // Goes to the replacement store. The default store must later show an empty value for the same
  // key, while this one keeps "en".
  Services::Prefs().SetString("lang_code", "en");

  EXPECT_EQ(&Services::GetHttp(), http.get());
  EXPECT_EQ(&Services::Prefs(), settings.get());
  EXPECT_EQ(Services::GetDevice().AppVersion(), "9.9.9");
  EXPECT_EQ(Services::GetLocalization().CurrentLanguage(), "English");
  EXPECT_EQ(Services::NewSocket(), nullptr);
  EXPECT_EQ(socketsMade, 1);

  Services::Reset();
  EXPECT_NE(&Services::GetHttp(), http.get());
  EXPECT_NE(dynamic_cast<HttpCurl*>(&Services::GetHttp()), nullptr);
  EXPECT_NE(&Services::Prefs(), settings.get());
  EXPECT_EQ(Services::Prefs().GetString("lang_code"), "");
  EXPECT_EQ(Services::GetDevice().AppVersion(), "1.0.0");
  EXPECT_EQ(Services::GetLocalization().CurrentLanguage(), "Bahasa Indonesia");
  EXPECT_NE(Services::NewSocket(), nullptr);  // the real client, not the factory
  EXPECT_EQ(socketsMade, 1);
  // The replaced store itself is untouched.
  EXPECT_EQ(settings->GetString("lang_code"), "en");
}

TEST_F(ServicesTest, ResetFromInsideAnHttpCallbackIsSafe) {
  auto http = std::make_shared<FakeHttp>();
  http->Map("http://a/", FakeHttp::Answer::Text("a"));
  Services::SetHttp(http);
  int calls = 0;
  Services::GetHttp().Get("http://a/", [&](const HttpResponse&) {
    ++calls;
    Services::Reset();
  });
  // Queued behind the request whose callback resets the services. It must never be answered, which
  // is why the count ends at 1 and not 2.
  Services::GetHttp().Get("http://a/", [&](const HttpResponse&) { ++calls; });
  std::weak_ptr<FakeHttp> weak = http;
  // Gives up the test's own hold, so the reset inside the callback lets go of the client while it
  // is still delivering. The weak pointer shows that it is gone once polling ends.
  http.reset();
  Pollable::PollAll();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(weak.expired());
}

TEST(DesktopLocalizationTest, PhrasesOfTheCurrentLanguageOrTheTerm) {
  DesktopLocalization l("English", {{"English", {{"Winner", "Winner!"}}}, {"Bahasa Indonesia", {{"Winner", "Pemenang"}}}});
  EXPECT_EQ(l.Translate("Winner"), "Winner!");
  EXPECT_EQ(l.Translate("Result"), "Result");
  l.SetCurrentLanguage("Bahasa Indonesia");
  EXPECT_EQ(l.CurrentLanguage(), "Bahasa Indonesia");
  EXPECT_EQ(l.Translate("Winner"), "Pemenang");
  // No phrases were given for this language, so the lookup falls back to the term itself and not
  // to the language used before.
  l.SetCurrentLanguage("Deutsch");
  EXPECT_EQ(l.Translate("Winner"), "Winner");
}

}  // namespace
}  // namespace platform
