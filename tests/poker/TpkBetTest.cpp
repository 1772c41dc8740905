// The betting panel and the auto-play button on the poker scene with the
// fake socket and the manual clock: own-turn buttons, the bet panel's
// amounts, pre-selections that act by themselves, and the auto-play lock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/SettingKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "poker/SeatingTable.h"
#include "poker/TPKAutoPlay.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKUIManager.h"
#include "poker/TpkBet.h"
#include "support/DrawnText.h"
#include "table_common/Menu.h"

namespace poker::test {
namespace {

using platform::Decimal;

// Doubles as the local player's seat number and as the index into scriptPlayerPanel, so the seat
// the table sync fills and the one the tests change are the same.
constexpr int kMySeat = 4;
constexpr const char* kRun = "TpkBet/pnlRunAction/";
constexpr const char* kAllin = "TpkBet/pnlAllinAction/";
constexpr const char* kBetPanel = "TpkBet/pnlBetAction/";
constexpr const char* kWaiting = "TpkBet/pnlWaiting/";
constexpr const char* kAutoButton = "TPKUIManager/Table/AutoPlay";

// The betting values of one turn.
struct Turn {
  // The cases fill these by position, so the order matters. What is left to call is tableBet less
  // playerBet: a table bet of 300 with 100 already put in leaves 200.
  Decimal myPot, tableBet, playerBet, raise, mraise, maxraise;
};

// A test writes the amounts straight into the game manager, lets the panel read them through
// ControlWaitAction and ControlAction, presses buttons by their path and compares the raw text the
// fake socket was given.
class TpkBetTest : public SeatingTable {
 protected:
  // The order counts: the scene must be entered before the sync can be delivered, and the values
  // set by hand come after the sync so that they are the ones the panel reads.
  void SetUp() override {
    SeatingTable::SetUp();
    Enter();
    // The table state, the local player seated, ends the loading screen that
    // lies over the table.
    Deliver("sync_sender", Sync({Player(kMySeat, kUserId, "Me", 5000), Player(0, kRina, "Rina", 1000),
                                 Player(7, kTono, "Tono", 1000)}));
    game = rt->FindComponent<TPKGameManager>();
    view = rt->FindComponent<TPKUIManager>();
    bet = rt->FindComponent<TpkBet>();
    autoPlay = rt->FindComponent<TPKAutoPlay>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers unchecked.
    ASSERT_TRUE(game && view && bet && autoPlay);
    // Bets on a street without a bet are multiples of this value: five times it is the 500
    // expected of the quick button.
    game->bigBlind = 100;
    game->mySeatID = kMySeat;
    game->mePlay = 1;
    game->meFold = 0;
    // The local player and two others in the hand, all with chips.
    Players({kMySeat, 0, 7}, {});
    // Whatever was sent while entering is forgotten, so a test sees its own messages alone.
    Socket().ClearEmits();
  }

  // Seats in the hand; those in `allIn` have no chips left.
  void Players(const std::vector<int>& inHand, const std::vector<int>& allIn) {
    // Every seat is emptied first, or players of an earlier case would still count as being in the
    // hand.
    for (TPKPlayer* seat : view->scriptPlayerPanel) {
      seat->isplay = 0;
      seat->chip = 0;
    }
    for (int s : inHand) {
      TPKPlayer& seat = *view->scriptPlayerPanel[static_cast<size_t>(s)];
      seat.isplay = 1;
      seat.chip = 1000;
    }
    // Runs after the chips were dealt out above and takes them away again. A seat listed here must
    // be in `inHand` too, as being all-in means isplay 1 with no chips, not an empty seat.
    for (int s : allIn) view->scriptPlayerPanel[static_cast<size_t>(s)]->chip = 0;
  }

  // Stores the values only; the panel is not told until one of its Control methods is called.
  void Set(const Turn& t) {
    game->myPot = t.myPot;
    game->tableBet = t.tableBet;
    game->playerBet = t.playerBet;
    game->raise = t.raise;
    game->mraise = t.mraise;
    game->maxraise = t.maxraise;
  }
  // A turn message of a betting phase: the row first, then the own turn.
  void OwnTurn(const Turn& t) {
    Set(t);
    bet->ControlWaitAction();
    // Without a pre-selection this call shows the buttons; with one made on the row it can send
    // the action at once, so a test must choose before calling OwnTurn.
    bet->ControlAction();
  }

  // The messages in sending order since the last ClearEmits. Comparing text rather than parsed
  // values also fixes the key order and the number format, such as 200.0.
  std::vector<std::string> Actions() {
    std::vector<std::string> out;
    for (const auto& e : Socket().EmitsOf("turnaction_listener")) out.push_back(e.text);
    return out;
  }
  // The path must lead to a node with a Text on it, since neither lookup is checked.
  std::string Label(const std::string& path) { return rt->Find(path)->Get<platform::ui::Text>()->text; }
  // Shown alone is not enough: a locked raise button stays visible but has interactable off.
  bool Pressable(const std::string& path) {
    return Shown(path) && rt->Find(path)->Get<platform::ui::Button>()->interactable;
  }
  // The name of the sprite tells whether a choice is marked; tests compare it with the active and
  // inactive names kept in TpkBet.
  std::string Mark(const std::string& button, const std::string& image) {
    return rt->Find(std::string(kWaiting) + button + "/" + image)->Get<platform::ui::Image>()->SpriteName();
  }
  platform::ui::Slider& Slider() { return *bet->layout._sliderBetAction; }
  // The pointer down on the bet slider's track at `v`, then up.
  bool Slide(float v) { return rt->Slide(std::string(kBetPanel) + "_sliderBetAction", v); }

  TPKGameManager* game = nullptr;
  TPKUIManager* view = nullptr;
  TpkBet* bet = nullptr;
  TPKAutoPlay* autoPlay = nullptr;
};

// 200 to call, and a maximum of 1000 below the stack of 5000, so the maximum and not the stack
// ends the slider.
const Turn kFacingBet{5000, 200, 0, 200, 200, 1000};
// Nothing to call and a raise of 0, so the quick buttons have to count in big blinds here. Stack
// and maximum are equal.
const Turn kNobodyBet{5000, 0, 0, 0, 0, 5000};
// A call larger than the stack.
const Turn kShort{500, 800, 0, 800, 800, 800};
// The big blind's own option: the blind matches the table bet, a raise is
// allowed.
const Turn kOption{4900, 100, 100, 100, 200, 100000};

// Fold, check and call carry an empty type and zero amounts, yet all four keys are still sent.
std::string Body(const char* action) {
  return std::string(R"({"action":")") + action + R"(","typeAction":"","betAmount":0.0,"amount":0.0})";
}
// The amounts come in as text, not numbers, so that a change from 400.0 to 400 would fail the
// comparison.
std::string BetBody(const char* type, const char* betAmount, const char* amount) {
  return std::string(R"({"action":"BET","typeAction":")") + type + R"(","betAmount":)" + betAmount +
         R"(,"amount":)" + amount + "}";
}

TEST_F(TpkBetTest, TheOwnTurnShowsTheButtonsOfItsLayout) {
  struct Case {
    const char* name;
    Turn turn;
    std::vector<int> allIn;
    // Copied to isRaiseActive, which decides whether a raise button on show can be pressed.
    bool raiseActive;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    std::string callLabel;  // path of the call label and its text
    std::string callText;
  };
  const std::string run = kRun, allin = kAllin;
  // The layout follows from the amounts. The big blind's option has 100 - 100 = 0 to call, which
  // means check, with a raise still open. In the last case 50 is to be called from a stack of 90
  // and the maximum is 50 as well, so neither a raise nor an all-in is offered. When seats 0 and 7
  // have no chips, nobody is left to raise against.
  const Case cases[] = {
      {"check or bet",
       kNobodyBet,
       {},
       true,
       {run + "_btnPnlFold", run + "objPnlCheck/_btnPnlCheck", run + "objPnlBet/_btnPnlBet"},
       {run + "objPnlCall", run + "objPnlRaise", run + "objPnlAllin", "TpkBet/pnlAllinAction", "TpkBet/pnlWaiting"},
       "",
       ""},
      {"call or raise, the raise locked by the scene",
       kFacingBet,
       {},
       false,
       {run + "objPnlCall/_btnPnlCall", run + "objPnlRaise"},
       {run + "objPnlCheck", run + "objPnlBet", run + "objPnlAllin", "TpkBet/pnlAllinAction"},
       run + "objPnlCall/_btnPnlCall/_labelBtnPnlCall",
       "200"},
      {"every other player all-in: call only",
       kFacingBet,
       {0, 7},
       true,
       {allin + "_btnAllinFold", allin + "_btnAllinCall"},
       {allin + "_btnAllinAction", "TpkBet/pnlRunAction"},
       allin + "_btnAllinCall/_LabelBtnAllinCall",
       "200"},
      {"a call above the stack: all-in only",
       kShort,
       {},
       true,
       {allin + "_btnAllinFold", allin + "_btnAllinAction"},
       {allin + "_btnAllinCall", "TpkBet/pnlRunAction"},
       "",
       ""},
      {"nothing to call but a raise allowed: check or raise, no call of 0",
       kOption,
       {},
       true,
       {run + "_btnPnlFold", run + "objPnlCheck/_btnPnlCheck", run + "objPnlRaise/_btnPnlRaise"},
       {run + "objPnlCall", run + "objPnlBet", run + "objPnlAllin", "TpkBet/pnlAllinAction"},
       "",
       ""},
      {"a stack below the big blind, the call at the maximum: call, no all-in",
       {90, 50, 0, 10, 40, 50},
       {},
       true,
       {run + "objPnlCall/_btnPnlCall"},
       {run + "objPnlAllin", run + "objPnlRaise", run + "objPnlCheck"},
       run + "objPnlCall/_btnPnlCall/_labelBtnPnlCall",
       "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Players({kMySeat, 0, 7}, c.allIn);
    // Set before the turn, because the buttons are laid out during OwnTurn.
    bet->isRaiseActive = c.raiseActive;
    OwnTurn(c.turn);
    for (const auto& path : c.shown) EXPECT_TRUE(Shown(path)) << path;
    for (const auto& path : c.hidden) EXPECT_FALSE(Shown(path)) << path;
    if (!c.callLabel.empty()) {
      EXPECT_EQ(Label(c.callLabel), c.callText);
    }
    // Only some layouts contain the raise. Where it is on show, it must be visible even when
    // locked, with just its pressability following the flag.
    if (Shown(run + "objPnlRaise")) {
      EXPECT_EQ(Pressable(run + "objPnlRaise/_btnPnlRaise"), c.raiseActive);
    }
    // With no pre-selection made, showing the buttons must not send anything.
    EXPECT_TRUE(Actions().empty());
    // Closes the panels, so that the next case's hidden paths are not judged by what this one left
    // open.
    bet->InActivePanelControl();
  }
}

// Each button's words, caption and amount, stand centred in it; on a
// pre-selection, centred in the part right of its mark.
TEST_F(TpkBetTest, EveryButtonsWordsStandCentredInIt) {
  namespace ui = platform::ui;
  struct Case {
    const char* name;
    Turn turn;
    // True stops after ControlWaitAction, so the row's own buttons are measured and not those of
    // the turn.
    bool waiting;            // the row between turns, else the own turn
    const char* openPanel;   // pressed to open the bet panel
  };
  const Case cases[] = {
      {"the row facing a bet", kFacingBet, true, nullptr},
      {"the row when nobody bet", kNobodyBet, true, nullptr},
      {"call or raise, then the bet panel", kFacingBet, false, "objPnlRaise/_btnPnlRaise"},
      {"check or bet", kNobodyBet, false, nullptr},
      {"all-in only", kShort, false, nullptr},
      {"check or all-in", {60, 0, 0, 0, 0, 60}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before the new amounts, as the previous case may have left its bet panel open.
    bet->InActivePanelControl();
    Set(c.turn);
    bet->ControlWaitAction();
    if (!c.waiting) bet->ControlAction();
    if (c.openPanel) {
      ASSERT_TRUE(rt->Press(std::string(kRun) + c.openPanel));
    }
    int words = 0;
    std::vector<const ui::Node*> buttons;
    // Walks the tree from the panel's root and turns back at an inactive node, so buttons under a
    // hidden panel are not measured even if they are active themselves.
    const std::function<void(const ui::Node&)> collect = [&](const ui::Node& n) {
      if (!n.ActiveSelf()) return;
      if (n.Get<ui::Button>()) buttons.push_back(&n);
      for (const auto& child : n.Children()) collect(*child);
    };
    collect(bet->GetNode());
    for (const ui::Node* button : buttons) {
      const ui::Node& b = *button;
      const ui::Rect box = b.WorldRect();
      // The free part starts at the button's left edge unless a child image, the mark, pushes it
      // to that image's right edge. For a button from 100 to 300 with a mark ending at 140, the
      // words belong at (140 + 300) / 2 = 220, not at 200.
      float left = box.x;
      for (const auto& child : b.Children())
        if (child->Get<ui::Image>()) left = child->WorldRect().x + child->WorldRect().width;
      for (const auto& child : b.Children()) {
        const ui::Text* text = child->Get<ui::Text>();
        // Hidden and empty texts have no drawn line to measure and are not counted.
        if (!text || !child->ActiveInHierarchy() || text->text.empty()) continue;
        ++words;
        // Measures the drawn line and not the text's rectangle, since a centred rectangle can
        // still hold words set to one side. The tolerance is 1.5 units.
        EXPECT_NEAR(::test::DrawnLine(*text).Centre(), (left + box.x + box.width) / 2, 1.5f)
            << b.Name() << "/" << child->Name() << " \"" << text->text << "\"";
      }
    }
    // Guards the loops above: had no button been found, no position would have been checked and
    // the case would pass without testing anything.
    EXPECT_GE(words, 2);
  }
}

TEST_F(TpkBetTest, EachButtonSendsItsActionAndReturnsToTheWaitingRow) {
  struct Case {
    const char* name;
    Turn turn;
    std::string press;
    std::string body;
  };
  const std::string run = kRun, allin = kAllin;
  // The last case has a stack of 60, under the big blind of 100, with nothing to call: its all-in
  // sends the whole 60 and an amount of 0.
  const Case cases[] = {
      {"fold", kFacingBet, run + "_btnPnlFold", Body("FOLD")},
      {"call", kFacingBet, run + "objPnlCall/_btnPnlCall", Body("CALL")},
      {"check", kNobodyBet, run + "objPnlCheck/_btnPnlCheck", Body("CHECK")},
      {"check on the big blind's option", kOption, run + "objPnlCheck/_btnPnlCheck", Body("CHECK")},
      {"fold on the all-in panel", kShort, allin + "_btnAllinFold", Body("FOLD")},
      // The server's maximum as it stands, though the stack is 500.
      {"all-in", kShort, allin + "_btnAllinAction", BetBody("ALLIN", "800.0", "800.0")},
      {"all-in below the big blind", {60, 0, 0, 0, 0, 60}, run + "objPnlAllin/_btnPnlAllin",
       BetBody("ALLIN", "60.0", "0.0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the turn rather than before the press, so an action sent too early would show
    // up as a second entry.
    Socket().ClearEmits();
    OwnTurn(c.turn);
    // Switched on by hand so that the check after the press proves that acting stops the turn
    // timer.
    game->startTurnTimer = true;
    ASSERT_TRUE(rt->Press(c.press));
    EXPECT_EQ(Actions(), std::vector<std::string>{c.body});
    EXPECT_TRUE(Shown("TpkBet/pnlWaiting"));
    EXPECT_FALSE(Shown("TpkBet/pnlRunAction"));
    EXPECT_FALSE(Shown("TpkBet/pnlAllinAction"));
    EXPECT_FALSE(game->startTurnTimer);
    EXPECT_FALSE(game->Play);
  }
}

TEST_F(TpkBetTest, TheRaisePanelSendsTheSliderAmount) {
  OwnTurn(kFacingBet);
  ASSERT_TRUE(rt->Press(std::string(kRun) + "objPnlRaise/_btnPnlRaise"));
  EXPECT_TRUE(Shown("TpkBet/pnlBetAction"));
  EXPECT_FALSE(Shown(std::string(kRun) + "objPnlRaise"));
  // The panel opens at the start of the track, which stands for the minimum of 200 and not for
  // zero.
  EXPECT_EQ(Slider().Value(), 0);
  EXPECT_EQ(Label(std::string(kBetPanel) + "_labelSlider"), "200");

  // The track is quadratic, giving fine steps near the minimum: 200 + 800 x 0.7 x 0.7 = 592, shown
  // as 590. At half it is 200 + 800 x 0.25 = 400.
  ASSERT_TRUE(Slide(0.7f));
  EXPECT_EQ(Label(std::string(kBetPanel) + "_labelSlider"), "590");
  ASSERT_TRUE(Slide(0.5f));
  ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetConfirm"));
  EXPECT_EQ(Actions(), std::vector<std::string>{BetBody("RAISE", "400.0", "200.0")});
  EXPECT_FALSE(Shown("TpkBet/pnlBetAction"));

  // The maximum button: the smaller of stack and maximum, as all-in.
  Socket().ClearEmits();
  // Here the stack of 800 is below the maximum of 1000, so the end of the track is 800 and the
  // type changes from RAISE to ALLIN.
  OwnTurn({800, 200, 0, 200, 200, 1000});
  ASSERT_TRUE(rt->Press(std::string(kRun) + "objPnlRaise/_btnPnlRaise"));
  ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetAllin"));
  EXPECT_EQ(Slider().Value(), 1);
  ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetConfirm"));
  EXPECT_EQ(Actions(), std::vector<std::string>{BetBody("ALLIN", "800.0", "200.0")});
}

// Bank 4,900 against a maximum of 100,000: the slider at half once sent a
// raise of 25,150, and later went all in at 30 % of its track. The track now
// leads from the minimum up to the bank; past the bank the raise is the bank,
// all in.
TEST_F(TpkBetTest, TheSlidersTrackLeadsUpToTheOwnBankAndARaiseAboveItIsNeverSent) {
  // The track runs from 300 to 4900, the smaller of bank and maximum; at half it gives 300 + 4600
  // x 0.25 = 1450.
  const Turn bigTable{4900, 300, 0, 300, 300, 100000};
  struct Case {
    const char* name;
    float slide;
    const char* label;
    const char* press;  // in the bet panel, after the slide
    std::string body;
  };
  // In the first case the curve gives 714 and both label and message say 710. Twenty raises would
  // be 6000: within the table's maximum, so the button can be pressed, but above the bank, so 4900
  // goes out as an all-in. Ten raises are 3000 and stay a plain raise.
  const Case cases[] = {
      {"0.3 of the track: 300 + 4600 x 0.09", 0.3f, "710", nullptr, BetBody("RAISE", "710.0", "300.0")},
      {"half of the track", 0.5f, "1.45K", nullptr, BetBody("RAISE", "1450.0", "300.0")},
      {"the end of the track", 1, "4.9K", nullptr, BetBody("ALLIN", "4900.0", "300.0")},
      {"twenty raises", 0.5f, "1.45K", "_btnBetTwenty", BetBody("ALLIN", "4900.0", "300.0")},
      {"ten raises fit", 0.5f, "1.45K", "_btnBetTen", BetBody("RAISE", "3000.0", "300.0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Socket().ClearEmits();
    OwnTurn(bigTable);
    ASSERT_TRUE(rt->Press(std::string(kRun) + "objPnlRaise/_btnPnlRaise"));
    ASSERT_TRUE(Slide(c.slide));
    // Read before the quick button is pressed, which is why the last two cases expect 1.45K
    // although they send other amounts.
    EXPECT_EQ(Label(std::string(kBetPanel) + "_labelSlider"), c.label);
    if (c.press) {
      ASSERT_TRUE(rt->Press(std::string(kBetPanel) + c.press));
    }
    ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetConfirm"));
    EXPECT_EQ(Actions(), std::vector<std::string>{c.body});
  }
}

TEST_F(TpkBetTest, QuickRaisesSetTheirMultipleAndMoveTheSlider) {
  // The multiples count from the raise of 300, not from the 400 in mraise: five give 1500, ten
  // 3000, and twenty give 6000, above the maximum of 5000, so that button is locked.
  OwnTurn({9000, 300, 0, 300, 400, 5000});
  ASSERT_TRUE(rt->Press(std::string(kRun) + "objPnlRaise/_btnPnlRaise"));
  EXPECT_TRUE(Pressable(std::string(kBetPanel) + "_btnBetFive"));
  EXPECT_TRUE(Pressable(std::string(kBetPanel) + "_btnBetTen"));
  EXPECT_FALSE(Pressable(std::string(kBetPanel) + "_btnBetTwenty"));
  // Press reports false for a locked button, so the amount stays as it was.
  EXPECT_FALSE(rt->Press(std::string(kBetPanel) + "_btnBetTwenty"));

  ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetTen"));
  // The slider's position is worked back from the amount with a square root: (3000 - 300) / (5000
  // - 300) is about 0.574, and its root is 0.758.
  EXPECT_NEAR(Slider().Value(), 0.758, 5e-4);
  EXPECT_EQ(Label(std::string(kBetPanel) + "_labelSlider"), "3K");
  ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetConfirm"));
  EXPECT_EQ(Actions(), std::vector<std::string>{BetBody("RAISE", "3000.0", "300.0")});

  // A bet: multiples of the big blind, the type "BET".
  Socket().ClearEmits();
  // With a raise of 0 the multiple is taken of the big blind: 5 x 100 = 500, sent with nothing to
  // call.
  OwnTurn(kNobodyBet);
  ASSERT_TRUE(rt->Press(std::string(kRun) + "objPnlBet/_btnPnlBet"));
  ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetFive"));
  ASSERT_TRUE(rt->Press(std::string(kBetPanel) + "_btnBetConfirm"));
  EXPECT_EQ(Actions(), std::vector<std::string>{BetBody("BET", "500.0", "0.0")});
}

TEST_F(TpkBetTest, APreselectionActsByItselfWhenTheTurnComes) {
  struct Case {
    const char* name;
    std::string select;
    // The choice is made against these amounts and judged against those of `turn`, so two
    // different sets stand for a bet made in between.
    Turn waiting;  // the row while another seat is in turn
    Turn turn;     // the local turn
    std::vector<std::string> sent;
    bool staysSelected = false;  // for the player to act by hand
  };
  // A plain call holds for its amount only: chosen at 200, it is dropped when the turn asks for
  // 600, whereas call any accepts the 600. Check/fold depends on what is left to call and not on
  // the table bet, so the option's 100 - 100 = 0 leads to a check.
  const Case cases[] = {
      {"call", "objAutoCall/_btnAutoCall", kFacingBet, kFacingBet, {Body("CALL")}},
      {"call, then a raise before the turn: dropped", "objAutoCall/_btnAutoCall", kFacingBet,
       {5000, 600, 0, 600, 800, 5000}, {}},
      {"call any, then a raise: calls the new amount", "_btnAutoCallAny", kFacingBet, {5000, 600, 0, 600, 800, 5000},
       {Body("CALL")}},
      {"call any when nobody bet: checks", "_btnAutoCallAny", kNobodyBet, kNobodyBet, {Body("CHECK")}},
      {"check/fold facing a bet: folds", "_btnAutoCekFold", kFacingBet, kFacingBet, {Body("FOLD")}},
      {"check/fold when nobody bet: checks", "_btnAutoCekFold", kNobodyBet, kNobodyBet, {Body("CHECK")}},
      // The row offered check while the others called the blind: the turn checks, never folds.
      {"check/fold on the big blind's option: checks", "_btnAutoCekFold", kOption, kOption, {Body("CHECK")}},
      {"check on the big blind's option", "objAutoCheck/_btnAutoCheck", kOption, kOption, {Body("CHECK")}},
      {"check, then a bet: stays for the player", "objAutoCheck/_btnAutoCheck", kNobodyBet, kFacingBet, {}, true},
      {"call on an all-in turn: all-in with the maximum", "objAutoCall/_btnAutoCall", kShort, kShort,
       {BetBody("ALLIN", "800.0", "800.0")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that sent nothing leaves the own-turn buttons open; they are closed before the row is
    // built again.
    bet->InActivePanelControl();
    Socket().ClearEmits();
    Set(c.waiting);
    bet->ControlWaitAction();
    ASSERT_TRUE(rt->Press(std::string(kWaiting) + c.select));
    // Runs the row again with the new amounts before the turn itself, so the choice has to survive
    // an update of the row to be acted on.
    OwnTurn(c.turn);
    EXPECT_EQ(Actions(), c.sent);
    // Sent: the row is back. Not sent: the own-turn buttons stay.
    EXPECT_EQ(Shown("TpkBet/pnlWaiting"), !c.sent.empty());
    // A choice is used up by acting and also cleared when dropped. Only the check that met a bet
    // remains, together with the buttons for the player.
    EXPECT_EQ(bet->isAutoCall || bet->isAutoCallAny || bet->isAutoCheck || bet->isAutoCheckFold, c.staysSelected);
    // These four must be down after every case, whether or not an action was sent.
    EXPECT_FALSE(bet->cFold || bet->cCheck || bet->cCall || bet->cRaise);
  }
}

TEST_F(TpkBetTest, ThePreselectionRowHoldsOneChoiceAndFollowsTheCall) {
  // The label shows what is missing and not the table bet: 300 - 100 = 200.
  Set({5000, 300, 100, 200, 400, 5000});
  bet->ControlWaitAction();
  EXPECT_TRUE(Shown(std::string(kWaiting) + "objAutoCall"));
  EXPECT_FALSE(Shown(std::string(kWaiting) + "objAutoCheck"));
  EXPECT_EQ(Label(std::string(kWaiting) + "objAutoCall/_btnAutoCall/_labelBtnAutoCall"), "200");

  ASSERT_TRUE(rt->Press(std::string(kWaiting) + "_btnAutoCallAny"));
  EXPECT_EQ(Mark("_btnAutoCallAny", "_imgAutoCallAny"), TpkBet::imgAutoCallAny);
  // Choosing one button takes back the other, so both the flags and the two marks have to change.
  ASSERT_TRUE(rt->Press(std::string(kWaiting) + "_btnAutoCekFold"));
  EXPECT_EQ(Mark("_btnAutoCallAny", "_imgAutoCallAny"), TpkBet::imgInActiveAutoCallAny);
  EXPECT_EQ(Mark("_btnAutoCekFold", "_imgAutoCekFold"), TpkBet::imgAutoCekFold);
  EXPECT_TRUE(bet->isAutoCheckFold);
  EXPECT_FALSE(bet->isAutoCallAny);
  // A second press on the chosen button takes the choice back and leaves none.
  ASSERT_TRUE(rt->Press(std::string(kWaiting) + "_btnAutoCekFold"));
  EXPECT_FALSE(bet->isAutoCheckFold);
  EXPECT_EQ(Mark("_btnAutoCekFold", "_imgAutoCekFold"), TpkBet::imgInActiveAutoCekFold);

  // More to call than the stack: the row offers the stack.
  Set({150, 300, 100, 200, 400, 150});
  bet->ControlWaitAction();
  EXPECT_EQ(Label(std::string(kWaiting) + "objAutoCall/_btnAutoCall/_labelBtnAutoCall"), "150");
  Set(kNobodyBet);
  // With nothing to call, the check takes the place of the call in the row.
  bet->ControlWaitAction();
  EXPECT_FALSE(Shown(std::string(kWaiting) + "objAutoCall"));
  EXPECT_TRUE(Shown(std::string(kWaiting) + "objAutoCheck"));
}

TEST_F(TpkBetTest, ThePanelStaysAwayFromWatchersFoldersAndAnEmptyStack) {
  Set(kFacingBet);
  // A seat of -1 stands for a watcher; the other values would allow the row, so the seat alone
  // keeps it away.
  game->mySeatID = -1;
  bet->ControlWaitAction();
  EXPECT_FALSE(Shown("TpkBet/pnlWaiting"));

  game->mySeatID = kMySeat;
  bet->ControlWaitAction();
  // Proves that the row does appear for a seated player, or the hidden checks that follow would
  // say nothing.
  ASSERT_TRUE(Shown("TpkBet/pnlWaiting"));
  // An empty stack takes away a row already on show and also keeps the own turn from opening
  // either panel.
  game->myPot = 0;
  bet->ControlWaitAction();
  EXPECT_FALSE(Shown("TpkBet/pnlWaiting"));
  bet->ControlAction();
  EXPECT_FALSE(Shown("TpkBet/pnlRunAction"));
  EXPECT_FALSE(Shown("TpkBet/pnlAllinAction"));

  // The local seat folds: the panel goes and its pre-selection with it.
  OwnTurn(kFacingBet);
  ASSERT_TRUE(Shown("TpkBet/pnlRunAction"));
  // Set directly instead of through the row, as the own-turn buttons are showing at this point.
  bet->isAutoCallAny = true;
  TPKPlayer& me = *view->scriptPlayerPanel[kMySeat];
  // Marks the seat as the user's own before it folds, since the fold has to close the user's
  // betting panel.
  me.isLocal = true;
  me.ShowActionFold();
  EXPECT_FALSE(Shown("TpkBet/pnlRunAction"));
  EXPECT_FALSE(bet->isAutoCallAny);
  // OwnTurn has put the stack back to 5000, so it is the fold and not an empty stack that keeps
  // the row hidden here.
  bet->ControlWaitAction();
  EXPECT_FALSE(Shown("TpkBet/pnlWaiting"));
  EXPECT_TRUE(Actions().empty());
}

TEST_F(TpkBetTest, AmountsBeyondTheMoneyTypeAreLoggedAndDropped) {
  // The stack plus the own bet does not fit in a decimal.
  OwnTurn({Decimal::Max(), 200, 1, 200, 200, 1000});
  // The overflow ends in the log under the method's name and does not escape to the caller; no
  // own-turn panel opens with amounts that could not be worked out.
  EXPECT_TRUE(Logged("TpkBet ControlAction")) << LogText();
  EXPECT_FALSE(Shown("TpkBet/pnlRunAction"));
  EXPECT_FALSE(Shown("TpkBet/pnlAllinAction"));

  // Twenty times the raise does not fit: the quick buttons are left as
  // they were and the panel still opens.
  OwnTurn({Decimal::Max(), 200, 0, Decimal::Max() / 10, 200, Decimal::Max()});
  // The own bet is 0 this time, so the turn itself still adds up and the raise button appears.
  // Only opening the panel overflows: 20 x Max / 10 is twice the largest value.
  ASSERT_TRUE(rt->Press(std::string(kRun) + "objPnlRaise/_btnPnlRaise"));
  EXPECT_TRUE(Logged("TpkBet open")) << LogText();
  EXPECT_TRUE(Shown("TpkBet/pnlBetAction"));
  EXPECT_TRUE(Actions().empty());
}

TEST_F(TpkBetTest, TheTeardownReleasesThePanelAndTheButton) {
  // Without a language file the default texts stand as they are.
  EXPECT_EQ(Label(std::string(kWaiting) + "_btnAutoCekFold/_txtAutoCekFold"), "Tutup/Cek");
  EXPECT_EQ(autoPlay->textAuto->text, "Main Otomatis");
  OwnTurn(kFacingBet);
  // Made active so that the press further down is aimed at a visible button and not stopped by a
  // hidden node.
  view->autoPlay->GetNode().SetActive(true);
  // Clearing the network manager must also let go of the references held by the bet panel and the
  // auto-play button, as the next two checks show.
  Network()->ClearReference();
  EXPECT_EQ(bet->tpk, nullptr);
  EXPECT_EQ(autoPlay->_nwk, nullptr);

  // Nothing the released parts are asked or pressed for reaches them.
  rt->Press(std::string(kRun) + "_btnPnlFold");
  rt->Press(kAutoButton);
  bet->ControlAction();
  bet->ControlWaitAction();
  bet->InActivePanelControl();
  bet->setBetAmount(0.5f);
  autoPlay->AutoPlay(true);
  autoPlay->AutoClick();
  EXPECT_TRUE(Actions().empty());
  EXPECT_TRUE(Socket().EmitsOf("user_autoplay").empty());
}

TEST_F(TpkBetTest, AutoPlayIsAskedOnceUntilTheServerAnswers) {
  // The button must be active for the presses to arrive; the hidden case is tested at the end.
  view->autoPlay->GetNode().SetActive(true);
  ASSERT_TRUE(rt->Press(kAutoButton));
  // The first press sets the lock, so this one is taken by the button but sends no second request.
  ASSERT_TRUE(rt->Press(kAutoButton));
  auto sent = Socket().EmitsOf("user_autoplay");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, R"({"sessionId":"sess-1","userKey":"key-1","uid":1001,"tableId":12})");
  // The request carries the session and the user key, so neither may turn up in the log.
  for (const char* secret : {"sess-1", "key-1"}) EXPECT_FALSE(Logged(secret)) << secret;

  // The answer turns the button on; presses wait one more second.
  autoPlay->AutoPlay(true);
  EXPECT_EQ(autoPlay->textbtnAuto->text, "ON");
  // The word sits to the right of the middle for ON and to the left for OFF, in step with the
  // image chosen from imagebtnAuto.
  EXPECT_EQ(autoPlay->textbtnAuto->GetNode().rect.position, (platform::ui::Vec2{25, 0}));
  EXPECT_EQ(autoPlay->imgBtnAuto->SpriteName(), autoPlay->imagebtnAuto[1]);
  // Fifty frames are still within the second and seventy are past it. The press succeeds both
  // times because the lock lies in the handler and not in the button, so only the number of
  // requests shows the difference.
  Frames(50);
  ASSERT_TRUE(rt->Press(kAutoButton));
  EXPECT_EQ(Socket().EmitsOf("user_autoplay").size(), 1u);
  Frames(20);
  ASSERT_TRUE(rt->Press(kAutoButton));
  EXPECT_EQ(Socket().EmitsOf("user_autoplay").size(), 2u);

  autoPlay->AutoPlay(false);
  EXPECT_EQ(autoPlay->textbtnAuto->text, "OFF");
  EXPECT_EQ(autoPlay->textbtnAuto->GetNode().rect.position, (platform::ui::Vec2{-25, 0}));
  EXPECT_EQ(autoPlay->imgBtnAuto->SpriteName(), autoPlay->imagebtnAuto[0]);

  // A hidden button is free again at once.
  view->autoPlay->GetNode().SetActive(false);
  // Sets the lock by hand as if a request were open. With the button hidden, the report must lift
  // it within the call, as no frames are run before the check.
  autoPlay->isClickAutoPlay = true;
  autoPlay->AutoPlay(false);
  EXPECT_FALSE(autoPlay->isClickAutoPlay);
}

TEST_F(TpkBetTest, AnOnReportTurnsTheMenuSwitchOnWhenItIsOff) {
  auto& menu = table_common::Menu::Create(rt->CurrentScene());
  Frames();
  // Joins the button to this menu, so that a report can change the switch there as well as the
  // stored setting.
  autoPlay->SetMenu(menu);
  prefs->SetInt(foundation::SettingKeys::auto_play, 0);
  // Switch and stored setting both start at 0, and the report has to bring both to 1.
  menu.setting[4] = 0;
  autoPlay->AutoPlay(true);
  EXPECT_EQ(prefs->GetInt(foundation::SettingKeys::auto_play), 1);
  EXPECT_EQ(menu.setting[4], 1);
  Frames(30);
  // Already on: left alone.
  autoPlay->AutoPlay(true);
  // A method that simply flipped the switch would have put it back to 0 on the second report.
  EXPECT_EQ(menu.setting[4], 1);
}

}  // namespace
}  // namespace poker::test
