// The lobby on the canvas: the games, the main buttons and the top bars
// where a player sees and presses them, its popups over the whole lobby, and
// every screen clear of the corners the scene's shared bars take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/LayoutChecks.h"
#include "lobby/LobbyLayout.h"
#include "lobby/LobbySceneFixture.h"
#include "lobby/ZarnUILobbyGame.h"

namespace lobby::test {
namespace {

using namespace layout_test;

// The base's SetUp builds the world, then the account is signed in and the lobby entered, in that
// order, so the lobby finds a signed-in player. Each test starts on the lobby with its own scene.
class LobbyLayoutTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    SignedIn();
    EnterLobby();
  }
  ui::Node& At(const std::string& path) {
    ui::Node* n = rt->Find(path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }
};

// The games have to be apart and also reachable: a node can lie in the right place and still lose
// its press to something drawn over it, so TakesPress is checked beside the geometry.
TEST_F(LobbyLayoutTest, TheFourGamesFitTheCanvasApartAndEachTakesItsPress) {
  std::vector<const ui::Node*> games;
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) {
    SCOPED_TRACE(code);
    const ui::Node& game = At(std::string("LobbyCanvas/carousel/gamePanel/") + code);
    games.push_back(&game);
    EXPECT_TRUE(OnCanvas(game));
    EXPECT_TRUE(TakesPress(*rt, game));
    EXPECT_TRUE(Within(*game.FindChild("txtGameDesc"), game));
  }
  EXPECT_TRUE(Apart(games));
  // At the lobby's own places: one step apart, left to right.
  for (size_t i = 1; i < games.size(); ++i)
    EXPECT_NEAR(Middle(Box(*games[i])).x - Middle(Box(*games[i - 1])).x, 480 * kGameCarouselScale, 0.5f);
}

// Both groups hold a friend, a shop and a setting button, so the paths keep their parents. All of
// them go into one list, because a main button must not overlap a top bar button either.
TEST_F(LobbyLayoutTest, TheMainButtonsAndTheTopBarsLieApartOnTheCanvas) {
  std::vector<const ui::Node*> controls;
  for (const char* b : {"btnDailyReward", "btnFriend", "btnAvatar", "btnSetting", "btnShop"})
    controls.push_back(&At(std::string("LobbyCanvas/mainButtons/") + b));
  for (const char* b : {"btnFriend", "btnShop", "btnSetting", "btnLobby"})
    controls.push_back(&At(std::string("TopRightButtonGroup/") + b));
  for (const ui::Node* n : controls) {
    EXPECT_TRUE(OnCanvas(*n));
    EXPECT_TRUE(TakesPress(*rt, *n));
  }
  // The strip joins the list only after the loop: it has to stay clear of the buttons, but it is
  // not asked to take a press itself.
  controls.push_back(&At("LobbyCanvas/showUserDetail"));
  EXPECT_TRUE(Apart(controls));
  // The strip's name, balance and add-chip button beside the level badge.
  const ui::Node& strip = At("LobbyCanvas/showUserDetail");
  // The level's texts belong to LevelUp and not to the strip, so they are only checked for overlap
  // with the strip's parts and not for lying inside it.
  std::vector<const ui::Node*> parts = {&At("LevelUp/textLevelAndRank"), &At("LevelUp/currentLevelAmount")};
  for (const char* p : {"imgAvatar", "txtUsername", "chipHolder", "btnAddChip"}) {
    EXPECT_TRUE(Within(*strip.FindChild(p), strip));
    parts.push_back(strip.FindChild(p));
  }
  EXPECT_TRUE(Apart(parts));
  EXPECT_TRUE(Within(At("LevelUp/textLevelAndRank"), LevelLine(), "the level line"));
  // The marquee's line is wide enough to stay on one line.
  const ui::Node& marquee = At("LobbyCanvas/promo/promoAnimation");
  // Text that needs no more width than its box has is not wrapped.
  EXPECT_LE(marquee.Get<ui::Text>()->PreferredWidth(), Box(marquee).width);
}

TEST_F(LobbyLayoutTest, EachSubLobbyTakesItsPressesAndLeavesTheSharedCornersFree) {
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) {
    SCOPED_TRACE(code);
    auto& sub = Panel<ZarnUILobbyGame>(LobbyScene::SubLobbyName(code));
    // Opens the sub-lobby directly, without the carousel. The frame after it lets the panel's
    // controls settle before they are measured.
    sub.onSceneActive();
    Frames(1);
    const std::vector<const ui::Node*> controls = ShownControls(*sub.layout.panel);
    // Guards the checks below, which would pass on an empty list if the panel had not opened.
    ASSERT_GE(controls.size(), 5u);
    ExpectUsable(*rt, controls);
    EXPECT_TRUE(Clear({sub.layout.txtChip->GetNode().Parent()}, LevelLine(), "the level badge"));
    // Closes the sub-lobby the way the back key does, so that the next one is not measured with
    // this one still shown.
    sub.escapeButtonHandler();
    Frames(1);
  }
}

TEST_F(LobbyLayoutTest, ANoticeCoversTheLobbyAndItsButtonTakesThePress) {
  for (const char* popup : {"popup_register_reward", "dailyRewardObject", "popup_unavailable_reward",
                            "popup_correction"}) {
    SCOPED_TRACE(popup);
    ui::Node& p = At(std::string("LobbyCanvas/") + popup);
    // The popup is switched on by hand together with its backdrop and panel, so the layout can be
    // checked without a notice from the server.
    p.SetActive(true);
    for (ui::Node* part : {p.FindChild("backdrop"), p.FindChild("panel")}) part->SetActive(true);
    for (const char* under : {"LobbyCanvas/mainButtons/btnShop", "LobbyCanvas/carousel/gamePanel/TPK"}) {
      // Tests the point where the covered button would be pressed. The node hit must have a path
      // that begins with the popup's; the added "/" keeps a sibling whose name merely starts the
      // same from counting.
      const ui::Node* hit = rt->HitTest(PressPoint(Box(At(under))));
      EXPECT_TRUE(hit && hit->Path().rfind(p.Path() + "/", 0) == 0)
          << under << " takes the press: " << (hit ? hit->Path() : "nothing");
    }
    const std::vector<const ui::Node*> own = ShownControls(*p.FindChild("panel"));
    ASSERT_FALSE(own.empty());
    for (const ui::Node* n : own) EXPECT_TRUE(TakesPress(*rt, *n));
    EXPECT_TRUE(Within(*p.FindChild("panel"), kCanvas, "the canvas"));
    // Switched off again, or the next popup's presses could land on this one.
    p.SetActive(false);
  }
}

TEST_F(LobbyLayoutTest, TheSettingsSwitchesShowOnAndOffAndTheirPageTakesItsPresses) {
  Press("LobbyCanvas/mainButtons/btnSetting");
  Frames(1);
  const char* switches[][2] = {{"btnSwitchFx", "handleFx"}, {"btnSwitchMusic", "handleMusic"}};
  for (const auto& [button, handle] : switches) {
    SCOPED_TRACE(button);
    const ui::Node& s = At(std::string("SettingUI/ListOption/") + button);
    const ui::Node& h = *s.FindChild(handle);
    // The stored setting decides where the handle should stand at the start: 1 means on, which is
    // the right side.
    const bool on = prefs->GetInt(std::string(button) == "btnSwitchFx" ? SettingKeys::fx : SettingKeys::music) == 1;
    // Measures both boxes anew on each call, so the same lambda serves before and after the press.
    auto side = [&] { return Middle(Box(h)).x > Middle(Box(s)).x; };
    EXPECT_TRUE(Within(h, s));
    EXPECT_EQ(side(), on) << "on shows the handle at the right, off at the left";
    EXPECT_TRUE(TakesPress(*rt, s));
    Press(s.Path());
    // The handle slides across, so its place is read only after half a second.
    rt->RunFor(0.5);
    EXPECT_TRUE(Within(h, s));
    EXPECT_EQ(side(), !on) << "the press moved the handle across";
  }
  const std::vector<const ui::Node*> controls = ShownControls(At("SettingUI"));
  ASSERT_GE(controls.size(), 15u);
  ExpectUsable(*rt, controls);
  // The tab handle stands under the chosen tab.
  const ui::Rect tab = Box(At("SettingUI/optionBtn")), handle = Box(At("SettingUI/newHandle"));
  EXPECT_NEAR(Middle(handle).x, Middle(tab).x, 0.5f);
  // The handle's upper edge must not rise above the tab's lower edge, with half a unit allowed for
  // rounding.
  EXPECT_LE(handle.y + handle.height, tab.y + 0.5f);
}

// The star pictures are drawn over the buttons and would swallow their presses if they took part
// in hit tests. Each picture must stand over its button and still let the press through.
TEST_F(LobbyLayoutTest, TheFeedbackStarsLetThePressThroughToTheirButtons) {
  Press("LobbyCanvas/mainButtons/btnSetting");
  Press("SettingUI/CsTermsBtn");
  Press("SettingUI/ListCS/criticsSuggestBtn");
  rt->RunFor(0.5);
  const ui::Node& stars = At("SettingUI/ListCS/feedbackObject/starPosition");
  ASSERT_EQ(stars.ChildCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Children count from 0 and the buttons from 1, so child 0 is compared with star1 and child 2
    // with star3.
    const ui::Node& button = At("SettingUI/ListCS/feedbackObject/star" + std::to_string(i + 1));
    EXPECT_NEAR(Middle(Box(*stars.Child(i))).x, Middle(Box(button)).x, 0.5f) << "each star over its button";
    EXPECT_TRUE(TakesPress(*rt, button));
  }
}

}  // namespace
}  // namespace lobby::test
