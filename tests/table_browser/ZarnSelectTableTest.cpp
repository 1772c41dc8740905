/*
 * Drives the table lists of the four games inside a running lobby scene, through presses, drags,
 * wheel turns and server replies. The fixture signs in and enters the lobby; a test then opens a
 * list, which sends a "table_list" request, and answers it with made-up tables. What follows is
 * read from the visible rows, the panel's own fields, the log, the preferences and the static
 * GlobalVariable and ZarnUserData, which carry the chosen table and buy-in on to the game. A reply
 * has to come after the list was opened, and frames or seconds must pass before queued work shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ListPointer.h"
#include "TableFixtures.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbySceneFixture.h"
#include "lobby/ZarnUILobbyGame.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "table_browser/InstantiateSelectTable.h"
#include "table_browser/ZarnSelectTable.h"
#include "lobby/InstantiateLobbyArt.h"

namespace table_browser::test {
namespace {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Json;

// `n` tables of a game, ids 1..n, each with 3 players so that the lobby keeps
// the server's order; every third is full (3 seats), classes go round
// Intermediate, Pro, Novice.
Json Tables(Game game, int n) {
  Json tables = Json::array();
  const char* classes[] = {"Novice", "Intermediate", "Pro"};
  for (int i = 1; i <= n; ++i) {
    // For i = 1, 2, 3 this gives 9, 9 and 3 seats in poker and 4, 4 and 3 elsewhere, so with 3
    // players the tables 3, 6, 9 and so on are full. The smallest buy-in is 100 * i and the
    // largest 1000 * i, so sorting by either orders the tables by id.
    const int max = i % 3 == 0 ? 3 : game == Game::TPK ? 9 : 4;
    const int count = 3;
    const std::string min = std::to_string(100 * i);
    tables.push_back(game == Game::TPK ? PokerRecord(i, "T" + std::to_string(i), count, max, classes[i % 3], min,
                                                     std::to_string(1000 * i), i % 2)
                                       : StakeRecord(i, "T" + std::to_string(i), count, max, classes[i % 3], min,
                                                     std::to_string(1000 * i), i % 2));
  }
  return tables;
}

class ZarnSelectTableTest : public lobby::test::LobbySceneTest {
 protected:
  // The factory and the dictionary are filled before EnterLobby, because the panels are built and
  // given their texts on the way into the lobby.
  void SetUp() override {
    LobbySceneTest::SetUp();
    factories.selectTable = AddSelectTable;
    GlobalVariable::dictionaryLanguage["L_FAST"] = "Cepat";
    GlobalVariable::dictionaryLanguage["L_NORMAL"] = "Normal";
    SignedIn();
    EnterLobby();
  }
  ZarnSelectTable& List(const char* code = "TPK") {
    return Panel<ZarnSelectTable>(lobby::LobbyScene::SelectTableName(code));
  }
  // Goes the player's way: the game's sub-lobby first, unless it already shows after an earlier
  // Back, then its button for the list. The request leaves in the frame run at the end, so a
  // caller can count or answer it at once.
  void Open(const char* code = "TPK") {
    auto& sub = Panel<lobby::ZarnUILobbyGame>(lobby::LobbyScene::SubLobbyName(code));
    if (!sub.Shown()) sub.onSceneActive();
    Press(lobby::LobbyScene::SubLobbyName(code) + "/PopUp" + code + "/btnPilihMeja");
    Frames(1);
  }
  // Opens the list and answers its request with `tables`.
  void OpenWith(const char* code, const Json& tables) {
    Open(code);
    Reply(tables);
  }
  // The frame after the delivery lets the list turn the tables into rows before the caller looks
  // at them.
  void Reply(const Json& tables) {
    Latest()->Deliver("table_ok", Json{{"tables", tables}});
    Frames(1);
  }
  // The count keeps growing over a test, so tests compare it with a value taken beforehand instead
  // of with a fixed number.
  size_t Requests() const { return Latest()->EmitsOf("table_list").size(); }
  // A row's node is named after the id of the table it shows. Hidden rows are passed over, and the
  // ids come in the order of Rows(), which is the order the sort and filter tests check.
  std::vector<int64_t> RowIds(const char* code = "TPK") {
    std::vector<int64_t> ids;
    for (ZarnItemSelectTable* row : List(code).Rows())
      if (row->GetNode().ActiveSelf()) ids.push_back(std::stoll(row->GetNode().Name()));
    return ids;
  }
  // The path ends in the table's id, so it finds a row just as long as that row shows this table;
  // after a filter or sort it may lead to another row object.
  std::string RowPath(int64_t id, const char* code = "TPK") {
    const ZarnSelectTable& l = List(code);
    return lobby::LobbyScene::SelectTableName(code) + "/" + l.layout.panel->Name() +
           "/backgroundTable/scrollContentTable/contentTable/" + std::to_string(id);
  }
  // Where the pointer takes hold of the list.
  platform::ui::Vec2 ListPoint(const char* code = "TPK") {
    // The point is asked of the runtime instead of being worked out from the layout, so it is one
    // where a drag really reaches the scroll view.
    const auto at = rt->ReachPoint(List(code).layout.scrollContentTable->GetNode(), platform::ui::kScrollViewPart);
    EXPECT_TRUE(at) << "the list takes no pointer";
    return at.value_or(platform::ui::Vec2{});
  }
  void Wheel(float steps, const char* code = "TPK") { EXPECT_TRUE(WheelList(*rt, List(code), steps)); }
  // Scrolls to the bottom and lets the next page come.
  void NextPage(const char* code = "TPK") {
    // Reaching the bottom only starts the wait for the next page; the extra 0.05 s carries the
    // clock past the end of it.
    EXPECT_TRUE(ScrollToBottom(*rt, List(code)));
    RunFor(ZarnSelectTable::kNextPageSeconds + 0.05);
  }
  // A failed ASSERT leaves this helper and not the test that called it, so the checks after the
  // call still run.
  void Slide(const platform::ui::Slider* s, float value) { ASSERT_TRUE(rt->Slide(s->GetNode().Path(), value)); }
  void Back(const char* code = "TPK") {
    Press(lobby::LobbyScene::SelectTableName(code) + "/" + List(code).layout.panel->Name() + "/btnBack");
  }
  void RunFor(double seconds) { rt->RunFor(seconds); }
};

// 250 tables come as 100, 100 and 50 rows. The last round scrolls down once more with nothing left
// to add, and must neither repeat rows nor leave the loading state switched on.
TEST_F(ZarnSelectTableTest, PagesOf100RowsThenNothingMore) {
  OpenWith("TPK", Tables(Game::TPK, 250));
  EXPECT_EQ(RowIds().size(), 100u);
  EXPECT_EQ(RowIds().front(), 1);
  for (size_t expected : {200u, 250u, 250u}) {
    NextPage();
    EXPECT_EQ(RowIds().size(), expected);
  }
  EXPECT_EQ(RowIds().back(), 250);
  EXPECT_FALSE(List().isLoadMoreDataStepRun);
  EXPECT_FALSE(rt->FindComponent<foundation::LoadingManagerLobby>()->AnimatedDataTable);
}

TEST_F(ZarnSelectTableTest, ARowShowsItsTableAndAnEmptyReplyShowsNone) {
  GlobalVariable::dictionaryLanguage["L_PRO"] = "Ahli";
  GlobalVariable::dictionaryLanguage["L_NOVICE"] = "Pemula";
  // The amounts are picked to show the short form: 1000 becomes "1 K", 1500 "1.5 K" and 2500000
  // "2.5 M". "Legend" has no dictionary entry.
  Json tables = Json::array({PokerRecord(16777217, "Meja", 2, 9, "Pro", "1500", "2500000", 1, "1000", "2000"),
                             PokerRecord(5, "Meja 5", 2, 9, "Novice", "1500", "2500000", 1, "1000", "2000"),
                             PokerRecord(6, "Meja 6", 2, 9, "Legend", "1500", "2500000", 1, "1000", "2000")});
  OpenWith("TPK", tables);
  ASSERT_EQ(RowIds(), (std::vector<int64_t>{16777217, 5, 6}));
  const ZarnItemSelectTable& row = *List().Rows().front();
  // The class in the player's language, as its button names it; one the
  // dictionary does not know as the server sent it.
  EXPECT_EQ(row.category->text, "Ahli");
  EXPECT_EQ(List().Rows()[1]->category->text, "Pemula");
  EXPECT_EQ(List().Rows()[2]->category->text, "Legend");
  EXPECT_EQ(row.speed->text, "Cepat");
  EXPECT_EQ(row.smallBlind->text, "1 K");
  EXPECT_EQ(row.min->text, "1.5 K");
  EXPECT_EQ(row.max->text, "2.5 M");
  Back();
  Open();
  // The list was filled before, so an empty reply also has to take the three old rows away.
  Reply(Json::array());
  EXPECT_TRUE(RowIds().empty());
}

// Two stages drop records here. The lobby throws out elements whose player count it cannot read,
// because it orders by that count; the list's own reader then refuses records with other bad keys.
TEST_F(ZarnSelectTableTest, AMalformedRecordIsDroppedAndTheRestShow) {
  Json tables = Tables(Game::DMQ, 3);
  tables[1]["minBuy"] = 500;  // a number is no amount
  tables.push_back({{"id", 99}, {"playerCount", 1}});
  tables.push_back({{"id", "7"}, {"playerCount", 0}});
  // Elements of no record's kind: the lobby drops them, as it cannot order them.
  for (const Json& bad : {Json(nullptr), Json(5), Json("x"), Json::array(), Json::object()}) tables.push_back(bad);
  OpenWith("DMQ", tables);
  EXPECT_EQ(RowIds("DMQ"), (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(List("DMQ").listTable.size(), 2u) << "nothing of a dropped record is kept";
  // Records in the lobby's order: most players first.
  EXPECT_TRUE(Logged("table record 1 (id 2) dropped: \"minBuy\" is not decimal text"));
  EXPECT_TRUE(Logged("table record 3 (id 99) dropped: \"name\" is not a string"));
  EXPECT_TRUE(Logged("table record 4 (id 7) dropped: \"id\" is not a whole number"));
  // The five odd elements were pushed after the three tables and the two broken records, so they
  // are numbers 5 to 9 of the reply as it was sent.
  for (int i = 5; i <= 9; ++i)
    EXPECT_TRUE(Logged("table " + std::to_string(i) + " has no readable \"playerCount\"; dropped")) << i;
  // Sorting and filtering go through the rest.
  Press(lobby::LobbyScene::SelectTableName("DMQ") + "/SelectTableDMQ/header/txtSortMin");
  EXPECT_EQ(RowIds("DMQ"), (std::vector<int64_t>{3, 1}));
  // isSort is the permission to sort: a press takes it away, and the next frame gives it back.
  EXPECT_TRUE(List("DMQ").isSort == false);
  Frames(1);
  EXPECT_TRUE(List("DMQ").isSort);
}

// Opening the list while signed out keeps the request waiting instead of losing it. The first
// frame after sign-in sends exactly one, however many frames went by before.
TEST_F(ZarnSelectTableTest, NoRequestBeforeSignInThenOneWithTheGameCode) {
  ZarnUserData::isLoggedIn = false;
  const size_t before = Requests();
  Open("DMS");
  Frames(3);
  EXPECT_EQ(Requests(), before);
  ZarnUserData::isLoggedIn = true;
  Frames(1);
  ASSERT_EQ(Requests(), before + 1);
  EXPECT_EQ(Latest()->LastEmit("table_list")->body, (Json{{"gameCode", "DMS"}}));
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "SelectTableDMSScript");
}

TEST_F(ZarnSelectTableTest, ChipsEqualToTheMinimumOpenTheFooterOneUnitLessTheShop) {
  // The two minimums stand one hundredth apart around the player's chips: 25000 can still be paid,
  // 25000.01 cannot.
  Json tables = Json::array({PokerRecord(41, "A", 1, 9, "Pro", "25000", "100000"),
                             PokerRecord(42, "B", 1, 9, "Novice", "25000.01", "100000")});
  OpenWith("TPK", tables);
  ZarnSelectTable& l = List();

  Press(RowPath(41));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 41);
  EXPECT_TRUE(l.layout.groupFooter->ActiveSelf());
  EXPECT_TRUE(l.layout.groupBuyIn->ActiveSelf());
  EXPECT_FALSE(l.layout.btnNotEnoughChip->GetNode().ActiveSelf());
  // Choosing a table sets the buy-in to that table's minimum before the slider is touched.
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(25000));
  EXPECT_EQ(l.layout.imgSliderChipDrag->SpriteName(), "imgSliderChipPro");
  EXPECT_EQ(l.layout.btnMainSekarang->GetNode().Get<platform::ui::Image>()->SpriteName(), "btnMainPro_ID");
  EXPECT_EQ(l.Rows()[0]->GetNode().Get<platform::ui::Image>()->color.a, 1);

  // A table the player cannot afford is still chosen and stored. The footer swaps its buy-in group
  // for the button to the shop, and the highlight, which is the alpha of the row's picture, moves
  // from the first row to the second.
  Press(RowPath(42));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 42);
  EXPECT_TRUE(l.layout.btnNotEnoughChip->GetNode().ActiveSelf());
  EXPECT_FALSE(l.layout.groupBuyIn->ActiveSelf());
  EXPECT_EQ(l.Rows()[0]->GetNode().Get<platform::ui::Image>()->color.a, 0);
  EXPECT_EQ(l.Rows()[1]->GetNode().Get<platform::ui::Image>()->color.a, 1);

  // The page the shop should open on is handed over through the preferences, and the footer closes
  // so that no buy-in is left on offer underneath.
  Press("SelectTableTPKScript/SelectTableTPK/backgroundTableFooter/groupFooter/btnNotEnoughChip");
  EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), "item_gold");
  EXPECT_FALSE(l.layout.groupFooter->ActiveSelf());
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "popup_shop");
  EXPECT_TRUE(l.Shown()) << "the list stays open under the shop";
  // Closing the shop comes back to the list, which asks again.
  const size_t before = Requests();
  BackKey();
  Frames(1);
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "SelectTableTPKScript");
  EXPECT_EQ(Requests(), before + 1);
}

// Two limits meet in the buy-in, the player's chips and the table's minimum, and the minimum wins.
// With 600 chips at a table from 1000 the result is 1000, not 600.
TEST_F(ZarnSelectTableTest, TheBuyInNeverLandsBelowTheTablesMinimum) {
  OpenWith("TPK", Json::array({PokerRecord(41, "A", 1, 9, "Pro", "1000", "10000")}));
  Press(RowPath(41));  // the footer's slider is the lobby's now
  auto& lobby = *rt->FindComponent<lobby::GlobalLobby>();
  struct Case {
    const char* what;
    int chips, min, max;
    float moved;  // 0: as the range is set
    int buyIn;
  };
  // In the second case the slider is moved to 7300 with 4000 chips, so 4000 is taken. In the last
  // one the maximum of 500 lies below the minimum of 1000, and the minimum again decides.
  const Case cases[] = {
      {"within the range and the chips", 50000, 1000, 10000, 5000, 5000},
      {"held to the chips", 4000, 1000, 10000, 7300, 4000},
      {"chips below the minimum", 600, 1000, 10000, 0, 1000},
      {"a range upside down", 50000, 1000, 500, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The chips must be set before the range, because the buy-in is held to them when the range is
    // set and when the slider moves.
    ZarnUserData::chip = c.chips;
    lobby.SetTableChip(c.min, c.max, ZarnSelectTable::kBuyInSteps);
    if (c.moved != 0) lobby.OnValueChange(c.moved);
    EXPECT_EQ(GlobalVariable::buyIn, Decimal(c.buyIn)) << GlobalVariable::buyIn.ToString();
  }
}

TEST_F(ZarnSelectTableTest, TheNameSortOrdersAsTheDevicesLanguageDoes) {
  // Written from the rule (Unicode's common collation order, which both
  // languages use): letters first, then accents, then case.
  const char* names[] = {"Fred", "\xC3\x89mile", "zara", "\xC3\xA1gata", "Zoe", "Zof", "Zo\xC3\xAB"};
  Json tables = Json::array();
  for (int i = 0; i < 7; ++i) tables.push_back(StakeRecord(i + 1, names[i], 1, 4, "Pro", "100", "1000"));
  for (const char* language : {"ID_id", "US_en"}) {
    SCOPED_TRACE(language);
    prefs->SetString(SettingKeys::lang_code, language);
    OpenWith("DMS", tables);
    const std::string sort = "SelectTableDMSScript/selectTableDMS/header/txtSortName";
    Press(sort);  // descending first
    EXPECT_EQ(RowIds("DMS"), (std::vector<int64_t>{6, 7, 5, 3, 1, 2, 4}));
    // A sort button stays locked for 2 s after a press, so the second press has to wait that out.
    RunFor(2.1);
    Press(sort);
    // ágata, Émile, Fred, zara, Zoe, Zoë, Zof.
    EXPECT_EQ(RowIds("DMS"), (std::vector<int64_t>{4, 2, 1, 3, 5, 7, 6}));
    EXPECT_EQ(List("DMS").Rows()[0]->tableName->text, "\xC3\xA1gata");
    // Two presses have turned the direction round and back, so the second language also begins
    // with a descending sort.
    RunFor(2.1);
    Back("DMS");
  }
}

TEST_F(ZarnSelectTableTest, PlayHandsOverTheTableNoSeatAndTheSlidersBuyIn) {
  OpenWith("BGT", Json::array({StakeRecord(7, "A", 1, 4, "Novice", "1000", "11000")}));
  Press(RowPath(7, "BGT"));
  // One press adds 1000, a tenth of the range from 1000 to 11000, to the minimum the row press had
  // set.
  Press("SelectTableBGTScript/SelectTableBGT/backgroundTableFooter/groupFooter/groupBuyIn/btnIncreaseChip");
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(2000));
  // A seat left over from an earlier game. Play has to overwrite it with -1, or the player would
  // arrive at the new table with an old seat.
  prefs->SetInt(SettingKeys::seat_id, 3);
  Press("SelectTableBGTScript/SelectTableBGT/backgroundTableFooter/groupFooter/groupBuyIn/btnMainSekarang");
  Frames(2);
  EXPECT_TRUE(InScene("BGT"));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 7);
  EXPECT_EQ(prefs->GetInt(SettingKeys::seat_id), -1);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(2000));
}

TEST_F(ZarnSelectTableTest, PullToRefreshAtTheTopOnlyFrom110Down) {
  OpenWith("TPK", Tables(Game::TPK, 30));
  ZarnSelectTable& l = List();
  const size_t before = Requests();
  struct Case {
    float pull;
    bool fromBottom;  // the drag starts with the list scrolled to its end
    bool refresh;
  };
  // The case that does refresh comes last, because the request count is compared with the one
  // taken before the loop. 109.9 at the top is too short, and 110 counts for nothing when the drag
  // starts at the bottom.
  for (const Case& c : {Case{109.9f, false, false}, Case{110, true, false}, Case{110, false, true}}) {
    SCOPED_TRACE(c.pull);
    // The huge step overshoots on purpose, so the list ends at its top or bottom wherever the last
    // case left it.
    Wheel(c.fromBottom ? -1e6f : 1e6f);
    const platform::ui::Vec2 at = ListPoint();
    rt->Drag(at, {at.x, at.y - c.pull});
    EXPECT_EQ(Requests(), before + (c.refresh ? 1 : 0));
  }
  EXPECT_TRUE(l.isRefreshed);
  // The refreshed list comes filtered.
  l.category = "Pro";
  l.layout.contentTable->rect.position.y = 0;
  Reply(Tables(Game::TPK, 6));
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{2, 5}));
}

TEST_F(ZarnSelectTableTest, FiltersAndSortsWriteTheirTablesIntoTheRowsTheListHas) {
  OpenWith("TPK", Tables(Game::TPK, 6));
  ZarnSelectTable& l = List();
  // A copy of the row pointers as first built. Later comparisons with it show that rows are reused
  // and in what order they are handed out again.
  const auto built = l.Rows();
  Press(RowPath(1));
  Press("SelectTableTPKScript/SelectTableTPK/btnPro");
  ASSERT_EQ(RowIds(), (std::vector<int64_t>{2, 5}));
  EXPECT_EQ(l.Rows(), std::vector<ZarnItemSelectTable*>(built.begin(), built.begin() + 2)) << "no row built anew";
  EXPECT_EQ(l.layout.contentTable->ChildCount(), 6u);
  // Row 1 was chosen before the filter. Its object now shows table 2, so a highlight left on it
  // would mark a table nobody picked.
  for (ZarnItemSelectTable* row : l.Rows()) EXPECT_EQ(row->GetNode().Get<platform::ui::Image>()->color.a, 0);
  // The rows put away are hidden and answer to no table's path.
  EXPECT_EQ(rt->Find(RowPath(1)), nullptr);
  EXPECT_FALSE(built[5]->GetNode().ActiveSelf());
  // A row chooses the table it shows now.
  Press(RowPath(5));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 5);
  // This row object first showed table 2. A buy-in of 500, which is 100 * 5, proves that the press
  // uses the table written into it last and not the one it was built for.
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(500));
  EXPECT_EQ(l.Rows()[1]->tableName->text, "T5");
  // Sorting writes the same rows in the new order; clearing the class
  // brings the rows back from the pool.
  Press("SelectTableTPKScript/SelectTableTPK/header/txtSortMax");
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{5, 2}));
  EXPECT_EQ(l.Rows(), std::vector<ZarnItemSelectTable*>(built.begin(), built.begin() + 2));
  Press("SelectTableTPKScript/SelectTableTPK/btnPro");
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(l.Rows(), built);
}

TEST_F(ZarnSelectTableTest, APageAfterAFilterAddsNoTableAgain) {
  OpenWith("DMQ", Tables(Game::DMQ, 250));
  Press("SelectTableDMQScript/SelectTableDMQ/btnPro");
  // Every Pro table of the whole list, once.
  const auto pro = RowIds("DMQ");
  // Pro tables have ids 2, 5, 8 up to 248, which makes 83. The first page held just 100 tables, so
  // the filter must have gone through the whole list, and the next page may add none of them
  // again.
  EXPECT_EQ(pro.size(), 83u);
  NextPage("DMQ");
  EXPECT_EQ(RowIds("DMQ"), pro);
  // Moving a slider back to 0 with no class chosen shows all 250.
  Press("SelectTableDMQScript/SelectTableDMQ/btnPro");
  // The second press clears the class, and the whole list comes back at once rather than in pages
  // of 100.
  EXPECT_EQ(RowIds("DMQ").size(), 250u);
}

// In this game the sort reorders the whole list and paging then walks down it. A page is 100
// tables counted before the filter: ids 250 to 151 without the full ones give 67 rows, and 150 to
// 51 add 66 more.
TEST_F(ZarnSelectTableTest, BigTwosPageAfterASortGoesOnDownTheSortedListAndPassesTheFilter) {
  OpenWith("BGT", Tables(Game::BGT, 250));
  ZarnSelectTable& l = List("BGT");
  Slide(l.layout.sliderRoomAvailable, 1);  // every third table is full
  Press("SelectTableBGTScript/SelectTableBGT/header/txtSortMax");  // largest first
  Frames(1);
  std::vector<int64_t> expected;
  for (int id = 250; id > 150; --id)
    if (id % 3 != 0) expected.push_back(id);
  EXPECT_EQ(RowIds("BGT"), expected);
  NextPage("BGT");
  for (int id = 150; id > 50; --id)
    if (id % 3 != 0) expected.push_back(id);
  EXPECT_EQ(RowIds("BGT"), expected);
  // A pressed row chooses the table written on it, back at the top.
  Wheel(1e6f, "BGT");
  Press(RowPath(250, "BGT"));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 250);
}

TEST_F(ZarnSelectTableTest, SortPressesAlternateAndOneInTheLockOnlyFlips) {
  OpenWith("TPK", Tables(Game::TPK, 5));
  ZarnSelectTable& l = List();
  const std::string header = "SelectTableTPKScript/SelectTableTPK/header/";
  Press(header + "txtSortMin");
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{5, 4, 3, 2, 1}));
  // The name sort in the same frame is dropped; its direction still flips.
  Press(header + "txtSortName");
  // The rows stay in the order of the min sort, yet the name direction has turned, so the next
  // press on the name sorts ascending instead of descending.
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{5, 4, 3, 2, 1}));
  EXPECT_EQ(l.sortDirection[static_cast<size_t>(SortKey::Name)], 1);
  Frames(1);
  // The min button is locked for 2 s.
  EXPECT_FALSE(rt->Press(header + "txtSortMin"));
  rt->RunFor(2.1);
  Press(header + "txtSortMin");
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
  Frames(1);
  Press(header + "txtSortName");  // ascending after the dropped press
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
  // A filter shows the lobby's order again.
  Slide(l.layout.sliderSpeed, 1);
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{2, 4}));
}

// Outside Big Two a sort reorders just the rows already shown. The next page is added below them
// from the unsorted list, so 100 down to 1 is followed by 101 up to 200.
TEST_F(ZarnSelectTableTest, APageAfterARowSortComesInTheLobbysOrder) {
  Json tables = Tables(Game::DMS, 300);
  OpenWith("DMS", tables);
  Press("SelectTableDMSScript/selectTableDMS/header/txtSortMax");  // largest first
  std::vector<int64_t> expected;
  for (int id = 100; id >= 1; --id) expected.push_back(id);
  EXPECT_EQ(RowIds("DMS"), expected);
  NextPage("DMS");
  for (int id = 101; id <= 200; ++id) expected.push_back(id);
  EXPECT_EQ(RowIds("DMS"), expected);
}

TEST_F(ZarnSelectTableTest, BigTwosMissionSliderOnlySnaps) {
  OpenWith("BGT", Tables(Game::BGT, 6));
  ZarnSelectTable& l = List("BGT");
  // The slider has two resting places and goes to the nearer one: 0.6 ends at 1 and 0.4 at 0. All
  // six rows stay, so neither position filters.
  for (const auto& [moved, snapped] : {std::pair{0.6f, 1.f}, std::pair{0.4f, 0.f}}) {
    Slide(l.layout.sliderMission, moved);
    EXPECT_EQ(l.layout.sliderMission->Value(), snapped);
  }
  EXPECT_EQ(RowIds("BGT").size(), 6u);
}

TEST_F(ZarnSelectTableTest, CategoryPressesToggleWithTheirPictures) {
  OpenWith("TPK", Tables(Game::TPK, 6));
  ZarnSelectTable& l = List();
  auto picture = [](platform::ui::Button* b) { return b->GetNode().Get<platform::ui::Image>()->SpriteName(); };
  struct Step {
    const char* press;
    std::vector<int64_t> rows;
    const char* novice;
    const char* pro;
  };
  // The steps build on one another: the second press on Novice clears the class, and Pro is then
  // pressed from a state with no class chosen.
  const Step steps[] = {
      {"btnNovice", {3, 6}, "btnCategoryNoviceClicked_ID", "btnDefaultCategoryPro_ID"},
      {"btnNovice", {1, 2, 3, 4, 5, 6}, "btnDefaultCategoryNovice_ID", "btnDefaultCategoryPro_ID"},
      {"btnPro", {2, 5}, "btnDefaultCategoryNovice_ID", "btnCategoryProClicked_ID"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    Press(std::string("SelectTableTPKScript/SelectTableTPK/") + s.press);
    EXPECT_EQ(RowIds(), s.rows);
    EXPECT_EQ(picture(l.layout.btnNovice), s.novice);
    EXPECT_EQ(picture(l.layout.btnPro), s.pro);
  }
  EXPECT_EQ(picture(l.layout.btnMainSekarang), "btnMainPro_ID");
  // Reopened: Pro still applies at the next filter, but no button shows it
  // and the first page is unfiltered.
  Back();
  Open();
  Reply(Tables(Game::TPK, 6));
  EXPECT_EQ(RowIds().size(), 6u);
  EXPECT_EQ(picture(l.layout.btnPro), "btnDefaultCategoryPro_ID");
  // The slider hides the full tables 3 and 6, which alone would leave 1, 2, 4 and 5. That 1 and 4
  // are missing too shows the class outlived the reopening.
  Slide(l.layout.sliderRoomAvailable, 1);
  EXPECT_EQ(RowIds(), (std::vector<int64_t>{2, 5}));
  // Pro is still the class in force, but its button was reset on reopening, so this press lights
  // it again instead of clearing the class.
  Press("SelectTableTPKScript/SelectTableTPK/btnPro");
  EXPECT_EQ(picture(l.layout.btnPro), "btnCategoryProClicked_ID");
}

// The back key is ignored, not stored, while the loading screen shows: the list stays open after
// the screen stops and closes at the next press, with the game's sub-lobby as the last scene.
TEST_F(ZarnSelectTableTest, BackClosesUnlessALoadingScreenShows) {
  OpenWith("TPK", Tables(Game::TPK, 1));
  rt->FindComponent<foundation::LoadingManager>()->StartLoadingScene(true);
  BackKey();
  EXPECT_TRUE(List().Shown());
  rt->FindComponent<foundation::LoadingManager>()->StopLoadingScene();
  BackKey();
  EXPECT_FALSE(List().Shown());
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "LobbyTPKScript");
}

TEST_F(ZarnSelectTableTest, TextsAndLanguagePictures) {
  GlobalVariable::dictionaryLanguage["L_TABLE_NAME"] = "Nama Meja";
  GlobalVariable::dictionaryLanguage["L_PLAYER"] = "Pemain";
  prefs->SetString(SettingKeys::lang_code, "US_en");
  // SetUp has already built the panels in the first language, so the lobby must be entered again
  // for the new texts and pictures to be picked up.
  EnterLobby();
  ZarnSelectTable& l = List("DMS");
  EXPECT_EQ(l.layout.txtTableName->text, "Nama Meja");
  EXPECT_EQ(l.layout.txtPlayer->text, "Pemain");
  // Texts are filled one after the other and the filling stops at the first key the dictionary
  // lacks. The two before that point are set, while this one stays empty.
  EXPECT_EQ(l.layout.txtSpeed->text, "") << "a missing key ends the texts";
  EXPECT_EQ(l.layout.lblAllPlayer, nullptr);
  EXPECT_EQ(l.layout.iconSelectTable->SpriteName(), "imageIconSelectTable_EN");
  EXPECT_EQ(l.layout.btnNovice->GetNode().Get<platform::ui::Image>()->SpriteName(), "btnDefaultCategoryNovice_EN");
  EXPECT_EQ(List("TPK").layout.imgBackround->SpriteName(), "spriteBackground");
}

TEST_F(ZarnSelectTableTest, EachSkinLoaderTakesItsOwnGamesBundle) {
  prefs->SetString(SettingKeys::GameCode, "TPK");  // another game than the list's
  prefs->SetString(SettingKeys::lang_code, "US_en");
  const auto names = SelectTableSpriteNames(Game::DMS, "US_en");
  EXPECT_EQ(names[1], "DMS_select_table_icon_US_en");
  EXPECT_EQ(names[3], "DMS_select_table_background_filter_player");
  platform::Json index = platform::Json::object();
  // All the names share one picture file, which is enough because the checks below compare sprite
  // names and not pixels.
  for (const std::string& name : names) index[name] = "pixel.png";
  const std::filesystem::path bundle = lobby::LobbyArtBundlePath(device->PersistentDataPath(), "DMS");
  std::filesystem::create_directories(bundle);
  std::ofstream(bundle / "index.json") << index.dump();
  std::ifstream in(std::string(ZARN_SERVER_DIR) + "/www/test/pixel.png", std::ios::binary);
  std::ofstream(bundle / "pixel.png", std::ios::binary) << in.rdbuf();
  // The bundle is complete on disk before the lobby is entered, since the skin is looked for while
  // the lists are being built.
  EnterLobby();
  const ZarnSelectTable& susun = List("DMS");
  EXPECT_EQ(susun.layout.iconSelectTable->SpriteName(), "DMS_select_table_icon_US_en");
  EXPECT_EQ(susun.layout.filterSpeed->SpriteName(), "DMS_select_table_background_filter_player");
  EXPECT_EQ(susun.layout.filterPlayer, nullptr);
  // The stored game code says TPK, yet the bundle was written for DMS. The poker list keeps its
  // built-in picture, so each loader goes by its own game and not by the preference.
  EXPECT_EQ(List("TPK").layout.iconSelectTable->SpriteName(), "imageIconSelectTable_EN") << "no poker bundle";
}

}  // namespace
}  // namespace table_browser::test
