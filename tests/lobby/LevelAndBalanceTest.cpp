/*
 * Checks the lobby's level badge, chip labels, friend request counts, top-right buttons and music
 * switches. Two table tests come first and need no scene: one for shortening a text to a width,
 * one for planning how the level bar moves. The others enter a signed-in lobby at 250 experience
 * in a level from 200 to 400, so the bar opens at 0.25. Refresh then delivers a profile message
 * through the fake socket, and the tests step frames by hand at ten a second to watch the
 * animation. Sounds are counted from what the audio sources have played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LobbySceneFixture.h"
#include "lobby/LayoutChecks.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/LevelUp.h"
#include "lobby/SoundController.h"
#include "lobby/ZarnTopRightButtonGroup.h"
#include "lobby/ZarnUILobbyGame.h"
#include "lobby/ZarnUIProfile.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

using platform::Decimal;

// One width unit per byte: the cuts are easy to count.
float Bytes(std::string_view s) { return static_cast<float>(s.size()); }

// A cut drops the last three characters and adds two dots, so the text gets one shorter. At limit
// 8, "lvl. 7 Ahli" (11) becomes "lvl. 7 A.." (10), then "lvl. 7 .." (9), then "lvl. 7.." (8). From
// the second cut on, the old dots are among the three dropped.
TEST(ShortenToWidth, CutsThreeCharactersForTwoDotsUntilTheTextFits) {
  struct Case {
    const char* what;
    std::string text;
    float limit;
    std::string expected;
  };
  const Case cases[] = {
      {"a text that fits stays", "lvl. 7 Ahli", 11, "lvl. 7 Ahli"},
      {"one cut", "lvl. 7 Ahli", 10, "lvl. 7 A.."},
      {"each further cut takes one more character", "lvl. 7 Ahli", 8, "lvl. 7.."},
      {"a three-character text becomes the dots", "abc", 1, ".."},
      // Fewer than three characters cannot lose three: the cutting stops.
      {"a short text over a narrow limit stops at the dots", "ab", 1, ".."},
      {"a single character", "a", 0, ".."},
      {"the dots alone", "..", 0, ".."},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenToWidth(c.text, c.limit, Bytes), c.expected) << c.what;

  // Characters, not bytes: measured by characters, an accented letter is one.
  auto chars = [](std::string_view s) {
    float n = 0;
    // Counts the bytes that do not continue a UTF-8 character; those that do have 10 as their top
    // two bits.
    for (unsigned char ch : s)
      if ((ch & 0xC0) != 0x80) ++n;
    return n;
  };
  // Nine characters with a limit of 6 take three cuts, through 8 and 7 to 6. Cutting by bytes
  // could split the two-byte letter and leave invalid text.
  EXPECT_EQ(ShortenToWidth("B\xC3\xA9ntang I", 6, chars), "B\xC3\xA9nt..");
}

// Progress is (experience - min) / (max - min): the opening values 250, 200, 400 give 50 / 200 =
// 0.25, and 450 in a level from 400 to 800 gives 50 / 400 = 0.125. Equal progress plans no move
// even when the level differs, and progress below the level's start stays negative.
TEST(PlanLevelMove, FromTheLobbysOpeningValuesToTheRefreshedOnes) {
  using Kind = LevelMove::Kind;
  struct Case {
    const char* what;
    LevelStart start;
    float experience, minExp, maxExp;
    int level;
    Kind kind;
    float fill, nextExp;
  };
  // The start is given as experience, minimum, maximum and level; the five values after it are the
  // refreshed ones in the same order, followed by the expected kind, fill and target.
  const Case cases[] = {
      {"at the level's end the bar is full at once", {250, 200, 400, 7}, 400, 200, 400, 7, Kind::Full, 1, 1},
      {"past it too, even with a new level", {250, 200, 400, 7}, 900, 400, 800, 8, Kind::Full, 1, 1},
      {"the same progress moves nothing", {250, 200, 400, 7}, 250, 200, 400, 7, Kind::None, 0.25f, 0.25f},
      {"more experience in the same level", {250, 200, 400, 7}, 300, 200, 400, 7, Kind::Bar, 0.25f, 0.5f},
      {"a new level", {250, 200, 400, 7}, 450, 400, 800, 8, Kind::LevelUp, 0.25f, 0.125f},
      {"a new level at the same progress", {250, 200, 400, 7}, 500, 400, 800, 8, Kind::None, 0.25f, 0.25f},
      // A level without span would divide by zero: it counts as no progress.
      {"the lobby opened on a level without span", {300, 300, 300, 7}, 350, 300, 400, 7, Kind::Bar, 0, 0.5f},
      {"a refresh with a level without span", {250, 200, 400, 7}, 300, 300, 300, 7, Kind::Full, 1, 1},
      {"below the level's start", {250, 200, 400, 7}, 100, 200, 400, 7, Kind::Bar, 0.25f, -0.5f},
  };
  for (const Case& c : cases) {
    const LevelMove m = PlanLevelMove(c.start, c.experience, c.minExp, c.maxExp, c.level);
    EXPECT_EQ(m.kind, c.kind) << c.what;
    EXPECT_FLOAT_EQ(m.fill, c.fill) << c.what;
    EXPECT_FLOAT_EQ(m.nextExp, c.nextExp) << c.what;
    // A level without span must not let an infinity or NaN through. currExp has no column in the
    // table, so this is its one check.
    EXPECT_TRUE(std::isfinite(m.currExp) && std::isfinite(m.nextExp)) << c.what;
  }
}

class LevelAndBalanceTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    // Set before EnterLobby, since the badge takes its opening values from the user data when the
    // lobby opens. They match the start used in the plan table.
    ZarnUserData::experience = 250;
    ZarnUserData::minExp = 200;
    ZarnUserData::maxExp = 400;
    ZarnUserData::level = 7;
    ZarnUserData::rank = "Ahli";
    SignedIn();
    EnterLobby();
  }
  // Point and gold are fixed at 7 and 3, which the label test relies on. The rank changes from
  // "Ahli" to "Bintang", so a rewritten level line can be told from the opening one. The single
  // frame at the end lasts a tenth of a second and counts towards the badge's pause.
  void Refresh(const std::string& chip, float exp, float min, float max, int level) {
    const Json body = ProfileRefresh({{"chip", chip}, {"point", "7"}, {"gold", "3"}, {"exp", exp}, {"tpk_round", 1},
                                      {"min", min}, {"max", max}, {"rank_name", "Bintang"}, {"level", level}},
                                     0, "0");
    Latest()->Deliver("update_user_profile", body);
    Frames(1, 10);
  }
  LevelUp& Badge() { return *rt->FindComponent<LevelUp>(); }
  float Fill() { return Badge().layout.currentLevelAmount->fillAmount; }
  size_t Sounds(platform::ui::AudioSource* s) { return s->Played().size(); }
};

TEST_F(LevelAndBalanceTest, TheProfileRefreshRewritesEveryChipLabelTheLobbyHas) {
  Refresh("1999", 250, 200, 400, 7);
  // The expected text comes from the same formatter the labels use, so this test checks where the
  // amount arrives and not how it is written.
  const std::string shown = ZarnHelperFunction::convertChip(Decimal(1999));
  EXPECT_EQ(Lobby().layout.txtChip->text, shown);
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) {
    // The panels are held by a base type; the cast also proves that the slot for this game code
    // holds a lobby panel with a chip label.
    auto* sub = dynamic_cast<ZarnUILobbyGame*>(Panels().zarnUILobbyGame[static_cast<size_t>(foundation::GameIndex(code))]);
    ASSERT_NE(sub, nullptr) << code;
    EXPECT_EQ(sub->layout.txtChip->text, shown) << code;
    // The chip widgets over the game's table list and carousel.
    for (const std::string& panel : {LobbyScene::SelectTableName(code), LobbyScene::FindRoomName(code)}) {
      const auto* label = rt->Find(panel + "/Panel/ZarnGroupChip/chipHolder/txtChip");
      ASSERT_NE(label, nullptr) << panel;
      EXPECT_EQ(label->Get<platform::ui::Text>()->text, shown) << panel;
    }
  }
  // Gold and point only in the profile (and the shop).
  const auto& profile = Panels().zarnUIProfile->layout;
  EXPECT_EQ(profile.txtChip->text, shown);
  EXPECT_EQ(profile.txtCoin->text, ZarnHelperFunction::convertChip(Decimal(3)));
  EXPECT_EQ(profile.txtPoint->text, ZarnHelperFunction::convertChip(Decimal(7)));
}

TEST_F(LevelAndBalanceTest, TheBadgeShowsTheLevelLineAndProgressWhenTheLobbyOpens) {
  EXPECT_EQ(Badge().layout.textLevelAndRank->text, "lvl. 7 Ahli");
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
}

TEST_F(LevelAndBalanceTest, MoreExperienceAnimatesTheBarAfterItsPauseWithOneSound) {
  Badge().seconds = 1;  // 0.1 of the bar a frame at 10 frames a second
  Refresh("25000", 300, 200, 400, 7);
  EXPECT_EQ(Badge().layout.textLevelAndRank->text, "lvl. 7 Bintang");
  // The text changes at once, but the bar and its sound wait for the pause to pass.
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_EQ(Sounds(Badge().layout.levelUpBefore), 0u);
  Frames(10, 10);
  EXPECT_EQ(Sounds(Badge().layout.levelUpBefore), 1u);
  Frames(20, 10);
  // The last fill drawn is the last step not above the target.
  EXPECT_LE(Fill(), 0.5f);
  // Steps of 0.1 from 0.25 reach 0.45, as the next would pass 0.5. The lower bound is one step
  // under the target, with a little room for float rounding.
  EXPECT_GT(Fill(), 0.5f - 0.1f - 1e-4f);
  EXPECT_FALSE(Badge().layout.levelUpBar->GetNode().ActiveSelf());
  EXPECT_EQ(Sounds(Badge().layout.levelUpFx), 0u);
}

TEST_F(LevelAndBalanceTest, ANewLevelFillsTheBarShowsTheBannerAndRefillsFromEmpty) {
  Badge().seconds = 1;
  Refresh("25000", 500, 400, 800, 8);  // from 0.25 of level 7 to 0.25 of level 8: no move
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  Frames(40, 10);
  EXPECT_EQ(Sounds(Badge().layout.levelUpBefore), 0u);

  // This refresh brings level 8 again and still counts as a new level: the one before planned no
  // move, and the badge goes on measuring from the level 7 the lobby opened with.
  Refresh("25000", 600, 400, 800, 8);  // 0.5 of level 8
  Frames(6, 10);
  EXPECT_EQ(Sounds(Badge().layout.levelUpBefore), 1u);
  bool bannerShown = false;
  // Polls frame by frame for up to two seconds, so the test does not depend on the exact frame in
  // which the bar is full.
  for (int i = 0; i < 20 && !bannerShown; ++i) {
    Frames(1, 10);
    bannerShown = Badge().layout.levelUpBar->GetNode().ActiveSelf();
  }
  ASSERT_TRUE(bannerShown);
  // The old level's bar runs to its end before the banner shows; in steps of 0.1 from 0.25 the
  // last fill below 1 is 0.95.
  EXPECT_GT(Fill(), 0.9f);
  EXPECT_EQ(Sounds(Badge().layout.levelUpFx), 1u);
  Frames(11, 10);
  EXPECT_FALSE(Badge().layout.levelUpBar->GetNode().ActiveSelf());
  Frames(20, 10);
  // After the banner the bar starts again from empty towards 0.5, and may stop up to one step
  // short of it.
  EXPECT_LE(Fill(), 0.5f);
  EXPECT_GT(Fill(), 0.5f - 0.1f - 1e-4f);
}

TEST_F(LevelAndBalanceTest, ExperienceAtTheLevelsEndFillsTheBarAtOnceWithoutSound) {
  Refresh("25000", 400, 200, 400, 7);
  EXPECT_FLOAT_EQ(Fill(), 1);
  // Three seconds are enough for an animation to show itself; the bar must still be full and
  // silent.
  Frames(30, 10);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_EQ(Sounds(Badge().layout.levelUpBefore), 0u);
}

TEST_F(LevelAndBalanceTest, BothFriendRequestBubblesCountThePendingRequests) {
  auto& bar = *rt->FindComponent<ZarnTopRightButtonGroup>();
  // The list is written directly and the event raised by hand, as neither bubble watches the list
  // itself.
  ZarnUserData::requestedFriend = {Json{{"id", 1}}, Json{{"id", 2}}, Json{{"id", 3}}};
  Network().onGetNewFriendNotif.Invoke();
  EXPECT_TRUE(bar.layout.notifBubble->ActiveSelf());
  EXPECT_EQ(bar.layout.RequestedFriend->text, "3");
  EXPECT_TRUE(Lobby().layout.friendRequestBubble->ActiveSelf());
  EXPECT_EQ(Lobby().layout.txtFriendRequest->text, "3");

  ZarnUserData::requestedFriend.clear();
  Network().onGetNewFriendNotif.Invoke();
  EXPECT_FALSE(bar.layout.notifBubble->ActiveSelf());
  EXPECT_FALSE(Lobby().layout.friendRequestBubble->ActiveSelf());

  // A hidden bar stops listening, and counts again when shown.
  bar.GetNode().SetActive(false);
  ZarnUserData::requestedFriend = {Json{{"id", 4}}};
  Network().onGetNewFriendNotif.Invoke();
  EXPECT_FALSE(bar.layout.notifBubble->ActiveSelf());
  // No event is raised this time: showing the bar again must itself bring the count up to date
  // with the one request that came while it was hidden.
  bar.GetNode().SetActive(true);
  Frames(1);
  EXPECT_TRUE(bar.layout.notifBubble->ActiveSelf());
  EXPECT_EQ(bar.layout.RequestedFriend->text, "1");
}

// A count reads in the middle of its badge, and each top-right button's
// name under the middle of its button, whatever its length.
TEST_F(LevelAndBalanceTest, TheCountsAndTheTopRightNamesStandInTheMiddleOfTheirBadgesAndButtons) {
  using namespace layout_test;
  auto& bar = *rt->FindComponent<ZarnTopRightButtonGroup>();
  ZarnUserData::requestedFriend = {Json{{"id", 1}}, Json{{"id", 2}}, Json{{"id", 3}}};
  Network().onGetNewFriendNotif.Invoke();
  Frames(1);
  const std::pair<const ui::Node*, const ui::Node*> centred[] = {
      {&bar.layout.RequestedFriend->GetNode(), bar.layout.notifBubble},
      {&Lobby().layout.txtFriendRequest->GetNode(), Lobby().layout.friendRequestBubble},
      {&ui::Caption(bar.layout.btnFriend)->GetNode(), &bar.layout.btnFriend->GetNode()},
      {&ui::Caption(bar.layout.btnShop)->GetNode(), &bar.layout.btnShop->GetNode()},
      {&ui::Caption(bar.layout.btnSetting)->GetNode(), &bar.layout.btnSetting->GetNode()},
      {&ui::Caption(bar.layout.btnLobby)->GetNode(), &bar.layout.btnLobby->GetNode()},
  };
  for (const auto& [text, plate] : centred) {
    ASSERT_TRUE(text->ActiveInHierarchy()) << text->Path();
    // Compares the drawn words and not the text's box: a 40 wide word aligned left in a 100 wide
    // box has its middle at 20, although the box's own middle is at 50.
    EXPECT_NEAR(Middle(DrawnText(*text)).x, Middle(Box(*plate)).x, 1) << text->Path();
  }
}

TEST_F(LevelAndBalanceTest, TheTopRightButtonsFollowTheButtonLockAndTheShopButtonOpensTheChipTab) {
  auto& bar = *rt->FindComponent<ZarnTopRightButtonGroup>();
  ZarnHelperFunction::buttonClicked = true;
  // The buttons take up the lock when a frame runs, not at the moment the flag is set.
  Frames(1);
  for (auto* b : {bar.layout.btnFriend, bar.layout.btnShop, bar.layout.btnSetting, bar.layout.btnLobby})
    EXPECT_FALSE(b->interactable);
  ZarnHelperFunction::buttonClicked = false;
  Frames(1);
  EXPECT_TRUE(bar.layout.btnShop->interactable);

  // Pressing the lobby button while in the lobby must leave the lock open, or the shop press that
  // follows would not be taken.
  Press("TopRightButtonGroup/btnLobby");
  EXPECT_FALSE(ZarnHelperFunction::buttonClicked);
  Press("TopRightButtonGroup/btnShop");
  EXPECT_TRUE(ZarnHelperFunction::buttonClicked);
  EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), "item_gold");
  EXPECT_EQ(prefs->GetString(SettingKeys::last_scene), LobbyScene::kSceneKey);
  auto* shop = dynamic_cast<ShopPortPlaceholder*>(Panels().zarnUIShop);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->Shown());
}

TEST_F(LevelAndBalanceTest, MutedMusicKeepsItsPlaceAndSwitchingItOnStartsIt) {
  // SetUp has already entered a lobby with the default sound settings, so the world is restarted
  // to have both switches off before the scene opens.
  RestartWorld();
  prefs->SetInt(SettingKeys::music, 0);
  prefs->SetInt(SettingKeys::fx, 0);
  SignedIn();
  EnterLobby();
  auto& sound = *rt->FindComponent<SoundController>();
  EXPECT_TRUE(sound.backsoundMusic->mute);
  EXPECT_FALSE(sound.backsoundMusic->IsPlaying());
  EXPECT_TRUE(sound.fxMusic->mute && sound.popupFxMusic->mute && sound.rewardFxMusic->mute);
  // Muting is separate from the volume, which is set even while muted, so switching the music on
  // needs no further setup.
  EXPECT_FLOAT_EQ(sound.backsoundMusic->volume, foundation::GlobalVariable::bgmVolume);

  prefs->SetInt(SettingKeys::music, 1);
  prefs->SetInt(SettingKeys::fx, 1);
  // The sound controller reads the settings again in these two calls, so they must follow the
  // SetInt lines.
  sound.checkBacksoundIsActive();
  sound.checkFxSoundIsActive();
  EXPECT_FALSE(sound.backsoundMusic->mute);
  EXPECT_TRUE(sound.backsoundMusic->IsPlaying());
  EXPECT_FALSE(sound.rewardFxMusic->mute);

  // Muting again leaves it playing where it was.
  prefs->SetInt(SettingKeys::music, 0);
  sound.checkBacksoundIsActive();
  EXPECT_TRUE(sound.backsoundMusic->mute);
  EXPECT_TRUE(sound.backsoundMusic->IsPlaying());
  // One start in the whole test: muting did not stop the track, so it was never begun a second
  // time.
  EXPECT_EQ(sound.backsoundMusic->Played().size(), 1u);
}

}  // namespace
}  // namespace lobby::test
