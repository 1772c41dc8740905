#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Component;
class SocketIO;

// Where a socket's connection events go; an unset route ignores its event.
// The initialisers let a caller name only the routes it needs.
struct ConnectionRoutes {
  std::function<void()> connect = {};
  std::function<void(const std::string& error)> connectError = {};  // the socket's LastError()
  std::function<void()> connectTimeout = {};
  std::function<void()> disconnect = {};
};

// The socket handlers one component registered, kept by that component as a
// member. It registers handlers by event name on the socket it is bound to,
// runs each only while its owner lives, remembers what it registered and
// takes exactly that off again: on Clear(), on binding another socket and
// when it is destroyed with its owner. A handler that someone else has since
// registered under the same name is left alone.
//
//   platform::SocketListeners listeners_{*this};       // in the component
//   listeners_.Bind(socket);                           // the old socket's handlers go
//   listeners_.On("login_ok", [this](const platform::Json& j) { OnLogin(j); });
//   listeners_.OnConnection({.connect = [this] { onSocketOpen(); }});
//
// A socket has one connection handler. OnConnection takes it for this table
// (whoever had it loses it); Clear() removes it only while this table is
// still the last to have taken it, so a handler another owner set later stays.
// Main thread only, as the socket.
class SocketListeners {
 public:
  using Handler = std::function<void(const nlohmann::json&)>;

  explicit SocketListeners(const Component& owner);
  ~SocketListeners();
  SocketListeners(const SocketListeners&) = delete;
  SocketListeners& operator=(const SocketListeners&) = delete;

  // The socket to register on (null: none). Binding another socket first
  // takes everything this table registered off the old one; binding the same
  // socket again keeps what is there.
  void Bind(std::shared_ptr<SocketIO> socket);
  std::shared_ptr<SocketIO> Socket() const { return socket_.lock(); }
  // Bind, for a component handed its socket: false, with the missing socket
  // logged as an error under `owner`, when there is none.
  bool Attach(std::shared_ptr<SocketIO> socket, const char* owner);

  // Registers `handler` for `event` on the bound socket, replacing the
  // socket's handler of that name. False (logged) without a socket.
  bool On(const std::string& event, Handler handler);
  // Routes the bound socket's connection events. False (logged) without a socket.
  bool OnConnection(ConnectionRoutes routes);
  // Takes one of this table's handlers off the socket.
  void Off(const std::string& event);
  // Takes every handler of this table off the socket; the socket stays bound
  // and open.
  void Clear();

  // What this table has registered and still holds on the bound socket.
  bool Has(const std::string& event) const;
  std::vector<std::string> Events() const;
  bool HasConnection() const;

 private:
  struct Entry {
    std::string event;
    // Held by the handler on the socket: expired once the socket dropped or
    // replaced it.
    std::weak_ptr<const void> installed;
    bool connection = false;
  };
  static bool StillOurs(const Entry& entry);
  void Remove(const Entry& entry, SocketIO& socket);

  std::weak_ptr<const void> owner_;
  std::weak_ptr<SocketIO> socket_;
  std::vector<Entry> entries_;
  std::weak_ptr<const void> connection_;
  uint64_t id_;
};

}  // namespace platform
