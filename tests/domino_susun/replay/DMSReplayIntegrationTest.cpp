// The Susun replay viewer against the stand-in replay log server
// (susun_replay.js) over TLS on loopback, trusting the test's own
// certificate authority: the one request, the logged round played to the
// board on the manual clock, and a failure reply.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "domino_susun/replay/SusunReplayViewer.h"
#include "foundation/ShortenValue.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "support/StandInServer.h"
#include "support/TestCertificates.h"

namespace susun::test {
namespace {

using nlohmann::json;

// Runs the viewer over a real socket. Waiting for the reply takes real time through RunUntilReal,
// while the playback after it is stepped with At.
class DMSReplayIntegrationTest : public SusunReplayViewer {
 protected:
  DMSReplayIntegrationTest() : server("susun_replay.js") {}
  void SetUp() override {
    fakes.sockets = false;
    SusunReplayViewer::SetUp();
    // The certificate files have to exist before the server starts, since their directory is
    // handed over through the environment variable, which is set just for the duration of the
    // start.
    ASSERT_TRUE(certs.Make(/*ipOnly=*/true)) << certs.Error();
    ::setenv("ZARN_REPLAY_TLS_DIR", certs.Dir().c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
    ::unsetenv("ZARN_REPLAY_TLS_DIR");
    // A skip raised inside StartServer returns from that helper alone and is no fatal failure, so
    // without this check the set-up would go on without a server.
    if (IsSkipped()) return;
    // The factory takes its own copy of the path, because the lambda outlives this function.
    const std::string ca = certs.CaFile();
    platform::Services::SetSocketFactory([ca] { return platform::MakeSocketIO({.caFile = ca}); });
    settings.server = server.SocketUrl("replay");
    // rfind with position 0 is a starts-with test: the viewer must go to the loopback address by
    // number, which is what the IP-only certificate was made for.
    ASSERT_EQ(settings.server.rfind("https://127.0.0.1:", 0), 0u) << settings.server;
  }
  void OpenRound(int64_t round) {
    settings.replayRoundId = round;
    Open();
  }
  std::vector<json> Requests() {
    std::vector<json> got;
    // The default "" lets a record without an event drop out of the count instead of throwing.
    for (const json& r : server.Received("replay"))
      if (r.value("event", "") == "get_log") got.push_back(r);
    return got;
  }

  ::test::TestCertificates certs;
  ::test::StandInServer server;
};

TEST_F(DMSReplayIntegrationTest, TheLoggedRoundIsAskedForOnceAndPlayedToTheBoard) {
  OpenRound(68419);
  // The start time stays negative until a log has been accepted, so 0 or more means the reply came
  // and was read.
  ASSERT_TRUE(RunUntilReal([&] { return Viewer().PlaybackStartedAt() >= 0; })) << LogText();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0]["body"], json({{"roundId", 68419}}));

  EXPECT_EQ(View().difficultyText_->text, "Bronze");
  EXPECT_EQ(View().roomStakeText_->text, foundation::ShortenValue::chipValue(1000));
  EXPECT_EQ(View().roomStakePassText_->text, foundation::ShortenValue::chipValue(1000));
  EXPECT_EQ(View().roomSpeedText_->text, "Normal");
  ASSERT_EQ(Viewer().players.size(), 3u);
  for (int seat : {0, 1, 3}) {
    ASSERT_TRUE(Seat(seat)) << seat;
    EXPECT_EQ(Seat(seat)->GetNode().Parent(), View().playerSeats_[static_cast<size_t>(seat)]) << seat;
    EXPECT_EQ(View().playerAvatar[static_cast<size_t>(seat)]->rect.size, (platform::ui::Vec2{150, 150})) << seat;
  }
  EXPECT_EQ(Seat(3)->UID(), 16777301);
  At(0);
  EXPECT_EQ(PrizeText(), foundation::ShortenValue::chipValue(3000));

  // The last tile is laid at 12.25 and the reveal clears the line at 13.25, so all four tiles are
  // still there.
  At(12.75);
  EXPECT_EQ(Line().DominoCount(), 4);
  EXPECT_EQ(ChipOf(0), "19000") << "one of Andi's two passes is paid";
  EXPECT_EQ(ChipOf(3), "30900");
  At(17);
  EXPECT_TRUE(Viewer().PlaybackFinished());
  // The winner's 30900 plus the 2000 won less the fee of 100.
  EXPECT_EQ(ChipOf(3), "32800");
  EXPECT_EQ(Board().usernameTexts_[0]->text, "Citra");
  // Rows follow the end record's order, Citra, Andi, Bima, so row 1 is Andi with a total of 54.
  EXPECT_EQ(Board().totalValueTexts_[1]->text, DMSScoreBoardController::HandTotalText(54));
  EXPECT_FALSE(Board().ScoreboardPanel_->ActiveSelf());
  EXPECT_EQ(Requests().size(), 1u) << "nothing else is asked";
}

TEST_F(DMSReplayIntegrationTest, AFailureCodeLeavesTheTableEmptyWithAnErrorLine) {
  OpenRound(1);
  ASSERT_TRUE(RunUntilReal([&] { return Logged("Error Code: 404"); })) << LogText();
  EXPECT_TRUE(Viewer().players.empty());
  EXPECT_LT(Viewer().PlaybackStartedAt(), 0);
  EXPECT_EQ(Requests().size(), 1u);
}

}  // namespace
}  // namespace susun::test
