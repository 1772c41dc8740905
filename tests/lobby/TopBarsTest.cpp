// The sub-lobbies' profile strip and the chip and level widget of the table
// lists and carousels, in the lobby scene on fake sockets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LobbySceneFixture.h"
#include "lobby/SelectTableBrowser.h"
#include "support/TableListPlaceholder.h"
#include "lobby/ZarnGroupChip.h"
#include "lobby/ZarnUILobbyGame.h"
#include "lobby/ZarnUIProfile.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

// Runs the lobby scene with panels that stand in for the shop and the table lists. The tests press
// the profile strip of the sub-lobbies and the chip widget, then compare the opened panels with
// the settings and the buttonClicked flag that tell those panels what to show.
class TopBarsTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    // Set before the lobby is entered, so the daily gift already counts as checked when the scene
    // starts.
    ZarnHelperFunction::isDailyGiftChecked = true;
    SignedIn();
    EnterLobby();
  }
  ZarnUILobbyGame& Sub(const std::string& code) { return Panel<ZarnUILobbyGame>(LobbyScene::SubLobbyName(code)); }
  // The middle part of the path comes from the sub-lobby's variant, so the same test code reaches
  // the strip of whichever game is asked for.
  std::string StripPath(const std::string& code) {
    return LobbyScene::SubLobbyName(code) + "/" + Sub(code).variant.panelName + "/TopLeftProfile/";
  }
  // The cast works because the scene is built with the placeholder shop; with another panel type
  // it would give null.
  ShopPortPlaceholder& Shop() { return *dynamic_cast<ShopPortPlaceholder*>(Panels().zarnUIShop); }
  ZarnUIProfile& Profile() { return *ZarnUIProfile::Instance(); }
};

TEST_F(TopBarsTest, EachSubLobbysStripOpensTheOwnProfileOnThatGameAndTheChipShop) {
  // The games share one world in this loop, so each pass has to leave the profile, the shop and
  // the sub-lobby closed for the next.
  for (const char* code : {"DMQ", "TPK", "BGT", "DMS"}) {
    SCOPED_TRACE(code);
    Sub(code).onSceneActive();
    Frames(1);
    Press(StripPath(code) + "btnAvatar");
    // The strip sets this flag when it opens the profile, and the back button must clear it again,
    // or the flag would still be set for the next press.
    EXPECT_TRUE(ZarnHelperFunction::buttonClicked);
    EXPECT_EQ(prefs->GetString(SettingKeys::profile_open), code);
    EXPECT_TRUE(Shown("ProfileUI/ProfilePanel"));
    EXPECT_EQ(Profile().isGame, code) << "the statistics of the strip's game";
    Press("ProfileUI/ProfilePanel/btnBack");
    EXPECT_FALSE(ZarnHelperFunction::buttonClicked);

    // The add-chip button leaves "last_scene" as it was.
    prefs->SetString(SettingKeys::last_scene, "kept");
    // Cleared because the pass before left "item_gold" here, which would satisfy the check below
    // even if the button wrote nothing.
    prefs->SetString(SettingKeys::shop_open, "");
    Press(StripPath(code) + "btnAddChip");
    EXPECT_TRUE(ZarnHelperFunction::buttonClicked);
    EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), "item_gold");
    EXPECT_EQ(prefs->GetString(SettingKeys::last_scene), "kept");
    EXPECT_TRUE(Shop().Shown());
    BackKey();
    EXPECT_FALSE(Shop().Shown());
    EXPECT_TRUE(Sub(code).Shown()) << "the shop closes back to the sub-lobby";
    // Goes back to the main lobby, so the next game's sub-lobby is opened from the same starting
    // point.
    Press(LobbyScene::SubLobbyName(code) + "/" + Sub(code).variant.panelName + "/btnLobby");
  }
}

TEST_F(TopBarsTest, TheChipWidgetOpensTheChipShopOverItsListWithoutTheLockAndTheShopClosesBackToIt) {
  auto& list = Panel<SelectTableBrowserPlaceholder>(LobbyScene::SelectTableName("BGT"));
  list.onSceneActive();
  Frames(1);
  Press(LobbyScene::SelectTableName("BGT") + "/Panel/ZarnGroupChip/btnShop");
  // Here the widget differs from the strip's add-chip button, which sets the flag for the same
  // shop and tab.
  EXPECT_FALSE(ZarnHelperFunction::buttonClicked);
  EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), "item_gold");
  EXPECT_EQ(prefs->GetString(SettingKeys::last_scene), LobbyScene::kSceneKey);
  EXPECT_TRUE(Shop().Shown());
  EXPECT_FALSE(list.Shown()) << "the list it sits on is hidden";
  BackKey();
  EXPECT_FALSE(Shop().Shown());
  // Closing the shop has to bring back the list it covered, not the main lobby.
  EXPECT_TRUE(list.Shown());
}

TEST_F(TopBarsTest, TheChipWidgetsLevelLineFitsItsPlaceAndItsBarFollowsTheExperienceEveryFrame) {
  // Ten width units a character: 15 fit in the main lobby, 11 elsewhere.
  ui::Text::SetMeasurer([](std::string_view s, float) { return 10.f * static_cast<float>(s.size()); });
  // The bar is the share of the level's span already earned: (250 - 200) / (400 - 200) = 0.25.
  ZarnUserData::level = 7;
  ZarnUserData::minExp = 200;
  ZarnUserData::maxExp = 400;
  ZarnUserData::experience = 250;
  struct Case {
    bool isInMainLobby;
    const char* rank;
    const char* line;
  };
  // "lvl. 7 Grandmaster" has 18 characters, or 180 units. It is cut to 15 with its two dots in the
  // main lobby and to 11 elsewhere. "lvl. 7 Ahli" has exactly 11 and stays whole in both, so a
  // line that just fits is not shortened.
  const Case cases[] = {
      {true, "Grandmaster", "lvl. 7 Grandm.."},
      {false, "Grandmaster", "lvl. 7 Gr.."},
      {true, "Ahli", "lvl. 7 Ahli"},
      {false, "Ahli", "lvl. 7 Ahli"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rank) + (c.isInMainLobby ? " in the main lobby" : " elsewhere"));
    ZarnUserData::rank = c.rank;
    // The widget is built without its two collaborators, which drawing the level line and bar does
    // not need. The reference is valid until the node is destroyed at the end of the case.
    auto& widget = rt->CurrentScene().AddObject("chip").AddComponent<ZarnGroupChip>(
        ZarnGroupChip::Collaborators{nullptr, nullptr, c.isInMainLobby});
    Frames(1);
    EXPECT_EQ(widget.layout.expText->text, c.line);
    EXPECT_LE(widget.layout.expText->PreferredWidth(),
              c.isInMainLobby ? ZarnGroupChip::kMainLobbyRankWidth : ZarnGroupChip::kRankWidth);
    EXPECT_FLOAT_EQ(widget.layout.expBar->fillAmount, 0.25f);
    widget.GetNode().Destroy();
  }

  // This widget belongs to a carousel and was built with the scene, before the values below
  // changed. Showing its panel and running a frame must bring it up to date: (350 - 200) / 200 =
  // 0.75.
  auto& widget = *Panels().scrollController[0]->GetNode().GetComponentInChildren<ZarnGroupChip>();
  ZarnUserData::experience = 350;
  ZarnUserData::rank = "Ahli";
  Panels().scrollController[0]->onSceneActive();
  Frames(1);
  EXPECT_FLOAT_EQ(widget.layout.expBar->fillAmount, 0.75f);
  EXPECT_EQ(widget.layout.expText->text, "lvl. 7 Ahli");
  // A level without span shows an empty bar, never a bar of no number.
  ZarnUserData::minExp = ZarnUserData::maxExp = 400;
  Frames(1);
  EXPECT_FLOAT_EQ(widget.layout.expBar->fillAmount, 0);
}

TEST_F(TopBarsTest, TheChipWidgetsProfileRequestSendsTheSessionKeysWithoutLoggingThem) {
  // The request goes through a widget sitting in a table list, so it uses the collaborators the
  // scene gave it.
  auto& widget = *Panels().zarnSelectTable[0]->GetNode().GetComponentInChildren<ZarnGroupChip>();
  widget.profileRequest();
  ASSERT_NE(Latest()->LastEmit("user_profile"), nullptr);
  // The text comparison fixes the names, the order and the values of both keys, and the log is
  // then searched for those same values.
  EXPECT_EQ(Latest()->LastEmit("user_profile")->text, R"({"sessionId":"sess-1","userKey":"key-1"})");
  EXPECT_FALSE(Logged("sess-1"));
  EXPECT_FALSE(Logged("key-1"));
}

}  // namespace
}  // namespace lobby::test
