// The own hand pressed as a person presses it: the sort into the row and
// SScan, at most five cards selected, group taps, group numbers and column
// places, ungrouping, and the preset buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HandTable.h"
#include "big_two/BGTPlayerTemplate.h"
#include "foundation/LoadingManager.h"
#include "platform/ui/Text.h"

namespace big_two::test {
namespace {

// Plays the own hand through the whole table: a case deals cards by face name with SitWithHand,
// presses cards and buttons by their place in the scene, and then compares the controller's
// selection, the group list and the node tree with what the player should have. State stays on the
// table between presses, so each step starts from the selection and groups that the step before it
// left. MakeGroup therefore comes after a deal, and whatever is selected at that moment counts
// towards the group. Columns, ColumnX and Presets read the result back from the scene by path. The
// later tests use the same table for layout, visibility and cards placed on a seat's field.
class HandTest : public HandTable {
 protected:
  // Taps `faces` and presses Group.
  void MakeGroup(const std::vector<std::string>& faces) {
    // A tap toggles, so a face that is already selected would drop out here instead of joining the
    // group.
    for (const std::string& f : faces) Tap(f);
    // A failed ASSERT leaves only this helper, not the calling test, so a test that relies on the
    // group checks Columns or the cards afterwards.
    ASSERT_TRUE(Shown(std::string(kPanel) + "/ButtonGroupParent/BtnGroup"));
    Press(std::string(kPanel) + "/ButtonGroupParent/BtnGroup");
  }
  std::vector<std::string> Columns() {
    // Children without a name are not counted as columns. The names come back in child order,
    // which the comparisons in the tests depend on.
    std::vector<std::string> names;
    for (const auto& c : rt->Find(kGroups)->Children())
      if (!c->Name().empty()) names.push_back(c->Name());
    return names;
  }
  // The position is local to the groups' parent, not to the canvas. The column has to exist,
  // because the found node is used at once.
  float ColumnX(const std::string& name) { return rt->Find(std::string(kGroups) + "/" + name)->rect.position.x; }
  // Titles are read in child order, again passing over nameless children, so an empty result means
  // that no preset is on offer.
  std::vector<std::string> Presets() {
    std::vector<std::string> titles;
    for (const auto& b : rt->Find(std::string(kPanel) + "/CombinationGroupList")->Children())
      if (!b->Name().empty()) titles.push_back(TextAt(b->Path() + "/Title"));
    return titles;
  }
};

// Power order is not id order: the expected ids run 1, 14, 27, 21, 11, 13, 52. Rank comes first
// and suit second (diamonds, clubs, hearts, spades), so the 10 of clubs, id 21, stands after the 3
// of hearts, id 27, and both 2s stand above the king.
TEST_F(HandTest, TheHandIsSortedByPowerIntoItsRowAndSScan) {
  SitWithHand({"2S", "3H", "KD", "3D", "2D", "10C", "3C"});
  const std::vector<int> sorted = Ids({"3D", "3C", "3H", "10C", "KD", "2D", "2S"});
  EXPECT_EQ(std::vector<int>(Controller().SScan.begin(), Controller().SScan.end()), sorted);
  // The hand itself is put in order too, not just the scan, although the deal began with the 2 of
  // spades.
  EXPECT_EQ(std::vector<int>(Controller().MyHands.begin(), Controller().MyHands.end()), sorted);
  EXPECT_EQ(Row(), (std::vector<std::string>{"3D", "3C", "3H", "10C", "KD", "2D", "2S"}));
  EXPECT_TRUE(Logged("SScan.Count: 7"));
  // Left to right across the canvas, all pressable and unselected.
  float x = -10000;
  for (const std::string& face : Row()) {
    const float at = Card(Id(face)).GetNode().WorldPosition().x;
    // Strictly greater, so two cards at the same place fail as well. The start of -10000 lies far
    // left of the canvas and lets the first card pass.
    EXPECT_GT(at, x) << face;
    x = at;
  }
  EXPECT_TRUE(Shown(kRow));
}

TEST_F(HandTest, AHandOfBadIdsKeepsOnlyTheCards) {
  Controller().mySeatID = 0;
  // Three entries have to go: the 0, the 53 and the second 31. What remains is 18 and 31, the 7 of
  // clubs before the 7 of hearts. The hand is set directly and sorted by sortClear, without a deal
  // from the server.
  Controller().MyHands = {31, 0, 31, 53, 18};
  Group().sortClear(false);
  EXPECT_EQ(std::vector<int>(Controller().SScan.begin(), Controller().SScan.end()), (std::vector<int>{18, 31}));
  EXPECT_TRUE(Logged("3 ids outside 1 to 52 or repeated left out of the hand"));
}

TEST_F(HandTest, ASixthCardIsRefusedAndATapUnselects) {
  SitWithHand({"3D", "4D", "5D", "6D", "7D", "8D", "9D"});
  // The 4 is tapped last although it is one of the lowest cards, so its refusal comes from the
  // count of five and not from its place in the row.
  for (const char* f : {"3D", "5D", "6D", "8D", "9D", "4D"}) Tap(f);
  EXPECT_EQ(Controller().TotalSelected, 5);
  EXPECT_EQ(Selected(), Ids({"3D", "5D", "6D", "8D", "9D"}));
  EXPECT_FALSE(Lifted("4D"));
  EXPECT_TRUE(Lifted("3D"));
  EXPECT_EQ(Card(Id("3D")).Picture->color, (platform::ui::Color{1, 1, 1, 1})) << "raised, not dimmed";
  // Letting a card go takes just that card out; the other four stay selected and keep their order.
  Tap("5D");
  EXPECT_EQ(Selected(), Ids({"3D", "6D", "8D", "9D"}));
  EXPECT_FALSE(Lifted("5D"));
  EXPECT_EQ(Card(Id("5D")).Picture->color, (platform::ui::Color{1, 1, 1, 1}));
}

TEST_F(HandTest, APlayedCardOnTheFieldTakesNoPressAndIsNeverChosen) {
  SitWithHand({"3D", "4D", "9H"});
  Tap("3D");
  PressBar("UIButtonPlay");
  Deliver("got_turn_action", {{"sit", 0}, {"next_turn", 1}, {"win", false}, {"card_action", {Id("3D")}},
                              {"last_action", {1, 1, 1, 1}}, {"boom", false}, {"card_power", 1}});
  // Lets the play run out before the card's node is looked at.
  Frames(120);
  platform::ui::Node& played = Card(Id("3D")).GetNode();
  ASSERT_TRUE(played.ActiveInHierarchy());
  EXPECT_FALSE(rt->Press(played)) << "the field's cards are only shown";
  // Calls the selection directly, past the press that was just refused, so the rule is also
  // checked where the press would have led.
  Card(Id("3D")).SelectCard();
  EXPECT_TRUE(Selected().empty()) << "a selection holds only cards of the hand";
}

TEST_F(HandTest, AGroupIsTakenWholeOrNotAtAll) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    bool taken;
  };
  // The limit is five cards: 3 + 3 = 6 is refused and leaves the selection as it was, while 2 + 3
  // = 5 just fits.
  for (const Case& c : {Case{"3 selected + a group of 3 is refused", {"3D", "4D", "5D"}, false},
                        Case{"2 selected + a group of 3 is taken", {"3D", "4D"}, true}}) {
    SCOPED_TRACE(c.name);
    SitWithHand({"3D", "4D", "5D", "9C", "9H", "9S", "KD"});
    MakeGroup({"9C", "9H", "9S"});
    // The group's number is the id of its 9 of clubs: 13 diamonds come first, the 3 of clubs is
    // 14, and so the 9 is 20.
    ASSERT_EQ(Columns(), (std::vector<std::string>{"Group-20"}));
    for (const std::string& f : c.before) Tap(f);
    Tap("9H");
    // A taken group is appended behind the earlier cards in its own order, 9C, 9H, 9S, although
    // the tap was on the 9 of hearts.
    std::vector<int> expected = Ids(c.before);
    if (c.taken)
      for (int id : Ids({"9C", "9H", "9S"})) expected.push_back(id);
    EXPECT_EQ(Selected(), expected);
    if (c.taken) {
      // A tap on a selected grouped card lets the whole group go.
      Tap("9S");
      EXPECT_EQ(Selected(), Ids(c.before));
    }
    // The next case needs a table without this one's group, or its cards could not be tapped
    // singly.
    Again();
  }
}

TEST_F(HandTest, AGroupIsNumberedByItsFirstCardInPlayOrder) {
  SitWithHand({"3D", "5C", "2S", "KH"});
  MakeGroup({"3D", "2S"});
  // The 2 sorts first.
  EXPECT_EQ(Group().CardGroup, (std::vector<std::pair<int, int>>{{52, 52}, {1, 52}}));
  EXPECT_EQ(Columns(), (std::vector<std::string>{"Group-52"}));
  EXPECT_EQ(Row(), (std::vector<std::string>{"5C", "KH"}));
  EXPECT_EQ(Card(52).inGroup, 52);
  EXPECT_EQ(Card(1).inGroup, 52);
  // Grouping empties the selection and the bar's Clear mark.
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Bar().UITextClear->color, BGTUIBottom::kWhite);
}

TEST_F(HandTest, TwoGroupsOfTwoStandAtTheirColumns) {
  SitWithHand({"3D", "3C", "8H", "8S", "JD", "QS"});
  MakeGroup({"3D", "3C"});
  MakeGroup({"8H", "8S"});
  EXPECT_EQ(Columns(), (std::vector<std::string>{"Group-1", "Group-32"}));
  // The first group stands nearest to the row and the second one 215 further left, so the columns
  // grow away from the row.
  EXPECT_EQ(ColumnX("Group-1"), -150);
  EXPECT_EQ(ColumnX("Group-32"), -365);
  // The columns stand left of the row and clear of each other.
  const float rowLeft = Card(Id("JD")).GetNode().WorldRect().x;
  EXPECT_LT(Card(Id("3C")).GetNode().WorldPosition().x, rowLeft);
  EXPECT_LT(Card(Id("8S")).GetNode().WorldPosition().x, Card(Id("3D")).GetNode().WorldPosition().x);
}

TEST_F(HandTest, UngroupDissolvesTheWholeGroupOfASelectedCard) {
  SitWithHand({"4D", "4H", "4S", "7C", "JD"});
  MakeGroup({"4D", "4H", "4S"});
  // One loose card and the group of three make four, which stays within the five that may be
  // selected.
  Tap("7C");
  // One tap on the group selects it whole: the ungroup button takes the group button's place.
  Tap("4H");
  EXPECT_TRUE(Shown(std::string(kPanel) + "/ButtonGroupParent/BtnUngroup"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "/ButtonGroupParent/BtnGroup"));
  Press(std::string(kPanel) + "/ButtonGroupParent/BtnUngroup");
  EXPECT_TRUE(Group().CardGroup.empty());
  EXPECT_TRUE(Columns().empty());
  // The loose 7 never left the row, and the freed 4s return to their sorted places before it.
  EXPECT_EQ(Row(), (std::vector<std::string>{"4D", "4H", "4S", "7C", "JD"}));
  EXPECT_EQ(Card(Id("4H")).inGroup, 0);
}

TEST_F(HandTest, TheGroupButtonShowsOverTwoOrMoreUngroupedCards) {
  SitWithHand({"3D", "6C", "9H", "QS"});
  const std::string group = std::string(kPanel) + "/ButtonGroupParent/BtnGroup";
  Tap("3D");
  EXPECT_FALSE(Shown(group));
  // One card: the Group button is not there to press.
  Tap("9H");
  ASSERT_TRUE(Shown(group));
  // Taken after both taps, since the buttons are placed over the middle of the two selected cards.
  const float middle =
      (Card(Id("3D")).GetNode().WorldPosition().x + Card(Id("9H")).GetNode().WorldPosition().x) / 2;
  const platform::ui::Vec2 at = rt->Find(std::string(kPanel) + "/ButtonGroupParent")->WorldPosition();
  EXPECT_FLOAT_EQ(at.x, middle);
  EXPECT_FLOAT_EQ(at.y, -79);
  Tap("9H");
  EXPECT_FALSE(Shown(group));
  // With fewer than two cards selected the parent goes back to x 0 instead of staying over the
  // last pair.
  EXPECT_EQ(rt->Find(std::string(kPanel) + "/ButtonGroupParent")->rect.position.x, 0);
}

TEST_F(HandTest, PresetButtonsPickTheirCombinationsInTurn) {
  SitWithHand({"3D", "5D", "7D", "9D", "JD", "KD", "4C", "4H"});
  // Two diamond flushes: topped by the K and by the J.
  EXPECT_EQ(Presets(), (std::vector<std::string>{"Flush"}));
  EXPECT_FALSE(Shown(std::string(kPanel) + "/CombinationGroupListText"));
  const std::string flush = std::string(kPanel) + "/CombinationGroupList/Preset-2";
  // Six diamonds give two runs of the five highest under a top card: K J 9 7 5, then J 9 7 5 3.
  // The third press below has to wrap round to the first.
  const std::vector<int> first = Ids({"KD", "JD", "9D", "7D", "5D"}), second = Ids({"JD", "9D", "7D", "5D", "3D"});
  for (const std::vector<int>* expected : {&first, &second, &first}) {
    Press(flush);
    EXPECT_EQ(Selected(), *expected);
    EXPECT_TRUE(Controller().CardValid);
  }
  // A hand without any shows the no-combination text and no buttons.
  SitWithHand({"3D", "5C", "9H"});
  Frames();
  EXPECT_TRUE(Presets().empty());
  EXPECT_TRUE(Shown(std::string(kPanel) + "/CombinationGroupListText"));
}

// The straight 3 to 7 needs the 7 of diamonds out of a group of three. Taking the group whole, as
// a tap does, would make 4 + 3 = 7 cards, so the preset takes the 7 alone and puts it behind the
// loose cards.
TEST_F(HandTest, APresetPicksAGroupedCardAlone) {
  SitWithHand({"3D", "4C", "5H", "6S", "7D", "KC", "KH"});
  MakeGroup({"7D", "KC", "KH"});
  Press(std::string(kPanel) + "/CombinationGroupList/Preset-1");
  EXPECT_EQ(Selected(), Ids({"6S", "5H", "4C", "3D", "7D"}));
  EXPECT_FALSE(Card(Id("KC")).Highlighted);
  EXPECT_TRUE(Controller().CardValid);
}

}  // namespace
}  // namespace big_two::test

namespace big_two::test {
namespace {

bool Overlap(const platform::ui::Rect& a, const platform::ui::Rect& b) {
  // The comparisons are strict, so boxes that merely share an edge are clear of each other: 0 to
  // 10 and 10 to 20 do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
std::string Box(const platform::ui::Rect& r) {
  return "x " + std::to_string(r.x) + ".." + std::to_string(r.x + r.width) + " y " + std::to_string(r.y) + ".." +
         std::to_string(r.y + r.height);
}
bool OnCanvas(const platform::ui::Rect& r) {
  // The canvas is 1280 by 720 with its origin in the middle, and a box that touches the border
  // still counts as inside.
  return r.x >= -640 && r.x + r.width <= 640 && r.y >= -360 && r.y + r.height <= 360;
}

TEST_F(HandTest, TheHandTheGroupsAndTheBarLieOnTheCanvasClearOfEachOtherAndOfTheOwnSeat) {
  const std::vector<std::string> hand = {"3D", "3C", "4H", "5S", "6D", "7C", "8H", "9S", "10D", "JC", "QH", "KS", "2D"};
  // The join reply takes the loading screen away.
  Controller().With().ScriptLoading->StopLoadingScene();
  SitWithHand(hand);
  MakeGroup({"3D", "3C"});
  MakeGroup({"4H", "5S"});
  std::vector<platform::ui::Rect> cards;
  for (const std::string& f : hand) {
    SCOPED_TRACE(f);
    const platform::ui::Rect r = Card(Id(f)).GetNode().WorldRect();
    EXPECT_TRUE(OnCanvas(r));
    cards.push_back(r);
    // A press on the card's left edge, where the next card leaves it in sight, takes it.
    platform::ui::Node* hit = rt->PressAt({r.x + 8, r.y + r.height / 2});
    EXPECT_EQ(hit, &Card(Id(f)).GetNode()) << (hit ? hit->Path() : "nothing");
    // The press selected the card and the tap lets it go again, so the next card is tried with
    // nothing selected. On a grouped card both act on the whole group.
    Frames();
    Tap(f);
  }
  std::vector<platform::ui::Rect> controls;
  for (const auto& b : rt->Find(kBar)->Children()) controls.push_back(b->WorldRect());
  Tap("9S");
  Tap("JC");
  ASSERT_TRUE(Shown(std::string(kPanel) + "/ButtonGroupParent/BtnGroup"));
  controls.push_back(rt->Find(std::string(kPanel) + "/ButtonGroupParent")->WorldRect());
  for (const auto& b : rt->Find(std::string(kPanel) + "/CombinationGroupList")->Children())
    if (!b->Name().empty()) controls.push_back(b->WorldRect());
  // The notice line (the pass mark stands in its place) and the idle mark.
  for (const char* mark : {"BGTCanvas/UIBottom/UIBgNotif", "BGTCanvas/UIBottom/UIBgNotifAfk"})
    controls.push_back(rt->Find(mark)->WorldRect());
  // The group parent and the two marks make three, so the bar and the presets together must supply
  // seven. Without this count, an empty child list would let the overlap checks below pass with
  // little to compare.
  ASSERT_EQ(controls.size(), 10u);
  // The seats' rings and the play fields.
  std::vector<platform::ui::Rect> table;
  // Two boxes a seat, eight in all: the field its cards are played to and the ring round the seat.
  for (int seat = 0; seat < 4; ++seat) {
    table.push_back(rt->Find("BGTCanvas/PlayFieldParent/Player" + std::to_string(seat))->WorldRect());
    table.push_back(rt->Find("BGTCanvas/PlayersTemplate/Player" + std::to_string(seat) + "/TimeCircle")->WorldRect());
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(Box(controls[i]));
    EXPECT_TRUE(OnCanvas(controls[i]));
    // Starting at i + 1 compares each pair once and no box with itself.
    for (size_t j = i + 1; j < controls.size(); ++j) EXPECT_FALSE(Overlap(controls[i], controls[j])) << Box(controls[j]);
    for (const platform::ui::Rect& t : table) EXPECT_FALSE(Overlap(controls[i], t)) << Box(t);
    // Lifted cards included.
    for (const std::string& f : hand) EXPECT_FALSE(Overlap(controls[i], Card(Id(f)).GetNode().WorldRect())) << f;
  }
  for (const platform::ui::Rect& t : table)
    for (const std::string& f : hand) EXPECT_FALSE(Overlap(t, Card(Id(f)).GetNode().WorldRect())) << Box(t) << f;
}

}  // namespace
}  // namespace big_two::test

namespace big_two::test {
namespace {

TEST_F(HandTest, TheHandAndItsControlsShowOnlyWhileSeated) {
  SitWithHand({"3D", "9H"});
  EXPECT_TRUE(Shown(kRow));
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_TRUE(Shown(kBar));
  // The own seat stands up. The row and the panel are checked through their parents, the bar by
  // itself.
  Deliver("got_stand", {{"seatid", 0}});
  EXPECT_FALSE(Shown("BGTCanvas/MyCardObjectParent"));
  EXPECT_FALSE(Shown("BGTCanvas/MyInteractiveObject"));
  EXPECT_FALSE(Shown(kBar));
}

TEST_F(HandTest, ThePanelWaitsForTheDealToEnd) {
  SitWithHand({"3D", "9H"});
  Controller().isDealCardsAnimating = true;
  // The panel is hidden first, so that its return can only come from the wait started on the next
  // line.
  Group().OperateCanvas(false);
  Group().WaitActiveSystemGroup();
  // The wait must still hold after 30 frames while the flag is set, and one further Frames call is
  // enough once it clears.
  Frames(30);
  EXPECT_FALSE(Shown(kPanel));
  Controller().isDealCardsAnimating = false;
  Frames();
  EXPECT_TRUE(Shown(kPanel));
}

}  // namespace
}  // namespace big_two::test

namespace big_two::test {
namespace {

TEST_F(HandTest, APlayedCardGoesOntoItsSeatsFieldAndABadOneNowhere) {
  SitWithHand({"3D", "9H"});
  // The king of spades is not in the dealt hand: a card played by another seat goes the same way.
  BGTCard* card = Group().InstantiateCard(Id("KS"), 1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetNode().Parent(), Controller().With().PlayersTemplate[1]->PlayField);
  EXPECT_TRUE(card->GetNode().ActiveSelf());
  // The seats are 0 to 3 and the ids 1 to 52, so these four pairs lie just outside one range while
  // the other value is good.
  for (const auto& [id, seat] : {std::pair{Id("KS"), 4}, std::pair{Id("KS"), -1}, std::pair{0, 1}, std::pair{53, 1}}) {
    SCOPED_TRACE(std::to_string(id) + " on seat " + std::to_string(seat));
    EXPECT_EQ(Group().InstantiateCard(id, seat), nullptr);
  }
  EXPECT_TRUE(Logged("InstantiateCard: no card 53 for seat 1"));
}

}  // namespace
}  // namespace big_two::test
