/*
 * Exercises the shared question popup: the type passed to openPopup selects which controls,
 * captions and actions are set, and a press then runs the stored action. The popup keeps its
 * captions and actions between openings, so what an earlier question left behind can matter to a
 * later one. A press with an action leaves closing to that action, while a press without one
 * closes the popup. The tests log the actions they run by name in one list and compare the list at
 * the end.
 */
#include "foundation/PopupConfirmation.h"

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

class PopupConfirmationTest : public test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    Load([this](platform::Scene& s) { popup = &PopupConfirmation::Create(s); });
  }
  bool Open() { return Active("PopupConfirmation/Panel"); }
  bool CancelShown() { return Active("PopupConfirmation/Panel/gameObjectCancel/buttonCancel"); }
  bool CrossShown() { return Active("PopupConfirmation/Panel/gameObjectX/buttonX"); }
  bool PressConfirm() { return rt->Press("PopupConfirmation/Panel/buttonConfirm"); }
  bool PressCancel() { return rt->Press("PopupConfirmation/Panel/gameObjectCancel/buttonCancel"); }
  bool PressCross() { return rt->Press("PopupConfirmation/Panel/gameObjectX/buttonX"); }

  PopupConfirmation* popup = nullptr;
  std::vector<std::string> ran;
  // Makes an action that only logs its name and does not close the popup. The name is copied into
  // the action because the popup stores it beyond this call; the list is reached through the
  // fixture, which outlives the popup's use in a test.
  PopupConfirmation::ConfirmDelegate Record(std::string name) {
    return [this, name] { ran.push_back(name); };
  }
};

TEST_F(PopupConfirmationTest, TypeDecidesTheControlsCaptionsAndActions) {
  struct Case {
    int type;
    bool cross, cancelButton;
    const char* confirmCaption;
    const char* cancelCaption;
  };
  // Types 0 and 2 are given the caption "Batal" as well, but their cancel label must keep the text
  // set before opening. Only type 1 shows the cancel button and writes its caption.
  const Case cases[] = {
      {0, false, false, "OK", "laid out"},
      {1, false, true, "OK", "Batal"},
      {2, true, false, "OK", "laid out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    popup->textCancel->text = "laid out";
    // Closing first makes the check for an open panel meaningful in every round, since the
    // recorded actions never close it.
    popup->operate(false);
    popup->openPopup(c.type, "Yakin?", "OK", Record("confirm"), "Batal", Record("cancel"));
    EXPECT_TRUE(Open());
    EXPECT_EQ(popup->textDescription->text, "Yakin?");
    EXPECT_EQ(CrossShown(), c.cross);
    EXPECT_EQ(CancelShown(), c.cancelButton);
    EXPECT_EQ(popup->textConfirm->text, c.confirmCaption);
    EXPECT_EQ(popup->textCancel->text, c.cancelCaption);
  }
  // An unknown type changes only the message; the last controls stay.
  popup->openPopup(7, "Lain", "X", Record("other"), "Y", Record("other"));
  EXPECT_TRUE(Open());
  EXPECT_EQ(popup->textDescription->text, "Lain");
  EXPECT_TRUE(CrossShown());
  EXPECT_EQ(popup->textConfirm->text, "OK");
  ran.clear();
  PressConfirm();
  PressCross();
  // The last known type was 2, so the actions stored in that round still run. An "other" in the
  // list would mean that the unknown type had replaced one of them.
  EXPECT_EQ(ran, (std::vector<std::string>{"confirm", "cancel"}));
}

TEST_F(PopupConfirmationTest, ConfirmOnlyKeepsTheEarlierCancelActionButHidesItsControls) {
  popup->openPopup(1, "first", "Ya", Record("confirm1"), "Tidak", Record("cancel1"));
  popup->operate(false);
  popup->openPopup(0, "second", "OK", Record("confirm2"));
  EXPECT_FALSE(CancelShown());
  EXPECT_FALSE(CrossShown());
  // The press reports failure because the button is hidden, so the old action cannot be reached
  // from the screen.
  EXPECT_FALSE(PressCancel());
  EXPECT_TRUE(PressConfirm());
  EXPECT_EQ(ran, (std::vector<std::string>{"confirm2"}));
  // Still stored: the next popup that shows a cancel control without
  // replacing the action would run it.
  ASSERT_TRUE(popup->cancelFunction);
  // Called directly, since the hidden button cannot be pressed.
  popup->cancel();
  EXPECT_EQ(ran.back(), "cancel1");
}

TEST_F(PopupConfirmationTest, AnActionDecidesWhetherToCloseAndNoActionCloses) {
  // The confirm action only records, while the cancel action is null, so one opening covers both
  // sides of the rule.
  popup->openPopup(1, "m", "Ya", Record("confirm"), "Tidak", nullptr);
  PressConfirm();
  EXPECT_TRUE(Open()) << "an action that does not close leaves the popup up";
  EXPECT_EQ(ran.size(), 1u);
  PressCancel();
  EXPECT_FALSE(Open()) << "no cancel action: the button just closes";

  popup->openPopup(2, "m", "Ya", nullptr, "", [this] {
    ran.push_back("closing");
    popup->operate(false);
  });
  PressConfirm();
  EXPECT_FALSE(Open());
  popup->openPopup(2, "m", "Ya", nullptr, "", [this] {
    ran.push_back("closing");
    popup->operate(false);
  });
  PressCross();
  EXPECT_FALSE(Open());
  // Two presses recorded something: the first confirm and the cross. The confirm press with a null
  // action closed the popup without running the cancel action, or "closing" would appear twice.
  EXPECT_EQ(ran, (std::vector<std::string>{"confirm", "closing"}));
}

TEST_F(PopupConfirmationTest, AnActionMayOpenTheNextQuestion) {
  // The first action replaces the stored confirm action while it is itself running, and opens the
  // popup again. The press must therefore not close the panel or touch the description after the
  // action returns, or the second question would be lost.
  popup->openPopup(1, "first", "Ya", [this] { popup->openPopup(0, "second", "OK", Record("second")); }, "Tidak",
                   nullptr);
  PressConfirm();
  EXPECT_EQ(popup->textDescription->text, "second");
  PressConfirm();
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

}  // namespace
}  // namespace foundation
