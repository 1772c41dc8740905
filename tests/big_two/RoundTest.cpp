// The round flow on the manual clock with fake sockets: the deal and the
// first ring, plays and passes with the field they leave, the automatic
// pass, the round end's log lines and result screens, the refresh after a
// round end without a winner, and the flights of played cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandTable.h"
#include "big_two/BGTAnimation.h"
#include "big_two/BGTCard.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTResult.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/ParticleSystem.h"
#include "big_two/BGTSimpleAnimator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace big_two::test {
namespace {

using platform::Json;
namespace ui = platform::ui;

// Plays rounds by delivering server messages to the table and running frames by hand, 60 to the
// second, then looks at the controller's state, the screens, the log lines and the requests sent.
// SeatOf, Turn and RoundEnd build message bodies. RoundTest seats the player before each test, and
// StartRound sends the start messages and waits for the deal, after which turn actions and a round
// end can follow. State carries over between deliveries, so a test that loops over cases has to
// leave the table fit for the next one or build it anew.
Json SeatOf(int seat, int64_t id, const std::string& name) {
  return {{"seat", seat},     {"id", id},    {"name", name}, {"credit", 250000},
          {"card_remain", 0}, {"avatar", 3}, {"oauth", ""},  {"gift", -1}};
}

// An empty card list makes the turn a pass, which may leave card_power out; a body with cards is
// refused without that key.
Json Turn(int sit, int next, const std::vector<int>& cards, int power = 0, bool win = false) {
  Json body = {{"sit", sit},           {"next_turn", next},           {"win", win},
               {"card_action", cards}, {"last_action", {1, 1, 1, 1}}, {"boom", false}};
  if (!cards.empty()) body["card_power"] = power;
  return body;
}

Json RoundEnd(const std::vector<double>& credits, int fee = 0, const std::vector<int>& winnerCards = {}) {
  return {{"credits", credits}, {"total_fee", fee}, {"winner_cards", winnerCards}};
}

class RoundTest : public HandTable {
 protected:
  // Seated at seat 0 of four, Rina, Ani and Budi at 1 to 3; the table's
  // turns last 10 s.
  void SitDown() {
    // The login balance must be decimal text, as a number is refused here, while the chips of a
    // seat further down are a number.
    Deliver("got_player", {{"player", {{"chip", "900000"}}}});
    Deliver("got_table", {{"version", "1.0.0"},
                          {"table",
                           {{"name", "Pemula"}, {"stake", 1000}, {"timer", 10}, {"max_player", 4},
                            {"min_buy", 10000}, {"max_buy", 1000000}, {"roundid", 0}}}});
    Deliver("got_join_room", {{"turn", -1},
                              {"turn_time", 10},
                              {"seated", false},
                              {"players", {SeatOf(1, 7001, "Rina"), SeatOf(2, 7004, "Ani"), SeatOf(3, 7009, "Budi")}}});
    Deliver("got_join_table", {{"broadcast", true}, {"seatid", 0},      {"userid", kUserId}, {"username", "Saya"},
                               {"chip", 50000},     {"card_remain", 0}, {"avatar", 2},       {"oauth", ""},
                               {"mysit", 0}});
    Frames(40);
  }
  // A round for the seats in `inPlay`, the own hand `faces`, `lead` to lead;
  // returns once the deal is over.
  void StartRound(const std::vector<std::string>& faces, int lead = 0, std::vector<int> inPlay = {1, 1, 1, 1}) {
    Deliver("got_pre_round_start", {{"in_play", inPlay}, {"turnsecond", 15.8}, {"current_seat", lead}});
    Deliver("got_round_start", {{"current_seat", lead}, {"hands", Ids(faces)}});
    // On a failure ASSERT_TRUE leaves just this helper, and the calling test goes on; the log text
    // then tells how far the deal came.
    ASSERT_TRUE(RunFramesUntil([&] { return !Controller().isDealCardsAnimating; })) << LogText();
    Frames();
  }
  // Tests the condition before each frame, so nothing runs if it already holds, and once more at
  // the end, so a change on the last frame counts. The default limit of 600 frames is ten seconds,
  // after which it returns false instead of looping on.
  bool RunFramesUntil(const std::function<bool()>& done, int limit = 10 * 60) {
    for (int i = 0; i < limit && !done(); ++i) Frames();
    return done();
  }
  BGTGame& Game() { return *Controller().With().ScriptGame; }
  BGTAnimation& Animation() { return *Controller().With().ScriptAnimation; }
  BGTResult& Result() { return *Controller().With().ScriptResult; }
  BGTResult& Dragon() { return *Controller().With().ScriptResultDragon; }
  BGTPlayerTemplate& View(int seat) { return *Controller().With().PlayersTemplate[static_cast<size_t>(seat)]; }
  // Picks the lines of one source and cuts their head: "[ GotRoundEnd ] x" gives "x". It scans the
  // log from its start, so a test clears log first where earlier rounds may have written to it.
  std::vector<std::string> RoundLog(const char* source) {
    std::vector<std::string> lines;
    const std::string head = std::string("[ ") + source + " ] ";
    for (const std::string& line : log)
      if (line.starts_with(head)) lines.push_back(line.substr(head.size()));
    return lines;
  }
  // A hidden row gives a dash and keeps its place, so the list shows both the order and which rows
  // are unused.
  std::vector<std::string> RowNames(BGTResult& screen) {
    std::vector<std::string> names;
    for (size_t i = 0; i < screen.Player.size(); ++i)
      names.push_back(screen.Player[i]->ActiveSelf() ? screen.TextName[i]->text : "-");
    return names;
  }
  void SetUp() override {
    HandTable::SetUp();
    SitDown();
  }
  void TearDown() override {
    // The flag is global and outlives the fixture. Resetting it here also covers a test that stops
    // at a failed assertion before its own reset.
    foundation::GlobalVariable::isAutoJoin = false;
    HandTable::TearDown();
  }
};

TEST_F(RoundTest, APassThatBringsTheTurnBackToThePairOnTopOpensAFreeLead) {
  struct Case {
    const char* name;
    int nextAfterMyPass;
    int field;
  };
  // Seats 0, 1 and 2 are in play. The pair of seat 1 sets the field to 150; seat 2 passes, then
  // the player. If the turn goes back to seat 1 the field drops to 0; if it goes to seat 2 the 150
  // stays.
  for (const Case& c : {Case{"back to seat 1, whose pair lies on top", 1, 0}, Case{"on to seat 2", 2, 150}}) {
    SCOPED_TRACE(c.name);
    StartRound({"3D", "4D", "9H"}, 1, {1, 1, 1, 0});
    Deliver("got_turn_action", Turn(1, 2, {Id("7D"), Id("7C")}, 150));
    EXPECT_EQ(Game().SeatDominator, 1);
    EXPECT_EQ(Controller().FieldCardPower, 150);
    Deliver("got_turn_action", Turn(2, 0, {}));
    EXPECT_EQ(Controller().FieldCardPower, 150);
    Deliver("got_turn_action", Turn(0, c.nextAfterMyPass, {}));
    EXPECT_EQ(Controller().FieldCardPower, c.field);
    Deliver("got_round_end", RoundEnd({-1, 500, -200, -300}));
  }
}

TEST_F(RoundTest, PlayingOneCardOfAThreeCardGroupDissolvesTheWholeGroup) {
  StartRound({"3D", "5D", "5C", "5H", "KS"});
  for (const char* face : {"5D", "5C", "5H"}) Tap(face);
  Group().AddGroup();
  Frames();
  // Without this check an empty CardGroup below could just mean that no group was ever made.
  ASSERT_EQ(Group().CardGroup.size(), 3u);
  // The play arrives as the server's message, with no press of the play button. It takes 5C from
  // the hand, and the two fives left over must fall back to inGroup 0.
  Deliver("got_turn_action", Turn(0, 1, {Id("5C")}, 6));
  EXPECT_TRUE(Group().CardGroup.empty());
  EXPECT_EQ(Controller().MyHands, (std::vector<int32_t>{Id("3D"), Id("5D"), Id("5H"), Id("KS")}));
  EXPECT_EQ(Card(Id("5D")).inGroup, 0);
  EXPECT_EQ(Card(Id("5H")).inGroup, 0);
  // The count starts at 13 and not at the five cards dealt here, so one card played leaves 12.
  EXPECT_EQ(Controller().Players[0].CardLeft, 12) << "the server's count, less the card";
}

TEST_F(RoundTest, TheRoundEndLogsTheWinnerAndTheLossesAndOrdersTheRows) {
  struct Case {
    std::vector<double> credits;
    std::vector<std::string> lines;
    std::vector<std::string> rows;
  };
  // After the winner's line the log goes by seat and turns the sign of each credit: -200 prints as
  // 200. The rows go by credit, highest first.
  const Case cases[] = {
      {{-1, 500, -200, -300},
       {"Rina menang 500 - pajak 15", "Ani kalah 200", "Budi kalah 300", BGTGame::kSeparator},
       {"Rina", "Ani", "Budi", "-"}},
      // Two positive credits: the log names the later seat, the rows keep seat order.
      {{300, -100, 300, -500},
       {"Ani menang 300 - pajak 15", "Saya kalah -300", "Rina kalah 100", "Budi kalah 500", BGTGame::kSeparator},
       {"Saya", "Ani", "Rina", "Budi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    std::vector<int> inPlay;
    // in_play tells who was in the round. A credit of -1 alone cannot, as it may be a real loss of
    // one chip.
    for (double credit : c.credits) inPlay.push_back(credit == -1 ? 0 : 1);
    Deliver("got_pre_round_start", {{"in_play", inPlay}, {"turnsecond", 15}, {"current_seat", 1}});
    log.clear();
    Deliver("got_round_end", RoundEnd(c.credits, 15));
    EXPECT_EQ(RoundLog("GotRoundEnd"), c.lines);
    EXPECT_EQ(RowNames(Result()), c.rows);
    EXPECT_TRUE(Result().Shown());
    EXPECT_FALSE(Dragon().Shown());
  }
}

TEST_F(RoundTest, TheResultScreenShowsEachPlayerOfTheRoundOnARowOfItsOwnUntilItsCloseControlIsPressed) {
  StartRound({"3D"}, 1, {1, 1, 0, 1});
  Deliver("got_round_end", RoundEnd({-300, 500, -1, -200}, 15));
  Frames(40);
  BGTResult& result = Result();
  ASSERT_TRUE(result.Shown());
  const auto inside = [](const ui::Rect& outer, const ui::Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
           r.y + r.height <= outer.y + outer.height;
  };
  const auto apart = [](const ui::Rect& a, const ui::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  // The origin is the middle of the 1280 by 720 canvas, so x runs from -640 to 640 and y from -360
  // to 360.
  const ui::Rect canvas{-640, -360, 1280, 720};
  const ui::Rect panel = result.Panel->GetNode().WorldRect();
  EXPECT_TRUE(inside(canvas, panel));
  // The winner first, then the losses; the free seat has no row.
  EXPECT_EQ(RowNames(result), (std::vector<std::string>{"Rina", "Budi", "Saya", "-"}));
  // Collects parts across the rows: each new part is held against those of its own row and of the
  // rows above.
  std::vector<ui::Rect> parts;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ui::Rect row = result.Player[i]->WorldRect();
    EXPECT_TRUE(inside(panel, row));
    if (i > 0) {
      // Height grows upwards here, so a row's top edge must lie under the bottom edge of the row
      // above it, with an overlap of less than 1 allowed.
      EXPECT_LT(row.y + row.height, result.Player[i - 1]->WorldRect().y + 1) << "below the row before";
    }
    for (const ui::Node* part : {&result.Avatar[i]->GetNode(), &result.TextName[i]->GetNode(), &result.TextChip[i]->GetNode()}) {
      const ui::Rect r = part->WorldRect();
      EXPECT_TRUE(inside(row, r)) << part->Name();
      for (const ui::Rect& other : parts) EXPECT_TRUE(apart(r, other)) << part->Name();
      parts.push_back(r);
    }
  }
  EXPECT_EQ(result.TextChip[0]->text, "500");
  EXPECT_EQ(result.TextChip[1]->text, "-200");
  // The table under the screen takes no press while it shows.
  EXPECT_FALSE(rt->Press(std::string(kBar) + "/UIButtonChat"));
  ASSERT_TRUE(rt->Press(result.ResultButton->GetNode()));
  EXPECT_FALSE(result.Shown());
  EXPECT_TRUE(rt->Press(std::string(kBar) + "/UIButtonChat"));
}

TEST_F(RoundTest, TheFeeSlidesInAndComesOffTheFirstRowAfterItsHold) {
  StartRound({"3D"}, 0, {1, 1, 1, 0});
  Deliver("got_round_end", RoundEnd({500, -200, -300, -1}, 15));
  platform::ui::Text& first = *Result().TextChip[0];
  platform::ui::Text& fee = *Result().TextFee;
  EXPECT_EQ(fee.text, "Fee -15");
  Frames(40);
  EXPECT_EQ(first.text, "500") << "counted up in about 30 frames";
  EXPECT_EQ(Result().TextChip[2]->text, "-300");
  Frames(30);  // past the slide of 50 frames, within the second's hold
  // 70 frames in, the slide is over and the hold runs to about frame 110: the label has moved to
  // -50 and is fully opaque, and the winner still shows 500.
  EXPECT_EQ(fee.GetNode().rect.position.y, -50);
  EXPECT_EQ(fee.color.a, 1);
  EXPECT_EQ(first.text, "500");
  Frames(100);
  // 500 and 485 are less than 30 apart, so the amount changes in one step. The fee label is back
  // at 0 and transparent, ready for the next round.
  EXPECT_EQ(first.text, "485");
  EXPECT_EQ(fee.GetNode().rect.position.y, 0);
  EXPECT_EQ(fee.color.a, 0);

  // No fee: the label keeps its text and place, the winner keeps 500.
  fee.text = "kept";
  // No pre-round message comes before this one, so the seats in play stay those of the round
  // above. The marker text would be overwritten if a zero fee were still shown.
  Deliver("got_round_end", RoundEnd({500, -200, -300, -1}, 0));
  Frames(200);
  EXPECT_EQ(fee.text, "kept");
  EXPECT_EQ(first.text, "500");
}

TEST_F(RoundTest, AmountsCountUpOneValueAFrame) {
  Deliver("got_pre_round_start", {{"in_play", {1, 1, 0, 0}}, {"turnsecond", 15}, {"current_seat", 1}});
  Deliver("got_round_end", RoundEnd({20, -300, -1, -1}));
  std::vector<std::string> loss;
  // The label is read before each frame, so the list starts with the 0 shown at once. A step is a
  // thirtieth of the way: -300 / 30 gives -10.
  for (int i = 0; i < 4; ++i) {
    loss.push_back(Result().TextChip[1]->text);
    Frames();
  }
  EXPECT_EQ(Result().TextChip[0]->text, "20") << "less than 30 apart shows at once";
  EXPECT_EQ(loss, (std::vector<std::string>{"0", "-10", "-20", "-30"}));
}

TEST_F(RoundTest, ThirteenWinnerCardsOpenTheDragonScreenInRankOrder) {
  // Card ids run through 13 ranks for each suit, so 1, 14 and 40 share the lowest rank: less 1
  // they are 0, 13 and 39, which leave 0 when divided by 13. The expected order goes by that rest,
  // then by id.
  const std::vector<int> thirteen = {40, 1, 14, 2, 15, 3, 16, 4, 17, 5, 18, 6, 19};
  struct Case {
    size_t cards;
    bool dragon;
  };
  std::vector<int> laid;
  for (const Case& c : {Case{13, true}, Case{12, false}, Case{0, false}}) {
    SCOPED_TRACE(c.cards);
    Deliver("got_pre_round_start", {{"in_play", {1, 1, 0, 1}}, {"turnsecond", 15}, {"current_seat", 1}});
    EXPECT_FALSE(Result().Shown());
    EXPECT_FALSE(Dragon().Shown());
    Deliver("got_round_end", RoundEnd({-100, 300, -1, -200}, 0, {thirteen.begin(), thirteen.begin() + c.cards}));
    EXPECT_EQ(Dragon().Shown(), c.dragon);
    EXPECT_EQ(Result().Shown(), !c.dragon);
    if (!c.dragon) continue;
    EXPECT_EQ(RowNames(Dragon()), (std::vector<std::string>{"Rina", "Saya", "Budi", "-"})) << "at once";
    EXPECT_GT(Dragon().ResultCanvas->rect.scale.x, 4) << "shrinking from 5";
    Frames(60);
    EXPECT_EQ(Dragon().ResultCanvas->rect.scale.x, 1);
    // Thirteen cards 0.1 s apart need 1.2 s from first to last, more than the 60 frames run so
    // far; the next 120 are ample.
    EXPECT_LT(Dragon().CardParent->ChildCount(), 13u) << "one card every 0.1 s";
    Frames(2 * 60);
    for (const auto& child : Dragon().CardParent->Children()) laid.push_back(child->GetComponent<BGTCard>()->CardValue);
  }
  EXPECT_EQ(laid, (std::vector<int>{1, 14, 40, 2, 15, 3, 16, 4, 17, 5, 18, 6, 19}));
}

TEST_F(RoundTest, ARoundEndWithoutAPositiveCreditStillClearsTheTableForTheNextLead) {
  foundation::GlobalVariable::isAutoJoin = true;
  StartRound({"3D", "4D", "9H"}, 1);
  Deliver("got_turn_action", Turn(1, 2, {Id("7D"), Id("7C")}, 150));
  ASSERT_EQ(Controller().FieldCardPower, 150);
  log.clear();
  Deliver("got_round_end", RoundEnd({0, 0, -1, 0}));
  EXPECT_TRUE(RoundLog("GotRoundEnd").empty()) << "no winner, no log lines";
  EXPECT_FALSE(Result().Shown());
  EXPECT_EQ(Controller().FieldCardPower, 0);
  EXPECT_EQ(Controller().Players[1].CardLeft, 0);
  Frames(2);
  EXPECT_EQ(View(1).PlayField->ChildCount(), 0u);
  // The friend join still leaves a second later.
  Frames(50);
  // 52 frames after the round end the second is not over; 15 more make 67, past the 60.
  EXPECT_TRUE(Emits("get_leave").empty());
  Frames(15);
  EXPECT_EQ(Emits("get_leave").size(), 1u);

  foundation::GlobalVariable::isAutoJoin = false;
  // The next round's lead is a single, judged against an empty field.
  StartRound({"3D", "4D", "9H"}, 0);
  Tap("3D");
  PressBar("UIButtonPlay");
  ASSERT_EQ(Emits("get_turn_action").size(), 1u) << LogText();
  EXPECT_EQ(Emits("get_turn_action")[0].text, R"({"sendcardaction":[1],"cards":[1],"idle":false})");
}

TEST_F(RoundTest, NothingToPlayPassesThreeSecondsLaterUnlessATurnActionComesFirst) {
  struct Case {
    const char* name;
    double actionAt;  // seconds after the turn; 0 for none
    size_t passes;
  };
  for (const Case& c : {Case{"passed for", 0, 1}, Case{"a turn action at 2.9 s", 2.9, 0}}) {
    SCOPED_TRACE(c.name);
    Again();
    SitDown();
    StartRound({"3D", "4D", "9H"}, 1);
    // No card of 3D, 4D and 9H beats the 2S, so the notice comes up and the three seconds start.
    Deliver("got_turn_action", Turn(1, 0, {Id("2S")}, 52));
    EXPECT_TRUE(Shown("BGTCanvas/UIBottom/UIBgNotifPass"));
    if (c.actionAt > 0) {
      Frames(static_cast<int>(c.actionAt * 60));
      Deliver("got_turn_action", Turn(0, 1, {}));
    }
    // Stops two frames short of three seconds after the turn: 178 frames in the first case, 174 +
    // 4 in the second. The four frames below then step over the mark to 182.
    Frames(static_cast<int>((3 - c.actionAt) * 60) - 2);
    EXPECT_TRUE(Emits("get_turn_action").empty());
    Frames(4);
    EXPECT_EQ(Emits("get_turn_action").size(), c.passes);
    Frames(5 * 60);
    EXPECT_EQ(Emits("get_turn_action").size(), c.passes) << "one pass at most";
  }
}

TEST_F(RoundTest, ThePassOnlyGoesOutOnTheOwnTurnAndOnceUntilTheServerAnswers) {
  StartRound({"3D", "4D", "9H"}, 1);
  EXPECT_FALSE(TryPressBar("UIButtonPass")) << "not the own turn";
  EXPECT_TRUE(Emits("get_turn_action").empty());
  // The 9H can beat this 5D, so the hand is not passed automatically and the count shows the
  // presses alone.
  Deliver("got_turn_action", Turn(1, 0, {Id("5D")}, 9));
  TryPressBar("UIButtonPass");
  TryPressBar("UIButtonPass");
  Frames(30);
  TryPressBar("UIButtonPass");
  EXPECT_EQ(Emits("get_turn_action").size(), 1u);
  Frames(61);
  TryPressBar("UIButtonPass");
  TryPressBar("UIButtonPlay");
  EXPECT_EQ(Emits("get_turn_action").size(), 1u) << "one action a turn, a second later too";
  // The server's answer is a new turn; the next one of the player's takes a pass again.
  Deliver("got_turn_action", Turn(0, 1, {}));
  Deliver("got_turn_action", Turn(1, 0, {Id("6D")}, 10));
  Frames(61);
  TryPressBar("UIButtonPass");
  EXPECT_EQ(Emits("get_turn_action").size(), 2u);
}

TEST_F(RoundTest, TheFirstRingRunsFromTheRoundStartLessTheDealThenTheTablesTurnTime) {
  Deliver("got_pre_round_start", {{"in_play", {1, 1, 1, 1}}, {"turnsecond", 15.8}, {"current_seat", 0}});
  Deliver("got_round_start", {{"current_seat", 0}, {"hands", Ids({"3D", "4D", "9H"})}});
  const platform::ui::Image& ring = *View(0).TimeCircle;
  int frames = 2;  // the two deliveries
  bool dealing = true;
  int dealFrames = 0;
  // The ring is empty while the deal runs, so the loop needs dealing to keep it going until then.
  // The cap of 1200 frames, 20 s, turns a ring that does not run out into a failed check instead
  // of an endless loop.
  while (frames < 20 * 60 && (dealing || ring.fillAmount > 0)) {
    Frames();
    ++frames;
    if (dealing && !Controller().isDealCardsAnimating) {
      dealing = false;
      dealFrames = frames;
      EXPECT_GT(ring.fillAmount, 0);
    }
    if (dealing) {
      EXPECT_EQ(ring.fillAmount, 0) << "no ring while the deal runs";
    }
  }
  EXPECT_GT(dealFrames, 60) << "the deal takes a while";
  // The 15.8 s are cut to 15. If the deal took 3 s, the ring would have 12 left, and the sum from
  // the start is still 15.
  EXPECT_NEAR(frames / 60.0, 15, 0.1) << "15 s less what the deal took, from the round start";

  // After the first turn action every ring lasts the table's turn time.
  Deliver("got_turn_action", Turn(0, 1, {Id("3D")}, 1));
  const platform::ui::Image& next = *View(1).TimeCircle;
  int ringFrames = 0;
  // The first pass runs without looking at the ring, as it may still be empty right after the
  // delivery.
  while (ringFrames < 20 * 60 && (ringFrames == 0 || next.fillAmount > 0)) {
    Frames();
    ++ringFrames;
  }
  EXPECT_NEAR(ringFrames / 60.0, 10, 0.1);
}

TEST_F(RoundTest, PlayedCardsLandSideBySideOnTheirSeatsField) {
  // Cards lie 50 apart around the middle: two at -25 and 25, five from -100 to 100. The list is
  // indexed by n - 1, and the empty entry stands for four, a number the loop leaves out.
  const std::vector<std::vector<float>> places = {{0}, {-25, 25}, {-50, 0, 50}, {}, {-100, -50, 0, 50, 100}};
  for (int n : {1, 2, 3, 5}) {
    std::vector<float> got;
    for (int i = 0; i < n; ++i) got.push_back(BGTAnimation::LandingOffset(i, n));
    EXPECT_EQ(got, places[static_cast<size_t>(n - 1)]) << n << " cards";
  }
  // Another seat's card grows from 0.65 to 1.3 and ends its shrink about 1;
  // the own cards pop to 1.7, or 2.0 for five.
  EXPECT_NEAR(*BGTAnimation::PlayScale(0.15, 0.3, 0.15, 0.65f, 0.3f), 1.3f, 1e-5);
  EXPECT_FALSE(BGTAnimation::PlayScale(0.29, 0.3, 0.15, 0.65f, 0.3f).has_value());
  // In the calls checked here the peak at 0.15 is 1 plus the last argument: 1.3 before, then 1.7
  // and 2.0.
  EXPECT_NEAR(*BGTAnimation::PlayScale(0.15, 0.3, 0.15, 1, 0.7f), 1.7f, 1e-5);
  EXPECT_NEAR(*BGTAnimation::PlayScale(0.15, 0.3, 0.15, 1, 1.0f), 2.0f, 1e-5);

  StartRound({"3D", "4D", "9H"}, 1);
  const std::vector<int> three = {Id("7D"), Id("7C"), Id("7H")};
  Deliver("got_turn_action", Turn(1, 2, three, 205));
  EXPECT_TRUE(Animation().OnInstantiateCard);
  Frames(25);
  EXPECT_FALSE(Animation().OnInstantiateCard);
  ASSERT_EQ(View(1).PlayField->ChildCount(), 3u);
  for (const auto& card : View(1).PlayField->Children()) EXPECT_EQ(card->rect.scale.x, 1);
  EXPECT_EQ(Animation().LastCardAnimation[1].LastCard, three);

  // A round end during a flight: the fields are empty after it, and the
  // next round's first play stays.
  Deliver("got_turn_action", Turn(2, 3, {Id("9D"), Id("9C"), Id("9S")}, 210));
  // The round end follows the play at once, while its three cards are still on their way.
  Deliver("got_round_end", RoundEnd({-1, 500, -200, -300}));
  Frames(2);
  EXPECT_EQ(View(1).PlayField->ChildCount(), 0u);
  EXPECT_EQ(View(2).PlayField->ChildCount(), 0u);
  EXPECT_FALSE(Animation().OnInstantiateCard);
  StartRound({"3D", "4D", "9H"}, 1);
  Deliver("got_turn_action", Turn(1, 2, {Id("5D")}, 9));
  Frames(30);
  EXPECT_EQ(View(1).PlayField->ChildCount(), 1u);
}

}  // namespace

// Seated again into a running round: the join reply names the field and the
// turn; the seat whose cards lie on top holds the trick, so when the others
// pass back to the player's own play the lead is free.
TEST_F(RoundTest, AfterARejoinThePassesBackToTheOwnPlayOpenAFreeLead) {
  const int pairPower = 100 + CardPowerTable()[static_cast<size_t>(Id("7H"))];
  // A turn in this reply needs field_power with it, or the body is refused. field_card holds a
  // list per seat: the player's pair at 0 and a 4D at 2. The power fits the pair, which makes seat
  // 0 the holder.
  Deliver("got_join_table", {{"mysit", 0},
                             {"turn", 1},
                             {"field_power", pairPower},
                             {"field_card", {{Id("7D"), Id("7H")}, Json::array(), {Id("4D")}, Json::array()}}});
  Deliver("got_sync_time", {{"turnaction", 1}, {"timeremain", 10}, {"isplay", 1}});
  Deliver("got_cards", {{"cards", Ids({"3D", "9H", "KS"})}, {"cardremain", {3, 13, 10, 13}}, {"last_action", {1, 1, 1, 1}}});
  Frames(40);
  EXPECT_EQ(Game().SeatDominator, 0) << "the own pair lies on top";
  // Seats 1, 2 and 3 pass in turn, and the last pass hands the move to seat 0, the holder of the
  // trick.
  for (const auto& [sit, next] : {std::pair{1, 2}, {2, 3}, {3, 0}}) Deliver("got_turn_action", Turn(sit, next, {}));
  EXPECT_EQ(Controller().FieldCardPower, 0) << "a free lead";
  Frames(4 * 60);
  EXPECT_TRUE(Emits("get_turn_action").empty()) << "no automatic pass on a free lead";
  Tap("3D");
  PressBar("UIButtonPlay");
  ASSERT_EQ(Emits("get_turn_action").size(), 1u) << LogText();
  EXPECT_EQ(Emits("get_turn_action")[0].text, R"({"sendcardaction":[1],"cards":[1],"idle":false})");
}

// An automatic pass belongs to its turn: a round that ends before it fires
// takes it along, so nothing goes out in the countdown or the next round.
TEST_F(RoundTest, ARoundEndTakesTheWaitingAutomaticPassAlong) {
  StartRound({"3D", "4D", "9H"}, 1);
  Deliver("got_turn_action", Turn(1, 0, {Id("2S")}, 52));
  // One second into the three that the pass waits, the round ends. The five seconds that follow
  // run past the moment it was due.
  Frames(60);
  Deliver("got_round_end", RoundEnd({-100, 300, -100, -100}));
  Frames(5 * 60);
  StartRound({"5D", "6D"}, 1);
  Frames(5 * 60);
  EXPECT_TRUE(Emits("get_turn_action").empty());
}


// The hand may reach the table after the deal animation has ended, with the
// round's start or later with a resent hand.
TEST_F(RoundTest, AHandThatComesAfterTheDealIsLaidOutAndTakesTaps) {
  for (const bool withTheStart : {true, false}) {
    SCOPED_TRACE(withTheStart ? "with the round's start" : "resent after it");
    Deliver("got_pre_round_start", {{"in_play", {1, 1, 1, 1}}, {"turnsecond", 15}, {"current_seat", 0}});
    // Runs the deal to its end without a hand, so that the cards below arrive late in both cases.
    ASSERT_TRUE(RunFramesUntil([&] { return !Controller().isDealCardsAnimating; })) << LogText();
    Frames(10);
    const Json hand = Ids({"3D", "9H", "KS"});
    Deliver("got_round_start", {{"current_seat", 0}, {"hands", withTheStart ? hand : Json::array()}});
    if (!withTheStart)
      Deliver("got_cards", {{"cards", hand}, {"cardremain", {3, 13, 13, 13}}, {"last_action", {1, 1, 1, 1}}});
    Frames(10);
    EXPECT_EQ(Row(), (std::vector<std::string>{"3D", "9H", "KS"}));
    Tap("9H");
    EXPECT_EQ(Selected(), Ids({"9H"}));
    Deliver("got_round_end", RoundEnd({300, -100, -100, -100}));
    Frames(10);
  }
}


// A five-card play shows its kind's banner in the player's language, grown in
// once the cards have landed; the flash and the bomb draw their own pictures.
TEST_F(RoundTest, AFiveCardPlayShowsItsBannerAndTheEffectsTheirPictures) {
  struct Case {
    int power;
    const char* picture;
  };
  StartRound({"3D", "4D", "9H"}, 1);
  // The hundreds of the power pick the picture: 3 for a straight, 4 for a flush, 5 for a full
  // house, 6 for four of a kind, 7 for a straight flush.
  const Case cases[] = {{321, "bgt_combination_straight_id"},     {406, "bgt_combination_flush_id"},
                        {520, "bgt_combination_fullhouse_id"},    {628, "bgt_combination_fourofakind_id"},
                        {718, "bgt_combination_straightflush_id"}};
  // The same five cards serve for each case; the banner follows the power sent and not the cards,
  // which by themselves are a straight flush.
  const std::vector<int> five = {Id("5C"), Id("6C"), Id("7C"), Id("8C"), Id("9C")};
  platform::ui::Node* banner = rt->Find("BGTCanvas/CenterCombination");
  ASSERT_NE(banner, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    Deliver("got_turn_action", Turn(1, 2, five, c.power));
    EXPECT_TRUE(banner->ActiveSelf());
    auto* picture = rt->Find("BGTCanvas/CenterCombination/CenterCombinationText")->Get<platform::ui::Image>();
    EXPECT_EQ(picture->sprite->name, c.picture);
    EXPECT_EQ(banner->rect.scale.x, 0) << "waits for the cards to land";
    Frames(60);
    EXPECT_EQ(banner->rect.scale.x, 1);
    EXPECT_EQ(picture->GetNode().rect.scale.x, 1);
    EXPECT_TRUE(rt->Find("BGTCanvas/CenterCombination/EffectStar")->Get<platform::ui::ParticleSystem>()->IsPlaying());
    // The pass gives the turn back to seat 1, whose cards lie on top, so the next case starts on a
    // free lead.
    Deliver("got_turn_action", Turn(2, 1, {}));
  }
  Deliver("got_turn_action", Turn(1, 2, {Id("5D"), Id("5C"), Id("5H")}, 210));
  EXPECT_FALSE(banner->ActiveSelf()) << "three cards: no banner";
  EXPECT_EQ(BGTGame::CombinationPicture(718, true), "bgt_combination_straightflush_en");
  // The second argument picks the language, true giving the _en pictures where the game above
  // showed _id. Power 299 is below the five-card kinds and gets an empty name.
  EXPECT_EQ(BGTGame::CombinationPicture(299, true), "");
  // The flash and every frame of the bomb name a picture of the table's own.
  EXPECT_EQ(rt->Find("BGTCanvas/EffectSmackCard")->Get<platform::ui::Image>()->sprite->name, "bgt_effect_smack");
  ASSERT_EQ(Animation().EffectBoomCard->Clip.size(), 6u);
  for (const auto& frame : Animation().EffectBoomCard->Clip) EXPECT_TRUE(frame->name.starts_with("bgt_effect_boom_"));
}

}  // namespace big_two::test
