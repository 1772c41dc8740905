// The lobby's screens on the canvas: the settings, the friends list, the own
// and another player's profile, the daily gift, mail and play-now popups;
// each over the whole canvas, its markers under the tabs their offsets name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FriendsFixture.h"
#include "lobby/LayoutChecks.h"
#include "lobby/ZarnPopupDailyGift.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

using namespace layout_test;

// FriendsTest brings up the lobby, so a test can press its buttons at once; Open() goes on to the
// friends list.
class LobbyScreensLayoutTest : public FriendsTest {
 protected:
  ui::Node& At(const std::string& path) {
    ui::Node* n = rt->Find(path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }
  // `screen` covers the canvas: a press on the lobby's buttons, its top-right
  // bar and its level line lands on it.
  ::testing::AssertionResult CoversTheLobby(const ui::Node& screen) {
    // Five points spread over the lobby stand for the whole canvas. The nodes are looked up by
    // path, so they are found although the screen lies over them, and the hit test at each point
    // must then give the screen.
    for (const char* under : {"LobbyCanvas/mainButtons/btnShop", "LobbyCanvas/carousel/gamePanel/TPK",
                              "LobbyCanvas/mainButtons/btnDailyReward", "TopRightButtonGroup/btnShop",
                              "LevelUp/textLevelAndRank"}) {
      const ui::Node* hit = rt->HitTest(PressPoint(Box(At(under))));
      // A hit counts when it is the screen or lies below it in the tree. The added slash keeps out
      // siblings with a longer name: ProfileUI/ProfilePanel/tabs passes for
      // ProfileUI/ProfilePanel, ProfileUI/ProfilePanel2 would not. No hit at all also fails.
      if (!hit || (hit != &screen && hit->Path().rfind(screen.Path() + "/", 0) != 0))
        return ::testing::AssertionFailure() << under << " takes the press over " << screen.Path() << ": "
                                             << (hit ? hit->Path() : "nothing");
    }
    return ::testing::AssertionSuccess();
  }
  // After a press on each tab, `marker` stands under that tab.
  void ExpectMarkerUnderEach(const std::vector<std::string>& tabs, const std::string& marker, double settle) {
    // `settle` is how long the runtime runs after each press, so that the marker has reached its
    // tab before the boxes are measured.
    for (const std::string& tab : tabs) {
      SCOPED_TRACE(tab);
      Press(tab);
      rt->RunFor(settle);
      const ui::Rect t = Box(At(tab)), m = Box(At(marker));
      EXPECT_NEAR(Middle(m).x, Middle(t).x, 1);
      // The y axis points up: the marker's top edge may be at most half a unit above the tab's
      // bottom edge.
      EXPECT_LE(m.y + m.height, t.y + 0.5f) << "the marker stands under its tab";
    }
  }
};

TEST_F(LobbyScreensLayoutTest, FriendRowsStandInTheListWithTheirButtonsAtTheirRightEnd) {
  Open();
  Reply("user_friends", {{"friends", {Friend(501, "ani", 1, 7001, "TPK"), Friend(502, "budi santoso", 0)}}});
  ASSERT_EQ(RowCount(), 2u);
  const ui::Node& list = At("popup_friend_menu/SettingUI/scrollListFriend");
  const ui::Node& first = At(std::string(kRows) + "501");
  const ui::Node& second = At(std::string(kRows) + "502");
  EXPECT_TRUE(Within(first, list));
  // The list's scroll bar stands clear of the rows, under them.
  const ui::Node& bar = At("popup_friend_menu/SettingUI/loadMoreScroll");
  EXPECT_TRUE(Apart({&bar, &list}));
  EXPECT_TRUE(Within(bar, At("popup_friend_menu/SettingUI/listBackground")));
  EXPECT_TRUE(Below(second, first));
  std::vector<const ui::Node*> parts;
  for (const char* part : {"userImgBtn", "username", "userStatus", "btnMessage", "btnJoin"}) {
    const ui::Node& n = *first.FindChild(part);
    EXPECT_TRUE(Within(n, first));
    parts.push_back(&n);
  }
  EXPECT_TRUE(Apart(parts));
  // The message button reads as one: it draws a picture, not a blank shape.
  const auto* message = first.FindChild("btnMessage")->Get<ui::Image>();
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->sprite && !message->sprite->name.empty());
  // The name must fit its box at its natural width, or there would be no room to draw it whole.
  EXPECT_LE(first.FindChild("username")->Get<ui::Text>()->PreferredWidth(), Box(*first.FindChild("username")).width);
  const ui::Node& avatarButton = *first.FindChild("userImgBtn");
  ExpectInsideTheRing(*avatarButton.FindChild("userImg"), *avatarButton.FindChild("avatarFrame"));
  ExpectUsable(*rt, ShownControls(At("popup_friend_menu/SettingUI")));
  EXPECT_TRUE(CoversTheLobby(At("popup_friend_menu/SettingUI")));
}

TEST_F(LobbyScreensLayoutTest, APlayersProfileCoversTheLobbyWithItsMarkersUnderTheirTabs) {
  Open();
  Reply("user_friends", {{"friends", {Friend(501, "ani", 1)}}});
  Press(std::string(kRows) + "501/userImgBtn");
  Reply("request_profile_ok", ProfileReply(501, "ani", 1));
  const ui::Node& panel = At("popup_profile/Panel");
  ASSERT_TRUE(panel.ActiveInHierarchy());
  EXPECT_TRUE(CoversTheLobby(panel));
  ExpectInsideTheRing(At(std::string(kPopup) + "avatarBox/imgAvatar"), At(std::string(kPopup) + "avatarBox/avatarBorder"));
  // The order matters: btnTPK and btnStatistic come last in their lists, so that game and that tab
  // are still chosen when the detail texts are measured below.
  ExpectMarkerUnderEach({std::string(kPopup) + "btnBGT", std::string(kPopup) + "btnDMS",
                         std::string(kPopup) + "btnDMQ", std::string(kPopup) + "btnTPK"},
                        std::string(kPopup) + "arrow", 0.1);
  // The handle gets a settle time of 2 where the arrow gets 0.1, so it is not measured on its way.
  ExpectMarkerUnderEach({std::string(kPopup) + "selector/btnExperience",
                         std::string(kPopup) + "selector/btnAchievement",
                         std::string(kPopup) + "selector/btnStatistic"},
                        std::string(kPopup) + "selector/handle", 2);
  ExpectUsable(*rt, ShownControls(panel));
  // The shown detail's texts lie in the detail panel, one under another.
  const ui::Node& details = At(std::string(kPopup) + "detailPanel");
  std::vector<const ui::Node*> texts;
  // Only active pages count: texts of a hidden page may lie in the same place and would fail the
  // overlap check.
  for (const auto& page : details.Children())
    if (page->ActiveSelf())
      for (const auto& text : page->Children()) {
        EXPECT_TRUE(Within(*text, details));
        texts.push_back(text.get());
      }
  // Without a text the overlap check would have nothing to compare and prove nothing.
  ASSERT_FALSE(texts.empty());
  EXPECT_TRUE(Apart(texts));
  // The actions' round icons keep their shape.
  const ui::Node& actions = At(std::string(kPopup) + "bottom_group");
  ASSERT_GT(actions.ChildCount(), 0u);
  for (const auto& action : actions.Children()) {
    const ui::Rect b = Box(*action);
    EXPECT_NEAR(b.width, b.height, 1) << action->Path();
  }
}

TEST_F(LobbyScreensLayoutTest, TheOwnProfileHasItsGameMarkerAndTabHandleUnderTheirTabs) {
  // The own profile opens from the lobby's avatar button with no server reply delivered, unlike
  // another player's.
  Press("LobbyCanvas/mainButtons/btnAvatar");
  Frames(1);
  const ui::Node& screen = At("ProfileUI/ProfilePanel");
  ASSERT_TRUE(screen.ActiveInHierarchy());
  EXPECT_TRUE(CoversTheLobby(screen));
  const std::string s = "ProfileUI/ProfilePanel/";
  // Here the button itself is the ring; in the other player's popup the ring is a separate node.
  ExpectInsideTheRing(At(s + "info/btnAvatar/imgAvatar"), At(s + "info/btnAvatar"));
  ExpectMarkerUnderEach({s + "games/btnClickBgt", s + "games/btnClickDms", s + "games/btnClickDmq",
                         s + "games/btnClickTpk"},
                        s + "games/arrow", 0.1);
  ExpectMarkerUnderEach({s + "tabs/btnExperience", s + "tabs/btnAchievement", s + "tabs/btnStatistic"},
                        s + "tabs/newHandle", 2);
  ExpectUsable(*rt, ShownControls(screen));
  std::vector<const ui::Node*> info;
  for (const auto& n : At(s + "info").Children())
    if (n->ActiveSelf()) info.push_back(n.get());
  EXPECT_TRUE(Apart(info));
  for (const ui::Node* n : info) EXPECT_TRUE(OnCanvas(*n));
}

TEST_F(LobbyScreensLayoutTest, TheDailyGiftMailAndPlayNowPopupsCoverTheLobby) {
  // Both are set before onDailyReward(), which fills the calendar: user type 1 goes with the
  // registered popup, and the two days with its two cards, one claimed and one not.
  ZarnUserData::userType = 1;
  ZarnUserData::listDailyReward = {{{"day", 1}, {"reward", "1000"}, {"isClaimed", true}},
                                   {{"day", 2}, {"reward", "2000"}, {"isClaimed", false}}};
  auto* gift = rt->FindComponent<ZarnPopupDailyGift>();
  gift->GetNode().SetActive(true);
  gift->onDailyReward();
  Frames(1);
  const ui::Node& calendar = At("popup_daily_reward/popupDailyGiftRegistered");
  EXPECT_TRUE(CoversTheLobby(calendar));
  const ui::Node& cards = *calendar.FindChild("panelReward");
  ASSERT_EQ(cards.ChildCount(), 2u);
  EXPECT_TRUE(Apart({cards.Child(0), cards.Child(1)}));
  for (size_t i = 0; i < 2; ++i)
    for (const char* part : {"imgReward", "txtReward", "txtDay"}) EXPECT_TRUE(Within(*cards.Child(i)->FindChild(part), *cards.Child(i)));
  // The day and the amount read dark on the light gold card.
  for (const char* text : {"txtDay", "txtReward"}) {
    const ui::Color c = cards.Child(0)->FindChild(text)->Get<ui::Text>()->color;
    // The sum is the brightness with the Rec. 709 weights, from 0 for black to 1 for white. Green
    // weighs most: pure green gives 0.7152 and fails, pure red gives 0.2126 and passes.
    EXPECT_LT(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.4f) << text;
  }
  ExpectUsable(*rt, ShownControls(calendar));
  // Each popup is hidden before the next is shown, or the hit test could land on the one left
  // open.
  gift->GetNode().SetActive(false);

  ui::Node& mail = At("popup_message");
  mail.SetActive(true);
  Frames(1);
  EXPECT_TRUE(CoversTheLobby(mail));
  ExpectUsable(*rt, ShownControls(mail));
  mail.SetActive(false);

  ui::Node& playNow = At("popup_playnow");
  playNow.SetActive(true);
  // No frame is run first, so the popup has to take presses as soon as it is active.
  EXPECT_TRUE(CoversTheLobby(playNow));
  ExpectUsable(*rt, ShownControls(playNow));
}

TEST_F(LobbyScreensLayoutTest, TheSettingsSwitchesShowOnAndOffAndTheirPageTakesItsPresses) {
  Press("LobbyCanvas/mainButtons/btnSetting");
  Frames(1);
  const char* switches[][2] = {{"btnSwitchFx", "handleFx"}, {"btnSwitchMusic", "handleMusic"}};
  for (const auto& [button, handle] : switches) {
    SCOPED_TRACE(button);
    const ui::Node& s = At(std::string("SettingUI/ListOption/") + button);
    const ui::Node& h = *s.FindChild(handle);
    // The stored setting gives the start, so the test holds for either default. If fx is 1, the
    // handle must start right of the button's middle and end left of it after the press.
    const bool on = prefs->GetInt(std::string(button) == "btnSwitchFx" ? SettingKeys::fx : SettingKeys::music) == 1;
    // Measures anew at each call, as the handle moves between the two uses.
    auto side = [&] { return Middle(Box(h)).x > Middle(Box(s)).x; };
    EXPECT_TRUE(Within(h, s));
    EXPECT_EQ(side(), on) << "on shows the handle at the right, off at the left";
    EXPECT_TRUE(TakesPress(*rt, s));
    Press(s.Path());
    rt->RunFor(0.5);
    EXPECT_TRUE(Within(h, s));
    EXPECT_EQ(side(), !on) << "the press moved the handle across";
  }
  const std::vector<const ui::Node*> controls = ShownControls(At("SettingUI"));
  // A floor on the count, so that the usability check cannot pass on an almost empty page.
  ASSERT_GE(controls.size(), 15u);
  ExpectUsable(*rt, controls);
  // The tab handle stands under the chosen tab.
  const ui::Rect tab = Box(At("SettingUI/optionBtn")), handle = Box(At("SettingUI/newHandle"));
  EXPECT_NEAR(Middle(handle).x, Middle(tab).x, 0.5f);
  EXPECT_LE(handle.y + handle.height, tab.y + 0.5f);
}

TEST_F(LobbyScreensLayoutTest, TheFeedbackStarsLetThePressThroughToTheirButtons) {
  Press("LobbyCanvas/mainButtons/btnSetting");
  Press("SettingUI/CsTermsBtn");
  Press("SettingUI/ListCS/criticsSuggestBtn");
  rt->RunFor(0.5);
  const ui::Node& stars = At("SettingUI/ListCS/feedbackObject/starPosition");
  ASSERT_EQ(stars.ChildCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The stars are counted from 0 as children but their buttons are named from 1: Child(0)
    // belongs to star1.
    const ui::Node& button = At("SettingUI/ListCS/feedbackObject/star" + std::to_string(i + 1));
    EXPECT_NEAR(Middle(Box(*stars.Child(i))).x, Middle(Box(button)).x, 0.5f) << "each star over its button";
    // The star lies over its button, so the press reaches the button only if the star does not
    // take it.
    EXPECT_TRUE(TakesPress(*rt, button));
  }
}

}  // namespace
}  // namespace lobby::test
