#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "foundation/SocketIOEvent.h"
#include "platform/Log.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"
#include "table_common/MessageFields.h"

namespace table_common {

// One row of a manager's listener table: the event, the handler's name in
// the log, the handler, and whether it is a seat or hand message (ByHandler
// lines mark those).
template <class Manager>
struct ListenerRow {
  const char* event;
  const char* handler;
  void (Manager::*handle)(const foundation::SocketIOEvent& e);
  bool info = false;
};

// The events of a listener table, in registration order.
template <class Manager>
std::vector<std::string> EventsOf(const std::vector<ListenerRow<Manager>>& table) {
  std::vector<std::string> events;
  for (const ListenerRow<Manager>& row : table) events.emplace_back(row.event);
  return events;
}

// The connection plumbing a game table's network manager keeps as a member:
// the socket it opens with the manager's connection routes, the listener
// table's handlers each logged and run under one try/catch, the one send
// helper that logs each body with its secrets masked, the closing, the retry
// loop behind the retry popup, and the reading of a body that logs and drops
// what does not read.
class GameConnection {
 public:
  using Event = foundation::SocketIOEvent;

  // How a table's log lines name its messages; each table keeps the lines
  // its log readers know.
  enum class Lines {
    // "[ handler ] body"; a failure "[ event Error ] failure".
    ByEvent,
    // "[ handler ] body", a seat or hand message with the info mark; a
    // failure "[ handler Error ] event: failure".
    ByHandler,
    // "[ SocketIO ] handler received: body", and the handler sees the event
    // under the handler's name; a failure "[ handler Error ] failure".
    Wrapped,
  };

  // `socket`: the manager's connection field, which this fills and clears;
  // `title` heads the connection's log lines.
  GameConnection(const platform::Component& owner, std::shared_ptr<platform::SocketIO>& socket, std::string title,
                 Lines lines = Lines::ByEvent);

  // A new socket with the manager's connection routes; register the
  // listeners, then Connect.
  void Open(platform::ConnectionRoutes routes);
  // The connection events, each to a handler of `manager`.
  template <class Manager>
  struct Handlers {
    void (Manager::*connect)();
    void (Manager::*connectError)();
    void (Manager::*connectTimeout)();
    void (Manager::*disconnect)();
  };
  template <class Manager>
  void Open(Manager& manager, Handlers<Manager> on) {
    Open({
        .connect = [&manager, on] { (manager.*on.connect)(); },
        .connectError = [&manager, on](const std::string&) { (manager.*on.connectError)(); },
        .connectTimeout = [&manager, on] { (manager.*on.connectTimeout)(); },
        .disconnect = [&manager, on] { (manager.*on.disconnect)(); },
    });
  }
  // `event` handled by `handle(const Event&)`, logged under `handler`;
  // `info` marks a seat or hand message (ByHandler lines).
  template <class Handle>
  void On(const char* event, const char* handler, Handle handle, bool info = false) {
    listeners_.On(event, [this, event, handler, info, handle](const platform::Json& body) {
      Received(handler, body, info);
      try {
        handle(Event(lines_ == Lines::Wrapped ? handler : event, body));
      } catch (const std::exception& error) {
        Failed(handler, event, error.what());
      }
    });
  }
  // `event` handled by `handle` of `manager`.
  template <class Manager>
  void Listen(Manager& manager, const char* event, const char* handler, void (Manager::*handle)(const Event&)) {
    On(event, handler, [&manager, handle](const Event& e) { (manager.*handle)(e); });
  }
  // Every row of `table`, handled by `manager`.
  template <class Manager>
  void ListenAll(Manager& manager, const std::vector<ListenerRow<Manager>>& table) {
    for (const ListenerRow<Manager>& row : table)
      On(row.event, row.handler, [&manager, handle = row.handle](const Event& e) { (manager.*handle)(e); }, row.info);
  }
  void Connect(const std::string& address, double timeoutSeconds);

  // Sends with one log line, secrets masked; false, logged, without a socket.
  bool SendBody(const std::string& event, const platform::OrderedJson& body);
  bool Send(const std::string& event);
  // `goodbye` (without a body), the listeners off, the socket closed and
  // dropped.
  void Disconnect(const char* goodbye = "client_disconnect");
  // The listeners off and the socket closed; `drop` lets go of it too.
  void Close(bool drop);
  // Idles while `retrying` is false; then closes the socket, waits a frame,
  // `connect`s anew and tries again `seconds` later. Started by the manager,
  // whose field `retrying` is.
  platform::Step RetryLoop(const bool& retrying, std::function<void()> connect, double seconds);
  // The popups' buttons, while the owner lives: the loading screen's retry
  // runs `retry`, the conflict popup's leave runs `leave(logout)`.
  void WirePopups(foundation::LoadingManager* loading, foundation::PopupConflict* conflict,
                  std::function<void()> retry, std::function<void(bool)> leave) const;

  // Reads a body with `read` (body, error) -> optional; a fault is logged
  // with the event and nullopt returned.
  template <class Read>
  static auto ReadOrDrop(const Event& e, Read read) {
    return message::ReadOrDrop(e, read);
  }
  // "[ event Error ] failure".
  static void DropLine(std::string_view event, std::string_view failure) { message::DropLine(event, failure); }
  // As ReadOrDrop, the fault logged in this table's form under `handler`.
  template <class Read>
  auto ReadOrDrop(const char* handler, const Event& e, Read read) const {
    std::string error;
    auto message = read(e.data, error);
    if (!message) Failed(handler, e.name, lines_ == Lines::ByHandler ? error : error + "; dropped");
    return message;
  }
  // A handler's failure in this table's form.
  void Failed(std::string_view handler, std::string_view event, std::string_view failure) const;

 private:
  void Received(std::string_view handler, const platform::Json& body, bool info) const;

  const platform::Component& owner_;
  std::shared_ptr<platform::SocketIO>& socket_;
  std::string title_;
  Lines lines_;
  platform::SocketListeners listeners_;
};

}  // namespace table_common
