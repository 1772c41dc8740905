// The QiuQiu command panels in the "DMQ" scene: the buttons' events, the
// panels' looks, the raise slider's amounts through the scene's slider
// access point, the quick raises and their buttons, the pre-selection ticks
// and the auto-call caption.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQRaiseSliderController.h"
#include "domino_qiuqiu/QQRaiseSlider.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "domino_qiuqiu/Vec2Printer.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;
using platform::Decimal;
using ui::Vec2;

// Fixture for the panel tests: SetUp enters the scene, so View, Game and the slider are there
// before a test body runs. The tests call the view's methods in the controller's place and read
// the widgets.
class PanelsTest : public QiuQiuTable {
 protected:
  void SetUp() override {
    QiuQiuTable::SetUp();
    Enter();
  }
  DMQRaiseSliderController& Slider() { return *View().raiseSlider_; }
  static bool ShownSelf(const ui::Button* b) { return b->GetNode().ActiveSelf(); }
  // The ui:: is needed, as the plain name would find this member and not the library function.
  std::string Caption(const ui::Button* b) { return ui::Caption(b)->text; }
};

TEST_F(PanelsTest, EachButtonRaisesTheEventItHoldsWhenPressed) {
  DMQUIManager& view = View();
  std::vector<std::string> raised;
  // Each step shows the panel as the controller shows it in turn: a turn to
  // check, a turn after a raise, the raise panel open, the pre-selections
  // between turns.
  const auto checkTurn = [&view] {
    view.HideAutoCommandPanel();
    view.ShowCommandPanel(true, 1000, 5000, 0);
    view.OnPlayerRaiseEvent(false);
    view.ChangeButtonAllIn(true, true);
  };
  const auto callTurn = [&view] { view.OnPlayerRaiseEvent(true); };
  const auto raisePanel = [&view] {
    view.ShowRaisePanel(true);
    // Switched on by hand, so that the presses do not depend on the chips and bets of a game.
    for (ui::Button* b : {view.RaiseBtn1_, view.RaiseBtn2_, view.RaiseBtn3_}) b->interactable = true;
  };
  const auto betweenTurns = [&view] {
    view.HideCommandPanel();
    view.ShowAutoCommandPanel();
  };
  // A row without a show step uses the panel as the row before left it, so the order of the rows
  // matters: the three quick raises need the raise panel that confirmRaiseBtn's step opened.
  const struct {
    const char* path;
    DMQUIManager::ButtonEvent DMQUIManager::*event;
    std::function<void()> show;
  } buttons[] = {
      {"commandPanel/checkBtn", &DMQUIManager::OnCheckButtonEvent, checkTurn},
      {"commandPanel/raiseBtn", &DMQUIManager::OnRaiseButtonEvent, {}},
      {"commandPanel/foldBtn", &DMQUIManager::OnFoldButtonEvent, {}},
      {"commandPanel/allInBtn", &DMQUIManager::OnAllInButtonEvent, {}},
      {"commandPanel/callBtn", &DMQUIManager::OnCallButtonEvent, callTurn},
      {"commandPanel/confirmRaiseBtn", &DMQUIManager::OnConfirmRaiseButtonEvent, raisePanel},
      {"raiseSliderObj/RaiseBtn1", &DMQUIManager::OnRaise5xEvent, {}},
      {"raiseSliderObj/RaiseBtn2", &DMQUIManager::OnRaise10xEvent, {}},
      {"raiseSliderObj/RaiseBtn3", &DMQUIManager::OnRaise20xEvent, {}},
      {"autoCommandPanel/autoCheckBtn", &DMQUIManager::OnAutoCheckButtonEvent, betweenTurns},
      {"autoCommandPanel/autoFoldBtn", &DMQUIManager::OnAutoCheckFoldButtonEvent, {}},
      {"autoCommandPanel/autoCallBtn", &DMQUIManager::OnAutoCallAnyButtonEvent, {}},
  };
  // All events are set before the first press, each with its own copy of its path, so a button
  // wired to a wrong event records a wrong path.
  for (const auto& b : buttons) view.*b.event = [&raised, path = std::string(b.path)] { raised.push_back(path); };
  std::vector<std::string> expected;
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.path);
    if (b.show) b.show();
    ASSERT_TRUE(rt->Press(std::string("DMQCanvas/DMQUIManager/") + b.path));
    expected.push_back(b.path);
  }
  EXPECT_EQ(raised, expected);
  EXPECT_FALSE(view.RaiseBtn4_->GetNode().ActiveSelf()) << "the fourth quick raise is not shown";
}

TEST_F(PanelsTest, TheCommandPanelOpensWithTheRaiseLimitsAndTheButtonsTheTurnAllows) {
  DMQUIManager& view = View();
  EXPECT_FALSE(view.commandPanel_->ActiveSelf()) << "hidden when the scene starts";
  EXPECT_FALSE(view.IsAutoPlayEnabled);
  EXPECT_TRUE(view.autoPlayOff_->ActiveSelf());

  view.OnPlayerRaiseEvent(true);
  view.ShowCommandPanel(true, 1000, 1500, 200);
  EXPECT_TRUE(view.commandPanel_->ActiveSelf());
  EXPECT_TRUE(view.raiseBtn_->interactable);
  EXPECT_FALSE(ShownSelf(view.checkBtn_));
  EXPECT_TRUE(ShownSelf(view.callBtn_));
  EXPECT_EQ(view.foldBtn_->GetNode().rect.position, (Vec2{-187, 0}));
  EXPECT_EQ(Slider().GetBetValue(), 1000);
  EXPECT_EQ(Slider().betValText_->text, "800") << "the raise above the own bet";

  view.ShowRaisePanel(true);
  EXPECT_TRUE(view.RaisePanelShown_());
  EXPECT_TRUE(view.raiseSliderObj_->ActiveSelf());
  EXPECT_FALSE(ShownSelf(view.raiseBtn_));
  EXPECT_TRUE(ShownSelf(view.confirmRaiseBtn_));
  view.ShowRaisePanel(false);
  EXPECT_TRUE(ShownSelf(view.raiseBtn_));
  EXPECT_FALSE(ShownSelf(view.confirmRaiseBtn_));

  // The all-in button takes the place of call and check, and fold moves from x -187 to 75.
  view.ChangeButtonAllIn(true, false);
  EXPECT_TRUE(ShownSelf(view.allInBtn_));
  EXPECT_FALSE(view.callBtn_->interactable);
  EXPECT_FALSE(ShownSelf(view.callBtn_));
  EXPECT_FALSE(ShownSelf(view.checkBtn_));
  EXPECT_EQ(view.foldBtn_->GetNode().rect.position, (Vec2{75, 0}));

  // A minimum above the maximum: no raise, and the slider keeps its limits.
  view.ShowCommandPanel(true, 2000, 1500, 200);
  EXPECT_FALSE(view.raiseBtn_->interactable);
  // Still the minimum of the earlier call, so a refused pair of limits does not overwrite the
  // valid one.
  EXPECT_EQ(Slider().minBet_, 1000);
  // These limits are valid again, so it is the first argument alone that turns the raise off.
  view.ShowCommandPanel(false, 1000, 1500, 200);
  EXPECT_FALSE(view.raiseBtn_->interactable);
  view.HideCommandPanel();
  EXPECT_FALSE(view.commandPanel_->ActiveSelf());

  view.AutoPlayOn();
  EXPECT_TRUE(view.IsAutoPlayEnabled);
  EXPECT_TRUE(view.autoPlayOn_->ActiveSelf());
  EXPECT_FALSE(view.autoPlayOff_->ActiveSelf());
}

TEST_F(PanelsTest, TheSliderGivesItsAmountThroughTheScenesSliderAndItsMaximumButtonGoesAllIn) {
  QQRaiseSlider::Init(1000, 1500, 200);
  // The slider runs from 0 to 100 between the limits: 33 gives 1000 + 0.33 x 500 = 1165. The 0
  // after the 100 checks that the all-in status is dropped again, and leaves 1000 for the label
  // check below.
  const struct {
    float v;
    int amount;
    bool allIn;
  } cases[] = {{33, 1165, false}, {37, 1185, false}, {100, 1500, true}, {0, 1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    // With an argument this sets the slider's place and with it the amount; without one it reads
    // the place.
    QQRaiseSlider::GetSliderValue(c.v);
    EXPECT_EQ(QQRaiseSlider::GetBetValue(), c.amount);
    EXPECT_EQ(QQRaiseSlider::GetAllInStatus(), c.allIn);
  }
  EXPECT_EQ(Slider().betValText_->text, "800");

  QQRaiseSlider::Init(1000, 1503, 0);
  // This test does not open the raise panel through the view, so the panel is made active for the
  // press.
  View().raiseSliderObj_->SetActive(true);
  ASSERT_TRUE(rt->Press("DMQCanvas/DMQUIManager/raiseSliderObj/maxBtn"));
  EXPECT_TRUE(QQRaiseSlider::GetAllInStatus());
  EXPECT_EQ(QQRaiseSlider::GetBetValue(), 1500) << "the shown amount snapped";
  EXPECT_EQ(QQRaiseSlider::GetMaxBetValue(), 1503) << "the all-in sends the whole maximum";
  EXPECT_EQ(QQRaiseSlider::GetSliderValue(), 100);
}

TEST_F(PanelsTest, AQuickRaiseChoosesItsExactMultipleHeldToTheLimits) {
  // 4 x 500 = 2000 is cut to the maximum and counts as all-in, 1 x 500 is lifted to the minimum. 5
  // x 241 = 1205 stays exact and puts the slider at 205 / 500 = 41 percent. With both limits at
  // 1200 the range is empty: the slider stays at 0 and the amount is not an all-in although it
  // equals the maximum.
  const struct {
    int x;
    int base;
    int min, max;
    int amount;
    float slider;
    bool allIn;
  } cases[] = {{4, 500, 1000, 1500, 1500, 100, true},
               {1, 500, 1000, 1500, 1000, 0, false},
               {5, 241, 1000, 1500, 1205, 41, false},
               {2, 500, 1200, 1200, 1200, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.base));
    QQRaiseSlider::Init(c.min, c.max, 0);
    QQRaiseSlider::SetRaiseNum(c.x, c.base);
    EXPECT_EQ(Slider().RaiseNum(), c.x);
    EXPECT_EQ(QQRaiseSlider::GetBetValue(), c.amount);
    EXPECT_FLOAT_EQ(QQRaiseSlider::GetSliderValue(), c.slider);
    EXPECT_EQ(QQRaiseSlider::GetAllInStatus(), c.allIn);
  }
}

TEST_F(PanelsTest, QuickRaisesOfARaisedRoundGoByTheMaximumOfTheTurnBeingPrepared) {
  DMQGameManager& game = Game();
  DMQUIManager& view = View();
  // In a raised round the multiples go by the current bet: 5, 10 and 20 x 200 are 1000, 2000 and
  // 4000, which all fit 5000.
  game.IsRaise = true;
  game.RoomCurrentBet = 200;
  // The controller's order: chips, quick raises, panels, then the limits.
  view.PlayerChipAmount(5000);
  view.RaiseBtnInteractable();
  view.HideAutoCommandPanel();
  view.OnPlayerRaiseEvent(true);
  view.ShowCommandPanel(true, 400, 5000, 200);
  view.ChangeButtonAllIn(false, true);
  for (const ui::Button* b : {view.RaiseBtn1_, view.RaiseBtn2_, view.RaiseBtn3_}) EXPECT_TRUE(b->interactable);
  EXPECT_EQ(Caption(view.RaiseBtn1_), "5x");
  EXPECT_EQ(Caption(view.RaiseBtn3_), "20x");

  // The quick raises are not refreshed separately here, so ShowCommandPanel itself has to bring
  // them up to the new maximum.
  view.ShowCommandPanel(true, 400, 1999, 200);
  EXPECT_TRUE(view.RaiseBtn1_->interactable);
  EXPECT_FALSE(view.RaiseBtn2_->interactable) << "10 x 200 is above this turn's maximum";

  // Without a raise the multiples go by the stake: 2 x 500 = 1000 still fits the 1200 chips.
  game.IsRaise = false;
  game.RoomStake = 500;
  view.PlayerChipAmount(1200);
  view.RaiseBtnInteractable();
  EXPECT_EQ(Caption(view.RaiseBtn2_), "2x");
  EXPECT_TRUE(view.RaiseBtn1_->interactable);
  EXPECT_TRUE(view.RaiseBtn2_->interactable);
  EXPECT_FALSE(view.RaiseBtn3_->interactable);
}

TEST_F(PanelsTest, ThePreSelectionTicksAndTheAutoCallCaption) {
  DMQUIManager& view = View();
  const auto ticks = [&] {
    return std::vector<bool>{view.checkChecked_->ActiveSelf(), view.checkFoldChecked_->ActiveSelf(),
                             view.callChecked_->ActiveSelf()};
  };
  view.AutoCallAnythingEvent(true);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true}));
  // Shares the first tick with AutoCheckEvent, but leaves the other ticks alone where that one
  // clears them.
  view.AutoCallEvent(true);
  EXPECT_EQ(ticks(), (std::vector<bool>{true, false, true})) << "the others stay";
  view.AutoFoldEvent(true);
  EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));
  view.AutoCheckEvent(true);
  EXPECT_EQ(ticks(), (std::vector<bool>{true, false, false}));
  view.StopAutoAction();
  EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));

  // The same button serves as call and as check; an amount given with false is not shown.
  view.AutoCallChangeValue(true, 2000);
  EXPECT_EQ(Caption(view.autoCheckBtn_), "CALL2K");
  view.AutoCallChangeValue(false, 2000);
  EXPECT_EQ(Caption(view.autoCheckBtn_), "CHECK");
}

}  // namespace
}  // namespace qiuqiu::test
