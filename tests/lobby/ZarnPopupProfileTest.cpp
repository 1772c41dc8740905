/*
 * Runs the profile popup inside a simulated scene, with a fake lobby socket on which the tests
 * deliver replies and read back the requests sent. A test first calls ShowPopup, which opens the
 * friends screen, fills in a row for user 501 and presses its avatar. Replies to
 * request_profile_ok then fill the popup, choose its footer buttons and feed the detail tabs. The
 * order matters because a closed popup has no handler for that reply.
 */
#include "lobby/ZarnPopupProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FriendsFixture.h"
#include "foundation/PopupConfirmation.h"

namespace lobby::test {
namespace {

class ZarnPopupProfileTest : public FriendsTest {
 protected:
  // A reply about user 501 "ani".
  static Json Profile(int friendStatus, const Json& counters = Json::object()) {
    return ProfileReply(501, "ani", friendStatus, counters);
  }
  // The friends screen open with ani's row, and her popup shown.
  void ShowPopup() {
    Open();
    // This reply creates the row; without it there is no 501/userImgBtn node for the next line to
    // press.
    Reply("user_friends", {{"friends", {Friend(501, "ani", 1)}}});
    Press(std::string(kRows) + "501/userImgBtn");
  }
  // Names the footer nodes in child order. Nodes already marked for destruction are skipped,
  // because they can still be among the children and would mix an earlier status's buttons with
  // the current ones.
  std::vector<std::string> Footer() {
    std::vector<std::string> names;
    for (const auto& c : rt->Find(std::string(kPopup) + "bottom_group")->Children())
      if (!c->PendingDestroy()) names.push_back(c->Name());
    return names;
  }
  // The handle rests at -318 on the tab shown first and at 0 on the experience tab; the
  // achievement tab lies further right.
  float HandleX() { return rt->Find(std::string(kPopup) + "selector/handle")->rect.position.x; }
};

TEST_F(ZarnPopupProfileTest, TheReplyFillsThePopupAndTheWinRateIsInTenthsWithHalvesToEven) {
  ShowPopup();
  struct Case {
    int played, won;
    const char* shown;
  };
  // 2 of 7 is 28.57 and rounds up to 28.6. 1 of 16 is exactly 6.25 and must become 6.2, where
  // rounding halves up would show 6.3. No rounds played must not divide by zero, and shows "0%"
  // without a decimal.
  for (const Case& c : {Case{7, 2, "(28.6%)"}, Case{8, 1, "(12.5%)"}, Case{16, 1, "(6.2%)"}, Case{0, 0, "(0%)"}}) {
    SCOPED_TRACE(c.shown);
    Reply("request_profile_ok", Profile(-1, {{"tpk_round", c.played}, {"tpk_win", c.won}, {"tpk_big_win", 2500}}));
    EXPECT_EQ(TextAt(std::string(kPopup) + "detailPanel/statisticObject/statisticWinRate"), c.shown);
  }
  EXPECT_EQ(TextAt(std::string(kPopup) + "txtUsername"), "ani");
  EXPECT_EQ(TextAt(std::string(kPopup) + "txtUserId"), "501");
  EXPECT_EQ(TextAt(std::string(kPopup) + "chipBox/txtChip"), ZarnHelperFunction::convertChip(1500000));
  EXPECT_EQ(TextAt(std::string(kPopup) + "detailPanel/statisticObject/bigWinValue"), ZarnHelperFunction::convertChip(2500));
  EXPECT_TRUE(Shown(std::string(kPopup) + "genderIcon"));

  // A chip that is not decimal text changes nothing shown.
  Json bad = Profile(2);
  // The bad reply also carries status 2, which would put btnUnFriend in the footer. Still finding
  // btnAdd there shows that the chip is rejected before the footer is rebuilt.
  bad["chip"] = "lots";
  Reply("request_profile_ok", bad);
  EXPECT_TRUE(Logged("ON REQUEST PROFILE ERROR: "));
  EXPECT_EQ(Footer(), (std::vector<std::string>{"btnAdd", "btnReport"}));

  // Closed, the popup hears no reply.
  Press(std::string(kPopup) + "btnClose");
  // Closing resets the texts, so values of the last player do not linger in the popup.
  EXPECT_EQ(TextAt(std::string(kPopup) + "txtUsername"), "");
  EXPECT_EQ(TextAt(std::string(kPopup) + "detailPanel/statisticObject/statisticWinRate"), "(0%)");
  EXPECT_FALSE(lobbySocket->HasHandler("request_profile_ok"));
}

TEST_F(ZarnPopupProfileTest, TheFooterFollowsTheFriendship) {
  ShowPopup();
  struct Case {
    int status;
    std::vector<std::string> footer;
  };
  // The replies arrive on one open popup, so each status must replace the footer of the one
  // before. The comparison includes the order of the buttons. The unknown status 5 leaves the
  // footer empty, without even the report button.
  for (const Case& c : {Case{-1, {"btnAdd", "btnReport"}}, Case{0, {"imgAdded", "btnReport"}},
                        Case{1, {"btnConfirm", "btnDecline", "btnReport"}}, Case{2, {"btnUnFriend", "btnReport"}},
                        Case{5, {}}}) {
    SCOPED_TRACE(c.status);
    Reply("request_profile_ok", Profile(c.status));
    EXPECT_EQ(Footer(), c.footer);
  }
}

TEST_F(ZarnPopupProfileTest, FooterRequestsCarryTheSessionAndAcceptHidesThePopupWhileAddKeepsIt) {
  ShowPopup();
  Reply("request_profile_ok", Profile(-1));
  Press(std::string(kPopup) + "bottom_group/btnAdd");
  EXPECT_EQ(lobbySocket->LastEmit("add_friend")->text, R"({"sessionId":"sess-1","userKey":"key-1","addUserId":501})");
  EXPECT_FALSE(ButtonAt(std::string(kPopup) + "bottom_group/btnAdd").interactable);
  EXPECT_TRUE(Shown("popup_profile/Panel"));

  // Adding left the popup open, so a second reply can switch the same popup to the confirm and
  // decline footer.
  Reply("request_profile_ok", Profile(1));
  Press(std::string(kPopup) + "bottom_group/btnConfirm");
  EXPECT_EQ(lobbySocket->LastEmit("accept_friend")->text,
            R"({"sessionId":"sess-1","userKey":"key-1","acceptUserId":501})");
  EXPECT_FALSE(Shown("popup_profile/Panel"));
  for (const char* secret : {"sess-1", "key-1"}) EXPECT_FALSE(Logged(secret)) << secret;
}

TEST_F(ZarnPopupProfileTest, UnfriendAsksFirstAndItsReplyRefreshesTheFriendList) {
  ShowPopup();
  Reply("request_profile_ok", Profile(2));
  Press(std::string(kPopup) + "bottom_group/btnUnFriend");
  auto& confirmation = *rt->Find("PopupConfirmation")->GetComponent<foundation::PopupConfirmation>();
  ASSERT_TRUE(confirmation.IsOpen());
  EXPECT_EQ(confirmation.textDescription->text, "Hapus teman ani?");
  // Cancelling must leave the profile open and send nothing, so the same button can be pressed
  // again below.
  confirmation.cancel();
  EXPECT_FALSE(confirmation.IsOpen());
  EXPECT_TRUE(Shown("popup_profile/Panel"));
  EXPECT_EQ(Sent("delete_friend"), 0u);

  Press(std::string(kPopup) + "bottom_group/btnUnFriend");
  confirmation.confirm();
  EXPECT_FALSE(confirmation.IsOpen());
  EXPECT_FALSE(Shown("popup_profile/Panel"));
  EXPECT_EQ(lobbySocket->LastEmit("delete_friend")->text,
            R"({"sessionId":"sess-1","userKey":"key-1","deleteUserId":501})");
  // Emptying the record first means the one user_friends counted below was caused by delete_ok.
  lobbySocket->ClearEmits();
  Reply("delete_ok", Json::object());
  EXPECT_EQ(Sent("user_friends"), 1u);
}

TEST_F(ZarnPopupProfileTest, DetailTabsSlideTheHandleAndGamesSwitchTheShownPanel) {
  ShowPopup();
  // At 60 frames a second a slide of 0.5 s takes 30 frames, so 40 frames are enough to finish one
  // and 15 stop about halfway.
  Popup().seconds = 0.5f;
  Reply("request_profile_ok", Profile(-1, {{"dmq_round", 4}, {"dmq_win", 3}, {"bgt_dragon", 2}, {"dmq_six", 7}}));
  Frames(40);
  EXPECT_EQ(HandleX(), -318);

  Press(std::string(kPopup) + "selector/btnExperience");
  Frames(15);
  const float midway = HandleX();
  EXPECT_GT(midway, -318);
  EXPECT_LT(midway, 0);
  // If this press restarted the slide, the 20 frames that follow would be too few to reach 0; with
  // the 15 already run, the original slide has had 35.
  Press(std::string(kPopup) + "selector/btnExperience");  // already selected: the slide goes on
  Frames(20);
  EXPECT_EQ(HandleX(), 0);
  Press(std::string(kPopup) + "btnDMQ");
  EXPECT_EQ(TextAt(std::string(kPopup) + "detailPanel/experiencedObject/totalPlay"), "4");
  EXPECT_EQ(TextAt(std::string(kPopup) + "detailPanel/experiencedObject/totalWin"), "3");
  EXPECT_EQ(rt->Find(std::string(kPopup) + "arrow")->rect.position.x, 567);

  Press(std::string(kPopup) + "selector/btnAchievement");
  EXPECT_TRUE(Shown(std::string(kPopup) + "detailPanel/dmqAchievement"));
  EXPECT_EQ(TextAt(std::string(kPopup) + "detailPanel/dmqAchievement/txtSixDevil"), "7");
  Press(std::string(kPopup) + "btnBGT");
  EXPECT_FALSE(Shown(std::string(kPopup) + "detailPanel/dmqAchievement"));
  EXPECT_EQ(TextAt(std::string(kPopup) + "detailPanel/bgtAchievement/txtDragonCard"), "2");

  // Closed in the middle of a slide, the next slide starts where it stopped.
  Frames(10);
  const float stopped = HandleX();
  ASSERT_GT(stopped, 0);
  ASSERT_LT(stopped, 318);
  Press(std::string(kPopup) + "btnClose");
  // These frames would complete a slide that kept running, so an unchanged x shows that closing
  // halts it.
  Frames(40);
  EXPECT_EQ(HandleX(), stopped);
  Press(std::string(kRows) + "501/userImgBtn");
  Press(std::string(kPopup) + "selector/btnStatistic");
  Frames(1);
  // One frame must move the handle left, but by less than 100. A jump straight to the target at
  // -318 would break the second bound.
  EXPECT_LT(HandleX(), stopped);
  EXPECT_GT(HandleX(), stopped - 100);
  EXPECT_EQ(Popup().isGame, "BGT") << "kept between showings";
}

}  // namespace
}  // namespace lobby::test
