/*
 * Checks what the view manager builds and shows on a loaded table: header texts and blinds, hidden
 * seat parts, sit buttons and the pool of chips. Each test loads its own table through the base
 * fixture and works on the view this leaves. The header cases also restart before loading, to keep
 * one case's language texts out of the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ViewTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Text.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKUIManager.h"

namespace poker {
namespace {

using foundation::GlobalVariable;

class ViewManagerTest : public test::ViewTable {};

TEST_F(ViewManagerTest, HeaderShowsNameStakesAndSpeed) {
  struct Case {
    const char* name;
    float turnTime;
    bool dictionary;
    const char* speed;
  };
  // 8 s still counts as fast and 8.5 s does not, so the first two cases lie on either side of the
  // limit.
  const std::vector<Case> cases = {
      {"8 s is fast", 8, true, "Cepat"},
      {"8.5 s is normal", 8.5f, true, "Normal"},
      {"no speed texts: empty label", 8, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.dictionary) GlobalVariable::dictionaryLanguage = {{"L_FAST", "Cepat"}, {"L_NORMAL", "Normal"}};
    LoadTable();
    // Without speed texts the label must become empty; this old text would show if TopSetting left
    // it alone.
    view->fastTable->text = "stale";
    view->TopSetting("Meja 7", 1000, 2000, c.turnTime);
    EXPECT_EQ(view->categoryTable->text, "Meja 7");
    EXPECT_EQ(view->stakeValue->text, "1K / 2K");
    EXPECT_EQ(game->smallBlind, 1000);
    EXPECT_EQ(game->bigBlind, 2000);
    EXPECT_EQ(view->fastTable->text, c.speed);
    EXPECT_EQ(Logged("for the table speed"), !c.dictionary);
  }
}

TEST_F(ViewManagerTest, SeatsAreMadeHiddenAndListedBySeat) {
  LoadTable();
  for (int seat = 0; seat < TPKUIManager::kSeats; ++seat) {
    SCOPED_TRACE(seat);
    const auto s = static_cast<size_t>(seat);
    const std::string n = std::to_string(seat);
    EXPECT_EQ(view->playerPanel[s]->Name(), "playerPanel" + n);
    EXPECT_FALSE(view->playerPanel[s]->ActiveSelf());
    EXPECT_FALSE(view->pCard[s]->ActiveSelf());
    EXPECT_FALSE(view->playerAction[s]->ActiveSelf());
    EXPECT_EQ(view->Bubble[s]->Name(), "BubbleChat" + n);
    EXPECT_EQ(view->pCard[s]->Name(), "PlayerCard" + n);
    EXPECT_NE(view->imgPlayerAvatar[s], nullptr);
    EXPECT_NE(view->playerPosGift[s], nullptr);
  }
}

TEST_F(ViewManagerTest, SitButtonsAskForTheirSeat) {
  LoadTable();
  std::vector<int> asked;
  // Seat 6 is pressed before seat 0, so the list proves both that each button passes its own seat
  // and that the calls keep the order of the presses.
  view->sitFunction = [&asked](int seat) { asked.push_back(seat); };
  ASSERT_TRUE(Press("TPKUIManager/Table/PosPlayer6/ButtonSit6"));
  ASSERT_TRUE(Press("TPKUIManager/Table/PosPlayer0/ButtonSit0"));
  EXPECT_EQ(asked, (std::vector<int>{6, 0}));
}

TEST_F(ViewManagerTest, ChipPoolGrowsOnlyWhenEveryChipIsInUse) {
  LoadTable();
  ASSERT_EQ(view->chipPool.Size(), 50u);
  std::vector<platform::ui::Node*> taken;
  // The first 50 calls use up the pool and the 51st adds a chip. The other 50 stay taken, so the
  // returned chip is the one free chip the next call can give.
  for (int k = 0; k < 51; ++k) taken.push_back(view->GetChipFromPool());
  EXPECT_EQ(view->chipPool.Size(), 51u);
  EXPECT_TRUE(taken.back()->ActiveSelf());
  view->ReturnChipToPool(*taken.back());
  EXPECT_FALSE(taken.back()->ActiveSelf());
  EXPECT_EQ(view->GetChipFromPool(), taken.back()) << "the returned chip is used again";
  EXPECT_EQ(view->chipPool.Size(), 51u);
}

}  // namespace
}  // namespace poker
