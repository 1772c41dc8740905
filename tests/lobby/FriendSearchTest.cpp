/*
 * Plays both sides of a friend search: a test types into the search field and presses the search
 * button, then hands the server's reply to the fake socket and reads back the rows, the spinner
 * and the notice. The field and button serve two tabs: on the find tab they send search_user,
 * while on the friends tab they filter the loaded rows without a message. Open() clears the
 * recorded emits, so the counts checked here begin after the screen has opened. Search results are
 * held back and shown a page at a time as the scroll bar reaches its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FriendsFixture.h"
#include "platform/ui/Slider.h"

namespace lobby::test {
namespace {

class FriendSearchTest : public FriendsTest {
 protected:
  // Leaves the screen on the find tab with the field still empty.
  void OpenFind() {
    Open();
    Press(std::string(kScreen) + "btnFindFriend");
  }
  // Ids count up from 2000 and names from user0, so Users(3) gives 2000, 2001 and 2002. The status
  // -1 makes them addable.
  static Json Users(int n) {
    Json users = Json::array();
    for (int i = 0; i < n; ++i) users.push_back(Found(2000 + i, "user" + std::to_string(i), -1));
    return users;
  }
  // The list's scroll bar reaching its end.
  void ScrollToEnd() {
    // The bar moves to the middle first, so the step to 1 is a real movement even when an earlier
    // call left it at the end.
    const std::string bar = std::string(kScreen) + "loadMoreScroll";
    ASSERT_TRUE(rt->Slide(bar, 0.5f));
    ASSERT_TRUE(rt->Slide(bar, 1));
  }
};

TEST_F(FriendSearchTest, AnEmptyFieldSendsNothingAndAKeywordGoesOutAsTyped) {
  OpenFind();
  Press(std::string(kScreen) + "btnClickSearchFriend");
  EXPECT_EQ(Sent("search_user"), 0u);
  EXPECT_FALSE(Shown(kSpinner));
  Type("Budi Santoso");
  Press(std::string(kScreen) + "btnClickSearchFriend");
  // The raw text is compared, so the capitals and the space have to survive unchanged.
  EXPECT_EQ(lobbySocket->LastEmit("search_user")->text, R"({"keyword":"Budi Santoso"})");
  EXPECT_TRUE(Shown(kSpinner));
}

TEST_F(FriendSearchTest, ResultsComeAHundredAtATimeAsTheListReachesItsEnd) {
  struct Case {
    int users;
    std::vector<size_t> pages;  // rows after the reply, then after each scroll to the end
  };
  // 250 users fill two pages and a half, and a further scroll adds nothing. Exactly 100 is the
  // edge where a full page has nothing behind it, and 0 shows that scrolling an empty list does no
  // harm.
  for (const Case& c : {Case{250, {100, 200, 250, 250}}, Case{100, {100, 100}}, Case{0, {0, 0}}}) {
    SCOPED_TRACE(c.users);
    // SetUp prepared only the first world, so each case signs in and enters the lobby again.
    RestartWorld();
    SignedIn();
    EnterLobby();
    OpenFind();
    Type("user");
    Press(std::string(kScreen) + "btnClickSearchFriend");
    Reply("found_user", {{"users", Users(c.users)}});
    EXPECT_FALSE(Shown(kSpinner));
    EXPECT_FALSE(Shown(std::string(kScreen) + "txtEmptyFindFriend"));
    ASSERT_EQ(RowCount(), c.pages[0]);
    for (size_t page = 1; page < c.pages.size(); ++page) {
      SCOPED_TRACE(page);
      ScrollToEnd();
      // Derived from neighbouring counts: 200 to 250 means another page is due and the spinner
      // shows, while 250 to 250 means the scroll must not start a wait.
      const bool more = c.pages[page] != c.pages[page - 1];
      EXPECT_EQ(Shown(kSpinner), more);
      ScrollToEnd();  // a second step while the first waits adds nothing
      // The half second has to run out between the 25th and the 35th frame after the second
      // scroll: the old count still holds here and the new one ten frames later.
      Frames(25);
      EXPECT_EQ(RowCount(), c.pages[page - 1]) << "not before 0.5 s";
      Frames(10);
      EXPECT_EQ(RowCount(), c.pages[page]);
      EXPECT_FALSE(Shown(kSpinner));
    }
  }
}

TEST_F(FriendSearchTest, OnlyAResultWithNoRelationCanBeAddedAndOnlyOnce) {
  OpenFind();
  Type("a");
  Press(std::string(kScreen) + "btnClickSearchFriend");
  // One entry for each status: 0, 1 and 2 must leave the add button locked, and -1 must leave it
  // usable.
  Reply("found_user", {{"users", {Found(31, "ana", 0), Found(32, "adi", 1), Found(33, "ari", 2), Found(34, "asa", -1)}}});
  for (const char* id : {"31", "32", "33"}) EXPECT_FALSE(ButtonAt(std::string(kRows) + id + "/addUser").interactable) << id;
  Press(std::string(kRows) + "34/addUser");
  // The button locks on the first press, before any reply, so a quick second press cannot send
  // another request.
  EXPECT_FALSE(rt->Press(std::string(kRows) + "34/addUser"));
  ASSERT_EQ(Sent("add_friend"), 1u);
  EXPECT_EQ(lobbySocket->LastEmit("add_friend")->text, R"({"addUserId":34})");
  Reply("request_sended", Json::object());
  Frames(1);
  EXPECT_EQ(Notice(), "Terkirim");
  // Even a failure reply does not unlock the button.
  Reply("add_friend_fail", Json::object());
  EXPECT_FALSE(ButtonAt(std::string(kRows) + "34/addUser").interactable);

  // A reply missing a key keeps the rows of the entries before it.
  Json broken = Found(36, "abe", -1);
  broken.erase("friendStatus");
  Reply("found_user", {{"users", {Found(35, "ayu", -1), broken}}});
  // Rows 31 to 34 are gone as well, so the old results are cleared before the new entries are
  // read.
  EXPECT_EQ(ShownRows(), std::vector<std::string>{"35"});
  EXPECT_TRUE(Logged("\"friendStatus\" is not a 32-bit integer"));
}

TEST_F(FriendSearchTest, AcceptingAFoundUserFromTheProfileRemovesTheResultRowAndCountsTheRequestOff) {
  // Two requests are pending, so accepting one has to bring the count from 2 to 1.
  Reply("get_friend_request", {{"users", {User(1002, "siti"), User(1003, "tono")}}});
  OpenFind();
  Type("siti");
  Press(std::string(kScreen) + "btnClickSearchFriend");
  Reply("found_user", {{"users", {Found(1002, "siti", 1), Found(1009, "sitia", -1)}}});
  Press(std::string(kRows) + "1002/userImgBtn");
  Reply("request_profile_ok", ProfileReply(1002, "siti", 1));
  Press(std::string(kPopup) + "bottom_group/btnConfirm");
  EXPECT_FALSE(Shown("popup_profile/Panel"));
  // The id arrives as a string here, although the lists carry it as a number; both must lead to
  // the same row.
  Reply("accept_success", {{"acceptUserId", "1002"}});
  EXPECT_EQ(ShownRows(), std::vector<std::string>{"1009"});
  EXPECT_EQ(TextAt(std::string(kScreen) + "background_count_request_friend/txtCountRequestFriend"), "1");
  EXPECT_EQ(ZarnUserData::requestedFriend.size(), 1u);
}

TEST_F(FriendSearchTest, AResultAfterLeavingTheFindTabOnlyStopsTheSpinnerAndRewindsTheList) {
  OpenFind();
  Type("ani");
  Press(std::string(kScreen) + "btnClickSearchFriend");
  // The tab is left while the search is still unanswered.
  Press(std::string(kScreen) + "btnFriend");
  Reply("user_friends", {{"friends", {Friend(501, "ani", 1)}}});
  // The list is moved by hand so that the rewind to 0 can be seen.
  rt->Find(kRows)->rect.position = {0, 400};
  Press(std::string(kScreen) + "btnRequestFriend");
  // This spinner belongs to the requests tab, yet the late search result stops it.
  ASSERT_TRUE(Shown(kSpinner));
  Reply("found_user", {{"users", Users(3)}});
  EXPECT_FALSE(Shown(kSpinner));
  EXPECT_EQ(rt->Find(kRows)->rect.position.y, 0);
  EXPECT_EQ(RowCount(), 0u);
  // No results are kept for later pages either, so a scroll on this tab cannot bring them up.
  EXPECT_TRUE(Screen().dataLoad.empty());
}

TEST_F(FriendSearchTest, TheFriendsTabFiltersItsRowsByNameIgnoringCase) {
  Open();
  Reply("user_friends", {{"friends", {Friend(501, "ani", 1), Friend(502, "Daniel", 0), Friend(503, "budi", 1)}}});
  struct Case {
    const char* text;
    std::vector<std::string> shown;
  };
  // "ANI" also finds "Daniel", so a match may lie inside the name. The last case shows that
  // filtered rows come back.
  for (const Case& c : {Case{"ANI", {"501", "502"}}, Case{"udi", {"503"}}, Case{"zz", {}}, Case{"", {"501", "502", "503"}}}) {
    SCOPED_TRACE(c.text);
    rt->Find(std::string(kScreen) + "inputSearch")->Get<ui::InputField>()->SetText(c.text);
    Press(std::string(kScreen) + "btnClickSearchFriend");
    EXPECT_EQ(ShownRows(), c.shown);
  }
  EXPECT_EQ(Sent("search_user"), 0u);
}

}  // namespace
}  // namespace lobby::test
