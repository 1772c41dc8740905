/*
 * Exercises the profile screen, from its pure calculations to the whole screen running in a
 * simulated lobby. The first three tests call free functions with tables of inputs. The others go
 * through a fixture: a test puts values into the static user data, opens the screen by pressing
 * the lobby's avatar button, then presses nodes by path or delivers a socket reply, and reads back
 * texts, sprites, preferences and emitted messages. User data therefore has to be set before the
 * screen opens. Tests that try several starting states restart the world for each one and refill
 * the dictionary before opening again.
 */
#include "lobby/ZarnUIProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "lobby/LayoutChecks.h"
#include "lobby/ProfileStatistics.h"
#include "platform/data/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

// Root of the screen in the scene tree. The fixture helpers prepend it, so tests name nodes
// relative to it.
constexpr const char* kProfileScreen = "ProfileUI/ProfilePanel";
// Parent of the avatar slots; each slot is a child named after its avatar id, so "/4" below it is
// the slot of avatar 4.
constexpr const char* kStrip = "ProfileUI/ProfilePanel/avatarAndUsernamePanel/avatarList/panel";

// One win in 16 is 6.25 percent, a value a float holds exactly, so the tie goes to the even digit
// and gives 6.2. Whole results lose their decimal (50, 100), and no games played gives 0 instead
// of a division by zero.
TEST(WinRate, OneDecimalWithHalvesToEven) {
  struct Case {
    int won, played;
    const char* rate;
  };
  const Case cases[] = {{2, 7, "28.6"}, {1, 8, "12.5"}, {1, 16, "6.2"}, {0, 0, "0"},
                        {1, 3, "33.3"}, {1, 2, "50"},   {3, 3, "100"}, {0, 5, "0"},
                        // 58.75 as a float is just below the half: widened, it rounds down.
                        {47, 80, "58.7"}};
  for (const Case& c : cases) EXPECT_EQ(WinRate(c.won, c.played), c.rate) << c.won << " of " << c.played;
}

// The names are UTF-8 here, but the limit counts UTF-16 units, so neither bytes nor visible
// characters give the right answer. Fifteen letters plus one emoji are 16 characters but 15 + 2 =
// 17 units, and are refused.
TEST(UsernameLengthAllowed, FourToSixteenSixteenBitUnits) {
  struct Case {
    std::string name;
    bool allowed;
  };
  const Case cases[] = {
      {"abc", false},
      {"abcd", true},
      {std::string(16, 'a'), true},
      {std::string(17, 'a'), false},
      {"\xC3\xB1\xC3\xB1\xC3\xB1", false},     // three two-byte letters are three units
      {"\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", true},
      {"ab\xF0\x9F\x98\x80", true},            // a character beyond the basic plane counts twice
      {std::string(15, 'a') + "\xF0\x9F\x98\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsernameLengthAllowed(c.name), c.allowed) << c.name;
}

// Entry 3, the Facebook picture, is kept only for provider 2. For the others it is dropped and the
// x values close up: avatar 4 moves from 600 to 450, yet keeps its catalogue position 4, the key
// under which its picture is cached.
TEST(AvatarStrip, TheSocialPictureOnlyForFacebookAndNoGapWithoutIt) {
  const std::map<int, std::string> catalogue = {
      {1, "1.jpg"}, {2, "2.jpg"}, {3, "facebook.jpg"}, {4, "4.jpg"}, {5, "5.jpg"}};
  struct Case {
    int provider;
    // Parallel lists: index i of ids, positions and xs describes the i-th slot.
    std::vector<int> ids, positions;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {1, {1, 2, 4, 5}, {1, 2, 4, 5}, {150, 300, 450, 600}},
      {3, {1, 2, 4, 5}, {1, 2, 4, 5}, {150, 300, 450, 600}},
      {2, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {150, 300, 450, 600, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.provider);
    const auto slots = AvatarStrip(catalogue, c.provider);
    // Fatal on purpose: the loop below indexes the expected lists with the slot count, so a longer
    // result would read past their ends.
    ASSERT_EQ(slots.size(), c.ids.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(slots[i].id, c.ids[i]);
      EXPECT_EQ(slots[i].position, c.positions[i]);
      // Exact comparison works because multiples of 150 are represented exactly in a float.
      EXPECT_EQ(slots[i].x, c.xs[i]);
    }
  }
}

class ZarnUIProfileTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    Dictionary();
  }
  // Maps each key to itself, so an expected text is the key and doesn't depend on any translation.
  // Tests calling RestartWorld call this again before they open the screen.
  void Dictionary() {
    for (const char* key :
         {"L_STATISTICS", "L_WINRATE", "L_BIG_WIN", "L_EXPERIENCE", "L_ACHIEVEMENT", "L_TROPHY", "L_TOTAL_WIN",
          "L_TOTAL_PLAY", "L_ROYAL_FLUSH", "L_STRAIGHT_FLUSH", "L_FOUR_OF_A_KIND", "L_FULL_HOUSE", "L_DRAGON_CARD",
          "L_BOOM_CARD", "L_SIX_DEVIL", "L_TWIN_CARD", "L_SMALL_CARD", "L_BIG_CARD", "L_DOUBLE", "L_TRIPLE",
          "L_QUARTET", "L_QUINTET", "L_GAME_PLAYED", "L_STARTED_PLAYING", "L_CANCEL", "L_SAVE", "L_MEN", "L_WOMAN",
          "L_CHANGE_USERNAME_PLACEHOLDER"})
      GlobalVariable::dictionaryLanguage[key] = key;
  }
  // The daily gift flag is set first, so it is already true when the lobby is entered.
  void Enter() {
    ZarnHelperFunction::isDailyGiftChecked = true;
    SignedIn();
    EnterLobby();
  }
  // Opens the screen as a player would, through the lobby's avatar button, then runs one frame.
  // User data the screen shows on opening must be in place before this call.
  void Open() {
    Enter();
    Press("LobbyCanvas/mainButtons/btnAvatar");
    Frames(1);
  }
  // Dereferences the instance, so it may be used only once the profile screen exists, in practice
  // after Open.
  ZarnUIProfile& Profile() { return *ZarnUIProfile::Instance(); }
  // The path is relative to the profile panel and must name an existing node that has a Text
  // component.
  std::string TextAt(const std::string& path) {
    return rt->Find(std::string(kProfileScreen) + "/" + path)->Get<ui::Text>()->text;
  }
  void PressIn(const std::string& path) { Press(std::string(kProfileScreen) + "/" + path); }
  std::string Notice() { return foundation::PopupNotification::Instance()->NoticeText()->text; }
  // Plays the server's part: delivers the event on the socket, then runs a frame before the caller
  // checks the result. The body is taken by value, so a reply held in a case table stays intact
  // when it is passed in.
  void Reply(const char* event, Json body) {
    Latest()->Deliver(event, std::move(body));
    Frames(1);
  }
};

// 2147483647 is the largest 32-bit int. Twice that is 4294967294, and the 1 and 2 bring it to
// 4294967297, so the sum has to be made in a wider type; 32 bits would wrap it to 1.
TEST_F(ZarnUIProfileTest, TheGamesPlayedTotalSumsCountsBeyondAnInt) {
  ZarnUserData::tpk_round = 2147483647;
  ZarnUserData::bgt_round = 2147483647;
  ZarnUserData::dmq_round = 1;
  ZarnUserData::dms_round = 2;
  Open();
  EXPECT_EQ(TextAt("info/totalPlayAllGames"), "L_GAME_PLAYED : 4294967297");
}

TEST_F(ZarnUIProfileTest, TheIdShowsOnceOnTheScreenAndAgainInTheRenameForm) {
  // Without this the edit button shows a notice and the rename form stays closed.
  ZarnUserData::isChangeUsernameAvailable = true;
  Open();
  // Collects the path of each visible Text that reads exactly "1001", so a second copy anywhere on
  // the panel would be found, not just one at an expected place.
  auto shownIds = [&] {
    std::vector<std::string> paths;
    // A std::function held in a named variable lets the lambda call itself through the reference
    // capture.
    std::function<void(const ui::Node&, const std::string&)> walk = [&](const ui::Node& n, const std::string& path) {
      // Leaving here skips the children too, since an inactive parent hides them. Otherwise the id
      // in the closed rename form would be counted in the first check.
      if (!n.ActiveSelf()) return;
      if (const auto* text = n.Get<ui::Text>(); text && text->text == "1001") paths.push_back(path);
      for (const auto& child : n.Children()) walk(*child, path + "/" + child->Name());
    };
    walk(*rt->Find(kProfileScreen), kProfileScreen);
    return paths;
  };
  EXPECT_EQ(shownIds(), (std::vector<std::string>{std::string(kProfileScreen) + "/info/txtUserID"}));
  PressIn("info/btnShowEditUsername");
  ASSERT_TRUE(Shown(std::string(kProfileScreen) + "/popUpUsername"));
  EXPECT_EQ(shownIds().size(), 2u);
  EXPECT_EQ(TextAt("popUpUsername/txtUserID2"), "1001");
}

// The two games get different numbers so that their statistics can't be confused: 2 of 7 gives
// 28.6 percent for TPK, and 1 of 16 gives 6.2 for DMQ.
TEST_F(ZarnUIProfileTest, OpensOnThePokerStatisticsOrOnTheGameOfTheSubLobbyThatOpenedIt) {
  ZarnUserData::tpk_round = 7;
  ZarnUserData::tpk_win = 2;
  ZarnUserData::dmq_round = 16;
  ZarnUserData::dmq_win = 1;
  ZarnUserData::dmq_big_win = 1500;
  Open();
  ASSERT_TRUE(Shown(kProfileScreen));
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "ProfileUI");
  EXPECT_FALSE(Lobby().layout.btnSetting->interactable) << "the lobby's buttons are locked";
  EXPECT_EQ(Profile().isGame, "TPK");
  EXPECT_EQ(Profile().layout.arrow->rect.position.x, -624.5f);
  EXPECT_EQ(TextAt("content/statisticdObject/statisticWinRate"), "(28.6%)");

  Press(std::string(kProfileScreen) + "/btnBack");
  EXPECT_FALSE(Shown(kProfileScreen));
  EXPECT_FALSE(ZarnHelperFunction::buttonClicked);
  // The stored game code selects the statistics for this opening, so it must be written before the
  // two calls that reopen the screen.
  prefs->SetString(SettingKeys::profile_open, "DMQ");
  Profile().profileOpen();
  Profile().onSceneActive();
  Frames(1);
  EXPECT_EQ(Profile().isGame, "DMQ");
  EXPECT_EQ(Profile().layout.arrow->rect.position.x, 546.2f);
  EXPECT_EQ(TextAt("content/statisticdObject/statisticWinRate"), "(6.2%)");
  EXPECT_EQ(TextAt("content/statisticdObject/bigWin"), ZarnHelperFunction::convertChip(1500));

  // The tabs show the same game's other values once the slide has begun.
  PressIn("tabs/btnAchievement");
  Frames(1);
  EXPECT_TRUE(Shown(std::string(kProfileScreen) + "/content/dmqAchievement"));
  EXPECT_FALSE(Shown(std::string(kProfileScreen) + "/content/statisticdObject"));
  PressIn("tabs/btnExperience");
  // A full second lets the tab's slide finish; the handle's position is compared exactly with its
  // end point below.
  rt->RunFor(1);
  // The 16 is dmq_round, which shows that changing tabs keeps the selected game.
  EXPECT_EQ(TextAt("content/experiencedObject/totalPlay"), "16");
  EXPECT_EQ(Profile().layout.newHandle->rect.position.x, Profile().handleExperiencePosition) << "ends on its tab";
  PressIn("btnBack");
  EXPECT_EQ(prefs->GetString(SettingKeys::profile_open), "") << "cleared on closing";
}

// The fill is the progress within the level: (150 - 100) / (200 - 100) = 0.5. When minimum and
// maximum are both 300 the span is zero and the bar must read 0.
TEST_F(ZarnUIProfileTest, TheLevelBarOfALevelWithoutSpanIsEmptyRatherThanDividedByZero) {
  struct Case {
    float experience, minExp, maxExp, fill;
  };
  for (const Case& c : {Case{150, 100, 200, 0.5f}, Case{300, 300, 300, 0}}) {
    SCOPED_TRACE(c.maxExp);
    RestartWorld();
    Dictionary();
    ZarnUserData::level = 7;
    ZarnUserData::rank = "Ahli";
    ZarnUserData::experience = c.experience;
    ZarnUserData::minExp = c.minExp;
    ZarnUserData::maxExp = c.maxExp;
    Open();
    const float fill = Profile().layout.expBar->fillAmount;
    // Dividing zero by zero gives NaN, which this check reports by itself before the value is
    // compared.
    EXPECT_TRUE(std::isfinite(fill));
    EXPECT_FLOAT_EQ(fill, c.fill);
    EXPECT_EQ(TextAt("info/expText"), "lvl. 7 Ahli");
  }
}

// All cases share one open screen, so each also shows that the previous attempt left the form
// ready for reuse. No reply is delivered, hence the shown name stays "budi" throughout.
TEST_F(ZarnUIProfileTest, ANewUsernameOfFourToSixteenCharactersIsSentElseRefused) {
  ZarnUserData::isChangeUsernameAvailable = true;
  Open();
  struct Case {
    std::string name;
    bool sent;
  };
  for (const Case& c : {Case{"abc", false}, Case{std::string(17, 'x'), false}, Case{"", false}, Case{"abcd", true},
                        Case{std::string(16, 'y'), true}}) {
    SCOPED_TRACE(c.name);
    // Drops earlier messages, so that a change_username found below can only come from this case.
    Latest()->ClearEmits();
    PressIn("info/btnShowEditUsername");
    ASSERT_TRUE(Shown(std::string(kProfileScreen) + "/popUpUsername"));
    EXPECT_EQ(Profile().layout.fillUsername->GetText(), "budi") << "starts from the shown name";
    Profile().layout.fillUsername->SetText(c.name);
    PressIn("popUpUsername/btnSaveUsername");
    // The form closes, leaves the popup stack and empties its field whether the name was sent or
    // refused.
    EXPECT_FALSE(Shown(std::string(kProfileScreen) + "/popUpUsername"));
    EXPECT_TRUE(Profile().popUpList.empty());
    EXPECT_EQ(Profile().layout.fillUsername->GetText(), "");
    const auto* sent = Latest()->LastEmit("change_username");
    if (c.sent) {
      ASSERT_NE(sent, nullptr);
      // Compares the exact JSON text, so key order and spacing count as well as the values.
      EXPECT_EQ(sent->text, R"({"newUsername":")" + c.name + R"(","usingItem":false})");
    } else {
      EXPECT_EQ(sent, nullptr);
      EXPECT_EQ(Notice(), "L_EMPTY_FIELD_USERNAME");
    }
  }
}

TEST_F(ZarnUIProfileTest, AUsernameThatCannotChangeSaysWhyForAGuestAndForAnAccount) {
  // User type 2 is the guest and 1 the account; the same press must produce a different
  // explanation for each.
  for (int userType : {2, 1}) {
    RestartWorld();
    Dictionary();
    ZarnUserData::isChangeUsernameAvailable = false;
    ZarnUserData::userType = userType;
    Open();
    PressIn("info/btnShowEditUsername");
    EXPECT_FALSE(Shown(std::string(kProfileScreen) + "/popUpUsername"));
    EXPECT_EQ(Notice(), userType == 2 ? "L_CANNOT_CHANGE_USERNAME_GUEST" : "L_CANNOT_CHANGE_USERNAME");
  }
}

// Known error codes map to a dictionary key whatever the language. An unknown one, 9999, falls
// back to a fixed sentence chosen by the stored language code. No refusal may alter the name or
// use up the right to change it.
TEST_F(ZarnUIProfileTest, TheUsernameReplyRenamesOrShowsTheNoticeOfItsCode) {
  struct Case {
    Json reply;
    const char* lang;
    const char* notice;
  };
  const Case cases[] = {
      {{{"isError", true}, {"errCode", 1501}}, "ID_id", "L_USERNAME_NOT_CHANGED"},
      {{{"isError", true}, {"errCode", 1503}}, "ID_id", "E_1503"},
      {{{"isError", true}, {"errCode", 1517}}, "US_en", "E_1517"},
      {{{"isError", true}, {"errCode", 9999}}, "ID_id", "Nama sudah sudah pernah diubah"},
      {{{"isError", true}, {"errCode", 9999}}, "US_en", "Name already changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    RestartWorld();
    Dictionary();
    // Stored after the restart and before opening, so the screen runs with this case's language
    // from the start.
    prefs->SetString(SettingKeys::lang_code, c.lang);
    ZarnUserData::isChangeUsernameAvailable = true;
    Open();
    Reply("change_username", c.reply);
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(ZarnUserData::username, "budi");
    EXPECT_TRUE(ZarnUserData::isChangeUsernameAvailable);
  }

  rt->RunFor(5);  // the notice bar is free again
  // Not a boolean: nothing changes.
  Reply("change_username", {{"isError", 0}, {"username", "bad"}});
  // The reply carried the number 0 for isError. It must not be taken for false, or the name "bad"
  // would be accepted.
  EXPECT_EQ(ZarnUserData::username, "budi");
  EXPECT_TRUE(Logged("SocketIO ON USERNAME CHANGED"));

  // Continues in the world of the last refused case. An accepted reply has to reach the user data,
  // the profile label and the lobby label together, and it uses up the permission to rename.
  Reply("change_username", {{"isError", false}, {"username", "budiman"}});
  EXPECT_EQ(Notice(), "L_SUCCESS_CHANGE_USERNAME");
  EXPECT_EQ(ZarnUserData::username, "budiman");
  EXPECT_EQ(TextAt("info/txtUsername"), "budiman");
  EXPECT_EQ(Lobby().layout.txtUsername->text, "budiman");
  EXPECT_FALSE(ZarnUserData::isChangeUsernameAvailable);
}

// Three outcomes of one key, in order of precedence: while loading it only shows a notice, with a
// popup open it closes that popup, and otherwise it closes the screen.
TEST_F(ZarnUIProfileTest, TheBackKeyClosesTheNewestPopupThenTheScreenAndWaitsWhileLoading) {
  Open();
  PressIn("info/btnLogout");
  ASSERT_TRUE(Shown(std::string(kProfileScreen) + "/btnPopUpLogout"));
  EXPECT_EQ(TextAt("btnPopUpLogout/isUser"), "Apakah anda yakin ingin keluar dari budi ?");
  PressIn("btnPopUpLogout/btnCancel");
  EXPECT_FALSE(Shown(std::string(kProfileScreen) + "/btnPopUpLogout"));
  BackKey();
  EXPECT_FALSE(Shown(kProfileScreen)) << "the stack was empty: the screen closes";
  EXPECT_EQ(ZarnHelperFunction::lastSceneList.size(), 1u);

  // Second visit: this time the popup is left open, so the back key has to take the popup and
  // leave the screen standing.
  Press("LobbyCanvas/mainButtons/btnAvatar");
  PressIn("info/btnLogout");
  BackKey();
  EXPECT_FALSE(Shown(std::string(kProfileScreen) + "/btnPopUpLogout"));
  EXPECT_TRUE(Shown(kProfileScreen));

  // No popup is open now, so without the loading check this press would close the screen.
  foundation::LoadingManager::Instance()->StartLoadingScene(false);
  BackKey();
  EXPECT_TRUE(Shown(kProfileScreen));
  EXPECT_EQ(Notice(), "L_PLEASE_WAIT");
}

// The mail popup is hidden by its own close button, not by the profile screen, yet its entry must
// still leave popUpList. A leftover entry would use up the next back key on a popup that is
// already hidden.
TEST_F(ZarnUIProfileTest, TheMailPopupLeavesTheStackWhenItsOwnCloseHidesIt) {
  Open();
  PressIn("info/btnMail");
  Frames(1);  // the popup sets itself up at its first showing
  ASSERT_TRUE(Shown("popup_message"));
  EXPECT_EQ(Profile().popUpList, (std::vector<std::string>{"popup_message"}));
  Press("popup_message/btnClose");
  EXPECT_FALSE(Shown("popup_message"));
  EXPECT_TRUE(Profile().popUpList.empty());
  BackKey();
  EXPECT_FALSE(Shown(kProfileScreen));
}

TEST_F(ZarnUIProfileTest, LogoutSignsOutAndGoesToTheLoginScene) {
  Open();
  PressIn("info/btnLogout");
  PressIn("btnPopUpLogout/btnLogoutConfirm");
  // Gives the scene change time to happen before the login scene is looked for.
  Frames(2);
  EXPECT_NE(Latest()->LastEmit("user_logout"), nullptr);
  EXPECT_EQ(prefs->GetString(SettingKeys::guid), "");
  EXPECT_TRUE(InScene("LoginScene"));
}

// Leaving for the shop closes the profile and records two things: the tab to show and the scene
// the player came from.
TEST_F(ZarnUIProfileTest, TheShopShortcutsOpenTheShopOnTheirTab) {
  for (auto [button, tab] : {std::pair{"info/btnAddChip", "item_gold"}, std::pair{"info/btnAddCoin", "item_cash"}}) {
    SCOPED_TRACE(tab);
    RestartWorld();
    Dictionary();
    Open();
    // A non-empty value makes the later check meaningful: it proves that leaving through the
    // shortcut clears the stored game.
    prefs->SetString(SettingKeys::profile_open, "DMS");
    PressIn(button);
    EXPECT_FALSE(Shown(kProfileScreen));
    EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), tab);
    EXPECT_EQ(prefs->GetString(SettingKeys::last_scene), "ProfileScene");
    EXPECT_EQ(prefs->GetString(SettingKeys::profile_open), "");
    EXPECT_EQ(ZarnHelperFunction::getLastScene(), "popup_shop");
  }
}

// ---------------------------------------------------------------- avatar and gender

class AvatarChooserTest : public ZarnUIProfileTest {
 protected:
  // The order matters: the catalogue is set before the screen opens, the sprites go in once the
  // profile instance exists, and the press that shows the chooser comes last, so the strip finds
  // its pictures already cached.
  void OpenChooser() {
    ZarnUserData::AvatarsDictionary = {{1, "1.jpg"}, {2, "2.jpg"}, {3, "facebook.jpg"}, {4, "4.jpg"}, {5, "5.jpg"}};
    Open();
    // Distinct cached pictures by catalogue position, so nothing downloads.
    for (int p = 1; p <= 5; ++p)
      Profile().avatars[p] = std::make_shared<ui::Sprite>(ui::Sprite{"avatar_" + std::to_string(p), 0, 0, {}});
    PressIn("info/btnAvatar");
  }
  // Slots are named after their avatar ids, so the node names in button order give the strip's
  // contents from first to last.
  std::vector<std::string> ShownIds() {
    std::vector<std::string> ids;
    for (auto* b : Profile().btn) ids.push_back(b->GetNode().Name());
    return ids;
  }
  // Name of the sprite on a slot's frame, which tells a chosen avatar from an unchosen one.
  std::string Frame(const std::string& id) {
    return rt->Find(std::string(kStrip) + "/" + id + "/frame")->Get<ui::Image>()->SpriteName();
  }
  foundation::InstantiateMainAsset& Skin() { return *rt->FindComponent<foundation::InstantiateMainAsset>(); }
  void Save() { PressIn("avatarAndUsernamePanel/btnSaveAvatar"); }
};

TEST_F(AvatarChooserTest, EachAvatarOfTheStripSitsInsideItsFramesRing) {
  OpenChooser();
  // An empty strip would let the loop below pass without checking anything.
  ASSERT_FALSE(Profile().btn.empty());
  for (const ui::Button* b : Profile().btn) {
    const ui::Node& slot = b->GetNode();
    layout_test::ExpectInsideTheRing(*slot.Find("fill/picture"), *slot.FindChild("frame"));
  }
}

TEST_F(AvatarChooserTest, TheStripShowsTheSocialPictureOnlyAfterAFacebookSignIn) {
  for (int provider : {1, 2}) {
    SCOPED_TRACE(provider);
    RestartWorld();
    Dictionary();
    ZarnUserData::provider = provider;
    OpenChooser();
    std::vector<float> xs;
    // Positions are read from the live nodes, so this covers the built strip and not only the
    // computed slots.
    for (auto* b : Profile().btn) xs.push_back(b->GetNode().rect.position.x);
    if (provider == 1) {
      EXPECT_EQ(ShownIds(), (std::vector<std::string>{"1", "2", "4", "5"}));
      EXPECT_EQ(xs, (std::vector<float>{150, 300, 450, 600}));
    } else {
      EXPECT_EQ(ShownIds(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    }
    // The step between neighbouring slots, 300 - 150.
    EXPECT_EQ(Profile().buttonDistance, 150);
    // The cache is by catalogue position: the fourth entry keeps its picture.
    EXPECT_EQ(rt->Find(std::string(kStrip) + "/4/fill/picture")->Get<ui::Image>()->SpriteName(), "avatar_4");
  }
}

// The gender group appears for a guest (user type 2) or a Facebook sign-in (provider 2); user type
// 1 with provider 1 gets the avatars alone, with the list placed at y 35.
TEST_F(AvatarChooserTest, AnOwnAccountSendsOnlyItsAvatarAndAGuestAlsoItsGender) {
  struct Case {
    const char* what;
    int userType, provider;
    bool genderShown;
  };
  const Case cases[] = {{"own account", 1, 1, false}, {"guest", 2, 1, true}, {"Facebook", 1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartWorld();
    Dictionary();
    ZarnUserData::userType = c.userType;
    ZarnUserData::provider = c.provider;
    ZarnUserData::isChangeGenderAvailable = true;
    OpenChooser();
    EXPECT_EQ(Shown(std::string(kProfileScreen) + "/avatarAndUsernamePanel/genderGroup"), c.genderShown);
    if (!c.genderShown) {
      EXPECT_EQ(Profile().layout.avatarList->rect.position.y, 35);
    }
    EXPECT_FALSE(Profile().layout.btnSaveAvatar->interactable) << "nothing chosen yet";
    // Two choices in a row: the second replaces the first, so slot 2 goes back to the plain frame
    // and only avatar 4 is sent.
    Press(std::string(kStrip) + "/2");
    Press(std::string(kStrip) + "/4");
    EXPECT_EQ(Frame("2"), Skin().profileBorderAvatar->name);
    EXPECT_EQ(Frame("4"), Skin().profileBorderListAvatarClick->name);
    if (c.genderShown) {
      // Turning this toggle on is what makes the message carry gender 2.
      Profile().layout.toggleWanita->SetIsOn(true);
    }
    Latest()->ClearEmits();
    Save();
    EXPECT_FALSE(Shown(std::string(kProfileScreen) + "/avatarAndUsernamePanel"));
    EXPECT_TRUE(Profile().popUpList.empty());
    std::vector<std::string> sent;
    // Keeps the order of sending, since the gender message is expected ahead of the avatar one.
    for (const auto& e : Latest()->Emits()) sent.push_back(e.event + " " + e.text);
    if (c.genderShown)
      EXPECT_EQ(sent, (std::vector<std::string>{R"(change_gender {"gender":2})", R"(update_user_avatar {"avatarId":4})"}));
    else
      EXPECT_EQ(sent, (std::vector<std::string>{R"(update_user_avatar {"avatarId":4})"}));
  }
}

// The player starts with gender 1 and the replies carry another value, so a handler that copied
// the gender without checking isError and the range would be caught. A reply with no isError at
// all counts as not accepted.
TEST_F(AvatarChooserTest, OnlyAnAcceptedGenderChangeMovesTheIconAndItFollowsTheReply) {
  struct Case {
    const char* what;
    Json reply;
    bool accepted;
  };
  const Case cases[] = {
      {"the refusal the server expects", {{"isError", true}, {"errCode", 1800}, {"gender", 2}}, false},
      {"any other refusal", {{"isError", true}, {"errCode", 1500}, {"gender", 2}}, false},
      {"no verdict", {{"errCode", 0}, {"gender", 2}}, false},
      {"a gender out of range", {{"isError", false}, {"gender", 7}}, false},
      {"accepted", {{"isError", false}, {"gender", 2}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartWorld();
    Dictionary();
    ZarnUserData::userType = 2;
    ZarnUserData::gender = 1;
    ZarnUserData::isChangeGenderAvailable = true;
    OpenChooser();
    // The panel says male; the icon follows what the server stored.
    Press(std::string(kStrip) + "/1");
    Save();
    Reply("change_gender", c.reply);
    EXPECT_EQ(ZarnUserData::gender, c.accepted ? 2 : 1);
    EXPECT_EQ(ZarnUserData::isChangeGenderAvailable, !c.accepted);
    EXPECT_EQ(Profile().layout.genderIcon->SpriteName(),
              (c.accepted ? Skin().profileIconFemale : Skin().profileIconMale)->name);
    // Reopens the chooser: after an accepted change the gender group is gone, and after a refusal
    // it can still be used.
    PressIn("info/btnAvatar");
    EXPECT_EQ(Shown(std::string(kProfileScreen) + "/avatarAndUsernamePanel/genderGroup"), !c.accepted);
  }
}

// The reply, not the click, changes the stored avatar, and the picture then has to appear in both
// the lobby and the profile.
TEST_F(AvatarChooserTest, TheAvatarReplyPutsTheChosenPictureIntoTheLobbyMenus) {
  OpenChooser();
  Press(std::string(kStrip) + "/5");
  Save();
  Reply("update_user_avatar", {{"newAvatar", 5}});
  EXPECT_EQ(ZarnUserData::avatar, 5);
  EXPECT_EQ(Lobby().layout.imgAvatar->SpriteName(), "avatar_5");
  EXPECT_EQ(Profile().layout.imgAvatar->SpriteName(), "avatar_5");

  // A value that isn't a number is logged and leaves avatar 5 in place.
  Reply("update_user_avatar", {{"newAvatar", "six"}});
  EXPECT_EQ(ZarnUserData::avatar, 5);
  EXPECT_TRUE(Logged("SocketIO ON UPDATE AVATAR RESPONSE"));
}

TEST_F(AvatarChooserTest, TheStripSnapsToTheNearestAvatarExceptWhileDragged) {
  OpenChooser();
  ZarnUIProfile& p = Profile();
  // Time for the strip to settle; snapping moves it over several frames.
  rt->RunFor(3);
  const float centre = p.layout.center->WorldPosition().x;
  // minButtonNum is the index of the button nearest the centre. It is read again after each run
  // because it changes as the strip moves.
  EXPECT_NEAR(p.btn[static_cast<size_t>(p.minButtonNum)]->GetNode().WorldPosition().x, centre, 0.5f);

  p.StartDrag();
  // Slots are 150 apart, so 200 passes one and stops 50 beyond it, a place where the strip can't
  // rest once released.
  p.layout.panel->rect.position.x -= 200;  // past the next avatar and a bit more
  const float dragged = p.layout.panel->rect.position.x;
  rt->RunFor(1);
  // Exact equality, because nothing may write the position while the drag lasts.
  EXPECT_EQ(p.layout.panel->rect.position.x, dragged) << "no snapping while dragged";
  p.EndDrag();
  rt->RunFor(3);
  EXPECT_NEAR(p.btn[static_cast<size_t>(p.minButtonNum)]->GetNode().WorldPosition().x, centre, 0.5f);
  EXPECT_NE(p.layout.panel->rect.position.x, dragged);

  // Dragged a whole strip's length, the buttons wrap around and one still sits at the centre.
  p.layout.panel->rect.position.x -= 600;
  rt->RunFor(3);
  EXPECT_NEAR(p.btn[static_cast<size_t>(p.minButtonNum)]->GetNode().WorldPosition().x, centre, 0.5f);
}

}  // namespace
}  // namespace lobby::test
