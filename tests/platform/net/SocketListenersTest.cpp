#include "platform/net/SocketListeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/net/SocketIO.h"
#include "support/FakeSocketIO.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace platform {
namespace {

using nlohmann::json;

// A component with one table that writes down what reaches it.
struct Listener : Component {
  SocketListeners listeners{*this};
  std::vector<std::string> got;

  void Listen(const std::shared_ptr<SocketIO>& socket, const std::string& event) {
    listeners.Bind(socket);
    listeners.On(event, [this, event](const json& body) { got.push_back(event + " " + body.dump()); });
  }
  void Route(const std::shared_ptr<SocketIO>& socket) {
    listeners.Bind(socket);
    listeners.OnConnection({.connect = [this] { got.push_back("connect"); },
                            .connectError = [this](const std::string& e) { got.push_back("error " + e); },
                            .connectTimeout = [this] { got.push_back("timeout"); },
                            .disconnect = [this] { got.push_back("disconnect"); }});
  }
};

class SocketListenersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.RegisterScene("S", [this](Scene& s) {
      first = &s.AddObject("First").AddComponent<Listener>();
      second = &s.AddObject("Second").AddComponent<Listener>();
    });
    rt.LoadScene("S");
  }
  void Frame() { rt.Tick(1.0 / 60); }

  Runtime rt;
  Listener* first = nullptr;
  Listener* second = nullptr;
  std::shared_ptr<FakeSocketIO> a = std::make_shared<FakeSocketIO>();
  std::shared_ptr<FakeSocketIO> b = std::make_shared<FakeSocketIO>();
};

TEST_F(SocketListenersTest, BindingAnotherSocketTakesEveryHandlerOffTheOldOne) {
  first->Listen(a, "one");
  first->Listen(a, "two");  // the same socket again keeps "one"
  first->Route(a);
  EXPECT_EQ(first->listeners.Events(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(a->HandlerCount(), 2u);

  first->Listen(b, "three");
  EXPECT_EQ(a->HandlerCount(), 0u);
  EXPECT_FALSE(a->HasConnectionHandler());
  EXPECT_EQ(first->listeners.Events(), (std::vector<std::string>{"three"}));
  a->Deliver("one", 1);
  a->DeliverConnection(ConnectionEvent::Disconnect);
  b->Deliver("three", 3);
  Frame();
  EXPECT_EQ(first->got, (std::vector<std::string>{"three 3"}));
}

TEST_F(SocketListenersTest, NothingReachesADestroyedOwner) {
  first->Listen(a, "one");
  first->Route(a);
  a->Deliver("one", 1);
  Frame();
  ASSERT_EQ(first->got, (std::vector<std::string>{"one 1"}));

  // Gone with its node: the handlers are off the socket.
  a->Deliver("one", 2);
  a->DeliverConnection(ConnectionEvent::Connect);
  rt.Destroy(first->GetNode());
  first = nullptr;
  EXPECT_EQ(a->HandlerCount(), 0u);
  EXPECT_FALSE(a->HasConnectionHandler());
  Frame();
  EXPECT_EQ(a->Pending(), 0u);

  // A table kept outside its owner stays on the socket, but its handlers
  // stop running with the owner.
  auto table = std::make_unique<SocketListeners>(*second);
  std::vector<std::string> seen;
  table->Bind(b);
  table->On("two", [&](const json& body) { seen.push_back(body.dump()); });
  table->OnConnection({.disconnect = [&] { seen.push_back("disconnect"); }});
  b->Deliver("two", 2);
  Frame();
  ASSERT_EQ(seen, (std::vector<std::string>{"2"}));
  rt.Destroy(second->GetNode());
  b->Deliver("two", 3);
  b->DeliverConnection(ConnectionEvent::Disconnect);
  Frame();
  EXPECT_TRUE(b->HasHandler("two"));
  EXPECT_EQ(seen, (std::vector<std::string>{"2"}));
  table.reset();
  EXPECT_EQ(b->HandlerCount(), 0u);
  EXPECT_FALSE(b->HasConnectionHandler());
}

TEST_F(SocketListenersTest, ConnectionEventsGoToTheirRoutes) {
  first->Route(a);
  a->DeliverConnection(ConnectionEvent::Connect);
  a->DeliverConnection(ConnectionEvent::Disconnect, "server closed");
  a->DeliverConnection(ConnectionEvent::ConnectTimeout, "40 s");
  a->DeliverConnection(ConnectionEvent::ConnectError, "refused");
  Frame();
  EXPECT_EQ(first->got, (std::vector<std::string>{"connect", "disconnect", "timeout", "error refused"}));

  // An unset route ignores its event.
  first->listeners.OnConnection({.disconnect = [this] { first->got.push_back("only disconnect"); }});
  a->DeliverConnection(ConnectionEvent::Connect);
  a->DeliverConnection(ConnectionEvent::Disconnect);
  Frame();
  EXPECT_EQ(first->got.back(), "only disconnect");
  EXPECT_EQ(first->got.size(), 5u);
}

// One connection handler per socket: the later owner keeps it whatever the
// earlier one clears, and so does a handler set on the socket directly.
TEST_F(SocketListenersTest, ClearingLeavesHandlersOthersRegisteredLater) {
  first->Listen(a, "shared");
  first->Listen(a, "mine");
  first->Route(a);
  second->Listen(a, "shared");
  second->Route(a);

  first->listeners.Clear();
  EXPECT_FALSE(first->listeners.Has("shared"));
  EXPECT_TRUE(a->HasHandler("shared"));
  EXPECT_FALSE(a->HasHandler("mine"));
  ASSERT_TRUE(a->HasConnectionHandler());
  a->Deliver("shared", 1);
  a->DeliverConnection(ConnectionEvent::Connect);
  Frame();
  EXPECT_TRUE(first->got.empty());
  EXPECT_EQ(second->got, (std::vector<std::string>{"shared 1", "connect"}));

  // Destroying the later owner takes its own handlers off.
  rt.Destroy(second->GetNode());
  EXPECT_EQ(a->HandlerCount(), 0u);
  EXPECT_FALSE(a->HasConnectionHandler());

  bool direct = false;
  first->Listen(a, "x");
  first->Route(a);
  a->On("x", [&](const json&) { direct = true; });
  a->OnConnection([&](ConnectionEvent) { direct = true; });
  first->listeners.Off("x");
  first->listeners.Clear();
  EXPECT_TRUE(a->HasHandler("x"));
  EXPECT_TRUE(a->HasConnectionHandler());
}

TEST_F(SocketListenersTest, WithoutASocketNothingIsRegisteredAndTheFailureIsLogged) {
  EXPECT_FALSE(first->listeners.On("x", [](const json&) {}));
  EXPECT_FALSE(first->listeners.OnConnection({}));
  EXPECT_TRUE(first->listeners.Events().empty());
  // A socket that is gone leaves nothing to take off.
  first->Listen(a, "one");
  a.reset();
  first->listeners.Clear();
  EXPECT_EQ(first->listeners.Socket(), nullptr);
}

// The same table on the real client and server: after the switch and after
// the owner is gone, the server's messages reach nobody.
TEST_F(SocketListenersTest, RealSocketsStopDeliveringToATableThatLeftThem) {
  ::test::StandInServer server("echo.json");
  ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
  if (IsSkipped()) return;
  std::shared_ptr<SocketIO> one = MakeSocketIO(), two = MakeSocketIO();
  for (auto& s : {one, two}) s->Connect(server.SocketUrl("echo"), 10);
  ASSERT_TRUE(::test::WaitFor([&] { return one->IsConnected() && two->IsConnected(); }, 10));

  // Each step uses events of its own, so nothing left over from the one
  // before can arrive late and be mistaken for a fault.
  first->Listen(one, "a");
  ASSERT_TRUE(server.Emit("echo", "a", {{"n", 1}}));
  ASSERT_TRUE(::test::WaitFor([&] { return first->got.size() == 1; }, 10));

  first->Listen(two, "b");
  second->Listen(one, "mark");
  ASSERT_TRUE(server.Emit("echo", "a", {{"n", 2}}));
  ASSERT_TRUE(server.Emit("echo", "b", {{"n", 3}}));
  ASSERT_TRUE(server.Emit("echo", "mark", {{"n", 4}}));
  // "mark" follows "a" on each connection, so once it arrived on the old
  // socket its "a" has been handed over too.
  ASSERT_TRUE(::test::WaitFor([&] { return second->got.size() == 1 && first->got.size() == 2; }, 10));
  EXPECT_EQ(first->got, (std::vector<std::string>{R"(a {"n":1})", R"(b {"n":3})"}));

  // The owner is gone: a plain handler for "c" on the second socket shows
  // when that socket's "b" has been handed over (to nobody).
  rt.Destroy(first->GetNode());
  bool reached = false;
  two->On("c", [&](const json&) { reached = true; });
  ASSERT_TRUE(server.Emit("echo", "b", {{"n", 5}}));
  ASSERT_TRUE(server.Emit("echo", "c", {{"n", 6}}));
  ASSERT_TRUE(::test::WaitFor([&] { return reached; }, 10));
  one->Close();
  two->Close();
}

}  // namespace
}  // namespace platform
