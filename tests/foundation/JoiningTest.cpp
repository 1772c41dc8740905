/*
 * Checks how a player asks to join a table and how the wait for the server's answer ends.
 * CheckAutoJoin sends join_player and sets a global flag that holds back further requests. A
 * join_room_friend reply or the time-out clears it. The popup owns the socket and the callback for
 * a granted join, so it is set up before a request is made. Most cases run on a fake socket whose
 * replies the test delivers; the last one talks to a real server.
 */
#include "foundation/Joining.h"

#include "PopupFixture.h"
#include "foundation/PopupNotification.h"
#include "platform/ui/Text.h"
#include "platform/net/SocketIO.h"
#include "support/FakeSocketIO.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace foundation {
namespace {

using platform::Json;

class JoiningTest : public test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    Load([this](platform::Scene& s) {
      popup = &PopupNotification::Create(s);
      // Creating the popup also brings the Joining component, so it is looked up on the same
      // object and not created here.
      joining = s.Root().Find("PopupNotification")->GetComponent<Joining>();
    });
    socket = std::make_shared<platform::FakeSocketIO>();
    popup->StartSocket(socket);
    popup->AssignAutoJoin([this] { ++autoJoins; });
    ZarnUserData::userId = 9;
    // These three values make up the request body. The table id is large but still fits a 32-bit
    // int.
    GlobalVariable::tableId = 2000000001;
    GlobalVariable::targetGameCode = "DMS";
  }
  void Reply(Json body) {
    socket->Deliver("join_room_friend", std::move(body));
    rt->Tick(1.0 / 60);
  }
  std::string Notice() { return popup->NoticeText()->text; }

  PopupNotification* popup = nullptr;
  Joining* joining = nullptr;
  std::shared_ptr<platform::FakeSocketIO> socket;
  int autoJoins = 0;
};

TEST_F(JoiningTest, OneJoinRequestAtATime) {
  ASSERT_NE(joining, nullptr);
  EXPECT_EQ(joining->ScriptPopup, popup);
  joining->CheckAutoJoin(true);
  joining->CheckAutoJoin(true);
  // Two calls, one request: the second finds the flag set and sends nothing.
  ASSERT_EQ(socket->EmitsOf("join_player").size(), 1u);
  EXPECT_EQ(socket->LastEmit()->body, (Json{{"tableId", 2000000001}, {"userId", 9}, {"gameCode", "DMS"}}));
  EXPECT_TRUE(GlobalVariable::isRequestJoinPlayer);

  // The reply frees the next request.
  Reply({{"code", 0}});
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  joining->CheckAutoJoin(true);
  EXPECT_EQ(socket->EmitsOf("join_player").size(), 2u);
}

TEST_F(JoiningTest, GameNotInstalledSendsNothing) {
  joining->CheckAutoJoin(false);
  rt->Tick(1.0 / 60);
  EXPECT_TRUE(socket->Emits().empty());
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_EQ(Notice(), "Harap download game terlebih dahulu");
}

TEST_F(JoiningTest, AnyCodeRefusesAndNoCodeGrants) {
  GlobalVariable::isAutoJoin = true;
  joining->CheckAutoJoin(true);
  // Code 0 refuses too. What decides is whether the reply has a code, not its value.
  Reply({{"code", 0}});
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  EXPECT_EQ(autoJoins, 0);
  EXPECT_EQ(Notice(), "You don't have enough chip to play there");

  joining->CheckAutoJoin(true);
  Reply(Json::object());
  EXPECT_TRUE(GlobalVariable::isAutoJoin);
  EXPECT_EQ(autoJoins, 1);

  // While the friend popup is open a grant starts nothing.
  GlobalVariable::isAutoJoin = false;
  joining->isFriendPopUpActive = true;
  // No request was made before this reply; it is handled all the same, and the open popup is what
  // stops the join.
  Reply(Json::object());
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  EXPECT_EQ(autoJoins, 1);

  // A reply that is not an object is dropped, but no longer waited for.
  joining->isFriendPopUpActive = false;
  // Sets the flag, so that the check below can show that even an unusable reply clears it.
  joining->CheckAutoJoin(true);
  Reply(Json("granted"));
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_EQ(autoJoins, 1);
  EXPECT_TRUE(Logged(errors, "join_room_friend"));
}

TEST_F(JoiningTest, AJoinWithoutAReplyStopsWaitingAfterItsTimeOut) {
  joining->CheckAutoJoin(true);
  // With a limit of 15 s this stops at 14.9 s, where a second request is still held back; the next
  // 0.2 s pass the limit.
  rt->RunFor(Joining::kReplySeconds - 0.1);
  joining->CheckAutoJoin(true);
  EXPECT_EQ(socket->EmitsOf("join_player").size(), 1u);
  rt->RunFor(0.2);
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_TRUE(Logged(errors, "no join_room_friend within 15 s"));
  joining->CheckAutoJoin(true);
  EXPECT_EQ(socket->EmitsOf("join_player").size(), 2u);

  // The time-out counts from the latest request: answered at 5 s, asked
  // again at 10 s, the new one still waits at 20 s.
  errors.clear();
  rt->RunFor(5);
  Reply({{"code", 1}});
  rt->RunFor(5);
  joining->CheckAutoJoin(true);
  rt->RunFor(10);
  EXPECT_TRUE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_FALSE(Logged(errors, "no join_room_friend"));

  // The wait outlives the scene that sent it: the lobby reloads without
  // clearing the flag, and the new scene's Joining ends the wait in time.
  Load([this](platform::Scene& s) { popup = &PopupNotification::Create(s); });
  EXPECT_TRUE(GlobalVariable::isRequestJoinPlayer);
  // The request was sent 10 s before the reload, so 5.1 s more make 15.1 s. A wait that began anew
  // with the scene would still have about 10 s to go.
  rt->RunFor(5.1);
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
}

TEST_F(JoiningTest, WithoutASocketNothingWaitsForAReply) {
  Load([this](platform::Scene& s) { popup = &PopupNotification::Create(s); });
  // The component from SetUp went with its scene, so the new one is looked up. This popup never
  // gets a socket.
  auto* fresh = rt->Find("PopupNotification")->GetComponent<Joining>();
  fresh->CheckAutoJoin(true);
  // Were the flag set although nothing was sent, it would block joins for no reason.
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  EXPECT_TRUE(Logged(errors, "no socket"));
}

// Against the real Socket.IO server: a refusal frees the next join, and a
// join the server never answers stops waiting after the time-out.
TEST_F(JoiningTest, RefusalAndSilenceFromTheServer) {
  ::test::StandInServer::Options options;
  // Just table 6 gets an answer, a refusal with code 0. A join for another table is received and
  // left without a reply.
  options.scenarioJson = {
      {"sockets",
       {{"lobby",
         {{"on",
           {{"join_player",
             {{"match", {{"tableId", 6}}},
              {"reply", {{"emit", "join_room_friend"}, {"body", {{"code", 0}}}}}}}}}}}}}};
  ::test::StandInServer server(options);
  std::shared_ptr<platform::SocketIO> live;
  // Fatal checks inside a helper end only the helper, so the macro is needed to end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ConnectLive(server, live));
  if (!live) return;
  popup->StartSocket(live);
  auto joinsFor = [&](int tableId) {
    int n = 0;
    for (const auto& r : server.Received("lobby"))
      if (r["event"] == "join_player" && r["body"]["tableId"] == tableId) ++n;
    return n;
  };

  // Set to true beforehand so that the refusal has something to turn off.
  GlobalVariable::isAutoJoin = true;
  GlobalVariable::tableId = 6;
  joining->CheckAutoJoin(true);
  ASSERT_TRUE(::test::WaitFor([] { return !GlobalVariable::isRequestJoinPlayer; }, 10));
  EXPECT_FALSE(GlobalVariable::isAutoJoin);

  GlobalVariable::tableId = 7;
  joining->CheckAutoJoin(true);
  // First make sure the request has arrived, so that the time-out below follows from the server's
  // silence and not from a request still on its way.
  ASSERT_TRUE(::test::WaitFor([&] { return joinsFor(7) == 1; }, 10));
  rt->RunFor(Joining::kReplySeconds + 0.1);
  EXPECT_FALSE(GlobalVariable::isRequestJoinPlayer);
  joining->CheckAutoJoin(true);
  ASSERT_TRUE(::test::WaitFor([&] { return joinsFor(7) == 2; }, 10));
  EXPECT_EQ(autoJoins, 0);
  live->Close();
}

}  // namespace
}  // namespace foundation
