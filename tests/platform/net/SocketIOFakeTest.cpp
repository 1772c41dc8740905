// The fake socket behaves as the real one where unit tests rely on it.
#include <gtest/gtest.h>

#include "platform/Pollable.h"
#include "support/FakeSocketIO.h"

using nlohmann::json;
using platform::ConnectionEvent;
using platform::FakeSocketIO;

// Delivery is split in two: Emit is recorded at the call, while Deliver and DeliverConnection only
// queue until PollAll. Connection state moves with the queue, so IsConnected stays false until the
// queued Connect runs. An event without a handler is dropped without disturbing those after it,
// and a Deliver without a body reaches its handler as null.
TEST(FakeSocketIO, DeliversOnTheNextPollAndRecordsEmits) {
  FakeSocketIO socket;
  std::vector<std::string> seen;
  socket.OnConnection([&](ConnectionEvent e) { seen.push_back(platform::ToString(e)); });
  socket.On("reply", [&](const json& b) { seen.push_back("reply " + b.dump()); });
  socket.Connect("http://lobby:3000");
  socket.Emit("login", {{"user", "a"}});
  socket.Emit("ping");
  socket.DeliverConnection(ConnectionEvent::Connect);
  socket.Deliver("reply", {{"code", 200}});
  socket.Deliver("unhandled", 1);
  socket.Deliver("reply");
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(socket.IsConnected());

  platform::Pollable::PollAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"connect", "reply {\"code\":200}", "reply null"}));
  EXPECT_TRUE(socket.IsConnected());
  EXPECT_EQ(socket.Address(), "http://lobby:3000");
  EXPECT_EQ(socket.Timeout(), 40);
  ASSERT_EQ(socket.Emits().size(), 2u);
  EXPECT_EQ(socket.Emits()[0].body, json({{"user", "a"}}));
  // Each recorded emit keeps the connection state at the time of the call, so it still reads false
  // after the poll has connected the socket.
  EXPECT_FALSE(socket.Emits()[0].connected);
  EXPECT_FALSE(socket.Emits()[1].hasBody);
  EXPECT_EQ(socket.LastEmit()->event, "ping");
  EXPECT_EQ(socket.EmitsOf("login").size(), 1u);
}

TEST(FakeSocketIO, HandlersChangedOrSocketClosedWhileQueuedAsOnTheRealSocket) {
  FakeSocketIO socket;
  std::vector<int> seen;
  socket.SetAutoConnect(true);
  socket.Connect("http://game:4000");
  // Of the queued 0 to 4, the first handler takes 0 and 1 and swaps itself out during 1. This one
  // records 102 before it throws, then 103 before it closes the socket, so 4 is discarded.
  const platform::SocketIO::Handler second = [&](const json& b) {
    seen.push_back(100 + b.get<int>());
    if (b == 2) (void)b.at("x");  // throws: only this message is lost
    if (b == 3) socket.Close();
  };
  socket.On("n", [&](const json& b) {
    seen.push_back(b.get<int>());
    if (b == 1) socket.On("n", second);  // replaces the running handler
  });
  for (int i = 0; i < 5; ++i) socket.Deliver("n", i);
  platform::Pollable::PollAll();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 102, 103}));
  EXPECT_TRUE(socket.Closed());
  EXPECT_EQ(socket.CloseCount(), 1);

  socket.Deliver("n", 9);
  socket.DeliverConnection(ConnectionEvent::Disconnect);
  platform::Pollable::PollAll();
  EXPECT_EQ(seen.size(), 4u) << "nothing runs after Close";
}

// The handler frees the socket whose message is being dispatched, so the poll must not touch that
// socket afterwards. The second queued "bye" goes with it, leaving calls at 1.
TEST(FakeSocketIO, AHandlerMayDestroyIt) {
  auto socket = std::make_unique<FakeSocketIO>();
  int calls = 0;
  socket->On("bye", [&](const json&) {
    ++calls;
    socket.reset();
  });
  socket->Deliver("bye");
  socket->Deliver("bye");
  platform::Pollable::PollAll();
  EXPECT_EQ(calls, 1);
}
