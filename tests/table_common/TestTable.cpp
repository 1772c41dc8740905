/*
 * Builds the table scene and its sockets on top of TestWorld: SetUp and Restart each leave a
 * connected fake socket, Load builds the scene and runs one frame, and ConnectReal waits in real
 * time for a network connection.
 */
#include "TestTable.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Pollable.h"

namespace table_common::test {

namespace {
std::shared_ptr<platform::FakeSocketIO> ConnectedFake(const std::string& address) {
  auto socket = std::make_shared<platform::FakeSocketIO>();
  // Auto-connect must be on before Connect, and the poll afterwards lets the connection complete,
  // so callers get a socket that is already connected.
  socket->SetAutoConnect(true);
  socket->Connect(address);
  platform::Pollable::PollAll();
  return socket;
}
}  // namespace

void TestTable::SetUp() {
  TestWorld::SetUp();
  socket = ConnectedFake(kGameAddress);
}

void TestTable::Restart() {
  // The old socket and the table pointer are dropped first, as the node belongs to the world about
  // to be replaced.
  socket.reset();
  table = nullptr;
  TestWorld::Restart();
  socket = ConnectedFake(kGameAddress);
}

void TestTable::Load(const std::function<void(platform::Scene&)>& build, double fps) {
  // The builder is captured by value because the registered scene can outlive this call.
  rt->RegisterScene(kSceneKey, [this, build](platform::Scene& scene) {
    table = &scene.AddObject(kTableObject);
    if (build) build(scene);
  });
  rt->LoadScene(kSceneKey);
  rt->Tick(1.0 / fps);
}

std::shared_ptr<platform::SocketIO> TestTable::ConnectReal(const std::string& address, double realSeconds) {
  std::shared_ptr<platform::SocketIO> real = platform::MakeSocketIO();
  real->Connect(address);
  if (!RunUntilReal([&real] { return real->IsConnected(); }, realSeconds)) {
    ADD_FAILURE() << "no connection to " << address << ": " << real->LastError();
    return nullptr;
  }
  return real;
}

}  // namespace table_common::test
