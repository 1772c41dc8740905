// zarn-client opens the QiuQiu replay viewer by its key, headless, with its
// server and round from the command line, against qiuqiu_replay.js.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::ShellQuote;

TEST(DMQReplayCommandLine, OpensTheViewerAtItsServerForTheRoundGivenOrTheDefaultOne) {
  test::TempDir dir("zarn-replay-");
  ASSERT_FALSE(dir.Path().empty());
  test::StandInServer server("qiuqiu_replay.js");
  ASSERT_TRUE(server.Start()) << server.Error();
  struct Case {
    std::string round;  // empty: the default
    int asked;
    std::string shown;
  };
  // The first case leaves --replay-round out, so the 178663 checked below has to come from the
  // client itself.
  for (const Case& c : {Case{"", 178663, R"(playerNameTxt {Text "Dewi"})"}, Case{"1", 1, "Error Code: 404"}}) {
    SCOPED_TRACE(c.asked);
    // Both runs write to these same paths; the shell's > empties each file first, so a run's
    // checks never read the other's output.
    const fs::path out = dir.Path() / "client.out", log = dir.Path() / "client.log";
    const std::string command = ShellQuote(ZARN_CLIENT) + " --developer DMQReplay --replay-server " +
                                ShellQuote(server.SocketUrl("replay")) +
                                (c.round.empty() ? "" : " --replay-round " + c.round) + " --data-dir " +
                                ShellQuote((dir.Path() / "data").string()) + " --seconds 3 --dump >" +
                                ShellQuote(out.string()) + " 2>" + ShellQuote(log.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
    const std::string text = ReadFile(log) + ReadFile(out);
    EXPECT_NE(text.find("[ LoadScene ] DMQReplay"), std::string::npos) << text;
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    const auto received = server.Received("replay");
    ASSERT_FALSE(received.empty());
    // The server outlives both runs, so the last request is this run's.
    EXPECT_EQ(received.back()["body"], nlohmann::json({{"roundId", c.asked}}));
  }
}

}  // namespace
