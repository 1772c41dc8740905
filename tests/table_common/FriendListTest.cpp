/*
 * Tests the friend list in two layers: first the plain rules for sorting, counting, joining,
 * inviting and choosing a server, then the panel itself on a test table. The panel tests follow
 * one path: OpenFriendList asks over a fake socket, Reply delivers the friends, and the rows drawn
 * from them are pressed or searched. Invitations leave through fake HTTP, joining and profiles
 * through the socket. The user, the table and the server addresses are static values shared by the
 * whole process, so the plain tests reset what they change.
 */
#include "table_common/FriendList.h"

#include <gtest/gtest.h>

#include "ProfileTable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_common/FriendDisplay.h"

namespace table_common {
namespace {

using foundation::GlobalVariable;
using platform::Json;
namespace ui = platform::ui;

// The avatar number and the last text take no part in the rules tested with this helper, so they
// stay 0 and empty.
FriendProfile Friend(int id, const std::string& name, bool online, const std::string& game = "", int table = 0) {
  return FriendProfile(id, name, online, game, table, 0, "");
}

// One friend as the server sends it: isOnline is a number, not a boolean, and a friend in no game
// has a JSON null as gameCode.
Json Wire(int id, const std::string& name, int online, Json game = nullptr, int table = 0) {
  return {{"userId", id}, {"username", name}, {"isOnline", online}, {"gameCode", game},
          {"tableid", table}, {"avatar", 3}, {"oauth_id", ""}};
}

TEST(FriendListValues, OnlineFirstThenByNameAndTheCount) {
  struct Case {
    // The cases are not const because SortFriends reorders the list in place. "bob" comes before
    // "Bob": when the letters are equal, lower case goes first, whatever the order of the input.
    std::vector<FriendProfile> in;
    std::vector<std::string> order;
    std::string count;
  } cases[] = {
      {{Friend(1, "ani", false), Friend(2, "budi", true)}, {"budi", "ani"}, "1 / 2"},
      {{Friend(1, "Cici", true), Friend(2, "budi", true), Friend(3, "Ani", false)}, {"budi", "Cici", "Ani"}, "2 / 3"},
      {{Friend(1, "Bob", false), Friend(2, "bob", false), Friend(3, "alice", false)}, {"alice", "bob", "Bob"}, "0 / 3"},
      {{}, {}, "0 / 0"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.count);
    FriendList::SortFriends(c.in);
    std::vector<std::string> names;
    for (const FriendProfile& f : c.in) names.push_back(f.username);
    EXPECT_EQ(names, c.order);
    EXPECT_EQ(FriendList::CountText(c.in), c.count);
  }
}

TEST(FriendListValues, WhoCanBeJoinedAndInvited) {
  GlobalVariable::gameCode = "TPK";
  GlobalVariable::currentTableId = 12;
  // Joining needs a game and a table other than 0, and works for an offline friend too. Inviting
  // needs the friend to be online, but no table. Both are refused when game and table match the
  // player's own, so table 12 in DMQ is a different place from table 12 in TPK.
  struct Case {
    const char* what;
    FriendProfile f;
    bool join, invite;
  } cases[] = {
      {"at this very table", Friend(1, "a", true, "TPK", 12), false, false},
      {"online at another table", Friend(1, "a", true, "TPK", 13), true, true},
      {"same table id in another game", Friend(1, "a", true, "DMQ", 12), true, true},
      {"offline at another table", Friend(1, "a", false, "DMS", 4), true, false},
      {"at no table", Friend(1, "a", true, "TPK", 0), false, true},
      {"in no game", Friend(1, "a", true, "", 9), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FriendDisplay::CanJoin(c.f), c.join);
    EXPECT_EQ(FriendDisplay::CanInvite(c.f), c.invite);
  }
  // The game code and table are static and would otherwise carry over into the next test.
  GlobalVariable::Reset();
}

TEST(FriendListValues, TheInvitationGoesToTheServerOfTheFriendsGame) {
  using foundation::ZarnSocket;
  // Every server gets its own host and its own port, so pairing the host of one with the port of
  // another shows up in the address.
  ZarnSocket::LobbySocketIP = "http://lobby";
  ZarnSocket::LobbySocketPORT = "1";
  ZarnSocket::TPKSocketIP = "http://tpk";
  ZarnSocket::TPKSocketPORT = "2";
  ZarnSocket::DMQSocketIP = "http://dmq";
  ZarnSocket::DMQSocketPORT = "3";
  ZarnSocket::DMSSocketIP = "http://dms";
  ZarnSocket::DMSSocketPORT = "4";
  ZarnSocket::BGTSocketIP = "http://bgt";
  ZarnSocket::BGTSocketPORT = "5";
  // The code is compared exactly: "tpk" is no known game and falls back to the lobby, just like an
  // empty code.
  const std::pair<const char*, const char*> cases[] = {{"TPK", "http://tpk:2/inviteplayer"},
                                                       {"DMQ", "http://dmq:3/inviteplayer"},
                                                       {"DMS", "http://dms:4/inviteplayer"},
                                                       {"BGT", "http://bgt:5/inviteplayer"},
                                                       {"", "http://lobby:1/inviteplayer"},
                                                       {"tpk", "http://lobby:1/inviteplayer"}};
  for (const auto& [code, address] : cases) EXPECT_EQ(FriendList::InviteAddress(code), address) << code;
  ZarnSocket::Reset();
}

class FriendListTest : public test::ProfileTable {
 protected:
  void SetUp() override {
    ProfileTable::SetUp();
    foundation::ZarnUserData::userId = kMyId;
    foundation::ZarnUserData::username = "me";
    foundation::ZarnSocket::LobbySocketIP = "http://lobby.test";
    foundation::ZarnSocket::LobbySocketPORT = "3001";
    foundation::ZarnSocket::TPKSocketIP = "http://tpk.test";
    foundation::ZarnSocket::TPKSocketPORT = "3002";
    // The player sits at table 12, so a friend at table 13 is somewhere else.
    GlobalVariable::currentTableId = 12;
    LoadProfileTable([this](platform::Scene& s) { list = &FriendList::Create(s); });
    list->ResponseInviteFunction = [this](int64_t code) { responses.push_back(code); };
    HandSocket(*list);
  }
  // Delivers one answer and lets the table run on, so that the checks see the rows after the
  // update.
  void Reply(const std::vector<Json>& friends) {
    socket->Deliver("user_friends_ok", {{"friends", Json(friends)}});
    Frames();
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> out;
    // A removed row can stay a child until its destruction is carried out, and a search hides rows
    // without removing them. Both kinds are left out, which makes the result what the player sees,
    // from top to bottom.
    for (const auto& child : list->layout.container->Children())
      if (!child->PendingDestroy() && child->ActiveSelf()) out.push_back(child->Name());
    return out;
  }
  FriendDisplay* Row(const std::string& name) const {
    // Rows are found by the friend's name, which is also the node's name. The result is null when
    // there is no such row, so callers must be sure that it is drawn.
    ui::Node* n = list->layout.container->FindChild(name);
    return n ? n->GetComponent<FriendDisplay>() : nullptr;
  }
  std::string Count() const { return list->layout.countText->text; }

  FriendList* list = nullptr;
  std::vector<int64_t> responses;
};

TEST_F(FriendListTest, OpeningAsksForFriendsAndTheReplyDrawsThemOnlineFirst) {
  list->OpenFriendList();
  EXPECT_TRUE(socket->LastEmit("user_friends"));
  // The request is the bare event; no user id goes with it.
  EXPECT_FALSE(socket->LastEmit("user_friends")->hasBody);
  EXPECT_TRUE(Shown("FriendList/popup/loadingPanel"));
  // The count already has a value while the loading panel is still up.
  EXPECT_EQ(Count(), "0 / 0");
  Reply({Wire(40001, "ani", 0), Wire(40002, "budi", 1, "TPK", 13)});
  EXPECT_FALSE(Shown("FriendList/popup/loadingPanel"));
  EXPECT_TRUE(Shown("FriendList/popup/listPanel"));
  // "ani" comes first in the alphabet and in the reply, but is offline and so drops below "budi".
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"budi", "ani"}));
  EXPECT_EQ(Count(), "1 / 2");
  EXPECT_EQ(list->onlineCount, 1);
  EXPECT_EQ(Row("budi")->statusText->text, "Online");
  EXPECT_EQ(Row("ani")->statusText->text, "Offline");
  EXPECT_EQ(Row("ani")->uid_, 40001);
  EXPECT_TRUE(Logged("GotFriends received: GotFriends"));

  // Opened again before the replies: both arrive, the count stays once.
  list->OpenFriendList();
  // Two openings mean two requests, and each gets its own full reply. If the online count were
  // added up across replies, it would end at 4 instead of 2.
  list->OpenFriendList();
  Reply({Wire(40001, "ani", 1), Wire(40002, "budi", 1, "TPK", 13)});
  Reply({Wire(40001, "ani", 1), Wire(40002, "budi", 1, "TPK", 13)});
  // Now that both are online the names decide, so "ani" moves up.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"ani", "budi"})) << "rows reordered, not added";
  EXPECT_EQ(list->layout.container->ChildCount(), 2u);
  EXPECT_EQ(Count(), "2 / 2");
}

TEST_F(FriendListTest, AFriendMissingFromALaterReplyLosesTheRow) {
  list->OpenFriendList();
  Reply({Wire(1, "ani", 1, "TPK", 13), Wire(2, "budi", 1, "TPK", 13)});
  list->OpenFriendList();
  Reply({Wire(2, "budi", 1, "TPK", 13)});
  Frames();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"budi"}));
  // The list's own record of rows must shrink along with the drawn ones.
  EXPECT_EQ(list->rows.size(), 1u);
  EXPECT_EQ(Count(), "1 / 1");
}

TEST_F(FriendListTest, ABadFriendDropsTheRestOfTheReply) {
  list->OpenFriendList();
  Json bad = Wire(3, "cici", 1);
  // Leaves the second of three friends without a required field. The first has been read by then
  // and the third is not reached.
  bad.erase("oauth_id");
  Reply({Wire(1, "ani", 1), bad, Wire(2, "budi", 1)});
  EXPECT_EQ(list->friends.size(), 1u) << "the friend read before stays";
  EXPECT_TRUE(RowNames().empty()) << "no rows, no count";
  EXPECT_EQ(Count(), "0 / 0");
  EXPECT_TRUE(Logged("\"oauth_id\" is not a string; dropped from friend 2 on"));
  // A later good reply draws normally, so the bad one leaves the list usable. The second id is the
  // largest a signed 32-bit number can hold.
  Reply({Wire(40000, "ani", 1), Wire(2147483647, "budi", 1)});
  EXPECT_EQ(Row("budi")->uid_, 2147483647) << "ids exactly";
}

TEST_F(FriendListTest, WithoutASocketNothingOpens) {
  // SetUp has already given its list a socket. The restart provides a fresh table where none is
  // handed over, and `list` must be pointed at the new panel before it is used.
  Restart();
  LoadProfileTable([this](platform::Scene& s) { list = &FriendList::Create(s); });
  list->OpenFriendList();
  EXPECT_FALSE(Shown("FriendList/popup"));
  EXPECT_TRUE(Logged("Friends : SocketGlobal Tag not found "));
}

TEST_F(FriendListTest, InvitingPostsTheFormToTheFriendsServerAndReportsTheStatus) {
  GlobalVariable::gameCode = "TPK";
  // The two servers answer with different statuses, so the responses also show which answer
  // belongs to which press.
  http->Map("http://tpk.test:3002/inviteplayer", platform::FakeHttp::Answer::Text("ok"));
  http->Map("http://lobby.test:3001/inviteplayer", platform::FakeHttp::Answer::Text("busy", 500));
  list->OpenFriendList();
  Reply({Wire(40001, "ani", 1, "TPK", 13), Wire(40002, "budi", 1)});
  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/ani/inviteBtn"));
  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/budi/inviteBtn"));
  ASSERT_EQ(http->Requests().size(), 2u);
  const auto& first = http->Requests()[0];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.url, "http://tpk.test:3002/inviteplayer");
  // The invitation names the host's table 12, not table 13 where the friend is sitting.
  EXPECT_EQ(first.fields, (FriendList::Form{{"hostUid", "7"},
                                                    {"hostUsername", "me"},
                                                    {"inviteUid", "40001"},
                                                    {"tableId", "12"},
                                                    {"gameCode", "TPK"}}));
  EXPECT_EQ(http->Requests()[1].url, "http://lobby.test:3001/inviteplayer") << "a friend in no game: the lobby";
  // The answers are collected after the frames have run. The callback receives the plain status, a
  // failure as well as a success.
  Frames();
  EXPECT_EQ(responses, (std::vector<int64_t>{200, 500}));
}

TEST_F(FriendListTest, APressLocksItsButtonAndARefreshInsideThreeSecondsLocksBoth) {
  list->OpenFriendList();
  Reply({Wire(1, "ani", 1, "DMQ", 13)});
  // The pointer stays good across the refresh below because a friend who is still in the reply
  // keeps the same row.
  FriendDisplay* ani = Row("ani");
  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/ani/inviteBtn"));
  EXPECT_FALSE(ani->inviteBtn->interactable);
  // The press alone locks one button; it takes the refresh below to lock the other.
  EXPECT_TRUE(ani->joinBtn->interactable);
  EXPECT_EQ(ani->GetNode().FindChild("inviteBtn")->Get<ui::Image>()->SpriteName(), "friend_invite_inactive_id");
  rt->RunFor(1);
  list->OpenFriendList();
  Reply({Wire(1, "ani", 1, "DMQ", 13)});
  EXPECT_FALSE(ani->inviteBtn->interactable);
  EXPECT_FALSE(ani->joinBtn->interactable);
  // The time runs from the press and not from the refresh: 1 s and 1.9 s make 2.9 s, still locked,
  // and 0.2 s more makes 3.1 s, free again. Counted from the refresh, the lock would last until 4
  // s.
  rt->RunFor(1.9);
  EXPECT_FALSE(ani->joinBtn->interactable) << "2.9 s after the press";
  rt->RunFor(0.2);
  EXPECT_TRUE(ani->joinBtn->interactable);
  EXPECT_TRUE(ani->inviteBtn->interactable);
}

TEST_F(FriendListTest, AFriendAtThisVeryTableCanBeNeitherJoinedNorInvited) {
  GlobalVariable::gameCode = "TPK";
  list->OpenFriendList();
  Reply({Wire(1, "ani", 1, "TPK", 12)});
  EXPECT_FALSE(Row("ani")->joinBtn->interactable);
  EXPECT_FALSE(Row("ani")->inviteBtn->interactable);
  // Press reports false for a button that is not interactable, so no request can have been made.
  EXPECT_FALSE(Press("FriendList/popup/listPanel/scroll/content/ani/inviteBtn"));
  EXPECT_TRUE(http->Requests().empty());
}

TEST_F(FriendListTest, JoiningNeedsTheGameInstalledThenAsksTheServer) {
  // The notice panel needs the socket too, as the missing game is reported through it.
  notices->StartSocket(socket);
  list->OpenFriendList();
  Reply({Wire(1, "ani", 1, "DMQ", 55)});
  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/ani/joinBtn"));
  EXPECT_FALSE(socket->LastEmit("join_player"));
  // The refused press must leave the values for the next scene untouched, or a later entry could
  // use a table that was never joined.
  EXPECT_EQ(GlobalVariable::tableId, -1) << "no hand-over values";
  EXPECT_EQ(GlobalVariable::targetGameCode, "");
  EXPECT_EQ(notices->popupQueue, 1) << "the download notice";

  // Waits out the three-second lock from the first press; without it the second press would not go
  // through.
  rt->RunFor(3);
  prefs->SetInt("dmq_asset", 1);
  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/ani/joinBtn"));
  const auto* sent = socket->LastEmit("join_player");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, (Json{{"tableId", 55}, {"userId", kMyId}, {"gameCode", "DMQ"}}));
  // A buy-in of -2 is the amount ChooseEnteringMode reads as watching, so the player arrives at
  // the friend's table as a spectator.
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-2));
}

TEST_F(FriendListTest, SearchIgnoresCaseAndAnEmptyTextShowsEveryRow) {
  list->OpenFriendList();
  Reply({Wire(1, "ani", 1), Wire(2, "budi", 1), Wire(3, "Rudi", 0)});
  list->layout.searchField->Type("UDI");
  // The text may stand anywhere in a name. The matches keep the order of the list, with the
  // offline "Rudi" last.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"budi", "Rudi"}));
  // Clearing the field has to bring back the hidden rows without a new reply.
  list->layout.searchField->Type("");
  EXPECT_EQ(RowNames().size(), 3u);
  EXPECT_EQ(list->layout.searchField->placeholder, "Find Friend");
}

TEST_F(FriendListTest, NamesSortAndSearchByTheirLettersNotTheirCharacterCodes) {
  // Written from the rule (Unicode's common collation order, which both
  // languages use): letters first, then accents, then case.
  const std::vector<std::string> order = {"\xC3\xA1gata", "\xC3\x89mile", "Fred", "zara", "Zoe", "Zo\xC3\xAB", "Zof"};
  for (const char* language : {"ID_id", "US_en"}) {
    SCOPED_TRACE(language);
    prefs->SetString(foundation::SettingKeys::lang_code, language);
    list->OpenFriendList();
    // All are offline, so names alone decide the order. By character codes the capitals would lead
    // and the accented names would come last: "Fred", "Zoe", "Zof", "Zoë", then "zara", "Émile"
    // and "ágata".
    Reply({Wire(1, "Fred", 0), Wire(2, "\xC3\x89mile", 0), Wire(3, "zara", 0), Wire(4, "\xC3\xA1gata", 0),
           Wire(5, "Zoe", 0), Wire(6, "Zof", 0), Wire(7, "Zo\xC3\xAB", 0)});
    EXPECT_EQ(RowNames(), order);
  }
  // Capitals find accented lower-case names, the accent still counts.
  list->OpenFriendList();
  // These friends replace the seven above. "zoë" and "Zoe" differ in case and accent, so the two
  // searches for them show that case is ignored and the accent is not.
  Reply({Wire(11, "\xC3\xA9mile", 0), Wire(12, "zo\xC3\xAB", 0), Wire(13, "Zoe", 0), Wire(14, "\xC3\xA1gata", 0)});
  struct Case {
    const char* search;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"\xC3\x89MI", {"\xC3\xA9mile"}},           // ÉMI
      {"ZO\xC3\x8B", {"zo\xC3\xAB"}},             // ZOË
      {"ZOE", {"Zoe"}},
      {"\xC3\x81GATA", {"\xC3\xA1gata"}},         // ÁGATA
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    list->layout.searchField->Type(c.search);
    EXPECT_EQ(RowNames(), c.shown);
  }
}

TEST_F(FriendListTest, TheAvatarOpensTheFriendsProfileWhichItsReplyFills) {
  list->OpenFriendList();
  Reply({Wire(kOtherId, "budi", 1)});
  ASSERT_TRUE(Press("FriendList/popup/listPanel/scroll/content/budi/avatarMask"));
  EXPECT_FALSE(Shown("FriendList/popup"));
  // The panel's own flag is read here, because its parent is hidden and it could not count as
  // shown.
  EXPECT_TRUE(list->layout.loadingPanel->ActiveSelf()) << "ready for the next opening";
  const auto* sent = socket->LastEmit("request_profile");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, (Json{{"requestUserId", kOtherId}}));
  // The profile opens at once, before the server has answered; the reply then fills in the name.
  EXPECT_TRUE(Shown("LoadProfile/popup"));
  Answer(test::ProfileReply(kOtherId));
  EXPECT_EQ(profile->userID, kOtherId);
  EXPECT_EQ(profile->layout.otherName->text, "budi");
}

}  // namespace
}  // namespace table_common
