#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/SocketIOEvent.h"
#include "platform/Log.h"
#include "platform/Step.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"

namespace platform {
class Component;
class SocketIO;
}  // namespace platform

namespace table_common {

// The connection plumbing a game table's network manager keeps as a member:
// the socket it opens with the manager's connection routes, the listener
// table's handlers each logged and run under one try/catch, the one send
// helper that logs each body with its secrets masked, the closing, the retry
// loop behind the retry popup, and the reading of a body that logs and drops
// what does not read.
class GameConnection {
 public:
  using Event = foundation::SocketIOEvent;

  // `socket`: the manager's connection field, which this fills and clears;
  // `title` heads the connection's log lines.
  GameConnection(const platform::Component& owner, std::shared_ptr<platform::SocketIO>& socket, std::string title);

  // A new socket with the manager's connection routes; register the
  // listeners, then Connect.
  void Open(platform::ConnectionRoutes routes);
  // `event` handled by `handle` of `manager`, logged under `handler`.
  template <class Manager>
  void Listen(Manager& manager, const char* event, const char* handler, void (Manager::*handle)(const Event&)) {
    listeners_.On(event, [&manager, event, handler, handle](const platform::Json& body) {
      platform::Log::Game(handler, platform::Log::Dump(body));
      try {
        (manager.*handle)(Event(event, body));
      } catch (const std::exception& error) {
        DropLine(event, error.what());
      }
    });
  }
  void Connect(const std::string& address, double timeoutSeconds);

  // Sends with one log line, secrets masked; false, logged, without a socket.
  bool SendBody(const std::string& event, const platform::OrderedJson& body);
  bool Send(const std::string& event);
  // "client_disconnect", the listeners off, the socket closed and dropped.
  void Disconnect();
  // The listeners off and the socket closed; `drop` lets go of it too.
  void Close(bool drop);
  // Idles while `retrying` is false; then closes the socket, waits a frame,
  // `connect`s anew and tries again `seconds` later. Started by the manager,
  // whose field `retrying` is.
  platform::Step RetryLoop(const bool& retrying, std::function<void()> connect, double seconds);

  // Reads a body with `read` (body, error) -> optional; a fault is logged
  // with the event and nullopt returned.
  template <class Read>
  static auto ReadOrDrop(const Event& e, Read read) {
    std::string error;
    auto message = read(e.data, error);
    if (!message) DropLine(e.name, error + "; dropped");
    return message;
  }
  // "[ event Error ] failure".
  static void DropLine(std::string_view event, std::string_view failure);

 private:
  std::shared_ptr<platform::SocketIO>& socket_;
  std::string title_;
  platform::SocketListeners listeners_;
};

}  // namespace table_common
