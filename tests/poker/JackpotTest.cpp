// The jackpot counter on the poker test table: the total, the prize chips'
// flights to the winners with their log lines, labels and banks, and the
// drop-down's taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ViewTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKSetBetChip.h"
#include "poker/TPKUIManager.h"
#include "table_common/ChatReceive.h"

namespace poker {
namespace {

using platform::ui::Vec2;
using Win = TPKJackpotController::WinRecord;

// Seats players at a loaded table, hands win records to the jackpot controller and steps frames,
// then reads the outcome back from the scene. The helpers look the nodes up again at each call, so
// one helper serves before, during and after a flight. Call Open first: the others reach through
// objects of the loaded table.
class JackpotTest : public test::ViewTable {
 protected:
  // The chips keep their unscaled denominations: no table state sets them.
  void Open() { LoadTable(); }
  TPKPlayer& InHand(int seat, const std::string& name) {
    TPKPlayer& player = Sit(seat, name, 100 + seat, 1000);
    player.isplay = 1;
    return player;
  }
  // A chip counts as flying for as long as it is a child of parentPos, so zero means the chips
  // have landed and gone.
  size_t InFlight() const { return jackpot->parentPos->ChildCount(); }
  std::vector<std::string> FlyingPictures() const {
    std::vector<std::string> pictures;
    for (const auto& chip : jackpot->parentPos->Children())
      pictures.push_back(chip->GetInChildren<platform::ui::Image>()->SpriteName());
    return pictures;
  }
  std::string TableLog() const { return chat->layout.tableLog->text; }
  const platform::ui::Text* WinLabel(int seat) const {
    platform::ui::Node* holder = Cards(seat).pWin;
    // An empty holder gives null, which is how the tests see that no label was made or that it has
    // gone.
    return holder->ChildCount() > 0 ? holder->Child(0)->Get<platform::ui::Text>() : nullptr;
  }
  int JackpotSounds() const {
    return static_cast<int>(std::count(Effects().begin(), Effects().end(), audio->chipJackpotClip_));
  }
  Vec2 DropdownSize() const { return jackpot->dropdownJackpot->rect.size; }
  bool TextsShown() const { return jackpot->dropdownTypeTxt->ActiveSelf(); }
  // A failed assertion here returns from Tap only; the calling test carries on.
  void Tap() { ASSERT_TRUE(Press("TPKCanvas/Jackpot/BtnJackpot")); }
};

TEST_F(JackpotTest, CounterShowsTheTotalInABoxFittedToIt) {
  struct Case {
    const char* total;
    const char* shown;
    float width;  // 155, or the text's width (18 a character at its size 36) plus 60
  };
  // "1,234" would need 5 * 18 + 60 = 150, so the minimum of 155 holds; "12,345" needs 168 and
  // outgrows it.
  const std::vector<Case> cases = {
      {"1234", "1,234", 155}, {"999", "999", 155}, {"12345", "12,345", 6 * 18 + 60}, {"1500000.50", "1,500,000", 9 * 18 + 60}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    jackpot->UpdateJackpotText(*platform::Decimal::Parse(c.total));
    EXPECT_EQ(jackpot->jackpotQtyTxt->text, c.shown);
    EXPECT_EQ(jackpot->length, c.width);
    EXPECT_EQ(jackpot->jackpotQty->rect.size, (Vec2{c.width, 108}));
    EXPECT_EQ(jackpot->jackpotPanel->rect.size, (Vec2{c.width, 108}));
  }
  EXPECT_EQ(jackpot->jackpotInfo->text, "DAPATKAN HADIAH JACKPOT UNTUK SETIAP KOMBINASI KARTU");
  // Drawn at its size times its world scale, the total reads at a third of its plate's height.
  const float scale = std::sqrt(std::abs(platform::ui::LocalToWorld(jackpot->jackpotQtyTxt->GetNode()).Determinant()));
  const float drawn = jackpot->jackpotQtyTxt->fontSize * scale;
  EXPECT_GE(drawn, jackpot->jackpotQty->WorldRect().height / 3) << "the total is small in its plate";
}

TEST_F(JackpotTest, TheTableLogBreaksAWinLineBetweenWordsWithinItsWidth) {
  Open();  // the table's own log
  InHand(2, "Rina Kartika");
  view->pCard[2]->SetActive(true);
  game->hand = 14;

  jackpot->PlayerJackpot({Win{102, 2, 100'000, 200'000}}, 2'400'000);

  const platform::ui::Text& log = *chat->layout.tableLog;
  EXPECT_EQ(log.text, "Rina Kartika menang\njackpot 100K");
  // Walks the log line by line. The last line has no newline, so find gives npos and min turns it
  // into the text's end; stepping past that ends the loop.
  for (size_t at = 0; at <= log.text.size();) {
    const size_t end = std::min(log.text.find('\n', at), log.text.size());
    EXPECT_LE(platform::ui::Text::Measure(log.text.substr(at, end - at), log.fontSize), TPKUIManager::kTableLogWidth);
    at = end + 1;
  }
}

TEST_F(JackpotTest, PrizeChipsFlyToEachWinnerThenTheBankAndLabelShow) {
  Open();
  foundation::GlobalVariable::dictionaryLanguage = {{"L_WIN_JACKPOT", "Menang Jackpot"}};
  chat->initLog(4, 600);  // as a table sets its table log up
  InHand(2, "Budi");
  InHand(6, "Sari");
  for (int seat : {2, 6}) view->pCard[static_cast<size_t>(seat)]->SetActive(true);
  game->hand = 14;
  const std::string before = GameLog();

  // Each record's last number is the bank after the win: 1,000 + 1,503,000 = 2,504,000 for seat 2
  // and 1,000 + 3 = 1,003 for seat 6.
  jackpot->PlayerJackpot({Win{102, 2, 1'503'000, 2'504'000}, Win{106, 6, 3, 1'003}}, 7'000'000);

  EXPECT_EQ(jackpot->jackpotQtyTxt->text, "7,000,000");
  EXPECT_EQ(InFlight(), 6u) << "1,000,000, 500,000, three 1,000 and one 1";
  EXPECT_EQ(FlyingPictures(), (std::vector<std::string>{"chip_0", "chip_1", "chip_6", "chip_6", "chip_6", "chip_12"}));
  EXPECT_EQ(GameLog().substr(before.size()), "\nBudi menang jackpot 1.5M\nSari menang jackpot 3");
  EXPECT_EQ(TableLog(), "Sari menang jackpot 3") << "the table log shows the latest line";

  Frames(48);  // 0.8 s: a flight takes about 0.91 s
  EXPECT_GT(InFlight(), 0u);
  EXPECT_EQ(JackpotSounds(), 2) << "once every chip of a prize is on its way";
  // The bank keeps its old amount while the chips are still in the air.
  EXPECT_EQ(Seat(2).LblChip->text, "1K");
  // 60 frames in all, 1 s, which is past the flight of about 0.91 s.
  Frames(12);
  EXPECT_EQ(InFlight(), 0u);
  Frames(2);
  EXPECT_EQ(Seat(2).LblChip->text, "2.5M");
  // 1,003 is shortened to 1K, so it reads just as the opening 1,000 did; seat 2 is where the
  // change can be seen.
  EXPECT_EQ(Seat(6).LblChip->text, "1K");
  ASSERT_NE(WinLabel(2), nullptr);
  EXPECT_EQ(WinLabel(2)->text, "+1.5M");
  ASSERT_NE(WinLabel(6), nullptr);
  EXPECT_EQ(WinLabel(6)->text, "+3");
  Frames(90);
  EXPECT_EQ(WinLabel(2), nullptr) << "the label rose and went";
}

TEST_F(JackpotTest, OnlyLiveWinnersWithAPrizeAreShownButTheTotalAlways) {
  struct Case {
    const char* name;
    int seat;
    bool folded, inHand, panel;
    int64_t prize;
    const char* logged;  // "": no error line
  };
  const std::vector<Case> cases = {
      {"folded", 3, true, true, true, 500, ""},
      {"not in the hand", 3, false, false, true, 500, ""},
      {"no panel", 3, false, true, false, 500, ""},
      {"no prize", 3, false, true, true, 0, ""},
      {"seat outside the table", 12, false, true, true, 500, "seat 12 is outside 0 to 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh table for each case, so that chips, banks and logged lines of one case cannot reach
    // the next.
    Restart();
    Open();
    TPKPlayer& player = InHand(3, "Budi");
    player.isFold = c.folded;
    player.isplay = c.inHand ? 1 : 0;
    player.GetNode().SetActive(c.panel);
    const std::string before = GameLog();

    jackpot->PlayerJackpot({Win{103, c.seat, c.prize, 9'000}}, 12'345);
    // 1.5 s is longer than a whole flight, so a bank or chip that changed late would be caught
    // too.
    Frames(90);

    EXPECT_EQ(jackpot->jackpotQtyTxt->text, "12,345");
    // The skipped winner gets no win line either, while the total above has still moved to 12,345.
    EXPECT_EQ(GameLog(), before);
    EXPECT_EQ(InFlight(), 0u);
    EXPECT_EQ(player.LblChip->text, "1K");
    if (c.logged[0]) {
      EXPECT_TRUE(Logged(c.logged));
    } else {
      EXPECT_FALSE(Logged("Jackpot:")) << "skipped without a line";
    }
  }
}

TEST_F(JackpotTest, OutsideThePayoutNoLabelAndAHugePrizeInItsFirstChips) {
  Open();
  InHand(1, "Budi");
  // The same payout at hand 14 shows a label; at 13 the bank still changes but no label appears.
  game->hand = 13;
  jackpot->PlayerJackpot({Win{101, 1, 2'000, 5'000}}, 0);
  Frames(70);
  // The bank comes from the record, not from adding the prize: 1,000 + 2,000 would read 3K.
  EXPECT_EQ(Seat(1).LblChip->text, "5K");
  EXPECT_EQ(WinLabel(1), nullptr);

  game->hand = 14;
  // At 1,000,000 for the largest chip this prize would take a million chips, far over the limit.
  // The flight is cut to kMaxChips, yet the bank must still end at the full 7,000.
  jackpot->WinJackpot(platform::Decimal(1'000'000'000'000), 7'000, 1);
  EXPECT_TRUE(Logged("needs more than 200 chips; the first are drawn"));
  EXPECT_EQ(InFlight(), TPKSetBetChip::kMaxChips);
  ASSERT_TRUE(RunUntil([&] { return InFlight() == 0; }, 10));
  Frames(2);
  EXPECT_EQ(Seat(1).LblChip->text, "7K");
}

TEST_F(JackpotTest, DropdownTaps) {
  Open();
  // Opening: 320 units at 800 a second, 0.4 s.
  Tap();
  // About 0.08 s at 800 a second: some 67 of the 320 units are open when the second tap comes.
  Frames(5);
  Tap();  // while opening: closes once fully open
  ASSERT_TRUE(RunUntil([&] { return DropdownSize() == Vec2{248, 320}; }, 1)) << "fully open first";
  // 0.5 s covers the 0.4 s that closing takes from full height.
  Frames(30);
  EXPECT_EQ(DropdownSize(), (Vec2{248, 0}));
  EXPECT_FALSE(TextsShown());
  EXPECT_FALSE(jackpot->jackpotDropdownShown || jackpot->animatingJackpotDropdown);

  Tap();
  Frames(30);
  Tap();  // closing starts
  // Three frames close about 40 units, so the next tap lands in the middle of the closing.
  Frames(3);
  Tap();  // ignored while closing
  // A full second, not just the 0.4 s of closing: had the ignored tap been kept for later, the
  // drop-down would be open again by now.
  Frames(60);
  EXPECT_EQ(DropdownSize(), (Vec2{248, 0}));
  EXPECT_FALSE(jackpot->jackpotDropdownShown);

  Tap();
  // 24 frames are the 0.4 s of opening and 176 are 2.93 s of waiting; the 10 after them pass the 3
  // s mark.
  Frames(24 + 176);  // open, then just under 3 s
  EXPECT_EQ(DropdownSize(), (Vec2{248, 320}));
  Frames(10);
  EXPECT_LT(DropdownSize().y, 320) << "closing by itself after 3 s";
  Frames(30);
  EXPECT_EQ(DropdownSize(), (Vec2{248, 0}));
}

}  // namespace
}  // namespace poker
