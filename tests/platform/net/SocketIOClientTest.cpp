// The real Socket.IO client against the real socket.io 2.5.1 server
// (tests/server, scenario socket_tests.js) over loopback.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/net/SocketIOClient.h"
#include "support/StandInServer.h"
#include "support/TestCertificates.h"
#include "support/Wait.h"

using nlohmann::json;
using platform::ConnectionEvent;
using platform::SocketIOClient;
using platform::SocketIOOptions;

namespace {

using Clock = std::chrono::steady_clock;

// A steady clock does not jump when the system time is changed, so the time limits below hold.
double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Everything a socket reported, in order.
struct Recorder {
  std::vector<ConnectionEvent> connection;
  std::vector<std::pair<std::string, json>> events;

  // The callbacks keep a pointer to this recorder, so it must stay in place while the socket can
  // still deliver. Events not listed in `names` are not recorded, and tests that count events rely
  // on that.
  void Attach(platform::SocketIO& socket, const std::vector<std::string>& names) {
    socket.OnConnection([this](ConnectionEvent e) { connection.push_back(e); });
    for (const auto& name : names) {
      socket.On(name, [this, name](const json& body) { events.emplace_back(name, body); });
    }
  }
  bool Saw(ConnectionEvent e) const { return std::find(connection.begin(), connection.end(), e) != connection.end(); }
  size_t Count(const std::string& name) const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](auto& e) { return e.first == name; }));
  }
};

// Log lines the client wrote while the test ran, and whether each came from
// the test's (main) thread.
class LogCapture {
 public:
  // The sink writes into this object, which is why the destructor has to remove it before the
  // vectors go away.
  LogCapture() {
    platform::Log::SetSink([this](platform::Log::Mark mark, const std::string& line) {
      // A line from another thread is noted here and still sorted by its mark below, so it appears
      // in two lists.
      if (std::this_thread::get_id() != mainThread) offThread.push_back(line);
      if (mark == platform::Log::Mark::Error) errors.push_back(line);
      else infos.push_back(line);
    });
  }
  ~LogCapture() { platform::Log::SetSink(nullptr); }
  // Searches the error lines only; a test that expects an information line looks through `infos`
  // itself.
  bool Has(const std::string& part) const {
    return std::any_of(errors.begin(), errors.end(), [&](auto& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<std::string> errors;
  std::vector<std::string> infos;
  std::vector<std::string> offThread;
  // Set by the member initializer, on the constructing thread and before the constructor body
  // installs the sink, so the first line logged already has a thread to compare with.
  std::thread::id mainThread = std::this_thread::get_id();
};

// A port with nothing listening on it.
int DeadPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in `addr` is still 0, which lets the kernel choose a free one; getsockname reads back
  // which. listen() is not called, so a connection to that port is refused.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class SocketIOClientTest : public ::testing::Test {
 protected:
  // Every test gets a fixture and a server of its own, so the counts from Received and Stats start
  // from nothing.
  void SetUp() override { ASSERT_TRUE(server_.Start()) << server_.Error(); }

  // Returns a socket that has reported exactly one Connect. Later checks build on this: a
  // `rec.connection` of size 1 means nothing happened since, and size 2 means the connection
  // ended. The checks are EXPECTs because ASSERT cannot be used in a function that returns a
  // value.
  std::unique_ptr<SocketIOClient> Connected(const std::string& name, Recorder& rec,
                                            const std::vector<std::string>& events, SocketIOOptions options = {}) {
    auto socket = std::make_unique<SocketIOClient>(options);
    rec.Attach(*socket, events);
    socket->Connect(server_.SocketUrl(name), 10);
    EXPECT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 10));
    EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::Connect}) << socket->LastError();
    return socket;
  }

  test::StandInServer server_{"socket_tests.js"};
};

TEST_F(SocketIOClientTest, EmitsMadeRightAfterConnectArriveInOrderAfterTheUpgrade) {
  SocketIOClient socket;
  Recorder rec;
  rec.Attach(socket, {"seq"});
  socket.Connect(server_.SocketUrl("main"), 10);
  // Still connecting: these wait for the WebSocket and go out in order.
  for (int i = 0; i < 20; ++i) socket.Emit("seq", {{"i", i}});
  // The server echoes "seq", so 20 recorded events mean that all emits made the round trip.
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 20; }, 10)) << rec.events.size();
  EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::Connect});
  EXPECT_TRUE(socket.IsConnected());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(rec.events[i].second, json({{"i", i}}));

  // The echoes show the order after the way back; the server's own record shows the order in which
  // the emits reached it.
  const json received = server_.Received("main");
  ASSERT_EQ(received.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(received[i]["body"]["i"], i);
  // One upgrade on one connection shows that the client switched transport within its session
  // instead of opening a second one.
  const json stats = server_.Stats("main");
  EXPECT_EQ(stats["upgrades"], 1) << "the client must have moved to the WebSocket";
  EXPECT_EQ(stats["connections"], 1);
}

TEST_F(SocketIOClientTest, ABurstOfAThousandEventsArrivesInOrderBothWays) {
  Recorder rec;
  auto socket = Connected("main", rec, {"burst_item", "seq"});
  socket->Emit("burst", {{"n", 1000}});
  for (int i = 0; i < 1000; ++i) socket->Emit("seq", {{"i", i}});
  // 2000 is the 1000 items of the burst plus the 1000 echoes of "seq".
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 2000; }, 20)) << rec.events.size();
  // The two streams may mix in any way, so each has its own counter and only the order within a
  // stream is checked.
  int nextItem = 0, nextSeq = 0;
  for (const auto& [name, body] : rec.events) {
    if (name == "burst_item") EXPECT_EQ(body["i"], nextItem++);
    else EXPECT_EQ(body["i"], nextSeq++);
  }
  EXPECT_EQ(nextItem, 1000);
  EXPECT_EQ(nextSeq, 1000);
}

TEST_F(SocketIOClientTest, CarriesAOneMegabyteMessageBothWays) {
  Recorder rec;
  auto socket = Connected("main", rec, {"big_reply", "echo_big"});
  // 1 << 20 is 1,048,576 characters, and the JSON around them makes the message a little longer.
  // It goes through with default options, so the default size limit must lie above that.
  const std::string text(1 << 20, 'z');
  socket->Emit("echo_big", {{"text", text}});
  socket->Emit("big", {{"size", 1 << 20}});
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 2; }, 20));
  // The echo was asked for first and must come first, although both messages are large.
  EXPECT_EQ(rec.events[0].first, "echo_big");
  EXPECT_EQ(rec.events[0].second["text"], text);
  EXPECT_EQ(rec.events[1].first, "big_reply");
  EXPECT_EQ(rec.events[1].second["text"].get<std::string>().size(), 1u << 20);
}

TEST_F(SocketIOClientTest, NonAsciiTextSurvivesPollingAndWebSocket) {
  // The greeter writes three events at once on connection. They come back in
  // the poll that is in flight during the upgrade, as one payload of three
  // packets whose lengths count UTF-16 units; a client that upgraded without
  // reading that poll would lose them.
  Recorder rec;
  auto socket = Connected("greeter", rec, {"greet"});
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 3; }, 10));
  // A worked case for the lengths: this text has 12 code points, but 13 UTF-16 units because the
  // emoji takes two, and 16 bytes in UTF-8. A client that counted bytes or code points would cut
  // the payload in the wrong place.
  EXPECT_EQ(rec.events[0].second, json({{"n", 1}, {"text", "Halo 😀 dünya"}}));
  EXPECT_EQ(rec.events[1].second, json({{"n", 2}, {"text", "日本語 🎲🂡"}}));
  EXPECT_EQ(rec.events[2].second, json({{"n", 3}, {"text", "plain"}}));

  Recorder echo;
  auto main = Connected("main", echo, {"text"});
  // Emits go over the WebSocket, so this half covers the other transport. The signs joined from
  // several code points must come back unchanged, which comparing the whole body checks.
  const json body = {{"name", "Çağrı 😀"}, {"chat", "مرحبا 👋🏽"}, {"zwj", "👨‍👩‍👧"}};
  main->Emit("text", body);
  ASSERT_TRUE(test::WaitFor([&] { return echo.events.size() == 1; }, 10));
  EXPECT_EQ(echo.events[0].second, body);
  EXPECT_EQ(server_.Received("main")[0]["body"], body);
}

TEST_F(SocketIOClientTest, ABodyArrivesWithItsMembersInTheirOrder) {
  Recorder rec;
  auto socket = Connected("main", rec, {"key_order"});
  // ordered_json keeps the members as written. Plain json sorts them by key and would send
  // deviceId, email, username, userpass.
  socket->Emit("keys", nlohmann::ordered_json{{"username", "u"}, {"email", "e"}, {"userpass", ""}, {"deviceId", "d"}});
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 1; }, 10));
  // The server replies with the keys as an array, whose order survives in plain json.
  EXPECT_EQ(rec.events[0].second["keys"], json({"username", "email", "userpass", "deviceId"}));
}

TEST_F(SocketIOClientTest, EventsWithoutBodyAndWithSeveralArguments) {
  LogCapture log;
  Recorder rec;
  auto socket = Connected("main", rec, {"empty", "bare", "two_args_reply"});
  socket->Emit("no_body");     // server answers 42["empty"]
  socket->Emit("bare");        // echoed back without a body
  socket->Emit("two_args");    // server answers with two arguments
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 1; }, 10));
  // Gives a stray delivery of "empty" or "bare" time to show up before the events are counted
  // again.
  test::PumpFor(0.2);
  ASSERT_EQ(rec.events.size(), 1u) << "a message without an argument reaches no handler";
  EXPECT_TRUE(std::any_of(log.infos.begin(), log.infos.end(),
                          [](auto& l) { return l.find("\"empty\" without an argument") != std::string::npos; }))
      << testing::PrintToString(log.infos);
  EXPECT_TRUE(log.offThread.empty()) << "only the main thread writes the log: " << testing::PrintToString(log.offThread);
  // Only the first of the two arguments reaches the handler.
  EXPECT_EQ(rec.events[0], (std::pair<std::string, json>{"two_args_reply", json({{"first", true}})}));
  const json received = server_.Received("main");
  EXPECT_EQ(received[0]["args"], 0) << "Emit(event) sends 42[\"event\"] with no argument";
  EXPECT_EQ(received[1]["args"], 0);
}

TEST_F(SocketIOClientTest, BadInputFromTheServerIsLoggedAndDropped) {
  LogCapture log;
  Recorder rec;
  SocketIOOptions options;
  options.maxMessageBytes = 4096;
  auto socket = Connected("main", rec, {"broken", "after_bad", "too_big", "after_big"}, options);
  socket->Emit("bad_input");
  // "after_bad" serves as a marker: messages are handled in order, so once it is here the bad ones
  // before it have been dealt with and their log lines can be checked.
  ASSERT_TRUE(test::WaitFor([&] { return rec.Count("after_bad") == 1; }, 10));
  EXPECT_TRUE(log.Has("JSON that does not parse")) << testing::PrintToString(log.errors);
  EXPECT_TRUE(log.Has("not [\"name\""));
  EXPECT_TRUE(log.Has("binary message"));
  EXPECT_TRUE(log.Has("unknown Engine.IO packet type '9'"));
  EXPECT_TRUE(log.Has("unknown packet type"));  // Socket.IO type 7

  // 8000 characters are above the limit of 4096 set for this client, so the message is dropped
  // while the small "after_big" behind it gets through.
  socket->Emit("oversized", {{"text", std::string(8000, 'o')}});
  ASSERT_TRUE(test::WaitFor([&] { return rec.Count("after_big") == 1; }, 10));
  EXPECT_EQ(rec.Count("too_big"), 0u);
  EXPECT_TRUE(log.Has("above 4096 bytes dropped"));
  // The two are "after_bad" and "after_big", so nothing came through as "broken" either.
  EXPECT_EQ(rec.events.size(), 2u);
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_EQ(rec.connection.size(), 1u);
}

TEST_F(SocketIOClientTest, APollingMessageOverTheLimitIsDroppedAndTheNextDelivered) {
  // Both events come in the poll that is in flight during the upgrade.
  LogCapture log;
  Recorder rec;
  SocketIOOptions options;
  options.maxMessageBytes = 64 * 1024;
  auto socket = Connected("big_greeter", rec, {"greet", "after"}, options);
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 1; }, 10));
  // The first event recorded carries n = 2, so the oversized one ahead of it in the same payload
  // was skipped without losing its neighbour.
  EXPECT_EQ(rec.events[0], (std::pair<std::string, json>{"greet", json({{"n", 2}})}));
  // 64 * 1024 from the options, written out as 65536.
  EXPECT_TRUE(log.Has("above 65536 bytes dropped")) << testing::PrintToString(log.errors);
  socket->Emit("after", {{"ok", true}});  // the connection carries on
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 2; }, 10));
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::Connect});
}

TEST_F(SocketIOClientTest, DeeplyNestedEventsAreDroppedAndTheConnectionGoesOn) {
  // 100,000 arrays inside each other (200 KB): copying or printing that
  // recursively ends the process.
  LogCapture log;
  Recorder rec;
  auto socket = Connected("main", rec, {"nested", "after_nested"});
  socket->Emit("nested_input");  // answered over the WebSocket
  ASSERT_TRUE(test::WaitFor([&] { return rec.Count("after_nested") == 1; }, 10));
  // "after_nested" has arrived by now, so the nested message is not merely late.
  EXPECT_EQ(rec.Count("nested"), 0u);
  EXPECT_TRUE(log.Has("nested too deeply")) << testing::PrintToString(log.errors);
  EXPECT_TRUE(socket->IsConnected());

  // Written the moment the client connects, so it comes over polling.
  LogCapture pollLog;
  Recorder early;
  auto polled = Connected("nested_greeter", early, {"nested", "greet"});
  ASSERT_TRUE(test::WaitFor([&] { return early.Count("greet") == 1; }, 10));
  EXPECT_EQ(early.Count("nested"), 0u);
  EXPECT_TRUE(pollLog.Has("nested too deeply")) << testing::PrintToString(pollLog.errors);
  EXPECT_TRUE(polled->IsConnected());
  EXPECT_EQ(early.connection, std::vector<ConnectionEvent>{ConnectionEvent::Connect});
}

TEST_F(SocketIOClientTest, ServerKilledMidSessionGivesDisconnect) {
  Recorder rec;
  auto socket = Connected("main", rec, {});
  // Killing the server gives the client no goodbye; it has to notice the lost connection itself.
  server_.Kill();
  ASSERT_TRUE(test::WaitFor([&] { return rec.connection.size() == 2; }, 10));
  EXPECT_EQ(rec.connection.back(), ConnectionEvent::Disconnect);
  EXPECT_FALSE(socket->IsConnected());
  EXPECT_FALSE(socket->LastError().empty());
  // Never reconnects by itself.
  EXPECT_EQ(rec.connection.size(), 2u);
}

TEST_F(SocketIOClientTest, ServerDroppingTheClientGivesDisconnect) {
  Recorder rec;
  auto socket = Connected("main", rec, {});
  socket->Emit("drop_me");
  ASSERT_TRUE(test::WaitFor([&] { return rec.connection.size() == 2; }, 10));
  EXPECT_EQ(rec.connection.back(), ConnectionEvent::Disconnect);
  // The exact text tells a deliberate disconnect by the server from a transport that broke, which
  // ends in the same event.
  EXPECT_EQ(socket->LastError(), "the server disconnected the socket");
}

TEST_F(SocketIOClientTest, DeadPortGivesConnectErrorWithinTheTimeout) {
  SocketIOClient socket;
  Recorder rec;
  rec.Attach(socket, {});
  const auto start = Clock::now();
  socket.Connect("http://127.0.0.1:" + std::to_string(DeadPort()), 5);
  ASSERT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 10));
  EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::ConnectError});
  // A refused connection has to be reported when it happens, not when the 5 seconds run out; the
  // event is therefore ConnectError and not ConnectTimeout.
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_FALSE(socket.IsConnected());
}

TEST_F(SocketIOClientTest, SilentServerGivesConnectTimeout) {
  SocketIOClient socket;
  Recorder rec;
  rec.Attach(socket, {});
  const auto start = Clock::now();
  socket.Connect(server_.SocketUrl("silent"), 1.0);
  ASSERT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 10));
  const double took = SecondsSince(start);
  EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::ConnectTimeout});
  // The bounds keep the one-second limit honest in both directions: 0.9 rules out giving up early,
  // and 3.0 leaves room for a busy machine.
  EXPECT_GE(took, 0.9);
  EXPECT_LT(took, 3.0);
}

TEST_F(SocketIOClientTest, TheDeadlineCoversTheWholeConnectPhase) {
  // The server answers TCP but nothing after: a frozen Socket.IO server holds
  // the handshake and the upgrade alike.
  ASSERT_TRUE(server_.Freeze("fastping"));
  SocketIOClient socket;
  Recorder rec;
  rec.Attach(socket, {});
  // The server is frozen before the handshake, which is what brings the ping values, so no ping
  // time-out can end this attempt. Only the connect deadline can.
  socket.Connect(server_.SocketUrl("fastping"), 0.8);
  ASSERT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 10));
  EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::ConnectTimeout});
}

TEST_F(SocketIOClientTest, PingValuesOutOfRangeFailTheHandshake) {
  // 1e300 ms would overflow the timers; -1 would make the client ping without pause.
  for (const auto& [name, named] :
       {std::pair{"hugeping", "pingInterval 1e+300"}, std::pair{"negativeping", "pingTimeout -1"}}) {
    LogCapture log;
    SocketIOClient socket;
    Recorder rec;
    rec.Attach(socket, {});
    socket.Connect(server_.SocketUrl(name), 10);
    ASSERT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 10)) << name;
    EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::ConnectError}) << name;
    // The reason must name the offending field and its value, for example "pingTimeout -1".
    EXPECT_NE(socket.LastError().find(named), std::string::npos) << socket.LastError();
    EXPECT_TRUE(log.Has("bad handshake")) << testing::PrintToString(log.errors);
    // A failed handshake is reported once; the extra time would let a second event from the
    // teardown show up.
    test::PumpFor(0.1);
    EXPECT_EQ(rec.connection.size(), 1u) << name;
  }
}

TEST_F(SocketIOClientTest, PingsKeepTheConnectionPastTheServersPingTimeout) {
  // fastping: pingInterval 1 s, pingTimeout 1 s. Without our pings the
  // server would close the connection after 2 s.
  Recorder rec;
  auto socket = Connected("fastping", rec, {});
  // With one ping a second, the third comes about 3 seconds in, past the 2 seconds after which the
  // server would have closed a silent client.
  ASSERT_TRUE(test::WaitFor([&] { return server_.Stats("fastping")["pings"].get<int>() >= 3; }, 10));
  // Hands over a disconnect that may have come in while the statistics were being read, so the
  // next check cannot miss it.
  platform::Pollable::PollAll();
  EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::Connect});
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_EQ(server_.Stats("fastping")["clients"], 1);
}

TEST_F(SocketIOClientTest, FrozenServerIsADisconnectWithinPingIntervalPlusPingTimeout) {
  Recorder rec;
  auto socket = Connected("fastping", rec, {});
  ASSERT_TRUE(server_.Freeze("fastping"));
  const auto frozen = Clock::now();
  ASSERT_TRUE(test::WaitFor([&] { return rec.connection.size() == 2; }, 5));
  EXPECT_EQ(rec.connection.back(), ConnectionEvent::Disconnect);
  // The worst case is a freeze right after an answer: up to 1 s until the next ping, then 1 s of
  // waiting for its reply. The third second is slack.
  EXPECT_LT(SecondsSince(frozen), 1.0 + 1.0 + 1.0);  // interval + time-out, and some slack
  EXPECT_EQ(socket->LastError(), "no answer from the server within the ping time-out");
}

TEST_F(SocketIOClientTest, HandlersMayRemoveReplaceOrCloseWhileMessagesAreQueued) {
  Recorder rec;
  auto socket = Connected("main", rec, {});
  // Lets the whole burst arrive before one Poll hands it over.
  auto queueBurst = [&](int n) {
    socket->Emit("burst", {{"n", n}});
    const auto end = Clock::now() + std::chrono::seconds(10);
    // Sleeps instead of using test::WaitFor, which would poll and deliver the items one by one.
    // Queued() can grow meanwhile because the network thread fills the queue without a poll.
    while (socket->Queued() < static_cast<size_t>(n) && Clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(socket->Queued(), static_cast<size_t>(n));
  };

  std::vector<std::string> seen;
  socket->On("burst_item", [&](const json& b) {
    seen.push_back("a" + b["i"].dump());
    // The handler is looked up anew for each message, even within one Poll: items 0 and 1 go to
    // the first handler, which gives a0 and a1, and items 2 and 3 to its replacement, which gives
    // b2 and b3.
    if (b["i"] == 1) socket->On("burst_item", [&](const json& b2) { seen.push_back("b" + b2["i"].dump()); });
    if (b["i"] == 0) {
      // Replacing the running handler must not destroy it under our feet.
      seen.push_back("still here");
    }
  });
  queueBurst(4);
  socket->Poll();
  EXPECT_EQ(seen, (std::vector<std::string>{"a0", "still here", "a1", "b2", "b3"}));

  seen.clear();
  socket->On("burst_item", [&](const json& b) {
    seen.push_back(b["i"].dump());
    // Items 1 and 2 are already queued at this point, yet find no handler any more and are
    // dropped.
    socket->Off("burst_item");
  });
  queueBurst(3);
  socket->Poll();
  EXPECT_EQ(seen, std::vector<std::string>{"0"});

  seen.clear();
  socket->On("burst_item", [&](const json& b) {
    seen.push_back(b["i"].dump());
    // Close from inside a handler also ends the delivery in progress, so the two items still
    // queued are not handed over.
    socket->Close();
  });
  queueBurst(3);
  socket->Poll();
  EXPECT_EQ(seen, std::vector<std::string>{"0"});
  EXPECT_FALSE(socket->IsConnected());
  test::PumpFor(0.2);
  EXPECT_EQ(rec.connection.size(), 1u) << "no connection event after Close";
}

TEST_F(SocketIOClientTest, AHandlerThatThrowsLosesOnlyItsMessage) {
  LogCapture log;
  Recorder rec;
  auto socket = Connected("main", rec, {});
  std::vector<int> seen;
  socket->On("burst_item", [&](const json& b) {
    seen.push_back(b["i"].get<int>());
    // at() throws for a missing key. The index is recorded before that, so `seen` holds 0 as well,
    // and items 1 and 2 must still arrive.
    if (b["i"] == 0) (void)b.at("missing");  // what a careless handler does with a bad message
  });
  socket->Emit("burst", {{"n", 3}});
  ASSERT_TRUE(test::WaitFor([&] { return seen.size() == 3; }, 10));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(log.Has("handler of \"burst_item\" failed"));
  EXPECT_TRUE(socket->IsConnected());
}

TEST_F(SocketIOClientTest, AHandlerMayDestroyItsSocket) {
  Recorder rec;
  std::unique_ptr<SocketIOClient> socket = Connected("main", rec, {});
  int calls = 0;
  socket->On("burst_item", [&](const json&) {
    ++calls;
    // This destroys the client while its own delivery is on the stack, along with the handler it
    // stores. The count is therefore raised first, and the client may not touch its members once
    // the handler returns.
    socket.reset();
  });
  socket->Emit("burst", {{"n", 5}});
  ASSERT_TRUE(test::WaitFor([&] { return socket == nullptr; }, 10));
  test::PumpFor(0.1);
  // Five items were asked for, but the ones after the first must go with the socket.
  EXPECT_EQ(calls, 1);
}

TEST_F(SocketIOClientTest, CloseSendsWhatWasEmittedAndReportsNothing) {
  Recorder rec;
  auto socket = Connected("main", rec, {"last_words"});
  socket->Emit("last_words", {{"bye", true}});
  socket->Emit("get_disconnect");
  // Called right after the emits, with no poll between, so Close itself has to see that they are
  // still sent.
  socket->Close();
  EXPECT_FALSE(socket->IsConnected());
  // Close reports no event to the client, so the server's client count is what shows that the
  // goodbye arrived.
  ASSERT_TRUE(test::WaitFor([&] { return server_.Stats("main")["clients"] == 0; }, 10));
  const json received = server_.Received("main");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0]["event"], "last_words");
  EXPECT_EQ(received[1]["event"], "get_disconnect");
  test::PumpFor(0.1);
  EXPECT_EQ(rec.connection.size(), 1u);
  // "last_words" has a handler here, but an answer that comes after Close must not reach it.
  EXPECT_TRUE(rec.events.empty());
  // Emits after Close go nowhere, and say so.
  LogCapture log;
  socket->Emit("late");
  EXPECT_TRUE(log.Has("not connected"));
}

TEST_F(SocketIOClientTest, DestroyingWhileConnectingIsSafe) {
  for (int i = 0; i < 5; ++i) {
    auto socket = std::make_unique<SocketIOClient>();
    socket->Connect(server_.SocketUrl("main"), 10);
    socket->Emit("seq", {{"i", i}});
    // Varies the moment of destruction: even rounds destroy the client at once, round 1 after
    // about 5 ms and round 3 after about 15 ms, to hit different phases of connecting.
    if (i % 2) test::PumpFor(0.005 * i);
  }
  Recorder rec;
  // A full round trip afterwards shows that the abandoned attempts left neither the server nor the
  // client's shared state unusable.
  auto socket = Connected("main", rec, {"seq"});
  socket->Emit("seq", {{"i", 99}});
  ASSERT_TRUE(test::WaitFor([&] { return rec.events.size() == 1; }, 10));
}

TEST_F(SocketIOClientTest, BadAddressIsAConnectError) {
  // In turn: no scheme, a scheme the client does not speak, no host, and a port above 65535. Each
  // is reported through the connection handler like any other failure, not by an exception.
  for (const char* address : {"127.0.0.1:80", "ftp://127.0.0.1:21", "http://:80", "http://127.0.0.1:99999"}) {
    SocketIOClient socket;
    Recorder rec;
    rec.Attach(socket, {});
    socket.Connect(address);
    ASSERT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 5)) << address;
    EXPECT_EQ(rec.connection, std::vector<ConnectionEvent>{ConnectionEvent::ConnectError}) << address;
  }
}

// TLS: a stand-in with its own certificate, trusted only once the test's
// certificate authority is configured.
class SocketIOTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certs_.Make(/*ipOnly=*/true)) << certs_.Error();
    test::StandInServer::Options o;
    o.scenarioJson = {{"sockets", {{"secure", {{"echo", true}, {"tls", {{"cert", certs_.CertFile()}, {"key", certs_.KeyFile()}}}}}}}};
    server_ = std::make_unique<test::StandInServer>(o);
    ASSERT_TRUE(server_->Start()) << server_->Error();
    // Makes sure the scenario's certificate took effect; over plain HTTP the tests below would
    // prove nothing.
    ASSERT_EQ(server_->SocketUrl("secure").rfind("https://", 0), 0u);
  }

  // One complete attempt with a client of its own, which is destroyed on return. `error` receives
  // the client's last error before that happens.
  ConnectionEvent ConnectOnce(const std::string& address, const SocketIOOptions& options, std::string* error = nullptr) {
    SocketIOClient socket(options);
    Recorder rec;
    rec.Attach(socket, {"hello"});
    socket.Connect(address, 10);
    EXPECT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 10));
    if (error) *error = socket.LastError();
    // Stands for "nothing was reported". No caller expects Disconnect, so its comparison fails
    // instead of reading an empty vector.
    if (rec.connection.empty()) return ConnectionEvent::Disconnect;
    if (rec.connection[0] == ConnectionEvent::Connect) {
      // The echo shows that data passes in both directions over TLS, not just that the handshake
      // succeeded.
      socket.Emit("hello", {{"over", "tls"}});
      EXPECT_TRUE(test::WaitFor([&] { return rec.events.size() == 1; }, 10));
    }
    return rec.connection[0];
  }

  test::TestCertificates certs_;
  std::unique_ptr<test::StandInServer> server_;
};

TEST_F(SocketIOTlsTest, UntrustedCertificateIsRefusedAndTrustedOneAccepted) {
  LogCapture log;
  std::string error;
  // The default options name no authority file, so the test's own authority is unknown to the
  // client.
  EXPECT_EQ(ConnectOnce(server_->SocketUrl("secure"), {}, &error), ConnectionEvent::ConnectError);
  EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;

  SocketIOOptions trusted;
  trusted.caFile = certs_.CaFile();
  EXPECT_EQ(ConnectOnce(server_->SocketUrl("secure"), trusted), ConnectionEvent::Connect);
}

// The process's threads: the network threads of the clients and the
// helpers' own.
size_t ThreadCount() {
  size_t n = 0;
  // Linux lists one directory entry for each thread of the process here.
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST_F(SocketIOTlsTest, JoiningEndsEveryNetworkThreadEvenOfAClientStillConnected) {
  const size_t before = ThreadCount();
  SocketIOOptions trusted;
  trusted.caFile = certs_.CaFile();
  EXPECT_EQ(ConnectOnce(server_->SocketUrl("secure"), trusted), ConnectionEvent::Connect);  // closed at once
  auto live = std::make_unique<SocketIOClient>(trusted);
  Recorder rec;
  rec.Attach(*live, {});
  live->Connect(server_->SocketUrl("secure"), 10);
  ASSERT_TRUE(test::WaitFor([&] { return !rec.connection.empty(); }, 10));
  ASSERT_EQ(rec.connection[0], ConnectionEvent::Connect);

  const auto start = Clock::now();
  // Called while `live` is still connected: joining has to close that connection and end its loop,
  // not wait for the owner to do so.
  platform::JoinSocketIOThreads();
  EXPECT_LT(SecondsSince(start), 5) << "bounded by the goodbye time";
  // The default of -1 keeps a missing "clients" entry from passing for zero.
  EXPECT_TRUE(test::WaitFor([&] { return server_->Stats("secure").value("clients", -1) == 0; }, 5))
      << "the client still open said goodbye and its loop ended";
  live.reset();  // its loop's own helpers go with it
  // A joined thread leaves the process's task list a moment after the join.
  EXPECT_TRUE(test::WaitFor([&] { return ThreadCount() == before; }, 2)) << "no network thread is left running";
}

TEST_F(SocketIOTlsTest, HostNameIsVerified) {
  // The certificate names 127.0.0.1 only; "localhost" reaches the same server.
  SocketIOOptions trusted;
  // The authority is trusted here, so the refusal can only come from the host name.
  trusted.caFile = certs_.CaFile();
  std::string error;
  const std::string viaName = "https://localhost:" + std::to_string(server_->SocketPort("secure"));
  EXPECT_EQ(ConnectOnce(viaName, trusted, &error), ConnectionEvent::ConnectError);
  EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;
}

}  // namespace
