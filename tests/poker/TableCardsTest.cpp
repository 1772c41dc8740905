// The table cards in the poker scene on the manual clock: the flop, turn and
// river reveals, their waits and guards, and the winning marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/PokerTable.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKCardTable.h"
#include "poker/TPKCardValue.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"

namespace poker::test {
namespace {

using platform::ui::Distance;
using platform::ui::Vec2;

// Holds pointers into the running scene. They belong to that scene, so a test that calls Restart
// must call Open again before using them.
class TableCardsTest : public PokerTable {
 protected:
  void SetUp() override {
    PokerTable::SetUp();
    Open();
  }
  // The scene entered, its table parts found, effects on.
  void Open() {
    Enter();
    table = rt->FindComponent<TPKCardTable>();
    game = rt->FindComponent<TPKGameManager>();
    audio = rt->FindComponent<TPKAudioManager>();
    ASSERT_TRUE(table && game && audio);
    audio->isAudioDisabled_ = true;  // effects on
  }
  std::string Picture(int k) const { return table->TCardImage[static_cast<size_t>(k)]->SpriteName(); }
  platform::ui::Node& Card(int k) const { return *table->TCard[static_cast<size_t>(k)]; }
  // Counts just the card-opening clip among the sounds played, so other effects of the scene do
  // not disturb the number.
  int OpenSounds() const {
    const auto& played = audio->audioSource_->Played();
    return static_cast<int>(std::count(played.begin(), played.end(), audio->openTableCardClip_));
  }
  // Replaces the network's card list directly, without a server message, so the reveals are tested
  // apart from the reading of messages.
  void Receive(std::vector<int32_t> cards) { Network()->listCardTable = std::move(cards); }

  TPKCardTable* table = nullptr;
  TPKGameManager* game = nullptr;
  TPKAudioManager* audio = nullptr;
};

// Follows the flop through its stages: held back while isControlChipDealer is set, spread face
// down, turned over one card at a time, and finished when isOpenCard falls back to false. The own
// hand's rank is checked last.
TEST_F(TableCardsTest, FlopWaitsForTheBetsThenSpreadsAndTurnsOverCardByCard) {
  TPKUIManager& view = *table->_uiManager;
  TPKPlayer& me = *view.scriptPlayerPanel[4];
  me.isplay = 1;
  game->mySeatID = 4;
  auto* cardValue = Network()->With().cardValue;
  // The own two cards, 13 and 26, followed by the three of the flop, which match the list received
  // below.
  cardValue->listCards = {13, 26, 10, 20, 30};
  game->hand = 5;
  game->playerBet = 400;
  game->isControlChipDealer = true;
  Receive({10, 20, 30});

  table->ShowFlop();
  Frames(30);
  EXPECT_FALSE(Card(0).ActiveSelf()) << "the bets still fly to the pot";
  EXPECT_FALSE(game->isOpenCard);

  game->isControlChipDealer = false;
  Frames(1);
  EXPECT_TRUE(game->isOpenCard);
  EXPECT_EQ(game->playerBet, 400) << "a bet of the new round, made while the bets flew, stays";
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Card(k).ActiveSelf());
    EXPECT_EQ(Picture(k), "card_back") << "spread face down";
  }
  // Waits for the picture rather than a number of frames, so the checks below catch the moment the
  // first card changes its face.
  ASSERT_TRUE(RunUntil([&] { return Picture(0) == "card_10"; }));
  EXPECT_EQ(Picture(1), "card_back") << "one card at a time";
  // The full width is 127, so less than 20 means the picture was swapped while the card was still
  // nearly edge-on.
  EXPECT_LT(Card(0).rect.size.x, 20) << "turning over from edge-on";
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Card(k).Parent(), table->parentTableCard[static_cast<size_t>(k)]);
    EXPECT_LE(Distance(Card(k).rect.position, Vec2{0, 0}), 0.1f) << "in its own slot";
  }

  ASSERT_TRUE(RunUntil([&] { return !game->isOpenCard; }));
  for (int k = 0; k < 3; ++k) EXPECT_LE(Distance(Card(k).rect.size, Vec2{127, 179}), 0.1f);
  EXPECT_EQ(Picture(2), "card_30");
  EXPECT_EQ(OpenSounds(), 3);
  EXPECT_FALSE(Card(3).ActiveSelf());
  // Index 4 is the own seat set above; its rank text has to be filled by the end of the flop.
  TPKPlayerCard& mine = *view.pCardScript[4];
  EXPECT_FALSE(mine.typeCard.empty());
  EXPECT_EQ(mine.txtPlayerHandrank->text, mine.typeCard);
}

TEST_F(TableCardsTest, TurnAndRiverShowTheReceivedCardOrStayFaceDown) {
  struct Case {
    const char* name;
    int index;
    std::vector<int32_t> received;
    const char* picture;
  };
  // The received list is indexed by table place: with {1, 2, 3, 40} the turn at index 3 shows 40.
  // With {40} alone there is nothing at index 3, and the card must stay face down rather than show
  // the 40 from index 0.
  const std::vector<Case> cases = {
      {"turn", 3, {1, 2, 3, 40}, "card_40"},
      {"river", 4, {1, 2, 3, 40, 52}, "card_52"},
      {"turn after a reload: only the turn card known", 3, {40}, "card_back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a new scene, because the sounds and the log would otherwise carry over; Open
    // then finds the parts again.
    Restart();
    Open();
    game->hand = c.index == 3 ? 7 : 9;
    Receive(c.received);

    c.index == 3 ? table->CardTurn() : table->CardRiver();
    EXPECT_TRUE(Card(c.index).ActiveSelf());
    EXPECT_EQ(OpenSounds(), 1) << "sounds as the face-down card shows";
    ASSERT_TRUE(RunUntil([&] { return !game->isOpenCard; }));

    EXPECT_EQ(Picture(c.index), c.picture);
    EXPECT_LE(Distance(Card(c.index).rect.size, Vec2{127, 179}), 0.1f);
    // Compares two booleans, so the log line must appear in the row with a single card and be
    // absent from the others.
    EXPECT_EQ(Logged("table card 3 was not received; it stays face down"), c.received.size() == 1);
  }
}

TEST_F(TableCardsTest, HandResetOrCleaningStopsARevealWithoutAStaleCard) {
  game->hand = 9;
  Receive({1, 2, 3, 4, 5});
  table->CardRiver();
  // Two frames leave the reveal under way, so the change of hand on the next line meets it in the
  // middle.
  Frames(2);
  game->hand = 1;  // the next hand began
  Frames(60);
  EXPECT_EQ(Picture(4), "card_back");

  game->hand = 5;
  table->ShowFlop();
  Frames(10);
  table->CleanCard();
  // Long enough for a reveal that had not been stopped to show a card again after the cleaning.
  Frames(120);
  for (int k = 0; k < TPKCardTable::kCards; ++k) {
    EXPECT_FALSE(Card(k).ActiveSelf()) << k;
    EXPECT_EQ(Picture(k), "card_back") << k;
  }
}

TEST_F(TableCardsTest, OnlyCardsShowingAWinningCardAreMarked) {
  const int shown[] = {7, 8, 9};
  for (int k = 0; k < 3; ++k) {
    table->SetCardTable(k);
    // Sets the pictures alone, without a card list, so the marking has to go by what each place
    // shows.
    table->TCardImage[static_cast<size_t>(k)]->SetSprite("card_" + std::to_string(shown[k]));
  }
  table->SetCardTable(3);  // still face down

  // 9 is shown in place 2 and 7 in place 0, so those two are marked. 44 and 45 are not on the
  // table, and 60 is logged without stopping the rest.
  table->WinnerCardTable({9, 7, 44, 45, 60});

  std::vector<bool> marked;
  for (platform::ui::Node* mark : table->TCardWin) marked.push_back(mark->ActiveSelf());
  EXPECT_EQ(marked, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_TRUE(Logged("WinnerCardTable: card 60 is outside 0 to 52"));
  table->ResetWinnerCardTable();
  for (platform::ui::Node* mark : table->TCardWin) EXPECT_FALSE(mark->ActiveSelf());
  table->SetCardTable(5);
  EXPECT_TRUE(Logged("SetCardTable: table card 5 is outside 0 to 4"));
}

TEST_F(TableCardsTest, TheSceneHandsTheTablePartsOverAndTakesThemBack) {
  TPKUIManager& view = *table->_uiManager;
  auto* deal = rt->FindComponent<TPKAnimation>();
  EXPECT_EQ(view.scriptTableCard, table);
  EXPECT_EQ(game->With().animation, deal);
  EXPECT_EQ(Network()->With().jackpot, rt->FindComponent<TPKJackpotController>());
  EXPECT_EQ(table->_network, Network());
  EXPECT_EQ(deal->dCPool.Size(), static_cast<size_t>(TPKAnimation::kPoolStart));

  game->hand = 5;
  Receive({1, 2, 3});
  table->ShowFlop();
  // A few frames in, the flop is still running when the references are cleared, so the frames
  // after it show that the reveal does not go on with null parts.
  Frames(5);
  Network()->ClearReference();
  Frames(120);
  EXPECT_EQ(table->_uiManager, nullptr);
  EXPECT_EQ(table->TCard[0], nullptr);
  EXPECT_EQ(deal->_uiManager, nullptr);
  // Clearing empties the card pool as well, which held kPoolStart cards at the start.
  EXPECT_TRUE((deal->dCPool.Size() == 0));
  EXPECT_EQ(rt->FindComponent<TPKJackpotController>()->ui, nullptr);
}

}  // namespace
}  // namespace poker::test
