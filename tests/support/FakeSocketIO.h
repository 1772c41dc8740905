#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Pollable.h"
#include "platform/net/SocketIO.h"

namespace platform {

// SocketIO for unit tests. Records every emit in order; the test delivers
// server events and connection events, which wait until the next Poll
// (Pollable::PollAll, Runtime::Tick) exactly as the real socket's do, and
// are dropped when the code under test closes or reconnects the socket
// before then. Handlers are looked up when an event is handed over, so
// replaced and removed handlers behave as on the real socket.
class FakeSocketIO final : public SocketIO, public Pollable {
 public:
  struct Emitted {
    std::string event;
    nlohmann::json body;  // null when sent without a body
    std::string text;     // the body's JSON text exactly as it goes out ("" without a body)
    bool hasBody = false;
    bool connected = false;  // whether the socket was connected at the time
  };

  FakeSocketIO() = default;
  ~FakeSocketIO() override { *alive_ = false; }

  // --- SocketIO
  void Connect(const std::string& address, double timeoutSeconds = 40) override;
  void Emit(const std::string& event, const nlohmann::ordered_json& body) override;
  void Emit(const std::string& event) override;
  void On(const std::string& event, Handler handler) override;
  void Off(const std::string& event) override;
  void OffAll() override;
  void OnConnection(ConnectionHandler handler) override;
  bool IsConnected() const override { return connected_; }
  void Close() override;
  std::string LastError() const override { return lastError_; }
  void Poll() override;

  // --- the test's side
  // Queues a server event for the next Poll (null body: an event without one).
  void Deliver(const std::string& event, nlohmann::json body = nullptr);
  // Queues a connection event; `reason` becomes LastError() for failures.
  void DeliverConnection(ConnectionEvent event, std::string reason = {});
  // When set, Connect queues a Connect event by itself.
  void SetAutoConnect(bool on) { autoConnect_ = on; }

  const std::vector<Emitted>& Emits() const { return emits_; }
  std::vector<Emitted> EmitsOf(const std::string& event) const;
  // The last emit (of `event`, when given); nullptr when there is none.
  const Emitted* LastEmit(const std::string& event = {}) const;
  void ClearEmits() { emits_.clear(); }

  bool HasHandler(const std::string& event) const { return handlers_.count(event) != 0; }
  // The events with a handler, in name order.
  std::vector<std::string> HandlerNames() const;
  size_t HandlerCount() const { return handlers_.size(); }
  bool HasConnectionHandler() const { return static_cast<bool>(connectionHandler_); }

  int ConnectCount() const { return connectCount_; }
  int CloseCount() const { return closeCount_; }
  bool Closed() const { return closed_; }
  const std::string& Address() const { return address_; }
  double Timeout() const { return timeout_; }
  size_t Pending() const { return queue_.size(); }

 private:
  struct Item {
    bool connection = false;
    ConnectionEvent event = ConnectionEvent::Connect;
    std::string name;
    nlohmann::json body;
    std::string reason;
    uint64_t generation = 0;
  };

  std::map<std::string, Handler> handlers_;
  ConnectionHandler connectionHandler_;
  std::deque<Item> queue_;
  std::vector<Emitted> emits_;
  uint64_t generation_ = 0;
  bool connected_ = false;
  bool closed_ = false;
  bool autoConnect_ = false;
  bool polling_ = false;
  int connectCount_ = 0;
  int closeCount_ = 0;
  std::string address_;
  double timeout_ = 0;
  std::string lastError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
