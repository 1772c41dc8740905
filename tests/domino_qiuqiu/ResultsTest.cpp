// The end of a QiuQiu round: the winners' hand labels as plain values, each
// pot's line and payout on the fake socket, input that names empty seats,
// and the jackpot's shower and total.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQTexts.h"
#include "domino/Domino.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"

namespace qiuqiu::test {
namespace {

using platform::Decimal;
using platform::Json;

std::vector<Tile> Tiles(std::initializer_list<std::pair<int, int>> pips) {
  std::vector<Tile> tiles;
  for (const auto& [a, b] : pips) tiles.push_back(Domino::TileOf(Domino::IndexOf(a, b)));
  return tiles;
}

Json Indexes(std::initializer_list<std::pair<int, int>> pips) {
  Json list = Json::array();
  for (const auto& [a, b] : pips) list.push_back(Domino::IndexOf(a, b));
  return list;
}

TEST(WinnerHandLabel, NamesEachLevelAndTheLowHandsPairValues) {
  const struct {
    std::vector<Tile> tiles;
    const char* label;
    const char* lone;  // the same hand as the round's only winner
  } cases[] = {
      // 4+5 and 9+0: both pairs make nine.
      {Tiles({{0, 4}, {2, 3}, {3, 6}, {0, 0}}), "QQ", "QQ"},
      {Tiles({{0, 4}, {2, 3}, {1, 3}, {0, 0}}), "9 : 4", "9 : 4"},
      {Tiles({{6, 6}, {5, 6}, {5, 5}, {4, 6}}), "big card", "big card"},
      {Tiles({{0, 0}, {0, 1}, {0, 2}, {1, 1}}), "small card", "small card"},
      {Tiles({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), "twin card", "twin card"},
      {Tiles({{0, 6}, {1, 5}, {2, 4}, {3, 3}}), "six devil", "six devil"},
      {Tiles({{0, 3}, {1, 4}, {0, 5}, {0, 0}}), "8 : 5", "Normal card with 8 : 5"},
      // Three tiles are a normal card even when they hold a nine.
      {Tiles({{0, 4}, {2, 3}, {1, 1}}), "9 : 2", "Normal card with 9 : 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(WinnerHandLabel(c.tiles), c.label);
    EXPECT_EQ(LoneWinnerHandLabel(c.tiles), c.lone);
  }
}

class ResultsTest : public QiuQiuTable {
 protected:
  // Rina at seat 0 with 55,000 and the hand 9 : 4, Tono at seat 1 with
  // 30,000 and the hand 8 : 5, the user watching.
  void JoinWithHands(Json rina = Indexes({{0, 4}, {2, 3}, {1, 3}, {0, 0}}),
                     Json tono = Indexes({{0, 3}, {1, 4}, {0, 5}, {0, 0}})) {
    Json room = RoomState();
    Json a = Player(7001, "Rina", 0, 55000);
    a["cards"] = std::move(rina);
    Json b = Player(5002, "Tono", 1, 30000);
    b["cards"] = std::move(tono);
    room["players"] = Json::array({a, b});
    Enter();
    Deliver("join_room", room);
  }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::istringstream in(rt->FindComponent<table_common::ChatReceive>()->layout.gameLog->text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
  static Json Winner(int seat, int betwin, int fee, int currentChip) {
    return {{"seatid", seat}, {"betwin", betwin}, {"fee", fee}, {"currentChip", currentChip}};
  }
  DMQPlayerTemplate& At(int seat) { return *Game().SeatedAt(seat); }
};

TEST_F(ResultsTest, AMainAndASidePotArePaidSidePotFirstAndTheChipsEndAtTheWinnersNewCounts) {
  JoinWithHands();
  Deliver("player_win", {{"winners", {Winner(0, 54000, 6000, 55000), Winner(1, 27000, 3000, 30000)}}});
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Tono win side pot 24K - fee 3K with 8 : 5",
                                                   "Rina win 48K - fee 6K with 9 : 4"}));
  ASSERT_TRUE(RunUntil([&] { return At(0).Chip() == 103000 && At(1).Chip() == 54000; }, 10));
  Frames(120);
  EXPECT_EQ(At(0).Chip(), 103000) << "each pot is paid once";
  EXPECT_EQ(At(1).Chip(), 54000);
}

TEST_F(ResultsTest, ALoneWinnerIsNamedByItsTilesOrNotAtAllWhenItHoldsNone) {
  const struct {
    Json cards;
    bool nextRound;  // the win ends a later round, Tono folding before the deal
    const char* line;
  } cases[] = {
      {Indexes({{0, 4}, {2, 3}, {1, 1}}), false, "Rina win 48K - fee 6K with Normal card with 9 : 0"},
      {Indexes({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), false, "Rina win 48K - fee 6K with twin card"},
      // Everyone else folded before the deal.
      {Json::array(), false, "Rina win 48K - fee 6K"},
      // The joined round's tiles do not name a later round's hand.
      {Indexes({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), true, "Rina win 48K - fee 6K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    JoinWithHands(c.cards);
    if (c.nextRound) {
      Deliver("gamestate_newround",
              {{"roundId", 9}, {"totalBet", 2000}, {"uids", {7001, 5002}}, {"seatids", {0, 1}}, {"firstTurn", 1}});
      Deliver("gamestate_playerturn", {{"currentTurnSeatID", 1}});
      Deliver("player_action", {{"action", 3}, {"seatid", 1}, {"raisebet", 0}, {"playerCurrentChip", 29000}});
    }
    Deliver("player_win", {{"winners", {Winner(0, 54000, 6000, 55000)}}});
    ASSERT_FALSE(LogLines().empty());
    EXPECT_EQ(LogLines().back(), c.line);
    ASSERT_TRUE(RunUntil([&] { return At(0).Chip() == 103000; }, 10));
  }
}

// The show says on the table who won each pot and with what, in the
// player's language, until the tiles are thrown.
TEST_F(ResultsTest, TheTableShowsWhoWonEachPotAndWithWhatInThePlayersLanguage) {
  const char* panel = "DMQCanvas/DMQUIManager/resultPanel";
  const Json twoPots = {{"winners", {Winner(0, 54000, 6000, 55000), Winner(1, 27000, 3000, 30000)}}};
  const Json lone = {{"winners", {Winner(0, 54000, 6000, 55000)}}};
  const struct {
    const char* language;  // a file of the stand-in's web server; "" none
    Json rina;
    Json win;
    const char* shown;
  } cases[] = {
      {"English", Indexes({{0, 4}, {2, 3}, {1, 3}, {0, 0}}), twoPots,
       "Rina wins 48K with 9 : 4\nTono wins side pot 24K with 8 : 5"},
      {"Indonesia", Indexes({{0, 4}, {2, 3}, {1, 3}, {0, 0}}), twoPots,
       "Rina menang 48K dengan 9 : 4\nTono menang pot samping 24K dengan 8 : 5"},
      {"Indonesia", Indexes({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), lone, "Rina menang 48K dengan Kartu Kembar"},
      {"English", Indexes({{0, 6}, {1, 5}, {2, 4}, {3, 3}}), lone, "Rina wins 48K with Six Devil"},
      {"English", Indexes({{0, 4}, {2, 3}, {1, 1}}), lone, "Rina wins 48K normal card with 9 : 0"},
      {"Indonesia", Json::array(), lone, "Rina menang 48K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Restart();
    std::string error;
    ASSERT_TRUE(UseLanguage(c.language, error)) << error;
    JoinWithHands(c.rina);
    EXPECT_FALSE(Shown(panel));
    Deliver("player_win", c.win);
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(TextAt(std::string(panel) + "/resultText"), c.shown);
    EXPECT_TRUE(OnCanvas(rt->Find(panel)->WorldRect()));
    Frames(300);
    EXPECT_TRUE(Shown(panel)) << "while the chips fly to the winners";
    Deliver("gamestate_discard", Json::object());
    EXPECT_FALSE(Shown(panel));
  }
}

TEST_F(ResultsTest, AWinnerListNamingAnEmptySeatOrMissingAKeyIsDroppedBeforeAnyLine) {
  const struct {
    Json winners;
    const char* logged;
  } cases[] = {
      {Json::array({Winner(0, 54000, 6000, 55000), Winner(4, 27000, 3000, 30000)}),
       "player_win: seat 4 holds no player; dropped"},
      {Json::array({Winner(0, 54000, 6000, 55000), {{"seatid", 1}, {"betwin", 27000}, {"currentChip", 30000}}}),
       "[ player_win Error ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    Restart();
    JoinWithHands();
    Deliver("player_win", {{"winners", c.winners}});
    EXPECT_TRUE(Logged(c.logged)) << LogText();
    EXPECT_TRUE(LogLines().empty());
    Frames(600);
    EXPECT_EQ(At(0).Chip(), 55000);
    EXPECT_EQ(At(1).Chip(), 30000);
  }
}

TEST_F(ResultsTest, AJackpotShowersChipsToTheWinnerThenAddsTheAmountAndTheNewTotalShowsAtOnce) {
  JoinWithHands();
  const char* total = "DMQCanvas/DMQUIManager/jackpotPanel/jackpotQtyTxt";
  Deliver("player_jackpot", {{"seatids", 1}, {"jackpotWin", 1500000}, {"currentJackpot", "1234567.89"}});
  EXPECT_EQ(TextAt(total), "1,234,567");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Tono win jackpot 1.5M"});
  platform::ui::Node* flying = rt->Find("DMQCanvas/DMQUIManager/jackpotChipParent");
  ASSERT_NE(flying, nullptr);
  EXPECT_GE(flying->Children().size(), 1u);
  EXPECT_EQ(At(1).Chip(), 30000) << "the amount lands with the last chip";
  // Ten chips at most 0.1 s apart, each on a curve of about 1.33 s.
  Frames(60);
  EXPECT_EQ(flying->Children().size(), 10u);
  EXPECT_EQ(At(1).Chip(), 30000);
  ASSERT_TRUE(RunUntil([&] { return At(1).Chip() == 1530000; }, 3));
  EXPECT_TRUE(flying->Children().empty());
  EXPECT_TRUE(rt->Find("DMQCanvas/DMQBetController/chipWinContainer/jackpotGain"));

  // No win: only the total changes.
  Deliver("player_jackpot", {{"seatids", 0}, {"jackpotWin", 0}, {"currentJackpot", "0"}});
  EXPECT_EQ(TextAt(total), "0");
  EXPECT_TRUE(flying->Children().empty());
  EXPECT_EQ(LogLines().size(), 1u);

  Deliver("player_jackpot", {{"seatids", 5}, {"jackpotWin", 100}, {"currentJackpot", "950"}});
  EXPECT_TRUE(Logged("player_jackpot: seat 5 holds no player; dropped"));
  EXPECT_EQ(TextAt(total), "950");
  EXPECT_TRUE(flying->Children().empty());
}

// The jackpot's count is the server's: a status that counts it, whether it
// comes while the chips fly or after they land, is not added to, and a pot
// still flying when the jackpot comes keeps it.
TEST_F(ResultsTest, AJackpotIsCountedOnceWhateverTheStatusAndThePotsFlightsDo) {
  const Json jackpot = {{"seatids", 1}, {"jackpotWin", 1500000}, {"currentJackpot", "1000000"}};
  const Json status = {{"players", {{{"seatid", 0}, {"chip", 55000}}, {{"seatid", 1}, {"chip", 1554000}}}}};
  const Json win = {{"winners", {Winner(1, 27000, 3000, 30000)}}};
  const struct {
    const char* order;
    std::vector<std::pair<const char*, double>> messages;  // event, seconds after the one before
  } cases[] = {
      {"the status while the chips fly", {{"win", 0}, {"jackpot", 3}, {"status", 0.5}}},
      {"the status after they land", {{"win", 0}, {"jackpot", 3}, {"status", 4}}},
      {"the jackpot while the pot flies", {{"win", 0}, {"jackpot", 0.1}, {"status", 0.2}}},
      {"the jackpot at once, no status", {{"win", 0}, {"jackpot", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    Restart();
    JoinWithHands();
    Decimal most = 0;
    auto run = [&](double seconds) {
      for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        Frames();
        most = std::max(most, At(1).Chip());
      }
    };
    for (const auto& [event, after] : c.messages) {
      run(after);
      const std::string e = event;
      if (e == "win") Deliver("player_win", win);
      if (e == "jackpot") Deliver("player_jackpot", jackpot);
      if (e == "status") Deliver("player_status", status);
    }
    run(8);
    EXPECT_TRUE(rt->Find("DMQCanvas/DMQUIManager/jackpotChipParent")->Children().empty()) << "the chips landed";
    EXPECT_EQ(At(1).Chip(), 1554000);
    EXPECT_EQ(most, 1554000) << "never more than the server's count";
  }
}

}  // namespace
}  // namespace qiuqiu::test
