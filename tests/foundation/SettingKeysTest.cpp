/*
 * Runs the setting defaults against an in-memory store that the fixture installs as the settings
 * service. The tests write to that store directly and then call SettingKeys, which has to find its
 * values through the service.
 */
#include "foundation/SettingKeys.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace foundation {
namespace {

class SettingKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Services::SetSettings(prefs); }
  void TearDown() override { platform::Services::Reset(); }
  std::shared_ptr<platform::MemorySettings> prefs = std::make_shared<platform::MemorySettings>();
};

TEST_F(SettingKeysTest, AnyMissingSwitchSetsAllSixOn) {
  // A single stored switch does not survive: with the other five missing, the whole set is
  // rewritten, so music goes from 0 to 1.
  prefs->SetInt("music", 0);  // the only one stored
  EXPECT_TRUE(SettingKeys::ApplySwitchDefaults());
  for (auto key : {"fx", "music", "vibrate", "auto_play", "chat_sound", "invite_play"})
    EXPECT_EQ(prefs->GetInt(key), 1) << key;
}

TEST_F(SettingKeysTest, CompleteSwitchesAreLeftAlone) {
  for (auto key : SettingKeys::kSwitches) prefs->SetInt(key, 0);
  EXPECT_FALSE(SettingKeys::ApplySwitchDefaults());
  for (auto key : SettingKeys::kSwitches) EXPECT_EQ(prefs->GetInt(key), 0) << key;
}

TEST_F(SettingKeysTest, LanguageCodeDefaultsToIndonesian) {
  EXPECT_EQ(SettingKeys::LanguageCode(), "ID_id");
  // An empty stored code counts as missing, so the default still applies.
  prefs->SetString("lang_code", "");
  EXPECT_EQ(SettingKeys::LanguageCode(), "ID_id");
  prefs->SetString("lang_code", "US_en");
  EXPECT_EQ(SettingKeys::LanguageCode(), "US_en");
}

}  // namespace
}  // namespace foundation
