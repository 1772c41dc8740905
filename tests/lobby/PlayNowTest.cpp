/*
 * Tests the road from a player's wish to play to a seat at a table. The first part checks the pure
 * sorting of a table list reply; the rest runs the lobby scene, emits requests, delivers made-up
 * replies and looks at panels, settings and globals. Table lists and carousels share one watchdog
 * and one latest requester, which decide who repeats a request and who gets the reply. Play now
 * replies must be wholly readable and name a game with a scene before anything is stored or the
 * scene changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "foundation/PopupNotification.h"
#include "lobby/PlayNowReplies.h"
#include "support/TableListPlaceholder.h"
#include "lobby/ZarnPopupPlayNow.h"
#include "lobby/ZarnUILobbyGame.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/data/Settings.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

using platform::Decimal;

std::vector<std::string> Names(const std::vector<Json>& tables) {
  std::vector<std::string> names;
  // A record without a name becomes "?", so a wrong record shows up in the comparison instead of
  // throwing.
  for (const Json& t : tables) names.push_back(t.value("name", "?"));
  return names;
}

TEST(SortTablesByPlayerCount, MostPlayersFirstAndTheServersOrderAmongEqualCounts) {
  struct Case {
    const char* what;
    Json tables;
    std::vector<std::string> expected;
  };
  // Counts 4.2 and 4.9 both cut to 4, so A stays before B although 4.9 is larger, and C with 5
  // leads. A count given as the text "9" is not readable and its record drops out without failing
  // the rest of the list.
  const Case cases[] = {
      {"equal counts keep their order",
       Json::array({{{"name", "C"}, {"playerCount", 3}},
                    {{"name", "A"}, {"playerCount", 5}},
                    {{"name", "B"}, {"playerCount", 5}},
                    {{"name", "Z"}, {"playerCount", 0}}}),
       {"A", "B", "C", "Z"}},
      {"the integer part is the key",
       Json::array({{{"name", "A"}, {"playerCount", 4.2}},
                    {{"name", "B"}, {"playerCount", 4.9}},
                    {{"name", "C"}, {"playerCount", 5}}}),
       {"C", "A", "B"}},
      {"no tables", Json::array(), {}},
      {"a record without a readable count is left out",
       Json::array({{{"name", "A"}, {"playerCount", 2}}, {{"name", "B"}}, {{"name", "C"}, {"playerCount", "9"}},
                    {{"name", "D"}, {"playerCount", 3}}}),
       {"D", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto sorted = SortTablesByPlayerCount(Json{{"tables", c.tables}}, &error);
    ASSERT_TRUE(sorted) << error;
    EXPECT_EQ(Names(*sorted), c.expected);
  }
  // A missing "tables" and one that is not an array fail the whole reply with an error text,
  // unlike an empty array, which succeeds with no tables.
  for (const Json& bad : {Json::object(), Json{{"tables", "none"}}}) {
    std::string error;
    EXPECT_FALSE(SortTablesByPlayerCount(bad, &error)) << bad.dump();
    EXPECT_FALSE(error.empty());
  }
}

class PlayNowTest : public LobbySceneTest {
 protected:
  // SetUp runs once per test, so a loop that calls RestartWorld between its cases has to sign in
  // and enter the lobby again itself.
  void SetUp() override {
    LobbySceneTest::SetUp();
    SignedIn();
    EnterLobby();
  }
  // The frame after the delivery gives the lobby time to act on the event before the test looks at
  // the result.
  void Deliver(const std::string& event, const Json& body) {
    Latest()->Deliver(event, body);
    Frames(1);
  }
  // Matches the whole body, so requests for other games, or with further fields, are not counted.
  size_t Requests(const char* gameCode) const {
    size_t n = 0;
    for (const auto& e : Latest()->EmitsOf("table_list"))
      if (e.body == Json{{"gameCode", gameCode}}) ++n;
    return n;
  }
  ZarnUILobbyGame& SubLobbyOf(const char* code) { return Panel<ZarnUILobbyGame>(LobbyScene::SubLobbyName(code)); }
  SelectTableBrowserPlaceholder& List(const char* code) {
    return Panel<SelectTableBrowserPlaceholder>(LobbyScene::SelectTableName(code));
  }
  FindRoomCarouselPlaceholder& Carousel(const char* code) {
    return Panel<FindRoomCarouselPlaceholder>(LobbyScene::FindRoomName(code));
  }
  std::string Notice() const {
    const auto* text = foundation::PopupNotification::Instance()->NoticeText();
    // Without a notice text this yields an empty string, so a search in it fails as a normal
    // expectation rather than on a null pointer.
    return text ? text->text : "";
  }
  // Builds a reply in the given order, unsorted. The id follows from the count: a count of 3 gives
  // table 103.
  static Json Tables(std::vector<int> counts) {
    Json tables = Json::array();
    for (int c : counts) tables.push_back({{"tableId", 100 + c}, {"playerCount", c}});
    return {{"tables", tables}};
  }
};

// The poker list asks, then the QiuQiu carousel opened over it asks: one
// watchdog, whose single repeat goes to the carousel, the view on screen.
TEST_F(PlayNowTest, TwoUnansweredRequestsGetOneRepeatFromTheViewThatAskedLast) {
  struct Case {
    const char* what;
    // A reply 10 s after the second request, or none.
    Json reply;
    // Counts repeats beyond the first request, so the expected total is 1 plus this.
    size_t carouselRepeats;
  };
  const Case cases[] = {
      {"no reply", nullptr, 1},
      {"a readable reply", Tables({3}), 0},
      {"an unreadable reply is no answer", Json{{"tables", "none"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two views ask for different games, TPK and DMQ, so the body of a request tells which
    // view sent it.
    List("TPK").requestTable();
    rt->RunFor(5);
    Carousel("DMQ").requestTable();
    rt->RunFor(10);
    // A null reply stands for silence; nothing is delivered then.
    if (!c.reply.is_null()) Deliver("table_ok", c.reply);
    // Now 5 + 10 + 16 = 31 seconds have passed since the list asked and 26 since the carousel did.
    // The single repeat must have gone out by this point, or have been called off by the readable
    // reply.
    rt->RunFor(16);
    EXPECT_EQ(Requests("TPK"), 1u) << "the older view is not refilled";
    EXPECT_EQ(Requests("DMQ"), 1 + c.carouselRepeats);
    // The repeat has no watchdog of its own: nothing more, however long.
    rt->RunFor(90);
    EXPECT_EQ(Requests("DMQ"), 1 + c.carouselRepeats);
    EXPECT_FALSE(Network().isCheckResponseTableRunning);
    // The next case counts requests from one again, so it needs a fresh world.
    RestartWorld();
    SignedIn();
    EnterLobby();
  }
}

// Both views ask for the same game here, so the reply cannot be routed by game code; the order of
// asking decides. The 31 seconds let the watchdog run out first, which must not make the lobby
// forget who asked. Counts 3, 5, 0 arrive as 5, 3, 0.
TEST_F(PlayNowTest, TheReplyGoesSortedToTheLatestRequesterEvenAfterTheWatchdogFired) {
  List("TPK").requestTable();
  Carousel("TPK").requestTable();
  rt->RunFor(31);
  Deliver("table_ok", Tables({3, 5, 0}));
  EXPECT_EQ(List("TPK").tableReplies, 0);
  ASSERT_EQ(Carousel("TPK").tableReplies, 1);
  std::vector<int> counts;
  for (const Json& t : Carousel("TPK").tables) counts.push_back(t["playerCount"]);
  EXPECT_EQ(counts, (std::vector<int>{5, 3, 0}));

  // A reply nobody asked for in this lobby is dropped.
  RestartWorld();
  SignedIn();
  EnterLobby();
  Deliver("table_ok", Tables({1}));
  EXPECT_NE(LogText().find("ON TABLE LIST RESPONSE ERROR: "), std::string::npos);
}

// Each case presses the button, sees the loading screen, delivers one reply and checks either the
// entered game with its stored seat or an untouched lobby.
TEST_F(PlayNowTest, PlayNowSendsTheChipsAndTheGameAndEachReplyEndsTheWait) {
  struct Case {
    const char* what;
    Json reply;
    // Expected: the scene entered ("" stays in the lobby), the popup, the notice.
    const char* scene;
    bool popup;
    bool notice;
  };
  const Json seated = {{"code", 200}, {"data", {{"tables", {17, 23}}, {"buyIn", "500"}, {"gameCode", "TPK"}}}};
  // Copies the good reply and swaps one field of its data, so a failing case is wrong in exactly
  // that field.
  auto with = [&](const char* key, Json value) {
    Json r = seated;
    r["data"][key] = std::move(value);
    return r;
  };
  // The range case uses 4294967313, which is 2^32 + 17: cut down to 32 bits it would turn into the
  // valid looking table 17. The bad buy-in has a letter O between its digits. A code of 200.0
  // counts as 200, so numbers are compared by value and not by JSON type.
  const Case cases[] = {
      {"seated", seated, "TPK", false, false},
      {"seated, code as a float", [&] { Json r = seated; r["code"] = 200.0; return r; }(), "TPK", false, false},
      {"not enough chips", {{"code", 1500}}, "", true, false},
      {"an unknown code", {{"code", 1700}}, "", false, true},
      {"no code", {{"message", "busy"}}, "", false, true},
      {"no data", {{"code", 200}}, "", false, true},
      {"no tables", with("tables", Json::array()), "", false, true},
      {"a buy-in that is not decimal text", with("buyIn", "5O0"), "", false, true},
      {"a table id that is not a number", with("tables", {"x"}), "", false, true},
      {"a first table id with a fraction counts as its integer part", with("tables", {17.9, 23}), "TPK", false,
       false},
      {"a table id beyond a table id's range", with("tables", {4294967313.0}), "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marker values 5, 0 and 9 differ from what the good reply carries, so the failure branch can
    // tell that none of the three was written.
    GlobalVariable::dataTable = {Json(5)};
    GlobalVariable::buyIn = 0;
    prefs->SetInt(SettingKeys::table_id, 9);
    SubLobbyOf("TPK").onSceneActive();
    Press("LobbyTPKScript/PopUpTPK/btnMainSekarang");
    ASSERT_NE(Latest()->LastEmit("quick_play"), nullptr);
    // Compared as text, which also fixes the chips as a quoted string and the order of the keys.
    EXPECT_EQ(Latest()->LastEmit("quick_play")->text, R"({"chip":"25000","gameCode":"TPK"})");
    EXPECT_TRUE(Shown("LoadingCanvas/LoadingScene"));

    Deliver("quick_play", c.reply);
    Frames(2);
    // An empty scene name starts with the terminating zero and so reads as false, the case of
    // staying in the lobby.
    if (*c.scene) {
      EXPECT_TRUE(InScene(c.scene));
      EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 17);
      const Json& tables = c.reply["data"]["tables"];
      // The list is stored as the server sent it. With a first id of 17.9 the setting above holds
      // 17, while this list keeps 17.9.
      EXPECT_EQ(GlobalVariable::dataTable, std::vector<Json>(tables.begin(), tables.end()));
      EXPECT_EQ(GlobalVariable::buyIn, Decimal(500));
    } else {
      EXPECT_TRUE(InScene(LobbyScene::kSceneKey));
      EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
      // Compared in both directions: the chip popup must show for code 1500 and stay hidden for
      // the other failures.
      EXPECT_EQ(Shown("popup_playnow/notEnoughChip"), c.popup);
      EXPECT_EQ(GlobalVariable::dataTable, (std::vector<Json>{5})) << "nothing stored";
      EXPECT_EQ(GlobalVariable::buyIn, Decimal(0));
      EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 9);
      if (c.notice) {
        rt->RunFor(0.5);
        EXPECT_NE(Notice().find("Play now failed"), std::string::npos) << Notice();
        EXPECT_NE(LogText().find("ON QUICK PLAY RESPONSE ERROR: "), std::string::npos);
      }
      // Nothing is left for the loading watchdog to end in a retry popup.
      rt->RunFor(61);
      EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
    }
    RestartWorld();
    SignedIn();
    EnterLobby();
  }
}

// The reply is well formed with code 200, so it passes the field checks; what stops it is the game
// code DMB. The test pins that the game is looked up before the seat is stored, since table 31 and
// buy-in 800 must leave no trace.
TEST_F(PlayNowTest, APlayNowReplyNamingAGameWithoutASceneWritesNothingAndTheNextPlayNowEnters) {
  const Json elsewhere = {{"code", 200}, {"data", {{"tables", {31}}, {"buyIn", "800"}, {"gameCode", "DMB"}}}};
  const Json seated = {{"code", 200}, {"data", {{"tables", {17}}, {"buyIn", "500"}, {"gameCode", "TPK"}}}};
  prefs->SetInt(SettingKeys::table_id, 9);
  GlobalVariable::buyIn = 0;
  SubLobbyOf("TPK").onSceneActive();
  Press("LobbyTPKScript/PopUpTPK/btnMainSekarang");
  Deliver("quick_play", elsewhere);
  Frames(2);
  EXPECT_TRUE(Logged("a seat in DMB, a game this client cannot enter"));
  EXPECT_TRUE(InScene(LobbyScene::kSceneKey));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 9);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(0));
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
  EXPECT_TRUE(SubLobbyOf("TPK").Shown());
  // An open socket and a visible sub-lobby are what the second attempt below builds on.
  EXPECT_FALSE(lobbySocket->Closed());

  Press("LobbyTPKScript/PopUpTPK/btnMainSekarang");
  // Two emits in total show that the refused seat did not leave the button or the request blocked.
  EXPECT_EQ(Latest()->EmitsOf("quick_play").size(), 2u);
  Deliver("quick_play", seated);
  Frames(2);
  EXPECT_TRUE(InScene("TPK"));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 17);
}

TEST_F(PlayNowTest, TheNotEnoughChipPopupTakesTheBackKeyAndItsShopButtonOpensTheChipTab) {
  SubLobbyOf("BGT").onSceneActive();
  Press("LobbyBGTScript/PopUpBGT/btnMainSekarang");
  EXPECT_EQ(Latest()->LastEmit("quick_play")->text, R"({"chip":"25000","gameCode":"BGT"})");
  Deliver("quick_play", {{"code", 1500}});
  ASSERT_TRUE(Shown("popup_playnow/notEnoughChip"));

  BackKey();
  EXPECT_FALSE(Shown("popup_playnow"));
  EXPECT_TRUE(Shown("LobbyBGTScript/PopUpBGT")) << "only the popup closes";
  // After the back key the last scene is the sub-lobby again, so a further back key would act on
  // it and not on the closed popup.
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "LobbyBGTScript");

  // Delivered without a new press: the popup depends on the reply alone, so the test can reopen it
  // for each of its buttons.
  Deliver("quick_play", {{"code", 1500}});
  Press("popup_playnow/notEnoughChip/btnGoToShop");
  EXPECT_FALSE(Shown("popup_playnow"));
  EXPECT_TRUE(Panel<ShopPortPlaceholder>("popup_shop").Shown());
  // The shop reads as opened on chips through this setting, which the button has to write.
  EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), "item_gold");
  Deliver("quick_play", {{"code", 1500}});
  Press("popup_playnow/notEnoughChip/btnClosePanel");
  EXPECT_FALSE(Shown("popup_playnow"));
}

}  // namespace
}  // namespace lobby::test
