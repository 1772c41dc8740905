// The settings panel's language change on the fake socket and fake web files:
// nothing is stored until the server and the new file have confirmed it, and
// a change that cannot complete takes its indicator and question down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChooseOption.h"
#include "LobbySceneFixture.h"
#include "foundation/InstantiateMainAsset.h"
#include "lobby/ZarnPanelSetting.h"
#include "lobby/ZarnUIFriend.h"
#include "lobby/ZarnUIProfile.h"
#include "platform/data/Settings.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

constexpr const char* kServer = "http://files.test/";
constexpr const char* kEnglishFile = "http://files.test/Language/English/language.xml";
// The root tag US_en is the code that ends up in the lang_code setting and in the stored file's
// name. The answer without it, an html page, is refused in the failure cases below.
constexpr const char* kEnglish = R"(<?xml version="1.0" encoding="utf-8"?>
<US_en><L_LOGOUT val="Log out"/><L_EXIT_BTN val="Quit"/><L_STATISTICS val="Statistics"/><L_OPSI val="Options"/></US_en>)";

// Starts each test with the settings panel open in an Indonesian lobby and the English file ready
// to be fetched.
class LanguageChangeTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    Prepare();
  }
  // Kept apart from SetUp so that the failure cases can run it again after RestartWorld. Settings,
  // user data and the web file come before EnterLobby, because the scene is built from the stored
  // language.
  void Prepare() {
    prefs->SetString(SettingKeys::server_url, kServer);
    prefs->SetString(SettingKeys::lang_code, "ID_id");
    ZarnUserData::lang_code = "id";
    ZarnUserData::level = 3;
    ZarnUserData::rank = "Pemula";
    GlobalVariable::dictionaryLanguage["L_LOGOUT"] = "Keluar";
    http->Map(kEnglishFile, platform::FakeHttp::Answer::Text(kEnglish));
    SignedIn();
    EnterLobby();
    Press("LobbyCanvas/mainButtons/btnSetting");
    Frames(1);
  }
  // Looked up anew on each call, so it also finds the list of a lobby that was reloaded since.
  ui::Dropdown& Dropdown() { return *rt->Find("SettingUI/ListOption/dropdownLanguage")->Get<ui::Dropdown>(); }
  bool Asking() { return Shown("PopupConfirmation/Panel"); }
  bool Indicator() { return Shown("LoadingCanvas/LoadingData"); }
  // A failed ASSERT in here leaves this helper but not the test that called it; the caller's own
  // checks still run.
  void ChooseEnglishAndConfirm() {
    ASSERT_TRUE(ChooseOption(*rt, "SettingUI/ListOption/dropdownLanguage", 1));
    ASSERT_TRUE(Asking());
    Press("PopupConfirmation/Panel/buttonConfirm");
  }
  // Nothing of the change is left: the old language everywhere, nothing up.
  void ExpectUnchanged() {
    EXPECT_FALSE(Indicator());
    EXPECT_FALSE(Asking());
    EXPECT_EQ(prefs->GetString(SettingKeys::lang_code), "ID_id");
    EXPECT_EQ(ZarnUserData::lang_code, "id");
    EXPECT_EQ(ZarnUserData::rank, "Pemula");
    EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_LOGOUT"], "Keluar");
    // Row 0 is Indonesian and row 1 English. The list moved to row 1 when the player chose, so a 0
    // here shows that it was put back.
    EXPECT_EQ(Dropdown().Value(), 0);
  }
};

TEST_F(LanguageChangeTest, TheStoredLanguageAsksNothingAndAnotherOneAsksFirst) {
  // Calls the handler directly with the row already stored, which must neither open the question
  // nor send anything.
  rt->FindComponent<ZarnPanelSetting>()->onLanguage(0);
  EXPECT_FALSE(Asking()) << "choosing Indonesia again";
  EXPECT_EQ(Latest()->LastEmit("change_language"), nullptr);

  ASSERT_TRUE(ChooseOption(*rt, "SettingUI/ListOption/dropdownLanguage", 1));
  ASSERT_TRUE(Asking());
  // Closing the question by its X counts as a refusal, so the list must go back and the server
  // must hear nothing.
  Press("PopupConfirmation/Panel/gameObjectX/buttonX");
  ExpectUnchanged();
  EXPECT_EQ(Latest()->LastEmit("change_language"), nullptr);
}

TEST_F(LanguageChangeTest, ConfirmedEnglishIsStoredOnlyOnceTheReplyAndTheFileAreThere) {
  // Taken before the change starts, so that a higher count later can only mean the lobby was
  // loaded again.
  const auto loads = rt->SceneLoadCount();
  ChooseEnglishAndConfirm();
  ASSERT_NE(Latest()->LastEmit("change_language"), nullptr);
  // The level is the 3 set in Prepare. The server is sent the short code "en", while the setting
  // later holds the long one, "US_en".
  EXPECT_EQ(Latest()->LastEmit("change_language")->text,
            R"({"userId":1001,"language":"en","level":3,"lang_code":"en"})");
  EXPECT_TRUE(Indicator());
  EXPECT_EQ(prefs->GetString(SettingKeys::lang_code), "ID_id") << "not before the server answers";
  EXPECT_EQ(ZarnUserData::lang_code, "id");

  Latest()->Deliver("change_language", {{"level_name", "Beginner"}});
  Frames(1);
  // The reply alone starts the download: one request for the file, and the stored language still
  // waits for its content.
  EXPECT_EQ(http->CountRequests(kEnglishFile), 1u);
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() > loads; }));
  Frames(2);
  EXPECT_TRUE(InScene(LobbyScene::kSceneKey));
  EXPECT_EQ(prefs->GetString(SettingKeys::lang_code), "US_en");
  EXPECT_EQ(ZarnUserData::lang_code, "en");
  EXPECT_EQ(ZarnUserData::rank, "Beginner");
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_LOGOUT"], "Log out");
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/XML/US_en.xml"));
  // The reloaded lobby is built in English.
  EXPECT_FALSE(Indicator());
  EXPECT_FALSE(Asking());
  Press("LobbyCanvas/mainButtons/btnSetting");
  EXPECT_EQ(Dropdown().Value(), 1);
  Press("SettingUI/ListOption/btnLogout");
  // Logging out raises the same confirmation popup, now captioned from L_EXIT_BTN of the
  // downloaded file. This shows that the new dictionary reaches texts set after the reload too.
  EXPECT_EQ(rt->Find("PopupConfirmation/Panel/buttonConfirm/textConfirm")->Get<platform::ui::Text>()->text, "Quit");
}

TEST_F(LanguageChangeTest, TheNewLanguageIsReappliedToTheLobbysScreensBeforeTheReload) {
  // Builds sprites without pixels. The checks at the end compare shared pointers, so they ask for
  // the very same object and not for an equal name.
  auto picture = [](const char* name) { return std::make_shared<const ui::Sprite>(ui::Sprite{name, 0, 0, {}}); };
  const auto friendsEN = picture("friends EN"), joinEN = picture("join EN");
  auto& skin = *rt->FindComponent<foundation::InstantiateMainAsset>();
  skin.lobbyBtnTemanEN = friendsEN;
  skin.friendBtnIkutEN = joinEN;
  auto& setting = *rt->FindComponent<ZarnPanelSetting>();
  auto& lobby = Lobby();
  auto& profile = *ZarnUIProfile::Instance();
  auto& friends = *rt->FindComponent<ZarnUIFriend>();
  // The caption must not be English beforehand, or finding "Options" later would prove nothing.
  ASSERT_NE(ui::Caption(setting.layout.optionBtn)->text, "Options");
  // What the screens show when the change is announced, before they go.
  std::string options, statistics;
  std::shared_ptr<const ui::Sprite> friendButton, joinButton;
  // The listener copies the texts and sprites into locals while the old scene still stands. The
  // references taken above belong to that scene and must not be read after the reload, so the
  // checks below use the copies.
  setting.languageChanged.Add([&] {
    options = ui::Caption(setting.layout.optionBtn)->text;
    statistics = profile.layout.statisticText->text;
    friendButton = lobby.layout.btnFriend->GetNode().Get<ui::Image>()->sprite;
    joinButton = friends.rowSprites.join;
  });
  ChooseEnglishAndConfirm();
  Latest()->Deliver("change_language", {{"level_name", "Beginner"}});
  const auto loads = rt->SceneLoadCount();
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() > loads; }));
  EXPECT_EQ(options, "Options");
  EXPECT_EQ(statistics, "Statistics");
  EXPECT_EQ(friendButton, friendsEN);
  EXPECT_EQ(joinButton, joinEN);
}

TEST_F(LanguageChangeTest, AChangeThatCannotCompleteTakesEverythingDownAndKeepsTheOldLanguage) {
  struct Case {
    const char* name;
    Json reply;  // null: no reply comes
    platform::FakeHttp::Answer file;
  };
  // The cases break the change at different steps: the reply's content, the download's status, the
  // file's content, the connection, and the reply itself. The "no reply" case must stay last,
  // because the check after the loop goes on in its world.
  const Case cases[] = {
      {"reply without level_name", {{"level", 3}}, platform::FakeHttp::Answer::Text(kEnglish)},
      {"file missing", {{"level_name", "Beginner"}}, platform::FakeHttp::Answer::Text("not found", 404)},
      {"file of no language", {{"level_name", "Beginner"}}, platform::FakeHttp::Answer::Text("<html>oops</html>")},
      {"network failure", {{"level_name", "Beginner"}}, platform::FakeHttp::Answer::Failure("connection refused")},
      {"no reply", nullptr, platform::FakeHttp::Answer::Text(kEnglish)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh world, so no setting, popup or request count carries over from the
    // one before.
    RestartWorld();
    Prepare();
    // Replaces the good file that Prepare has just mapped; it must therefore come after Prepare.
    http->Map(kEnglishFile, c.file);
    const auto loads = rt->SceneLoadCount();
    ChooseEnglishAndConfirm();
    if (!c.reply.is_null()) Latest()->Deliver("change_language", c.reply);
    // Runs one second past the deadline. The silent case needs this to give up, and in the others
    // it leaves time for anything late to show.
    rt->RunFor(ZarnPanelSetting::kLanguageChangeSeconds + 1);
    ExpectUnchanged();
    EXPECT_EQ(rt->SceneLoadCount(), loads);
    EXPECT_FALSE(errors.empty());
  }
  // A reply that comes after the deadline changes nothing either.
  Latest()->Deliver("change_language", {{"level_name", "Beginner"}});
  Frames(2);
  // No reply came in the last case, so the file had not been requested before; a count of 0 shows
  // that the late reply did not start a download.
  EXPECT_EQ(http->CountRequests(kEnglishFile), 0u);
  ExpectUnchanged();
}

TEST_F(LanguageChangeTest, TheBackKeyWhileAskingReturnsTheListToTheStoredLanguage) {
  ASSERT_TRUE(ChooseOption(*rt, "SettingUI/ListOption/dropdownLanguage", 1));
  ASSERT_TRUE(Asking());
  // The back key is taken by the question on top, which closes as if refused, and does not go
  // through to the panel below.
  BackKey();
  ExpectUnchanged();
  EXPECT_TRUE(Shown("SettingUI")) << "the panel stays open";
}

}  // namespace
}  // namespace lobby::test
