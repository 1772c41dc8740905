/*
 * Checks the desktop device: an id kept in the settings, answers taken from options, and requests
 * that are recorded for later inspection. The device finds its settings through the global
 * Services registry, so the fixture installs a fresh in-memory store before a test and resets the
 * registry afterwards. Without that, an id from one test would show up in the next.
 */
#include "platform/device/DesktopDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace platform {
namespace {

class DesktopDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::Reset();
    // The fixture keeps its own pointer to the store it registers, so tests can plant an id or
    // read the stored one directly.
    settings_ = std::make_shared<MemorySettings>();
    Services::SetSettings(settings_);
  }
  void TearDown() override { Services::Reset(); }
  std::shared_ptr<MemorySettings> settings_;
};

TEST_F(DesktopDeviceTest, UniqueIdIsGeneratedOnceAndStoredInTheSettings) {
  std::string first;
  {
    DesktopDevice device;
    first = device.UniqueId();
    // regex_match must cover the whole text, so the id is exactly 32 lowercase hexadecimal digits.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    EXPECT_EQ(device.UniqueId(), first);
  }
  EXPECT_EQ(settings_->GetString(DesktopDevice::kDeviceIdKey), first);
  // A later run on the same store keeps it.
  EXPECT_EQ(DesktopDevice().UniqueId(), first);

  // A fresh store is a fresh device.
  Services::SetSettings(std::make_shared<MemorySettings>());
  // Would be equal if the id were remembered anywhere outside the settings.
  EXPECT_NE(DesktopDevice().UniqueId(), first);
}

TEST_F(DesktopDeviceTest, StoredIdIsKept) {
  // Planted before a device asks for its id, so it must be returned as it is instead of a new one
  // being generated.
  settings_->SetString(DesktopDevice::kDeviceIdKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(DesktopDevice().UniqueId(), "0123456789abcdef0123456789abcdef");
}

TEST_F(DesktopDeviceTest, AnswersComeFromTheOptions) {
  DesktopDevice plain;
  EXPECT_EQ(plain.AppVersion(), "1.0.0");
  EXPECT_EQ(plain.ProductName(), "Zarn");
  EXPECT_EQ(plain.GetReachability(), Reachability::LocalNetwork);
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
  // The rest of the model name is left open.
  EXPECT_EQ(plain.Model().rfind("Desktop ", 0), 0u) << plain.Model();
  EXPECT_FALSE(plain.IsAppInstalled("com.facebook.katana"));

  DesktopDeviceOptions o;
  o.appVersion = "1.0.7";
  o.productName = "Other";
  // Both trailing slashes must go, so that callers can append "/name" without doubling the
  // separator.
  o.dataPath = "/tmp/zarn-data//";
  o.reachability = Reachability::MobileData;
  o.installedApps = {"com.facebook.katana"};
  o.model = "Test Phone";
  DesktopDevice device(o);
  EXPECT_EQ(device.AppVersion(), "1.0.7");
  EXPECT_EQ(device.ProductName(), "Other");
  EXPECT_EQ(device.PersistentDataPath(), "/tmp/zarn-data");
  EXPECT_EQ(device.GetReachability(), Reachability::MobileData);
  EXPECT_EQ(device.Model(), "Test Phone");
  EXPECT_TRUE(device.IsAppInstalled("com.facebook.katana"));

  // The options are only starting values. The setters override them on a live device, both to
  // remove an app the options listed and to add one they did not.
  device.SetReachability(Reachability::None);
  device.SetInstalled("com.facebook.katana", false);
  device.SetInstalled("com.whatsapp", true);
  EXPECT_EQ(device.GetReachability(), Reachability::None);
  EXPECT_FALSE(device.IsAppInstalled("com.facebook.katana"));
  EXPECT_TRUE(device.IsAppInstalled("com.whatsapp"));
}

TEST_F(DesktopDeviceTest, RequestsToTheDeviceAreRecorded) {
  DesktopDevice device;
  EXPECT_FALSE(device.QuitRequested());
  device.OpenUrl("https://example.com/help");
  device.Vibrate();
  device.Vibrate();
  device.SetKeepAwake(true);
  device.SetTargetFrameRate(60);
  // Quitting only sets a flag that the app can look at, so the test process carries on.
  device.Quit();
  EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"https://example.com/help"});
  EXPECT_EQ(device.VibrateCount(), 2);
  EXPECT_TRUE(device.KeepAwake());
  EXPECT_EQ(device.TargetFrameRate(), 60);
  EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
}  // namespace platform
