// The settings panel against the stand-in servers: the language change road
// (request, file download, dictionary rebuild, reload), its failure when the
// file cannot be had, and a password change that never reaches the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChooseOption.h"
#include "LobbyServersFixture.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Json;
namespace ui = platform::ui;

// Entry 0 of this dropdown is Indonesian and entry 1 is English.
constexpr const char* kDropdown = "SettingUI/ListOption/dropdownLanguage";

class SettingsIntegrationTest : public LobbyServersTest {
 protected:
  // The scenario names the server script, so a derived fixture can repeat the same steps against a
  // server that behaves differently.
  explicit SettingsIntegrationTest(const char* scenario = "lobby_settings.js") : LobbyServersTest(scenario) {}
  // Ends with the panel visible. The asserts inside leave only this helper, so a test wraps the
  // call to stop as well.
  void OpenSettings() {
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
    ASSERT_TRUE(Press("LobbyCanvas/mainButtons/btnSetting"));
    ASSERT_TRUE(RunUntil([&] { return Shown("SettingUI"); }));
  }
  // Choosing an entry does not change the language yet; it opens a confirmation, and the change
  // starts with its button.
  void ConfirmEnglish() {
    ASSERT_TRUE(ChooseOption(*rt, kDropdown, 1));
    ASSERT_TRUE(Shown("PopupConfirmation/Panel"));
    ASSERT_TRUE(Press("PopupConfirmation/Panel/buttonConfirm"));
  }
  bool Indicator() { return Shown("LoadingCanvas/LoadingData"); }
};

TEST_F(SettingsIntegrationTest, ChangingToEnglishFetchesTheFileRebuildsTheDictionaryAndReloadsTheLobby) {
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  // The starting language is asserted first, because the checks after the reload prove nothing if
  // English was already loaded.
  ASSERT_EQ(settings->GetString(SettingKeys::lang_code), "ID_id");
  ASSERT_EQ(GlobalVariable::dictionaryLanguage["L_LOGOUT"], "Keluar akun");
  // The lobby reloads into the scene it is already in, so the scene name alone would be true at
  // once. The load count taken before the change tells the new lobby from the old one.
  const auto loads = rt->SceneLoadCount();
  ASSERT_NO_FATAL_FAILURE(ConfirmEnglish());

  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() > loads && InScene("LobbyScene"); })) << LogText();
  ASSERT_EQ(Received("change_language").size(), 1u);
  // The request carries the short code "en", while the setting below holds "US_en", which also
  // names the stored file.
  EXPECT_EQ(Received("change_language")[0], (Json{{"userId", 1001}, {"language", "en"}, {"level", 3}, {"lang_code", "en"}}));
  EXPECT_EQ(settings->GetString(SettingKeys::lang_code), "US_en");
  EXPECT_EQ(ZarnUserData::lang_code, "en");
  EXPECT_EQ(ZarnUserData::rank, "Beginner");
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_LOGOUT"], "Log out");
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/XML/US_en.xml"));

  // The new lobby is built in English on the same signed-in socket.
  ASSERT_TRUE(RunUntil([&] { return !Indicator() && !Shown("PopupConfirmation/Panel"); }));
  EXPECT_TRUE(Connected());
  // The press is tried again while frames run, until the rebuilt lobby accepts it; the panel is
  // looked at only after a press that worked.
  ASSERT_TRUE(RunUntil([&] { return Press("LobbyCanvas/mainButtons/btnSetting") && Shown("SettingUI"); }));
  // The new panel reads its entry from the stored language, so the dropdown agrees with it after
  // the rebuild.
  EXPECT_EQ(rt->Find(kDropdown)->Get<ui::Dropdown>()->Value(), 1);
  EXPECT_EQ(rt->Find("SettingUI/ListOption/btnLogout/txtLogout")->Get<ui::Text>()->text, "Log out");
}

TEST_F(SettingsIntegrationTest, APasswordChangeReachesTheServerButNeverTheLog) {
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  const std::string form = "SettingUI/ListOption/passwordGroup/popUpChangePassword/";
  ASSERT_TRUE(Press("SettingUI/ListOption/passwordGroup/btnChangePassword"));
  // Both passwords are distinctive strings that could not turn up in the log by chance, which
  // keeps the search at the end meaningful.
  rt->Find(form + "txtOldPassword")->Get<ui::InputField>()->Type("rahasia123");
  rt->Find(form + "txtNewPassword")->Get<ui::InputField>()->Type("Baru-789xyz");
  rt->Find(form + "txtConfirmNewPassword")->Get<ui::InputField>()->Type("Baru-789xyz");
  // Pressing is retried until the button takes it. The single request counted below shows that the
  // retries sent the form just once.
  ASSERT_TRUE(RunUntil([&] { return Press(form + "btnSaveChangePassword"); }));
  // The form closing is the sign that the reply has been handled, so the indicator and the log are
  // examined after it.
  ASSERT_TRUE(RunUntil([&] { return !Shown(form); })) << LogText();
  EXPECT_FALSE(Indicator());
  ASSERT_EQ(Received("change_password").size(), 1u);
  EXPECT_EQ(Received("change_password")[0], (Json{{"oldPassword", "rahasia123"}, {"newPassword", "Baru-789xyz"}}));
  for (const char* secret : {"rahasia123", "Baru-789xyz"}) EXPECT_EQ(LogText().find(secret), std::string::npos) << secret;
}

// Runs the same panel steps with a server script under which the language file cannot be fetched.
class SettingsWithoutEnglishFileTest : public SettingsIntegrationTest {
 protected:
  SettingsWithoutEnglishFileTest() : SettingsIntegrationTest("lobby_settings_nofile.js") {}
};

TEST_F(SettingsWithoutEnglishFileTest, AChangeWhoseFileFailsLeavesTheLanguageAndTakesTheIndicatorDown) {
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  const auto loads = rt->SceneLoadCount();
  ASSERT_NO_FATAL_FAILURE(ConfirmEnglish());
  // Both halves are needed. The request alone would be seen while the download is still running,
  // and the indicator alone is also down before anything has started.
  ASSERT_TRUE(RunUntil([&] { return Received("change_language").size() == 1 && !Indicator(); })) << LogText();
  EXPECT_FALSE(Shown("PopupConfirmation/Panel"));
  EXPECT_EQ(rt->SceneLoadCount(), loads);
  // The server had already received the change, yet the setting, the user data and the dictionary
  // move only once the file is there. A mix of old texts and a new code would otherwise survive
  // the next start.
  EXPECT_EQ(settings->GetString(SettingKeys::lang_code), "ID_id");
  EXPECT_EQ(ZarnUserData::lang_code, "id");
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_LOGOUT"], "Keluar akun");
  // The player had picked entry 1, so the dropdown has to be put back to match the language still
  // in use.
  EXPECT_EQ(rt->Find(kDropdown)->Get<ui::Dropdown>()->Value(), 0);
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/XML/US_en.xml"));
}

}  // namespace
}  // namespace lobby::test
