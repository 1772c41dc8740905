#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

enum class ConnectionEvent { Connect, ConnectError, ConnectTimeout, Disconnect };
const char* ToString(ConnectionEvent e);

// One Socket.IO connection (Engine.IO revision 3). The API is main-thread
// only; received messages and connection events are queued and handed to the
// handlers from Runtime::Tick, in arrival order. Never reconnects by itself.
class SocketIO {
 public:
  using Handler = std::function<void(const nlohmann::json&)>;
  using ConnectionHandler = std::function<void(ConnectionEvent)>;

  virtual ~SocketIO() = default;
  // address: "http://host:port" or "https://host:port"; a path, when given,
  // is the Engine.IO path (default "/socket.io/").
  virtual void Connect(const std::string& address, double timeoutSeconds = 40) = 0;
  // The body goes out with its members in the order they were added (a
  // nlohmann::json converts, but its members are sorted by then).
  virtual void Emit(const std::string& event, const nlohmann::ordered_json& body) = 0;
  virtual void Emit(const std::string& event) = 0;
  // One handler per event name: registering a name again replaces it. Of
  // several arguments the handler gets the first; an event without an
  // argument reaches no handler.
  virtual void On(const std::string& event, Handler handler) = 0;
  virtual void Off(const std::string& event) = 0;
  // Removes every event handler (the connection handler stays).
  virtual void OffAll() = 0;
  virtual void OnConnection(ConnectionHandler handler) = 0;
  virtual bool IsConnected() const = 0;
  // Ends the connection; no handler runs after it. What was emitted before
  // is still sent.
  virtual void Close() = 0;
  // Why the last connect error, time-out or disconnect happened ("" if none).
  virtual std::string LastError() const { return {}; }
};

struct SocketIOOptions {
  // Extra certificate authority file (PEM) trusted besides the system store.
  std::string caFile;
  // Largest message accepted from the server; larger ones are dropped.
  size_t maxMessageBytes = 16 * 1024 * 1024;
};

// The real client over Boost.Beast and Asio.
std::shared_ptr<SocketIO> MakeSocketIO(const SocketIOOptions& options = {});

// Joins the network thread of every real client made so far, giving the
// ones still saying goodbye up to 2 s before their loops are stopped. The
// process calls it once its clients are gone, before it exits (and at exit
// in any case), so nothing is torn down under a network thread.
void JoinSocketIOThreads();

}  // namespace platform
