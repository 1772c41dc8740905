/*
 * Fills the reward calendar in static user data, opens the daily reward popup with the lobby's
 * button and checks its cards, pictures, texts and ways of closing. A registered player gets one
 * card per day, a guest only today's and tomorrow's reward. The calendar, current day, user type
 * and language have to be in place before Open, and after RestartWorld in the tests that loop. The
 * closing tests also follow the scene history and the button lock that the popup shares with the
 * rest of the lobby.
 */
#include "lobby/ZarnPopupDailyGift.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "platform/data/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

constexpr const char* kPanel = "popup_daily_reward";
constexpr const char* kCards = "popup_daily_reward/popupDailyGiftRegistered/panelReward/";
constexpr const char* kGuest = "popup_daily_reward/popupDailyGiftGuest/";

class ZarnPopupDailyGiftTest : public LobbySceneTest {
 protected:
  // Days 1..n, rewards day * 1000, the first `claimed` days claimed.
  void Calendar(int n, int claimed) {
    // Replaces any earlier calendar. Rewards are stored as strings: day 3 holds "3000", which the
    // popup shows as "3 K".
    ZarnUserData::listDailyReward.clear();
    for (int day = 1; day <= n; ++day)
      ZarnUserData::listDailyReward.push_back(
          {{"day", day}, {"reward", std::to_string(day * 1000)}, {"isClaimed", day <= claimed}});
  }
  void Open() {
    ZarnHelperFunction::isDailyGiftChecked = true;
    SignedIn();
    EnterLobby();
    Press("LobbyCanvas/mainButtons/btnDailyReward");
    Frames(1);
  }
  std::string TextAt(const std::string& path) { return rt->Find(path)->Get<ui::Text>()->text; }
  std::string PictureAt(const std::string& path) { return rt->Find(path)->Get<ui::Image>()->SpriteName(); }
};

TEST_F(ZarnPopupDailyGiftTest, TheCalendarMarksClaimedDaysAndTodaysClaimableReward) {
  struct Case {
    bool available;
    std::vector<std::pair<bool, bool>> markers;  // per day: child 2, child 3
  };
  // Days 1 and 2 are claimed and carry both marks. Day 3 is today: when its reward is available it
  // has the marker without the checklist, and otherwise it looks just like the days still to come.
  const Case cases[] = {
      {true, {{true, true}, {true, true}, {true, false}, {false, false}, {false, false}}},
      {false, {{true, true}, {true, true}, {false, false}, {false, false}, {false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.available);
    RestartWorld();
    Calendar(5, 2);
    ZarnUserData::currentDayReward = 3;
    ZarnUserData::rewardIsAvailable = c.available;
    Open();
    ASSERT_TRUE(Shown(kPanel));
    for (int day = 1; day <= 5; ++day) {
      SCOPED_TRACE(day);
      const std::string card = kCards + std::to_string(day);
      ASSERT_NE(rt->Find(card), nullptr);
      // Cards are named by day, counted from 1, while the expected markers are counted from 0.
      EXPECT_EQ(Shown(card + "/imgMarker"), c.markers[day - 1].first);
      EXPECT_EQ(Shown(card + "/imgChecklist"), c.markers[day - 1].second);
      EXPECT_EQ(PictureAt(card + "/imgReward"), "daily_reward_" + std::to_string(day));
      EXPECT_EQ(TextAt(card + "/txtReward"), std::to_string(day) + " K");
    }
  }
}

TEST_F(ZarnPopupDailyGiftTest, ABadDayStopsTheCalendarWithTheCardsBuiltSoFar) {
  Calendar(3, 0);
  // Index 1 is day 2. Its text cannot be read as a yes or no, so the card of day 1 stays and day 3
  // is never reached.
  ZarnUserData::listDailyReward[1]["isClaimed"] = "maybe";
  Open();
  EXPECT_NE(rt->Find(std::string(kCards) + "1"), nullptr);
  EXPECT_EQ(rt->Find(std::string(kCards) + "3"), nullptr);
  EXPECT_TRUE(Logged("the reward calendar stops"));
}

// A registered player's and a guest's popup each show one close control, and
// a press on it closes the popup.
TEST_F(ZarnPopupDailyGiftTest, EachVariantShowsOneCloseControlThatClosesIt) {
  for (const int userType : {1, 2}) {
    SCOPED_TRACE(userType);
    RestartWorld();
    ZarnUserData::userType = userType;
    Calendar(7, 0);
    ZarnUserData::currentDayReward = 1;
    Open();
    std::vector<std::string> closes;
    // Collects the close controls a player could really use: the name starts with btnClose (rfind
    // at position 0 tests the prefix) and the node has a point where it can be pressed. Inactive
    // branches are skipped whole, which leaves out the variant not on show. The lambda calls
    // itself for the children, so it needs a std::function with a name.
    std::function<void(const ui::Node&)> walk = [&](const ui::Node& n) {
      if (!n.ActiveInHierarchy()) return;
      if (n.Name().rfind("btnClose", 0) == 0 && rt->PressPoint(n)) closes.push_back(n.Name());
      for (const auto& c : n.Children()) walk(*c);
    };
    walk(*rt->Find(kPanel));
    // Must stop the test on failure, because closes[0] is used next.
    ASSERT_EQ(closes.size(), 1u) << testing::PrintToString(closes);
    Press(std::string(kPanel) + "/" + (userType == 2 ? "popupDailyGiftGuest/" : "popupDailyGiftRegistered/") +
          closes[0]);
    EXPECT_FALSE(Shown(kPanel));
  }
}

TEST_F(ZarnPopupDailyGiftTest, TheGuestSeesTodayAndTomorrowWrappingToDayOne) {
  struct Case {
    int today;
    std::string valueToday, valueTomorrow, pictureToday, pictureTomorrow;
  };
  // Tomorrow is the next day of the seven-day calendar: 3 is followed by 4, and 7 goes back to 1,
  // since there is no day 8.
  const Case cases[] = {
      {3, "3 K", "4 K", "daily_reward_3", "daily_reward_4"},
      {7, "7 K", "1 K", "daily_reward_7", "daily_reward_1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today);
    RestartWorld();
    ZarnUserData::userType = 2;
    Calendar(7, 0);
    ZarnUserData::currentDayReward = c.today;
    Open();
    EXPECT_TRUE(Shown(std::string(kGuest)));
    EXPECT_FALSE(Shown("popup_daily_reward/popupDailyGiftRegistered"));
    EXPECT_EQ(TextAt(std::string(kGuest) + "txtDailyGiftGuestValueToday"), c.valueToday);
    EXPECT_EQ(TextAt(std::string(kGuest) + "txtDailyGiftGuestValueTomorrow"), c.valueTomorrow);
    EXPECT_EQ(PictureAt(std::string(kGuest) + "imgDailyGiftGuestChipToday"), c.pictureToday);
    EXPECT_EQ(PictureAt(std::string(kGuest) + "imgDailyGiftGuestChipTomorrow"), c.pictureTomorrow);
  }
}

TEST_F(ZarnPopupDailyGiftTest, TextsFollowTheLanguageAndTheResetMessageShows) {
  struct Case {
    const char* lang;
    const char* today;
    const char* title;
  };
  // A missing language setting has to give the same English texts and title as US_en.
  const Case cases[] = {{"ID_id", "Hari ini", "daily_gift_title_id"}, {"US_en", "Today", "daily_gift_title_en"},
                        {nullptr, "Today", "daily_gift_title_en"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "missing");
    RestartWorld();
    if (c.lang) prefs->SetString(SettingKeys::lang_code, c.lang);
    ZarnUserData::resetDailyReward = true;
    Calendar(2, 0);
    Open();
    // The registered variant is the one on show here, yet the guest's texts have to follow the
    // language too.
    EXPECT_EQ(TextAt(std::string(kGuest) + "txtDailyGiftGuestToday"), c.today);
    EXPECT_EQ(PictureAt("popup_daily_reward/popupDailyGiftRegistered/imgTitle"), c.title);
    EXPECT_TRUE(Shown("popup_daily_reward/popupDailyGiftRegistered/txtResetMsg"));
  }
}

TEST_F(ZarnPopupDailyGiftTest, CloseAndTheBackKeyHideThePanelAndPopTheHistory) {
  Calendar(2, 0);
  Open();
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), std::string(kPanel));
  Press("popup_daily_reward/popupDailyGiftRegistered/btnClose");
  EXPECT_FALSE(Shown(kPanel));
  // Closing has to release the flag as well as hide the panel, since the flag is set for as long
  // as the popup is open.
  EXPECT_FALSE(ZarnHelperFunction::buttonClicked);
  EXPECT_NE(ZarnHelperFunction::getLastScene(), std::string(kPanel));

  // Opening again keeps the cards built once.
  Frames(1);
  Press("LobbyCanvas/mainButtons/btnDailyReward");
  Frames(1);
  // Two days give two cards. Building them again on the second opening would leave four.
  EXPECT_EQ(rt->Find("popup_daily_reward/popupDailyGiftRegistered/panelReward")->ChildCount(), 2u);
  BackKey();
  EXPECT_FALSE(Shown(kPanel));
}

// The open panel locks the lobby's main buttons, so no other screen opens
// over it and its close takes its own history entry, not another's.
TEST_F(ZarnPopupDailyGiftTest, TheDailyRewardButtonLocksTheMainButtonsAndItsCloseLeavesTheHistoryAsItWas) {
  Calendar(2, 0);
  Open();
  EXPECT_TRUE(ZarnHelperFunction::buttonClicked);
  for (const char* button : {"btnDailyReward", "btnFriend", "btnAvatar", "btnSetting", "btnShop"})
    EXPECT_FALSE(rt->Find(std::string("LobbyCanvas/mainButtons/") + button)->Get<ui::Button>()->interactable)
        << button;
  // Pressed through rt, which returns false for a locked button, because here the refusal is the
  // expected result.
  EXPECT_FALSE(rt->Press("LobbyCanvas/mainButtons/btnFriend"));
  // The refused press has added nothing: the history holds the lobby and the popup above it.
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, (std::vector<std::string>{"LobbyCanvas", kPanel}));

  Press("popup_daily_reward/popupDailyGiftRegistered/btnClose");
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, std::vector<std::string>{"LobbyCanvas"});
  // After one frame the main buttons accept a press again.
  Frames(1);
  Press("LobbyCanvas/mainButtons/btnFriend");
  // The friend screen takes the place the popup had, directly above the lobby, so no entry was
  // left behind or taken twice.
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, (std::vector<std::string>{"LobbyCanvas", "popup_friend_menu"}));
}

}  // namespace
}  // namespace lobby::test
