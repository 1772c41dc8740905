/*
 * Exercises the friends screen as a player uses it: opening it from the lobby, switching tabs,
 * joining a table, answering requests and leaving with the back key. Presses go into the simulated
 * scene, the fake socket records what is sent, and Reply plays the server's answer. Much of the
 * timing turns on a lock that holds back repeated list requests for 2 s, so tests count frames at
 * 60 a second. The stored friend requests are shared with the lobby, whose badge has to agree with
 * the screen.
 */
#include "lobby/ZarnUIFriend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FriendsFixture.h"
#include "foundation/LoadingManager.h"

namespace lobby::test {
namespace {

using Tab = const char*;

class ZarnUIFriendTest : public FriendsTest {};

TEST_F(ZarnUIFriendTest, OpensOnTheRequestTabAfterANewRequestAndOnTheFriendsTabOtherwise) {
  // The flag has to be set before the press, since opening the screen reads it to choose the tab
  // and then clears it.
  ZarnUserData::newFriendRequest = true;
  // The lobby sends a get_friend_request of its own at its start; dropping it here lets the counts
  // below cover the screen alone.
  lobbySocket->ClearEmits();
  Press("LobbyCanvas/mainButtons/btnFriend");
  // The requests go out at once, under the request lock.
  EXPECT_EQ(Screen().menuFriendClicked, ZarnUIFriend::kRequestFriend);
  EXPECT_FALSE(ZarnUserData::newFriendRequest);
  EXPECT_EQ(Sent("user_friends"), 1u);
  EXPECT_EQ(Sent("get_friend_request"), 1u);
  EXPECT_TRUE(Shown(kSpinner));
  EXPECT_FALSE(Lobby().layout.btnFriend->interactable) << "the lobby's buttons wait for the screen to close";
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "popup_friend_menu");

  // Going back has to undo what opening did: hide the spinner, release buttonClicked so the
  // lobby's buttons work again, and take the screen off the history.
  Press(std::string(kScreen) + "btnBack");
  EXPECT_FALSE(Shown("popup_friend_menu/SettingUI"));
  EXPECT_FALSE(Shown(kSpinner));
  EXPECT_FALSE(ZarnHelperFunction::buttonClicked);
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), ZarnUILobby::kObjectName);

  Frames(150);  // the lock's 2 s
  // Whatever went out during the wait is dropped, so the second opening is counted from zero.
  lobbySocket->ClearEmits();
  Frames(1);
  Press("LobbyCanvas/mainButtons/btnFriend");
  EXPECT_EQ(Screen().menuFriendClicked, ZarnUIFriend::kListFriend);
  EXPECT_EQ(Sent("user_friends"), 0u) << "the friends tab asks 0.1 s later";
  // Seven frames are about 0.117 s, just past the 0.1 s delay of the friends tab.
  Frames(7);
  EXPECT_EQ(Sent("user_friends"), 1u);
  EXPECT_EQ(Sent("get_friend_request"), 1u);
}

// Requests made while the lock is on are merged into a single pair sent when it ends, however many
// tabs were tapped. The tabs themselves must still switch at once.
TEST_F(ZarnUIFriendTest, TabSwitchesWithinTwoSecondsSendOnePairAndExactlyOneMoreWhenTheLockEnds) {
  Press("LobbyCanvas/mainButtons/btnFriend");
  Frames(7);  // 0.1 s: the first pair
  ASSERT_EQ(Sent("user_friends"), 1u);
  const std::string friendTab = std::string(kScreen) + "btnFriend", requestTab = std::string(kScreen) + "btnRequestFriend";
  struct Tap {
    const char* button;
    Tab tab;
  };
  // Each tap is followed by 6 frames, so the four taps take 24 frames and stay well inside the 120
  // of the lock. The third tap repeats the selected tab, which must change nothing on screen.
  for (const Tap& t : {Tap{"btnRequestFriend", ZarnUIFriend::kRequestFriend}, Tap{"btnFriend", ZarnUIFriend::kListFriend},
                       Tap{"btnFriend", ZarnUIFriend::kListFriend}, Tap{"btnRequestFriend", ZarnUIFriend::kRequestFriend}}) {
    SCOPED_TRACE(t.button);
    Press(std::string(kScreen) + t.button);
    Frames(6);
    EXPECT_EQ(Screen().menuFriendClicked, t.tab);
    const bool onRequests = std::string(t.tab) == ZarnUIFriend::kRequestFriend;
    EXPECT_EQ(rt->Find(requestTab)->Get<ui::Image>()->SpriteName(), onRequests ? "friend_tab_selected" : "friend_tab");
    EXPECT_EQ(rt->Find(friendTab)->Get<ui::Image>()->SpriteName(), onRequests ? "friend_tab" : "friend_tab_selected");
    EXPECT_EQ(Shown(std::string(kScreen) + "background_count_request_friend"), onRequests);
  }
  EXPECT_EQ(Sent("user_friends"), 1u);
  EXPECT_EQ(Sent("get_friend_request"), 1u + 1u) << "the lobby's own and the screen's";
  // The lock ends 2 s after the first pair went out.
  Frames(120 - 6 * 4 - 2);
  // 24 frames of taps and 94 of waiting make 118, just short of the lock's 120. The 4 frames after
  // this check carry the time past its end.
  EXPECT_EQ(Sent("user_friends"), 1u);
  Frames(4);
  EXPECT_EQ(Sent("user_friends"), 2u);
  // Five more seconds would reveal a second queued pair, were one kept for each tap.
  Frames(300);
  EXPECT_EQ(Sent("user_friends"), 2u);
  // One request from the lobby's start and two from the screen's pairs.
  EXPECT_EQ(Sent("get_friend_request"), 3u);
}

TEST_F(ZarnUIFriendTest, TheFriendListShowsStatesCountsAndJoinButtonsAndIsKeptOffOtherTabs) {
  Install("TPK");
  Open();
  // Two of the three friends are online, which the counter shows as "2 / 3": online first, then
  // the total.
  Reply("user_friends", {{"friends",
                          {Friend(501, "ani", 1, 17, "TPK"), Friend(502, "budi", 1), Friend(503, "cici", 0, 9, "DMQ")}}});
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"501", "502", "503"}));
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_friend/txtCountFriend"), "2 / 3");
  EXPECT_FALSE(Shown(std::string(kScreen) + "txtEmptyListFriend"));
  EXPECT_FALSE(Shown(kSpinner));
  struct Row {
    const char* id;
    const char* status;
    bool join;
  };
  // Joining needs a friend who is online and at a table. 501 is both, 502 is online without a
  // table, and 503 has table 9 but is offline.
  for (const Row& r : {Row{"501", "Online", true}, Row{"502", "Online", false}, Row{"503", "Offline", false}}) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(TextAt(std::string(kRows) + r.id + "/userStatus"), r.status);
    EXPECT_EQ(ButtonAt(std::string(kRows) + r.id + "/btnJoin").interactable, r.join);
  }

  // An offline friend can still be sent a message, so this button opens its popup for row 503.
  Press(std::string(kRows) + "503/btnMessage");
  EXPECT_TRUE(Shown("popup_message"));
  Frames(1);  // drawn before a person can close it
  Press("popup_message/btnClose");

  // A list reply on the requests tab changes nothing.
  Press(std::string(kScreen) + "btnRequestFriend");
  Reply("get_friend_request", {{"users", Json::array()}});
  Reply("user_friends", {{"friends", Json::array()}});
  // The three friends stored earlier survive, although the reply that arrived on this tab carried
  // an empty list.
  EXPECT_EQ(Screen().friendListData.size(), 3u);
  EXPECT_TRUE(Shown(std::string(kScreen) + "txtEmptyFriendRequest"));
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_request_friend/txtCountRequestFriend"), "0");

  // 130 frames outlast the 120 of the lock before the tab is changed back.
  Frames(130);
  Press(std::string(kScreen) + "btnFriend");
  // On the friends tab an empty list is a valid answer: it replaces the stored one, sets the
  // counter to "0 / 0" and brings up the empty-list text.
  Reply("user_friends", {{"friends", Json::array()}});
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_friend/txtCountFriend"), "0 / 0");
  EXPECT_TRUE(Shown(std::string(kScreen) + "txtEmptyListFriend"));
}

TEST_F(ZarnUIFriendTest, AFriendListEntryWithoutItsNameKeepsTheRowsBeforeItAndTheSpinner) {
  Open();
  Reply("user_friends", {{"friends", {Friend(501, "ani", 1)}}});
  Frames(130);
  // Leaving the tab and coming back asks for the list again, which turns on the spinner that the
  // broken reply must then leave running.
  Press(std::string(kScreen) + "btnRequestFriend");
  Press(std::string(kScreen) + "btnFriend");
  ASSERT_TRUE(Shown(kSpinner));
  Json broken = Friend(503, "cici", 0);
  broken.erase("username");
  Reply("user_friends", {{"friends", {Friend(502, "budi", 1), broken}}});
  // Rows are built entry by entry, so 502 is already in place when 503 turns out to have no name.
  EXPECT_EQ(ShownRows(), std::vector<std::string>{"502"});
  // A completed update would have shown "1 / 2", one online out of two entries; the old text shows
  // that the handler stopped before the counter and the spinner.
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_friend/txtCountFriend"), "1 / 1") << "not updated";
  EXPECT_TRUE(Shown(kSpinner));
  EXPECT_TRUE(Logged("\"username\" is not a string"));
}

TEST_F(ZarnUIFriendTest, JoinTapsWithinTwoSecondsRunOnceAcrossRowsAndAGrantedJoinEntersTheTable) {
  Install("TPK");
  Open();
  Reply("user_friends", {{"friends", {Friend(501, "ani", 1, 17, "TPK"), Friend(503, "cici", 1, 9, "DMQ")}}});
  // The two rows are pressed with no frame between them, so the guard has to be shared by the rows
  // and not kept by each button.
  Press(std::string(kRows) + "501/btnJoin");
  Press(std::string(kRows) + "503/btnJoin");
  Frames(1);
  ASSERT_EQ(Sent("join_player"), 1u);
  EXPECT_EQ(lobbySocket->LastEmit("join_player")->text, R"({"tableId":17,"userId":1001,"gameCode":"TPK"})");
  // Row 503 belongs to DMQ, which is not installed; had its tap been handled, this notice would be
  // on screen.
  EXPECT_NE(Notice(), "Harap unduh permainan terlebih dahulu") << "the second tap was ignored";
  EXPECT_TRUE(GlobalVariable::joinFriend);

  // The guard frees itself after 2 s; the other game is not installed.
  Frames(125);
  // 125 frames have passed the 2 s guard, so this tap is handled, but it stops at the missing game
  // and sends no join.
  Press(std::string(kRows) + "503/btnJoin");
  Frames(1);
  EXPECT_EQ(Notice(), "Harap unduh permainan terlebih dahulu");
  EXPECT_EQ(Sent("join_player"), 1u);

  Reply("join_room_friend", Json::object());
  Frames(2);
  EXPECT_TRUE(InScene("TPK"));
  // The refused tap on row 503 has not replaced the pending join: the granted one still leads to
  // table 17 of TPK.
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 17);
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-2));
}

TEST_F(ZarnUIFriendTest, AcceptAndDeclineGoOutOnceAndTheirRepliesRemoveTheMatchingRow) {
  ZarnUserData::newFriendRequest = true;
  Open();
  // The last argument of 1003 marks that player as offline, which this tab shows as "Luring".
  Reply("get_friend_request", {{"users", {User(1002, "siti"), User(1003, "tono", 0), User(1004, "umar")}}});
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"1002", "1003", "1004"}));
  EXPECT_EQ(TextAt(std::string(kRows) + "1003/userStatus"), "Luring");
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_request_friend/txtCountRequestFriend"), "3");
  EXPECT_EQ(ZarnUserData::requestedFriend.size(), 3u);
  EXPECT_TRUE(Lobby().layout.friendRequestBubble->ActiveSelf());

  // Both answers go out before any reply arrives. The rows stay until the server confirms, and the
  // pressed button is disabled so it cannot send twice.
  Press(std::string(kRows) + "1002/btnAccept");
  Press(std::string(kRows) + "1003/btnDecline");
  EXPECT_FALSE(ButtonAt(std::string(kRows) + "1002/btnAccept").interactable);
  EXPECT_EQ(lobbySocket->LastEmit("accept_friend")->text, R"({"acceptUserId":1002})");
  EXPECT_EQ(lobbySocket->LastEmit("reject_friend")->text, R"({"rejectUserId":1003})");

  // The reply carries the id as text while the stored requests hold numbers, so a match has to
  // bridge the two. An id without a row must remove nothing.
  Reply("accept_success", {{"acceptUserId", "9999"}});
  EXPECT_EQ(RowCount(), 3u) << "no row of that id";
  EXPECT_EQ(ZarnUserData::requestedFriend.size(), 3u);
  Reply("accept_success", {{"acceptUserId", "1002"}});
  Reply("reject_ok", {{"rejectUserId", "1003"}});
  EXPECT_EQ(ShownRows(), std::vector<std::string>{"1004"});
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_request_friend/txtCountRequestFriend"), "1");
  // Row, counter, stored list and lobby badge must shrink together; a leftover in the stored list
  // would show up again in the lobby's count.
  ASSERT_EQ(ZarnUserData::requestedFriend.size(), 1u);
  EXPECT_EQ(ZarnUserData::requestedFriend[0]["userId"], 1004);
  EXPECT_EQ(Lobby().layout.txtFriendRequest->text, "1");
}

TEST_F(ZarnUIFriendTest, AFriendRequestReplyWithoutUsersKeepsTheStoredRequests) {
  ZarnUserData::newFriendRequest = true;
  Open();
  Reply("get_friend_request", {{"users", {User(1002, "siti"), User(1004, "umar")}}});
  // A reply with the wrong key is logged and ignored as a whole. Treating it as an empty list
  // would wipe two pending requests from the screen and the lobby.
  Reply("get_friend_request", {{"friends", Json::array()}});
  EXPECT_TRUE(Logged("no \"users\" array"));
  ASSERT_EQ(ZarnUserData::requestedFriend.size(), 2u);
  EXPECT_EQ(ZarnUserData::requestedFriend[1]["userId"], 1004);
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_request_friend/txtCountRequestFriend"), "2");
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"1002", "1004"}));
  EXPECT_EQ(Lobby().layout.txtFriendRequest->text, "2");
}

// Changed on purpose: the friend list asked for after a removal used to be
// dropped on the requests and find tabs, leaving the spinner on until the
// tab changed. It is now kept on any tab and stops the spinner.
TEST_F(ZarnUIFriendTest, AfterARemovalTheFriendListIsKeptAndTheSpinnerStopsOnEveryTab) {
  for (Tab tab : {ZarnUIFriend::kListFriend, ZarnUIFriend::kRequestFriend, ZarnUIFriend::kFindFriend}) {
    SCOPED_TRACE(tab);
    // A fresh world for each tab keeps the request lock and stored lists of one round out of the
    // next.
    RestartWorld();
    SignedIn();
    EnterLobby();
    Open();
    Reply("user_friends", {{"friends", {Friend(501, "ani", 1), Friend(502, "budi", 1)}}});
    Frames(130);
    if (std::string(tab) == ZarnUIFriend::kRequestFriend) Press(std::string(kScreen) + "btnRequestFriend");
    if (std::string(tab) == ZarnUIFriend::kFindFriend) Press(std::string(kScreen) + "btnFindFriend");
    // On the requests tab this reply adds a row, so the check for zero rows after the removal has
    // something to clear there.
    Reply("get_friend_request", {{"users", {User(1002, "siti")}}});
    lobbySocket->ClearEmits();

    Reply("delete_ok", Json::object());
    EXPECT_EQ(RowCount(), 0u);
    // The refresh goes out immediately and alone, whereas a pass through the lock would send the
    // pair of requests.
    EXPECT_EQ(Sent("user_friends"), 1u);
    EXPECT_EQ(Sent("get_friend_request"), 0u) << "not through the lock";
    EXPECT_TRUE(Shown(kSpinner));
    Reply("user_friends", {{"friends", {Friend(502, "budi", 1)}}});
    EXPECT_FALSE(Shown(kSpinner));
    ASSERT_EQ(Screen().friendListData.size(), 1u);
    EXPECT_EQ(Screen().friendListData[0].userID, 502);
    const bool onList = std::string(tab) == ZarnUIFriend::kListFriend;
    // The list is stored on each of the three tabs, but rows are drawn only where the friend list
    // is the tab being shown.
    EXPECT_EQ(RowCount(), onList ? 1u : 0u);
    // Any later list reply off the friends tab is dropped again.
    Reply("user_friends", {{"friends", Json::array()}});
    // On the friends tab the empty list is taken over, leaving 0 entries. Elsewhere the exception
    // covered just the one reply after the removal, so the single stored friend stays.
    EXPECT_EQ(Screen().friendListData.size(), onList ? 0u : 1u);
  }
}

TEST_F(ZarnUIFriendTest, TheBackKeyClosesTheReportThenTheProfileThenTheScreenAndWaitsWhileLoading) {
  Open();
  Reply("user_friends", {{"friends", {Friend(501, "ani", 1)}}});
  Press(std::string(kRows) + "501/userImgBtn");
  EXPECT_EQ(lobbySocket->LastEmit("request_profile")->text, R"({"requestUserId":501})");
  Reply("request_profile_ok", ProfileReply(501, "ani", 2));
  Press(std::string(kPopup) + "bottom_group/btnReport");
  ASSERT_TRUE(Shown("ReportUser/PopupReport"));

  // While loading is on, the back key gives a notice and closes nothing, even with the report on
  // top.
  foundation::LoadingManager::Instance()->StartLoading();
  BackKey();
  EXPECT_EQ(Notice(), "Tunggu");
  EXPECT_TRUE(Shown("ReportUser/PopupReport"));
  foundation::LoadingManager::Instance()->StopLoading();

  // From here each press may close one layer only; the checks in between confirm that the layer
  // beneath is still open.
  BackKey();
  EXPECT_FALSE(Shown("ReportUser/PopupReport"));
  EXPECT_TRUE(Shown("popup_profile/Panel"));
  BackKey();
  EXPECT_FALSE(Shown("popup_profile/Panel"));
  EXPECT_TRUE(Shown("popup_friend_menu/SettingUI"));
  BackKey();
  EXPECT_FALSE(Shown("popup_friend_menu/SettingUI"));
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), ZarnUILobby::kObjectName);
}

TEST_F(ZarnUIFriendTest, TheTopRightFriendsButtonOpensTheScreenAndTheHistoryReopensIt) {
  Press("TopRightButtonGroup/btnFriend");
  EXPECT_TRUE(Shown("popup_friend_menu/SettingUI"));
  EXPECT_TRUE(ZarnHelperFunction::buttonClicked);
  // Hiding the node directly, without the back button, leaves the screen's entry in the history,
  // which is what activateLastScene works from.
  Screen().layout.SettingUI->SetActive(false);
  Global().activateLastScene();
  EXPECT_TRUE(Shown("popup_friend_menu/SettingUI"));
  // The two entries are the lobby and the friends screen.
  EXPECT_EQ(ZarnHelperFunction::lastSceneList.size(), 2u) << "reopening pushes nothing";
}

}  // namespace
}  // namespace lobby::test
