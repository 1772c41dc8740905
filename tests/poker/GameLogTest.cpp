// The hand log panel: lines split at 100 text units, older lines pushed up
// by a line step, the oldest dropped past the limit, open, close and clear.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "poker/TPKGameLog.h"
#include "poker/TPKGameLogController.h"
#include "poker/TPKSceneLayout.h"
#include "support/TestWorld.h"

namespace poker::test {
namespace {

class GameLogTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rt->RegisterScene("Log", [this](platform::Scene& s) {
      panel = &TPKGameLogController::Create(s);
      // Placed where the poker scene places it.
      ApplyTPKLayout(s.Root());
    });
    rt->LoadScene("Log");
    Frames();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto* line : panel->logs_) texts.push_back(line->text);
    return texts;
  }
  float Y(size_t i) const { return panel->logs_[i]->GetNode().rect.position.y; }

  TPKGameLogController* panel = nullptr;
};

TEST_F(GameLogTest, LongTextsSplitIntoLinesOfAHundredUnits) {
  const std::string a(100, 'a'), b(100, 'b'), c(50, 'c');
  TPKGameLog::AddLog(a + b + c);
  ASSERT_EQ(Texts(), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(Y(0), 100);
  EXPECT_EQ(Y(1), 60);
  EXPECT_EQ(Y(2), 20);
  EXPECT_EQ(panel->logs_[2]->fontSize, 25);

  // Exactly 200 gives two full lines with either splitting form.
  for (bool sized : {false, true}) {
    panel->ResetLog();
    sized ? panel->AddLog(a + b, 18) : panel->AddLog(a + b);
    EXPECT_EQ(Texts(), (std::vector<std::string>{a, b})) << sized;
  }
  EXPECT_EQ(Y(0), 45) << "the sized form steps by 30";

  // Units are UTF-16: a character outside the basic plane counts two and is
  // never cut in half; the coloured form never splits.
  EXPECT_EQ(TPKGameLogController::SplitLines(std::string(99, 'x') + "\xF0\x9F\x98\x80" + "y"),
            (std::vector<std::string>{std::string(99, 'x'), "\xF0\x9F\x98\x80y"}));
  panel->ResetLog();
  panel->AddLog(a + b + c, 18, {1, 0, 0, 1});
  ASSERT_EQ(panel->logs_.size(), 1u);
  EXPECT_EQ(panel->logs_[0]->text.size(), 250u);
  panel->AddLog("");
  panel->AddLog("", 18, {1, 0, 0, 1});
  EXPECT_EQ(panel->logs_.size(), 2u) << "only the coloured form adds an empty line";
}

TEST_F(GameLogTest, TheOldestLinesGoPastTheLimitAndClearEmptiesTheLog) {
  for (int i = 0; i < 16; ++i) panel->AddLog("line " + std::to_string(i));
  ASSERT_EQ(panel->logs_.size(), 15u);
  EXPECT_EQ(panel->logs_.front()->text, "line 1");
  panel->ResetLog();
  for (int i = 0; i < 51; ++i) panel->AddLog("line " + std::to_string(i), 18);
  ASSERT_EQ(panel->logs_.size(), 50u);
  EXPECT_EQ(panel->logs_.front()->text, "line 1");
  Frames();
  EXPECT_EQ(panel->contentTransform_->ChildCount(), 50u);

  ASSERT_TRUE(rt->Press(panel->popupBtn_->GetNode()));
  EXPECT_TRUE(panel->isOpen_);
  EXPECT_EQ(panel->gamelog->rect.position.x, -450);
  ASSERT_TRUE(rt->Press(panel->clearLogBtn_->GetNode()));
  Frames();
  EXPECT_TRUE(panel->logs_.empty());
  EXPECT_EQ(panel->contentTransform_->ChildCount(), 0u);
  panel->PopupClickEvent();
  EXPECT_EQ(panel->gamelog->rect.position.x, 450);
}

}  // namespace
}  // namespace poker::test
