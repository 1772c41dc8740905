// The demo's road as a user runs it: the executable, headless, plays
// tests/server/scenarios/poker_hand.script against poker_hand.js, from the
// guest sign-in into a poker table for one hand and back to the lobby.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::ShellQuote;

std::vector<std::string> ScenesLoaded(const std::string& log) {
  static const std::string kMark = "[ LoadScene ] ";
  std::vector<std::string> scenes;
  for (size_t at = log.find(kMark); at != std::string::npos; at = log.find(kMark, at + 1)) {
    const size_t from = at + kMark.size();
    scenes.push_back(log.substr(from, log.find('\n', from) - from));
  }
  return scenes;
}

TEST(PokerHandDemo, SitsPlaysOneHandToThePayoutAndLeavesForTheLobby) {
  test::TempDir dir("zarn-demo-");
  ASSERT_FALSE(dir.Path().empty());
  test::StandInServer server("poker_hand.js");
  ASSERT_TRUE(server.Start()) << server.Error();

  const fs::path out = dir.Path() / "client.out", log = dir.Path() / "client.log";
  const std::string script = std::string(ZARN_SOURCE_DIR) + "/tests/server/scenarios/poker_hand.script";
  const std::string command = ShellQuote(ZARN_CLIENT) + " --server-url " + ShellQuote(server.WebUrl()) +
                              " --web-address " + ShellQuote(server.WebUrl()) + " --data-dir " +
                              ShellQuote((dir.Path() / "data").string()) + " --seconds 60 --script " +
                              ShellQuote(script) + " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(log.string());
  // A failed script action (a dump or press whose node is missing) exits 1.
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
  const std::string text = ReadFile(log), dumps = ReadFile(out);

  EXPECT_EQ(ScenesLoaded(text),
            (std::vector<std::string>{"WelcomeScene", "LoginScene", "LobbyScene", "TPK", "LobbyScene"}));
  // The script ran to its end rather than the time limit stopping it.
  EXPECT_NE(text.find(": quit"), std::string::npos);
  // Each turn of the user's reads only that round's bets: nothing to call
  // after the flop, never a call below nothing.
  EXPECT_NE(text.find("ControlAction myPot 4900 call 0"), std::string::npos) << text;
  EXPECT_EQ(text.find(" call -"), std::string::npos) << text;

  // Play now seated the user at once with the lobby's buy-in, and the exit went out after the hand.
  std::vector<std::string> sent;
  for (const auto& r : server.Received("tpk")) {
    const std::string event = r.value("event", "");
    if (event == "playerjoin_listener") {
      EXPECT_EQ(r["body"]["buyin"], "5000") << r.dump();
    }
    if (event == "playerjoin_listener" || event == "exit_game") sent.push_back(event);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"playerjoin_listener", "exit_game"}));

  // The table after the payout and the jackpot: the banks are the server's final word, the
  // showdown opened the opponents' cards, the board is whole and the own hand is labelled.
  for (const char* shown : {
           R"(LblName {Text "Rina"})", R"(LblChip {Text "123.56M"})", R"(LblName {Text "Tono"})",
           R"(LblChip {Text "24K"})", R"(LblName {Text "user2000"})", R"(LblChip {Text "5K"})",
           "Card0 {Image sprite=card_13}", "Card1 {Image sprite=card_2}", R"(TxtPlayerHandrank {Text "Four of a Kind"})",
           "TableCard0 {Image sprite=card_39}", "TableCard4 {Image sprite=card_5}",
           R"(TxtStatusCard {Text "FOUR OF A KIND"})", R"(JackpotQtyTxt {Text "2,400,000"})",
           // Back in the poker sub-lobby.
           "btnMainSekarang"})
    EXPECT_NE(dumps.find(shown), std::string::npos) << shown << "\n" << dumps;
}

}  // namespace
