// The test table itself: a component handed the game's socket, fake and real.
#include "TestTable.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/net/SocketListeners.h"
#include "support/StandInServer.h"

namespace table_common {
namespace {

// Stands for a shared component: it registers one event on the socket the
// table hands it.
class Listener : public platform::Component {
 public:
  void StartSocket(std::shared_ptr<platform::SocketIO> socket) {
    // The listeners need a socket before an event can be registered on it, so Bind comes first.
    listeners_.Bind(std::move(socket));
    // A body without "text" gives an empty string, which the real-socket test cannot tell from no
    // message at all.
    listeners_.On("table_echo", [this](const nlohmann::json& body) { received = body.value("text", ""); });
  }
  std::string received;

 private:
  platform::SocketListeners listeners_{*this};
};

class TestTableTest : public test::TestTable {};

TEST_F(TestTableTest, AComponentHandedTheFakeSocketHearsItsEvents) {
  Listener* listener = nullptr;
  // The component is added inside the callback because Load sets the table node just before
  // calling it.
  Load([&](platform::Scene&) { listener = &table->AddComponent<Listener>(); });
  EXPECT_TRUE(InScene(kSceneKey));
  EXPECT_TRUE(socket->IsConnected());
  HandSocket(*listener);
  socket->Deliver("table_echo", {{"text", "hi"}});
  Frames();
  EXPECT_EQ(listener->received, "hi");
}

TEST_F(TestTableTest, AComponentHandedARealSocketHearsTheStandInServer) {
  ::test::StandInServer server("echo.json");
  ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
  // A skip raised inside StartServer returns only from that helper, so the test has to leave by
  // itself.
  if (IsSkipped()) return;
  Listener* listener = nullptr;
  Load([&](platform::Scene&) { listener = &table->AddComponent<Listener>(); });
  auto real = ConnectReal(server.SocketUrl("echo"));
  ASSERT_TRUE(real);
  HandSocket(*listener, real);
  real->Emit("table_echo", {{"text", "over the wire"}});
  // The reply takes real time to arrive, so frames run until the text is filled; a fixed number of
  // frames could end too early.
  EXPECT_TRUE(RunUntilReal([&] { return !listener->received.empty(); })) << LogText();
  EXPECT_EQ(listener->received, "over the wire");
  real->Close();
}

}  // namespace
}  // namespace table_common
