// The window demo's road of each game (scripts/demo.sh --window --game NAME)
// run headless: tests/server/scenarios/NAME_demo.script against NAME_demo.js
// signs in as a guest, reaches the game's table, takes a seat, and the round
// starts and comes to the user's turn, where it waits for the player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::ShellQuote;

struct GameDemo {
  const char* game;    // scripts/demo.sh --game
  const char* scene;   // the table's scene key
  const char* server;  // the game server's name in the scenario
  const char* sit;     // the request that takes the seat
  const char* dealt;   // in the client's log once the user's cards or tiles came
  const char* ownTurn;  // in the client's log once the turn is the user's
  std::vector<std::string> ownActions;  // what only the player sends
};

const GameDemo kGames[] = {
    {"poker", "TPK", "tpk", "playerjoin_listener", "[ OnPlayerCard ]", "ControlAction myPot", {"turnaction_listener"}},
    {"qiuqiu", "DMQ", "dmq", "player_join", "[ OnPlayerCard ]", R"([ OnPlayerTurn ] {"currentTurnSeatID":0})",
     {"player_action"}},
    {"susun", "DMS", "dms", "player_join", "[ OnPlayerCard ]", R"("currentTurnSeatID":2,"index":0,"nextTurnSeatID":2)",
     {"player_action", "player_pass"}},
    {"bigtwo", "BGT", "bgt", "get_join_table", "GotRoundStart received", R"("current_seat":0,"hands":[)",
     {"get_turn_action"}},
};

// The test's name says the game; the rest of the row is noise there.
void PrintTo(const GameDemo& g, std::ostream* os) { *os << g.game; }

class GameDemoTest : public testing::TestWithParam<GameDemo> {};

TEST_P(GameDemoTest, SeatsTheGuestAndWaitsForThePlayersTurn) {
  const GameDemo& g = GetParam();
  test::TempDir dir("zarn-game-demo-");
  ASSERT_FALSE(dir.Path().empty());
  test::StandInServer server(std::string(g.game) + "_demo.js");
  ASSERT_TRUE(server.Start()) << server.Error();

  // The demo's own script, stopped a while after the table loads.
  const fs::path script = dir.Path() / "road.script", out = dir.Path() / "client.out", log = dir.Path() / "client.log";
  {
    std::ofstream s(script);
    s << ReadFile(fs::path(ZARN_SOURCE_DIR) / "tests/server/scenarios" / (std::string(g.game) + "_demo.script"))
      << "\nwhen scene " << g.scene << "\n12 quit\n";
  }
  const std::string command = ShellQuote(ZARN_CLIENT) + " --server-url " + ShellQuote(server.WebUrl()) +
                              " --web-address " + ShellQuote(server.WebUrl()) + " --data-dir " +
                              ShellQuote((dir.Path() / "data").string()) + " --seconds 60 --script " +
                              ShellQuote(script.string()) + " >" + ShellQuote(out.string()) + " 2>" +
                              ShellQuote(log.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
  const std::string text = ReadFile(log);

  EXPECT_NE(text.find(std::string("[ LoadScene ] ") + g.scene), std::string::npos) << text;
  EXPECT_NE(text.find(": quit"), std::string::npos) << "the table was not reached in time\n" << text;
  EXPECT_NE(text.find(g.dealt), std::string::npos) << "no round was dealt\n" << text;
  EXPECT_NE(text.find(g.ownTurn), std::string::npos) << "the turn never came to the user\n" << text;
  int sits = 0;
  for (const auto& r : server.Received(g.server)) {
    const std::string event = r.value("event", "");
    sits += event == g.sit;
    for (const auto& own : g.ownActions) EXPECT_NE(event, own) << "the client played the user's turn itself";
  }
  EXPECT_EQ(sits, 1);
}

INSTANTIATE_TEST_SUITE_P(Games, GameDemoTest, testing::ValuesIn(kGames),
                         [](const testing::TestParamInfo<GameDemo>& info) { return std::string(info.param.game); });

}  // namespace
