// The table lists and find-room carousels on the canvas, in the lobby scene:
// what each row and card shows lies where a player sees and presses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FindRoomSceneFixture.h"
#include "TableFixtures.h"
#include "lobby/LayoutChecks.h"
#include "lobby/ZarnUILobbyGame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Build.h"
#include "platform/ui/Text.h"
#include "table_browser/ZarnSelectTable.h"

namespace table_browser::test {
namespace {

using namespace layout_test;
using platform::Json;

// Each test walks the real route from the sub-lobby to a list or carousel, measures node boxes
// there, then goes back. A loop over several games must close each view before it opens the next,
// since every round starts from the lobby.
class TableBrowserLayoutTest : public FindRoomSceneTest {
 protected:
  // The select-table factory is set before the base SetUp runs, so it is already in place for
  // whatever the base builds from the factories. The header caption is added to the dictionary
  // afterwards.
  void SetUp() override {
    factories.selectTable = AddSelectTable;
    FindRoomSceneTest::SetUp();
    lobby::test::GlobalVariable::dictionaryLanguage["L_TABLE_NAME"] = "Nama Meja";
  }
  ZarnSelectTable& List(const char* code) {
    return Panel<ZarnSelectTable>(lobby::LobbyScene::SelectTableName(code));
  }
  // The order matters: the press makes the list ask for its tables, one frame passes, and only
  // then is the reply delivered to the latest request. Two more frames run before any caller
  // measures the rows.
  ZarnSelectTable& OpenList(const char* code, const Json& tables) {
    auto& sub = Panel<lobby::ZarnUILobbyGame>(lobby::LobbyScene::SubLobbyName(code));
    // A sub-lobby that is already showing is not activated a second time.
    if (!sub.Shown()) sub.onSceneActive();
    Press(lobby::LobbyScene::SubLobbyName(code) + "/PopUp" + code + "/btnPilihMeja");
    Frames(1);
    Latest()->Deliver("table_ok", Json{{"tables", tables}});
    Frames(2);
    return List(code);
  }
  // Back from the list to its sub-lobby, and from there to the lobby.
  void CloseList(const char* code) {
    // The path is read from the panel itself because its name is not spelled alike for every game.
    Press(List(code).layout.panel->Path() + "/btnBack");
    CloseSubLobby(code);
  }
  void CloseCarousel(const char* code) {
    Press(Carousel(code).layout.btnBack->GetNode().Path());
    CloseSubLobby(code);
  }
  void CloseSubLobby(const char* code) {
    auto& sub = Panel<lobby::ZarnUILobbyGame>(lobby::LobbyScene::SubLobbyName(code));
    // The panel name comes from the sub-lobby's own variant, so both the list and the carousel can
    // leave through this one step.
    Press(lobby::LobbyScene::SubLobbyName(code) + "/" + sub.variant.panelName + "/btnLobby");
    Frames(1);
  }
  // Twelve tables with long amounts, so that the widest texts are placed.
  static Json ListTables(GameOf game) {
    // Every table asks for at least 10000 chips, which decides what a pressed row shows: the
    // buy-in footer for a player who has them, the shop shortcut for one who has not.
    Json list = Json::array();
    for (int i = 1; i <= 12; ++i) {
      const std::string id = std::to_string(i);
      // Poker rows get timer 1 and the others timer 0, so both speed texts are measured. The
      // stakes are given outright, because by default they would be derived from the minimum
      // buy-in and come out shorter.
      list.push_back(game == GameOf::TPK ? PokerRecord(i, "Meja " + id, 4, 9, "Intermediate", "10000", "100000000", 1,
                                                     "250000", "500000")
                                       : StakeRecord(i, "Meja " + id, 2, 4, "Intermediate", "10000", "100000000", 0,
                                                     "500000"));
    }
    return list;
  }
};

TEST_F(TableBrowserLayoutTest, ListRowsShowEveryColumnInsideTheRowUnderItsHeader) {
  struct Case {
    const char* code;
    GameOf game;
    // The number is an index into sortButtons. Texts may share a column: name and category both
    // stand under 0, and poker's two blinds under 3.
    std::vector<std::pair<const char*, int>> texts;  // a row's text and its header column
  };
  const Case cases[] = {
      {"TPK", GameOf::TPK,
       {{"tableName", 0}, {"category", 0}, {"playerCount", 1}, {"maxPlayer", 1}, {"speed", 2}, {"smallBlind", 3},
        {"bigBlind", 3}, {"min", 4}, {"max", 5}}},
      {"DMQ", GameOf::DMQ,
       {{"tableName", 0}, {"category", 0}, {"playerCount", 1}, {"maxPlayer", 1}, {"speed", 2}, {"bet", 3}, {"min", 4},
        {"max", 5}}},
      {"BGT", GameOf::BGT,
       {{"tableName", 0}, {"category", 0}, {"playerCount", 1}, {"maxPlayer", 1}, {"speed", 2}, {"bet", 3}, {"min", 4},
        {"max", 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ZarnSelectTable& list = OpenList(c.code, ListTables(c.game));
    const auto rows = list.Rows();
    ASSERT_EQ(rows.size(), 12u);
    const ui::Node& viewport = list.layout.scrollContentTable->GetNode();
    const ui::Node& first = rows[0]->GetNode();
    EXPECT_TRUE(Within(first, viewport));
    EXPECT_TRUE(OnCanvas(first));
    // The next row stands under the first, not on it.
    const ui::Rect second = Box(rows[1]->GetNode());
    // A box's y is its lower edge and grows upwards, so the second row's top, y plus height, may
    // not rise above the first row's y. Half a unit is allowed for rounding.
    EXPECT_LE(second.y + second.height, Box(first).y + 0.5f);
    std::vector<const ui::Node*> shown;
    for (const auto& [name, column] : c.texts) {
      SCOPED_TRACE(name);
      const ui::Node* text = first.FindChild(name);
      ASSERT_NE(text, nullptr);
      const ui::Text* label = text->Get<ui::Text>();
      // An empty label would pass every width check below, so it ends the test here.
      ASSERT_FALSE(label->text.empty());
      EXPECT_TRUE(Within(*text, first));
      // Its words fit its width, so it stays on one line.
      EXPECT_LE(label->PreferredWidth(), Box(*text).width) << label->text;
      // Under its header: inside the header button's span across.
      const ui::Rect head = Box(list.layout.sortButtons[static_cast<size_t>(column)]->GetNode());
      const ui::Rect r = Box(*text);
      // Four units of slack are allowed on either side. Under a header at x 100 that is 120 wide,
      // a text may run from 96 to 224.
      EXPECT_GE(r.x, head.x - 4);
      EXPECT_LE(r.x + r.width, head.x + head.width + 4);
      shown.push_back(text);
    }
    // This also covers texts that share a column, which the header check alone would let overlap.
    EXPECT_TRUE(Apart(shown));
    // Every column has its caption over it.
    for (size_t i = 0; i < 6; ++i) {
      const ui::Text* caption = ui::ChildText(&list.layout.sortButtons[i]->GetNode());
      ASSERT_NE(caption, nullptr) << i;
      EXPECT_TRUE(caption->GetNode().ActiveInHierarchy()) << i;
      EXPECT_TRUE(Within(caption->GetNode(), list.layout.sortButtons[i]->GetNode())) << i;
    }
    // A press on the row reaches it, through the list's viewport.
    EXPECT_TRUE(TakesPress(*rt, first));
    CloseList(c.code);
  }
}

TEST_F(TableBrowserLayoutTest, ListControlsLieOnTheCanvasAndTakeTheirPresses) {
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) {
    SCOPED_TRACE(code);
    ZarnSelectTable& list = OpenList(code, ListTables(GameFromCode(code).value()));
    const auto& l = list.layout;
    EXPECT_TRUE(Within(*l.panel, kCanvas, "the canvas"));
    EXPECT_EQ(Box(*l.panel).width, kCanvas.width);
    std::vector<const ui::Node*> controls = {&l.btnBack->GetNode(), &l.btnNovice->GetNode(),
                                             &l.btnIntermediate->GetNode(), &l.btnPro->GetNode(),
                                             &l.sliderSpeed->GetNode(), &l.sliderRoomAvailable->GetNode()};
    for (ui::Button* b : l.sortButtons) controls.push_back(&b->GetNode());
    // The player and mission sliders are null in a list that has none, so they join the check only
    // where they exist.
    if (l.sliderPlayer) controls.push_back(&l.sliderPlayer->GetNode());
    if (l.sliderMission) controls.push_back(&l.sliderMission->GetNode());
    // The buy-in footer, once a table within the chips is chosen.
    Press(list.Rows()[0]->GetNode().Path());
    // The footer's buttons are collected only after this holds, because a control that is not
    // showing could not take a press.
    ASSERT_TRUE(l.groupBuyIn->ActiveInHierarchy());
    for (ui::Button* b : {l.btnDecreaseChip, l.btnIncreaseChip, l.btnMainSekarang}) controls.push_back(&b->GetNode());
    controls.push_back(&l.sliderChip->GetNode());
    for (const ui::Node* n : controls) {
      EXPECT_TRUE(OnCanvas(*n));
      EXPECT_TRUE(TakesPress(*rt, *n));
    }
    EXPECT_TRUE(Apart(controls));
    EXPECT_TRUE(LeavesSharedPlaces(*rt, ShownControls(*l.panel)));
    // Each filter's labels stand inside its picture, over its slider.
    for (const ui::Text* label : {l.lblAllSpeed, l.lblSpeedFast, l.lblAllRoom, l.lblRoomAvailable})
      EXPECT_TRUE(Within(label->GetNode(), *label->GetNode().Parent()));
    CloseList(code);
  }
}

TEST_F(TableBrowserLayoutTest, ListShopShortcutCoversTheFooterWhenChipsAreShort) {
  // Ten chips against a minimum of 10000 put every row of the list out of reach, so the press
  // below must bring up the shortcut and not the buy-in controls.
  lobby::test::ZarnUserData::chip = 10;
  ZarnSelectTable& list = OpenList("TPK", ListTables(GameOf::TPK));
  Press(list.Rows()[0]->GetNode().Path());
  const ui::Node& shortcut = list.layout.btnNotEnoughChip->GetNode();
  ASSERT_TRUE(shortcut.ActiveInHierarchy());
  EXPECT_TRUE(Within(shortcut, list.layout.backgroundTableFooter->GetNode()));
  EXPECT_TRUE(TakesPress(*rt, shortcut));
  EXPECT_TRUE(Within(list.layout.txtChipKurang->GetNode(), shortcut));
}

// ---------------------------------------------------------------- find room

TEST_F(TableBrowserLayoutTest, FindRoomCardSeatsLieOnTheCardApartAndTakeTheirPresses) {
  struct Case {
    const char* code;
    GameOf game;
    int seats, players;
  };
  // Poker, QiuQiu and Big Two are tried at both of their table sizes, Susun at four seats. There
  // are always fewer players than seats, so a card shows players' names and free seats' sit texts
  // together.
  const Case cases[] = {{"TPK", GameOf::TPK, 5, 2}, {"TPK", GameOf::TPK, 9, 3}, {"DMQ", GameOf::DMQ, 4, 1},
                        {"DMQ", GameOf::DMQ, 7, 2}, {"DMS", GameOf::DMS, 4, 2}, {"BGT", GameOf::BGT, 4, 1},
                        {"BGT", GameOf::BGT, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.seats));
    FindRoomController& carousel = Open(c.code);
    TableSpec open{.id = 7, .playerCount = c.players, .maxPlayer = c.seats};
    for (int i = 0; i < c.players; ++i) {
      const std::string name = "pemain" + std::to_string(i);
      // Poker places a player by seat id, so three players take seats 0, 2 and 4 with free seats
      // between them. In the other games the element's index is the seat, and the players sit side
      // by side from the first.
      open.players.push_back(c.game == GameOf::TPK ? PokerPlayer(2 * i, name) : Player(name));
    }
    Reply(c.game, {open}, 2);  // Big Two's track glides slowly to its card
    ASSERT_EQ(carousel.btn.size(), 1u);
    const ui::Node& card = *carousel.btn[0].node;
    EXPECT_TRUE(Within(card, *carousel.layout.panel->Parent()));
    EXPECT_TRUE(OnCanvas(card));
    // The card stands in the middle of the track.
    EXPECT_NEAR(Middle(Box(card)).x, Middle(Box(*carousel.layout.panel->Parent())).x, 1);
    const auto& seats = carousel.btn[0].view->seats;
    ASSERT_EQ(seats.size(), static_cast<size_t>(c.seats));
    // The quick-play button goes in first, so seat j is found at buttons[j + 1] further down,
    // while labels has no such shift.
    std::vector<const ui::Node*> buttons = {&carousel.btn[0].view->quickPlay->GetNode()};
    std::vector<const ui::Node*> labels;
    for (const SeatView& s : seats) {
      buttons.push_back(&s.button->GetNode());
      labels.push_back(&s.label->GetNode());
      EXPECT_TRUE(Within(s.button->GetNode(), card));
      EXPECT_TRUE(Within(s.label->GetNode(), card));
      EXPECT_TRUE(TakesPress(*rt, s.button->GetNode()));
    }
    EXPECT_TRUE(TakesPress(*rt, *buttons[0]));
    // Buttons are compared with buttons and labels with labels, never both in one list, because a
    // label may lie on its own seat.
    EXPECT_TRUE(Apart(buttons));
    EXPECT_TRUE(Apart(labels));
    // Each seat's name or sit text stands on or just over or under its own
    // seat, clear of the other seats.
    for (size_t i = 0; i < seats.size(); ++i) {
      SCOPED_TRACE("seat " + std::to_string(seats[i].playerSitId->sitId));
      const ui::Rect seat = Box(seats[i].button->GetNode()), label = Box(*labels[i]);
      EXPECT_GE(Middle(label).x, seat.x);
      EXPECT_LE(Middle(label).x, seat.x + seat.width);
      // The first term is the space when the label is above the seat, the second when it is below;
      // the larger one counts. For a seat at y 100 and 60 high, a label at y 165 and 20 high gives
      // max(5, -85), so 5 passes. A label on the seat gives a negative gap, which passes too.
      const float gap = std::max(label.y - (seat.y + seat.height), seat.y - (label.y + label.height));
      EXPECT_LE(gap, 8) << Describe(label) << " from its seat " << Describe(seat);
      for (size_t j = 0; j < seats.size(); ++j) {
        if (j != i) {
          // Only the pair of this label and one foreign seat is compared, which leaves out the
          // label's own seat.
          EXPECT_TRUE(Apart({labels[i], buttons[j + 1]}));
        }
      }
    }
    // The details stand on the card, clear of the seats' names.
    for (const ui::Text* detail : {carousel.btn[0].view->nameLabel, carousel.btn[0].view->stakeLabel,
                                   carousel.btn[0].view->minBuyLabel, carousel.btn[0].view->speedLabel}) {
      EXPECT_TRUE(Within(detail->GetNode(), card));
      // A fresh copy for each detail keeps the earlier details out of the comparison, so each one
      // is held against the seat labels alone.
      std::vector<const ui::Node*> clear = labels;
      clear.push_back(&detail->GetNode());
      EXPECT_TRUE(Apart(clear));
    }
    // Some games come twice in a row with another seat count, so the carousel is closed and opened
    // anew for each case.
    CloseCarousel(c.code);
  }
}

TEST_F(TableBrowserLayoutTest, FindRoomControlsLieOnTheCanvasAndTakeTheirPresses) {
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) {
    SCOPED_TRACE(code);
    FindRoomController& carousel = Open(code);
    Reply(GameFromCode(code).value(), {TableSpec{.id = 1}, TableSpec{.id = 2}});
    const auto& l = carousel.layout;
    // Only the "all" slider is pressed here. The three category sliders share its place and are
    // compared with it by position at the end of the round.
    std::vector<const ui::Node*> controls = {&l.btnBack->GetNode(),       &l.refreshBtn->GetNode(),
                                             &l.btnAvailableTable->GetNode(), &l.btnAllTable->GetNode(),
                                             &l.leftClickBtn->GetNode(),  &l.rightClickBtn->GetNode(),
                                             &l.speedDropdown->GetNode(), &l.sliders[0]->GetNode()};
    for (ui::Button* b : l.categoryButtons) controls.push_back(&b->GetNode());
    // The player dropdown is null where a game's carousel has none.
    if (l.playerDropdown) controls.push_back(&l.playerDropdown->GetNode());
    for (const ui::Node* n : controls) {
      EXPECT_TRUE(OnCanvas(*n));
      EXPECT_TRUE(TakesPress(*rt, *n));
    }
    EXPECT_TRUE(LeavesSharedPlaces(*rt, ShownControls(*l.panelRoot)));
    EXPECT_TRUE(Apart(controls));
    // Each category's slider stands where the "all" slider does.
    for (int i = 1; i < 4; ++i) {
      const ui::Rect all = Box(l.sliders[0]->GetNode()), one = Box(l.sliders[static_cast<size_t>(i)]->GetNode());
      // The boxes are compared exactly, without slack, so moving one slider in the layout means
      // moving all four.
      EXPECT_EQ(all.x, one.x);
      EXPECT_EQ(all.y, one.y);
    }
    CloseCarousel(code);
  }
}

}  // namespace
}  // namespace table_browser::test
