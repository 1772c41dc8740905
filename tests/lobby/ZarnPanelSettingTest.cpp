/*
 * Exercises the settings panel inside the lobby scene: tests press buttons and type into fields by
 * node path, then check nodes, stored settings and the messages emitted on the newest socket. Open
 * signs in, enters the lobby and presses the settings button, so whatever the panel reads on
 * opening, such as the user type, language and switches, has to be set before it. Server replies
 * are delivered straight to the socket, and their notices are read from the shared notification
 * popup. Tests that need several openings with different user data restart the world for each
 * case.
 */
#include "lobby/ZarnPanelSetting.h"

#include <gtest/gtest.h>

#include <string>

#include "LobbySceneFixture.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "platform/data/Settings.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

// These prefixes end in a slash so that a child's name can be appended. kForm and kFeedback are
// also passed to Shown as they are, slash included.
constexpr const char* kOption = "SettingUI/ListOption/";
constexpr const char* kForm = "SettingUI/ListOption/passwordGroup/popUpChangePassword/";
constexpr const char* kFeedback = "SettingUI/ListCS/feedbackObject/";

class ZarnPanelSettingTest : public LobbySceneTest {
 protected:
  void Open() {
    SignedIn();
    EnterLobby();
    Press("LobbyCanvas/mainButtons/btnSetting");
    Frames(1);
  }
  // Looked up again on each call, because a restarted world has a new panel. It is dereferenced
  // unchecked, so Open has to come first.
  ZarnPanelSetting& Panel() { return *rt->FindComponent<ZarnPanelSetting>(); }
  ui::InputField& Field(const std::string& path) { return *rt->Find(path)->Get<ui::InputField>(); }
  std::string TextAt(const std::string& path) { return rt->Find(path)->Get<ui::Text>()->text; }
  float X(const std::string& path) { return rt->Find(path)->rect.position.x; }
  // Each call moves time on by two frames, also when it is polled inside RunUntil. An empty result
  // means that no notice was written.
  std::string Notice() {
    Frames(2);
    return foundation::PopupNotification::Instance()->NoticeText()->text;
  }
  void FillPassword(const char* oldPassword, const char* newPassword, const char* confirm) {
    // The form stays open over its switch after a refused try.
    if (!Shown(std::string(kOption) + "passwordGroup/popUpChangePassword"))
      Press(std::string(kOption) + "passwordGroup/btnChangePassword");
    Field(std::string(kForm) + "txtOldPassword").Type(oldPassword);
    Field(std::string(kForm) + "txtNewPassword").Type(newPassword);
    Field(std::string(kForm) + "txtConfirmNewPassword").Type(confirm);
    // Gives the panel a frame to bring the save button in line with the three fields before a test
    // reads it.
    Frames(1);
  }
};

TEST_F(ZarnPanelSettingTest, EveryOpeningRebuildsTheLanguageListOnTheStoredLanguage) {
  // English is the second option, so the dropdown has to stand on index 1.
  prefs->SetString(SettingKeys::lang_code, "US_en");
  Open();
  ASSERT_TRUE(Shown("SettingUI"));
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "SettingUI");
  auto& dropdown = *rt->Find(std::string(kOption) + "dropdownLanguage")->Get<ui::Dropdown>();
  // With the opening above this makes four openings. A list that was added to instead of rebuilt
  // would hold eight options by then, not two.
  for (int i = 0; i < 3; ++i) {
    Press("SettingUI/btnCloseSetting");
    // Closing has to release this flag, which is set again while the panel is open.
    EXPECT_FALSE(ZarnHelperFunction::buttonClicked);
    Frames(1);
    Press("LobbyCanvas/mainButtons/btnSetting");
  }
  EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Indonesia", "English"}));
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(ZarnHelperFunction::lastSceneList.size(), 2u) << "the lobby and the panel once";
  // The top-right bar's settings button opens the same panel.
  Press("SettingUI/btnCloseSetting");
  Frames(1);
  Press("TopRightButtonGroup/btnSetting");
  EXPECT_TRUE(Shown("SettingUI"));
  EXPECT_TRUE(ZarnHelperFunction::buttonClicked);
}

TEST_F(ZarnPanelSettingTest, ASwitchStoresAtOnceAndItsHandleMovesInAboutASixthOfASecond) {
  // With all switches on, both handles start at 39, the position for on; off is -39.
  for (std::string_view key : SettingKeys::kSwitches) prefs->SetInt(key, 1);
  Open();
  const std::string handle = std::string(kOption) + "btnSwitchMusic/handleMusic";
  EXPECT_EQ(X(handle), 39);
  EXPECT_EQ(X(std::string(kOption) + "btnSwitchFx/handleFx"), 39);
  Press(std::string(kOption) + "btnSwitchMusic");
  // The setting and the mute are checked before a frame is run, so neither may wait for the
  // handle's slide.
  EXPECT_EQ(prefs->GetInt(SettingKeys::music), 0);
  EXPECT_TRUE(rt->Find("SoundController/backsoundMusic")->Get<ui::AudioSource>()->mute) << "muted at once";
  // After eight frames the handle must still be short of its end, and after eleven it must have
  // arrived. These two bounds hold the slide to about a sixth of a second.
  Frames(8);
  EXPECT_GT(X(handle), -39) << "still on its way";
  Frames(3);
  EXPECT_EQ(X(handle), -39);
  Press(std::string(kOption) + "btnSwitchMusic");
  EXPECT_EQ(prefs->GetInt(SettingKeys::music), 1);
  EXPECT_FALSE(rt->Find("SoundController/backsoundMusic")->Get<ui::AudioSource>()->mute);
  Frames(11);
  EXPECT_EQ(X(handle), 39);
}

TEST_F(ZarnPanelSettingTest, OnlyOwnAccountsSeeThePasswordForm) {
  struct Case {
    const char* name;
    int userType;
    std::string_view flag;
    bool shown;
  };
  // The Apple flag does not hide the form: user type 1 with it still sees the password group. User
  // type 2 hides it, and so do the Facebook and Google flags even with type 1.
  const Case cases[] = {{"account", 1, SettingKeys::isAppleUser, true},
                        {"guest", 2, SettingKeys::isAppleUser, false},
                        {"facebook", 1, SettingKeys::isFacebookUser, false},
                        {"google", 1, SettingKeys::isGoogleUser, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    ZarnUserData::userType = c.userType;
    prefs->SetInt(c.flag, 1);
    Open();
    EXPECT_EQ(Shown(std::string(kOption) + "passwordGroup"), c.shown);
  }
}

TEST_F(ZarnPanelSettingTest, ThePasswordButtonCarriesItsCaptionAndAPressOnItOpensTheForm) {
  // The whole Indonesian dictionary: the panel writes its texts only when it finds them all.
  ASSERT_TRUE(ZarnHelperFunction::AssignDictionaryLanguage(
      std::string(ZARN_SERVER_DIR) + "/www/Language/Indonesia/language.xml", "ID_id"));
  ZarnUserData::userType = 1;
  Open();
  const std::string button = std::string(kOption) + "passwordGroup/btnChangePassword";
  const ui::Text* caption = ui::Caption(rt->Find(button)->Get<ui::Button>());
  ASSERT_NE(caption, nullptr) << "a button with no caption of its own";
  EXPECT_EQ(caption->text, "Ubah");
  // Where the player reads "Ubah" is where the form opens.
  const ui::Rect box = caption->GetNode().WorldRect();
  // Presses the middle of the caption by position instead of by path. The press has to land on the
  // button itself, so something lying over the text, or a caption drawn outside its button, would
  // fail here.
  EXPECT_EQ(rt->PressAt({box.x + box.width / 2, box.y + box.height / 2}), rt->Find(button));
  EXPECT_TRUE(Shown(std::string(kOption) + "passwordGroup/popUpChangePassword"));
}

TEST_F(ZarnPanelSettingTest, ThePasswordFormChecksBeforeItSendsAndNeverLogsThePasswords) {
  ZarnUserData::userType = 1;
  Open();
  const std::string save = std::string(kForm) + "btnSaveChangePassword";
  FillPassword("", "n3w-Secret", "n3w-Secret");
  EXPECT_FALSE(rt->Find(save)->Get<ui::Button>()->interactable) << "a field is empty";
  // The disabled button cannot be pressed, so the handler is called directly to show that it
  // refuses an empty field by itself.
  Panel().onSaveChangePassword();
  EXPECT_EQ(Notice(), "L_PASSWORD_EMPTY");

  FillPassword("0ld-Secret", "n3w-Secret", "other-Secret");
  // The button only looks for empty fields. That the confirmation differs is found on saving.
  EXPECT_TRUE(rt->Find(save)->Get<ui::Button>()->interactable);
  Press(save);
  // The first notice may still be on display, so the text is polled until it changes.
  EXPECT_TRUE(RunUntil([&] { return Notice() == "L_CONFIRM_PASSWORD"; }));
  EXPECT_EQ(Latest()->LastEmit("change_password"), nullptr);

  FillPassword("0ld-Secret", "n3w-Secret", "n3w-Secret");
  Press(save);
  ASSERT_NE(Latest()->LastEmit("change_password"), nullptr);
  // The confirmation is compared locally and not sent; the message holds the old and the new
  // password alone, in this order.
  EXPECT_EQ(Latest()->LastEmit("change_password")->text, R"({"oldPassword":"0ld-Secret","newPassword":"n3w-Secret"})");
  EXPECT_TRUE(Shown("LoadingCanvas/LoadingData"));
  // Includes the confirmation that was refused and never sent, since a log line could have been
  // written on that path too.
  for (const char* secret : {"0ld-Secret", "n3w-Secret", "other-Secret"})
    EXPECT_EQ(LogText().find(secret), std::string::npos) << secret;
}

TEST_F(ZarnPanelSettingTest, PasswordRepliesStopTheIndicatorAndShowOnlyKnownCodes) {
  struct Case {
    const char* event;
    Json body;
    std::string notice;  // "" for none
    bool formStays;
  };
  // Code 1513 has a text and gives E_1513. Code 1234 has none, and a reply with "code" in place of
  // "errCode" has no readable code, so both pass without a notice. A failure keeps the form open
  // for another try; success closes it.
  const Case cases[] = {
      {"change_password_fail", {{"errCode", 1513}}, "E_1513", true},
      {"change_password_fail", {{"errCode", 1234}}, "", true},
      {"change_password_fail", {{"code", 1513}}, "", true},
      {"change_password_ok", Json::object(), "L_SUCCESSFULLY_CHANGE_PASSWORD", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.dump());
    RestartWorld();
    ZarnUserData::userType = 1;
    Open();
    // The new password and its confirmation match, so the local checks pass and the request starts
    // the loading indicator that the reply must stop.
    FillPassword("a", "b", "b");
    Press(std::string(kForm) + "btnSaveChangePassword");
    Latest()->Deliver(c.event, c.body);
    Frames(2);
    EXPECT_FALSE(Shown("LoadingCanvas/LoadingData"));
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(Shown(kForm), c.formStays);
  }
}

TEST_F(ZarnPanelSettingTest, FeedbackGoesWithItsRatingAndTheFormStartsAgainAfterTheReply) {
  Open();
  Press("SettingUI/CsTermsBtn");
  Press("SettingUI/ListCS/criticsSuggestBtn");
  Frames(1);
  ASSERT_TRUE(Shown(kFeedback));
  // A destroyed star can remain among the children for a while, so stars waiting for destruction
  // are left out; counting them would give too high a number after a change of rating. Each
  // comparison adds 0 or 1.
  auto stars = [&] {
    size_t n = 0;
    for (const auto& star : rt->Find(std::string(kFeedback) + "starPosition")->Children()) n += !star->PendingDestroy();
    return n;
  };
  EXPECT_EQ(stars(), 3u);
  Press(std::string(kFeedback) + "star5");
  EXPECT_EQ(stars(), 5u);
  Field(std::string(kFeedback) + "inputFeedBackText").Type("Seru sekali");
  Press(std::string(kFeedback) + "btnSendFeedback");
  ASSERT_NE(Latest()->LastEmit("report_feedback"), nullptr);
  EXPECT_EQ(Latest()->LastEmit("report_feedback")->text, R"({"msg":"Seru sekali","rating":5})");

  // This reply carries its code under "response", not "errCode"; 1514 becomes the notice E_1514.
  Latest()->Deliver("report_feedback", {{"response", 1514}});
  EXPECT_EQ(Notice(), "E_1514");
  EXPECT_EQ(Field(std::string(kFeedback) + "inputFeedBackText").GetText(), "");
  EXPECT_EQ(stars(), 3u);
  // The stored rating has to go back to 3 along with the visible stars, or the next feedback would
  // be sent with the old 5.
  EXPECT_EQ(Panel().starValue, 3);
}

TEST_F(ZarnPanelSettingTest, AGameButtonShowsItsTextAndASecondPressTheAboutTextAgain) {
  // The about texts are keyed by language alone, the game texts by game code and language. With
  // ID_id stored, the page picks "id" and "TPK_id".
  GlobalVariable::aboutZarngame = {{"id", "Tentang Zarn"}, {"en", "About Zarn"}};
  GlobalVariable::listInfoGameID = {{"TPK_id", "Poker Texas"}};
  // All four download flags are raised, so that the info page treats its texts as loaded.
  GlobalVariable::isDoneDownloadAbout = GlobalVariable::isDoneDownloadlistInfoGameID = true;
  GlobalVariable::isDoneDownloadlistInfoGameEN = GlobalVariable::isDoneDownloadTermOfService = true;
  prefs->SetString(SettingKeys::lang_code, "ID_id");
  Open();
  Press("SettingUI/infoBtn");
  Frames(2);
  const std::string info = "SettingUI/ListInfo/gameInfo";
  EXPECT_EQ(TextAt(info), "Tentang Zarn");
  Press("SettingUI/ListInfo/btnTpk");
  EXPECT_EQ(TextAt(info), "Poker Texas");
  Press("SettingUI/ListInfo/btnTpk");
  EXPECT_EQ(TextAt(info), "Tentang Zarn");
  Press("SettingUI/ListInfo/btnBgt");
  EXPECT_EQ(TextAt(info), "Tentang Zarn") << "a game without a text leaves the text as it was";
}

TEST_F(ZarnPanelSettingTest, TheVersionPageOffersTheUpdateOrNamesBothVersions) {
  prefs->SetString(SettingKeys::lobby_version, "2.4");
  // Both rounds share one world, and the panel is opened only in the first. Status 0 therefore has
  // to be picked up when the version button is pressed, not when the panel opens.
  for (int status : {1, 0}) {
    SCOPED_TRACE(status);
    ZarnUserData::CurrenVersionStatus = status;
    if (status == 1) Open();
    // Fixes the caption to "Versi", the word expected in both version lines below.
    rt->Find("SettingUI/ListCS/versionBtn/versionText")->Get<ui::Text>()->text = "Versi";
    Press("SettingUI/CsTermsBtn");
    Press("SettingUI/ListCS/versionBtn");
    EXPECT_EQ(Shown("SettingUI/ListCS/updateVersion"), status == 1);
    EXPECT_EQ(Shown("SettingUI/ListCS/lobbyAPKVersion"), status == 0);
    // Returns to the first tab, so that the next round enters the version page anew.
    Press("SettingUI/optionBtn");
  }
  EXPECT_EQ(TextAt("SettingUI/ListCS/lobbyAPKVersion/lobbyVersionTxt"), "Lobby Versi: 2.4");
  EXPECT_EQ(TextAt("SettingUI/ListCS/lobbyAPKVersion/apkVersionTxt"),
            "Game Versi: " + platform::Services::GetDevice().AppVersion());
}

TEST_F(ZarnPanelSettingTest, TheBackKeyClosesThePasswordFormFirstThenThePanel) {
  ZarnUserData::userType = 1;
  Open();
  Press(std::string(kOption) + "passwordGroup/btnChangePassword");
  // The first press takes only the form and leaves the panel. The second hides the panel and
  // removes its history entry, so just the lobby's remains.
  BackKey();
  EXPECT_FALSE(Shown(kForm));
  EXPECT_TRUE(Shown("SettingUI"));
  BackKey();
  EXPECT_FALSE(Shown("SettingUI"));
  EXPECT_EQ(ZarnHelperFunction::lastSceneList.size(), 1u);
}

TEST_F(ZarnPanelSettingTest, LogoutAsksFirstThenSignsOutAndOpensTheLoginScene) {
  // The user's name and " ?" are put after this text, which is why it ends in a comma and a space.
  GlobalVariable::dictionaryLanguage["L_ARE_YOU_SURE_WANT_TO_EXIT"] = "Yakin keluar, ";
  Open();
  Press(std::string(kOption) + "btnLogout");
  auto* confirmation = foundation::PopupConfirmation::Instance();
  ASSERT_TRUE(confirmation->IsOpen());
  EXPECT_EQ(confirmation->textDescription->text, "Yakin keluar, budi ?");
  Press("PopupConfirmation/Panel/gameObjectCancel/buttonCancel");
  EXPECT_FALSE(confirmation->IsOpen());
  // Cancelling must not have sent anything; the logout goes out only after the confirm button.
  EXPECT_EQ(Latest()->LastEmit("user_logout"), nullptr);

  Press(std::string(kOption) + "btnLogout");
  Press("PopupConfirmation/Panel/buttonConfirm");
  ASSERT_NE(Latest()->LastEmit("user_logout"), nullptr);
  // The session id is already gone before the frame that brings the login scene, so that scene
  // cannot find the old session.
  EXPECT_EQ(prefs->GetString(SettingKeys::session_id), "");
  Frames(1);
  EXPECT_TRUE(InScene("LoginScene"));
}

TEST_F(ZarnPanelSettingTest, TheTabHandleSlidesToTheChosenTabAndShowsItsList) {
  Open();
  // Thirty frames let any slide from the opening finish before the resting place of the first tab
  // is read.
  Frames(30);
  EXPECT_EQ(rt->Find("SettingUI/newHandle")->rect.position, (ui::Vec2{-317, 145}));
  Press("SettingUI/CsTermsBtn");
  // The lists change places at once, while the handle is still on its way.
  EXPECT_TRUE(Shown("SettingUI/ListCS/contactUsObject"));
  EXPECT_FALSE(Shown("SettingUI/ListOption"));
  // Five frames have to leave the handle strictly between -317 and 317. Twenty more bring it
  // exactly to its end, with the height of 145 unchanged.
  Frames(5);
  const float midway = rt->Find("SettingUI/newHandle")->rect.position.x;
  EXPECT_GT(midway, -317);
  EXPECT_LT(midway, 317);
  Frames(20);
  EXPECT_EQ(rt->Find("SettingUI/newHandle")->rect.position, (ui::Vec2{317, 145}));
}

}  // namespace
}  // namespace lobby::test
