#pragma once
// A small game table for the shared table components' tests.
#include <functional>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/net/SocketIO.h"
#include "support/FakeSocketIO.h"
#include "support/TestWorld.h"

namespace table_common::test {

// The test world with a table scene: "TestTable", holding the object "Table"
// that stands for the game embedding the components, and the game's socket,
// a connected FakeSocketIO. A test builds its components into the scene, sets
// their callbacks as a game does, and hands them the socket once "the server
// has answered":
//
//   Load([this](platform::Scene& s) { menu = &Menu::Create(s); });
//   HandSocket(*component);                      // component->StartSocket(socket)
//   socket->Deliver("some_event", {...});
//   Frames();
//
// Against a stand-in server, ConnectReal gives a real socket to hand over
// instead; RunUntilReal runs frames while the network works in real time.
class TestTable : public ::test::TestWorld {
 protected:
  static constexpr const char* kSceneKey = "TestTable";
  static constexpr const char* kTableObject = "Table";
  static constexpr const char* kGameAddress = "http://game.test:3000";

  void SetUp() override;
  // The whole world afresh, with a new game socket.
  void Restart();

  // Registers and loads the table scene: the table object first, then
  // `build` adds the components; runs the first frame (their Start).
  void Load(const std::function<void(platform::Scene&)>& build, double fps = 60);

  // Hands the game's socket (or `other`) to a component.
  template <class C>
  C& HandSocket(C& component) {
    component.StartSocket(socket);
    return component;
  }
  template <class C>
  C& HandSocket(C& component, std::shared_ptr<platform::SocketIO> other) {
    component.StartSocket(std::move(other));
    return component;
  }

  // A real socket connected to `address` (a stand-in server's SocketUrl);
  // null, with a test failure, when it does not connect in time.
  std::shared_ptr<platform::SocketIO> ConnectReal(const std::string& address, double realSeconds = 15);
  // Frames of 1/60 s of game time until `done` holds or `realSeconds` of
  // real time have passed.

  bool Press(const std::string& path) { return rt->Press(path); }

  std::shared_ptr<platform::FakeSocketIO> socket;
  platform::ui::Node* table = nullptr;
};

}  // namespace table_common::test
