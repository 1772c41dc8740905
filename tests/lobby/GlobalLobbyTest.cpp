/*
 * Exercises the lobby-wide controller reached through Global(): scene changes, the unfinished-game
 * popup, logout, the panel history, the buy-in slider, button locks, fades and the fitting of
 * names. A typical test sets shared static state such as ZarnUserData, calls the controller
 * directly, lets frames or seconds pass, and then checks that state together with the widgets.
 * SetUp signs in before it enters the lobby, and GiveSlider has to run before SetTableChip if the
 * buy-in is to change. The name-fitting test needs no world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LobbySceneFixture.h"
#include "foundation/StringShortcut.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopSocialGooglePlayClient.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

using platform::Decimal;
namespace ui = platform::ui;

class GlobalLobbyTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    SignedIn();
    EnterLobby();
  }
  // The buy-in slider and its label, as a table list hands them over.
  void GiveSlider() {
    // The scene owns the holder with its slider and label; the test and the controller keep plain
    // pointers, which are valid only while this scene is loaded.
    ui::Node& holder = rt->CurrentScene().AddObject("sliderHolder");
    slider = &holder.Add<ui::Slider>();
    label = &ui::AddText(holder, "txtSliderChip");
    Global().sliderChip = slider;
    Global().txtSliderChip = label;
  }
  ui::Slider* slider = nullptr;
  ui::Text* label = nullptr;
};

TEST_F(GlobalLobbyTest, ChangeSceneLeavesTheLobbyUnlessAnUnfinishedGameOrAnUnknownKeyStopsIt) {
  struct Case {
    const char* name;
    const char* scene;
    bool reported;
    bool leaves;
    bool stillInLobby;
    bool signedInAfter;  // a reloaded lobby counts itself signed in again
  };
  // The reported case asks for TPK while the unfinished game is DMQ, so a known scene is refused
  // because of the report and not because of its name.
  const Case cases[] = {
      {"a game", "TPK", false, true, false, false},
      {"the lobby again", "LobbyScene", false, true, true, true},
      {"an unfinished game is reported", "TPK", true, false, true, true},
      {"no such scene", "XYZ", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that leaves closes the socket and may end the sign-in, so the next one needs a fresh
    // world.
    RestartWorld();
    SignedIn();
    EnterLobby();
    if (c.reported)
      ZarnUserData::ResponseUserOnGame.emplace("user_on_game",
                                               Json{{"id", 77}, {"gameCode", "DMQ"}, {"gameName", "Domino QiuQiu"}});
    // Taken after the lobby has loaded, so the difference shows only the load that ChangeScene
    // causes.
    const auto loads = rt->SceneLoadCount();
    Global().ChangeScene(c.scene);
    Frames(1);
    // Going from the lobby to the lobby ends in the same scene, so the load count and the closed
    // socket are what tell a reload from a refusal.
    EXPECT_EQ(rt->SceneLoadCount(), loads + (c.leaves ? 1 : 0));
    EXPECT_EQ(lobbySocket->Closed(), c.leaves);
    EXPECT_EQ(ZarnUserData::isLoggedIn, c.signedInAfter);
    EXPECT_EQ(ZarnHelperFunction::isUserInLobby, c.stillInLobby);
    if (c.leaves) {
      EXPECT_EQ(ZarnUserData::socket, nullptr) << "the closed socket's object went with it";
    }
    EXPECT_EQ(Shown("LobbyCanvas/popup_user_on_game"), c.reported);
  }
}

TEST_F(GlobalLobbyTest, TheUnfinishedGamesPopupEntersItOnlyWhenItsContentIsInstalled) {
  ZarnUserData::ResponseUserOnGame.emplace("user_on_game",
                                           Json{{"id", 77}, {"gameCode", "DMQ"}, {"gameName", "Domino QiuQiu"}});
  Global().ChangeScene("TPK");
  Frames(1);
  EXPECT_EQ(rt->Find("LobbyCanvas/popup_user_on_game/txtPopupUserOnGame")->Get<ui::Text>()->text,
            "Kamu masih bermain di \"Domino QiuQiu\"");
  // DMQ is not installed yet: the press closes the popup and stays in the lobby, but the report is
  // kept, so the next scene change is stopped again.
  Press("LobbyCanvas/popup_user_on_game/btnSubmitUserOnGame");
  Frames(1);
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_FALSE(Shown("LobbyCanvas/popup_user_on_game"));
  EXPECT_TRUE(ZarnUserData::ResponseUserOnGame.has_value());

  Install("DMQ");
  // BGT is asked for, but the kept report brings the popup back and confirming it leads to DMQ.
  // The report's id 77 becomes the stored table id, and the report is then used up.
  Global().ChangeScene("BGT");
  Press("LobbyCanvas/popup_user_on_game/btnSubmitUserOnGame");
  Frames(1);
  EXPECT_TRUE(InScene("DMQ"));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 77);
  EXPECT_FALSE(ZarnUserData::ResponseUserOnGame.has_value());
}

TEST_F(GlobalLobbyTest, LogoutSendsTheSessionClearsItAndSignsOutOfTheProvider) {
  // The test keeps its own reference so that it can read the recorded calls after the logout.
  auto google = std::make_shared<platform::DesktopSocialGooglePlayClient>();
  platform::Services::SetGooglePlay(google);
  // Both provider flags are set to show which one wins: Google is signed out, and neither flag is
  // cleared.
  prefs->SetInt(SettingKeys::isGoogleUser, 1);
  prefs->SetInt(SettingKeys::isAppleUser, 1);
  ZarnUserData::ResponseUserOnGame.emplace("user_on_game", Json::object());

  Global().LogoutAction();
  ASSERT_NE(lobbySocket->LastEmit("user_logout"), nullptr);
  // The message still carries the session and the key, although the stored values are empty by the
  // time the checks below run.
  EXPECT_EQ(lobbySocket->LastEmit("user_logout")->body, (Json{{"sessionId", "sess-1"}, {"userKey", "key-1"}}));
  for (auto key : {SettingKeys::session_id, SettingKeys::user_key, SettingKeys::guid})
    EXPECT_EQ(prefs->GetString(key), "") << key;
  EXPECT_FALSE(ZarnUserData::ResponseUserOnGame.has_value());
  EXPECT_EQ(google->Calls(), std::vector<std::string>{"SignOut"});
  EXPECT_EQ(prefs->GetInt(SettingKeys::isGoogleUser), 1);
  EXPECT_EQ(prefs->GetInt(SettingKeys::isAppleUser), 1) << "only one provider is signed out";
  // Logging out neither closes the connection nor changes the scene by itself.
  EXPECT_FALSE(lobbySocket->Closed());
  EXPECT_TRUE(InScene("LobbyScene"));
}

TEST_F(GlobalLobbyTest, ThePanelBelowIsReopenedWithoutAnotherHistoryEntry) {
  auto& shop = Panel<ShopPortPlaceholder>("popup_shop");
  shop.onSceneActive();
  ASSERT_EQ(ZarnHelperFunction::lastSceneList, (std::vector<std::string>{"LobbyCanvas", "popup_shop"}));
  // Hides the panel without touching the history, so "popup_shop" is still the last entry and is
  // the one to reopen.
  rt->Find("popup_shop/Panel")->SetActive(false);
  Global().activateLastScene();
  EXPECT_TRUE(shop.Shown());
  EXPECT_EQ(ZarnHelperFunction::lastSceneList.size(), 2u);

  // The lobby's own entry, or a name no panel carries, reopens nothing.
  rt->Find("popup_shop/Panel")->SetActive(false);
  for (const char* name : {"LobbyCanvas", "SettingUI"}) {
    // Only the last entry is tried: "popup_shop" lies just below it and still stays closed.
    ZarnHelperFunction::lastSceneList = {"LobbyCanvas", "popup_shop", name};
    Global().activateLastScene();
  }
  EXPECT_FALSE(shop.Shown());
}

TEST_F(GlobalLobbyTest, TheBuyInSliderStaysWithinTheTableAndTheChips) {
  GiveSlider();
  ZarnUserData::chip = 20000;
  // The step is the range divided by the third argument: (10000 - 1000) / 10 = 900. With 20000
  // chips the table's maximum is the lower limit, and the buy-in starts at the minimum.
  Global().SetTableChip(1000, 10000, 10);
  EXPECT_EQ(slider->minValue, 1000.f);
  EXPECT_EQ(slider->maxValue, 10000.f);
  EXPECT_EQ(Global().Incremental, 900.f);
  EXPECT_EQ(Global().MaxLimit, Decimal(10000));
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(1000));
  EXPECT_EQ(label->text, foundation::StringShortcut::SimplifiedCurrency(1000));
  // Placing the slider without a notification leaves the buy-in at 1000. A further step would give
  // 10900, so the slider is held at 10000 and the buy-in catches up with it.
  slider->SetValueWithoutNotify(10000);
  Global().OnClickIncrease();
  EXPECT_EQ(slider->Value(), 10000.f);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(10000));

  // Now the chips are the lower limit, so a value of 7300 is pulled back to 4000 on the slider and
  // in the buy-in.
  ZarnUserData::chip = 4000;
  Global().SetTableChip(1000, 10000, 10);
  EXPECT_EQ(Global().MaxLimit, Decimal(4000));
  Global().OnValueChange(7300);
  EXPECT_EQ(slider->Value(), 4000.f);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(4000));

  // Eight-digit amounts: a float holds them only roughly, the buy-in exactly
  // within its limits.
  struct Case {
    const char* name;
    float value;
    Decimal buyIn;
  };
  ZarnUserData::chip = 99999999;
  // As a float, 16777217 becomes 16777216, one below the minimum, and 99999999 becomes 100000000,
  // one above the maximum. The buy-in therefore has to be limited by the exact decimals and not by
  // the slider's own ends. 23456788 is even and below 2^25, so a float holds it exactly.
  Global().SetTableChip(16777217, 99999999, 10);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(16777217)) << "not below the table's minimum";
  const Case cases[] = {
      {"the slider's maximum", slider->maxValue, Decimal(99999999)},
      {"a whole eight-digit value", 23456788.f, Decimal(23456788)},
      {"the slider's minimum", slider->minValue, Decimal(16777217)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Global().OnValueChange(c.value);
    EXPECT_EQ(GlobalVariable::buyIn, c.buyIn) << GlobalVariable::buyIn.ToString();
  }
}

TEST_F(GlobalLobbyTest, WithoutASliderTheBuyInStaysAsItWas) {
  // GiveSlider was not called, so the call logs the lack and returns before it takes over the
  // table's limits.
  Global().SetTableChip(1000, 10000, 10);
  EXPECT_EQ(Global().TableMax, Decimal(0));
  EXPECT_TRUE(Logged("no slider is assigned"));
}

TEST_F(GlobalLobbyTest, ASpamLockHoldsTwoSecondsAndIsNotExtended) {
  ui::Button& button = ui::AddButton(rt->CurrentScene().AddObject("filters"), "btnFilter");
  Global().CheckSpamButton(button);
  EXPECT_FALSE(button.interactable);
  // The second call comes at 1.5 s and the check at 2.1 s. Had it restarted the lock, the button
  // would stay locked until 3.5 s.
  rt->RunFor(1.5);
  Global().CheckSpamButton(button);
  rt->RunFor(0.6);
  EXPECT_TRUE(button.interactable);

  // A button destroyed while locked is left alone.
  Global().CheckSpamButton(button);
  button.GetNode().Destroy();
  rt->RunFor(2.5);
  // The entry has to leave the list even though its button no longer exists, or it would remain
  // there for good.
  EXPECT_TRUE(Global().listButtonClicked.empty());
}

TEST_F(GlobalLobbyTest, AFadeRaisesOpacityATenthPerFrame) {
  ui::Node& panel = rt->CurrentScene().AddObject("fading");
  Global().fadeInAnim(panel);
  // The first tenth is added by the call itself, before a frame has passed; three frames then give
  // 0.4 and six more give 1.
  EXPECT_NEAR(panel.Get<ui::CanvasGroup>()->alpha, 0.1f, 1e-5);
  Frames(3);
  EXPECT_NEAR(panel.Get<ui::CanvasGroup>()->alpha, 0.4f, 1e-5);
  Frames(6);
  // The end value is compared exactly, while the earlier checks allow for the rounding of repeated
  // tenths.
  EXPECT_EQ(panel.Get<ui::CanvasGroup>()->alpha, 1.f);
}

TEST(GlobalLobbyName, ALongNameLosesOneCharacterAStepAndNeverGoesBelowTwoDots) {
  struct Case {
    const char* name;
    float maxWidth;  // in characters: the default measure gives half the font size each
    const char* shown;
  };
  // The two dots count towards the width: at 7, "abcdefg.." (9) and "abcdef.." (8) are too wide
  // and "abcde.." fits. At width 1 the dots alone are too wide but are kept. The umlauts take two
  // bytes each in UTF-8, so cutting has to go by characters.
  const Case cases[] = {
      {"abcdefgh", 8, "abcdefgh"}, {"abcdefgh", 7, "abcde.."}, {"abcdefgh", 6, "abcd.."}, {"ab", 1, ".."},
      {"abc", 0.5f, ".."},         {"ÄÖÜäöüßé", 6, "ÄÖÜä.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Font size 2 makes each character 1 wide, which is why the widths above can be read as
    // character counts.
    EXPECT_EQ(GlobalLobby::FitName(c.name, 2, c.maxWidth), c.shown);
  }
}

TEST_F(GlobalLobbyTest, TheOwnNameIsLaidOutOnceAtStart) {
  auto* name = rt->Find("LobbyCanvas/showUserDetail/txtUsername")->Get<ui::Text>();
  EXPECT_EQ(name->text, "budi");
  // Overwriting the label by hand reveals whether the next call lays it out again.
  name->text = "changed";
  Global().setUsernameLimit();
  EXPECT_EQ(name->text, "changed") << "the same name is not laid out again";
  ZarnUserData::username = std::string(40, 'x');
  Global().setUsernameLimit();
  // 23 letters and two dots make 25 characters, the longest result that fits this label.
  EXPECT_EQ(name->text, std::string(23, 'x') + "..");
}

}  // namespace
}  // namespace lobby::test
