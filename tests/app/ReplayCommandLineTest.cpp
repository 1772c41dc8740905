// zarn-client opens each replay viewer by its key, headless, with its
// server and round from the command line, against its stand-in
// (qiuqiu_replay.js, susun_replay.js).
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

// One row for each viewer. The key does three jobs: it is the --developer argument, the scene name
// expected in the log and the suffix of the test's name, so it may hold only letters, digits and
// underscores.
struct Viewer {
  const char* key;
  const char* scenario;
  // Not passed to the client: it has to equal the round the client asks for by itself when
  // --replay-round is absent.
  int defaultRound;
  const char* seated;  // what the dump shows once the log is played
};

class ReplayCommandLine : public ::testing::TestWithParam<Viewer> {};

TEST_P(ReplayCommandLine, OpensTheViewerAtItsServerForTheRoundGivenOrTheDefaultOne) {
  const Viewer& viewer = GetParam();
  test::TempDir dir("zarn-replay-");
  ASSERT_FALSE(dir.Path().empty());
  test::StandInServer server(viewer.scenario);
  ASSERT_TRUE(server.Start()) << server.Error();
  struct Case {
    std::string round;  // empty: the default
    int asked;
    std::string shown;
  };
  // For DMSReplay the first run has no round flag and must ask for 68419 and show the seated
  // player; the second passes --replay-round 1, must ask for 1 and must show the 404.
  for (const Case& c : {Case{"", viewer.defaultRound, viewer.seated}, Case{"1", 1, "Error Code: 404"}}) {
    SCOPED_TRACE(c.asked);
    const fs::path out = dir.Path() / "client.out", log = dir.Path() / "client.log";
    const std::string command = ShellQuote(ZARN_CLIENT) + " --developer " + viewer.key + " --replay-server " +
                                ShellQuote(server.SocketUrl("replay")) +
                                (c.round.empty() ? "" : " --replay-round " + c.round) + " --data-dir " +
                                ShellQuote((dir.Path() / "data").string()) + " --seconds 3 --dump >" +
                                ShellQuote(out.string()) + " 2>" + ShellQuote(log.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
    // The log comes from standard error and the dump from standard output; joined, an expected
    // text may turn up in either.
    const std::string text = ReadFile(log) + ReadFile(out);
    EXPECT_NE(text.find(std::string("[ LoadScene ] ") + viewer.key), std::string::npos) << text;
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    const auto received = server.Received("replay");
    ASSERT_FALSE(received.empty());
    // The round goes out as a JSON number: a body holding the string "1" would not compare equal
    // to 1.
    EXPECT_EQ(received.back()["body"], nlohmann::json({{"roundId", c.asked}}));
  }
}

INSTANTIATE_TEST_SUITE_P(BothViewers, ReplayCommandLine,
                         ::testing::Values(Viewer{"DMQReplay", "qiuqiu_replay.js", 178663, R"(playerNameTxt {Text "Dewi"})"},
                                           Viewer{"DMSReplay", "susun_replay.js", 68419, R"(usernameText {Text "Citra"})"}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
