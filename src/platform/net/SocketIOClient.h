#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Pollable.h"
#include "platform/net/SocketIO.h"

namespace platform {

class SocketIONetwork;

// The real Socket.IO client behind MakeSocketIO(). Each client runs its own
// network thread (an Asio loop over Beast) from its first Connect until it is
// destroyed; what arrives waits in a queue that Poll() hands to the handlers
// on the main thread in arrival order. This front needs no Boost; the
// network side is SocketIONetwork.
//
// Connection phase, all under one deadline: HTTP long-polling handshake, one
// poll in flight while the WebSocket probe runs (so whatever the server
// writes to polling arrives), "2probe"/"3probe", "5", then the namespace's
// "40": Connect. Emits made before that wait and go out after "5", in order.
// The client pings every pingInterval; nothing received for pingInterval +
// pingTimeout is a Disconnect.
class SocketIOClient final : public SocketIO, public Pollable {
 public:
  explicit SocketIOClient(const SocketIOOptions& options = {});
  ~SocketIOClient() override;

  // Connecting again drops the earlier connection without events.
  void Connect(const std::string& address, double timeoutSeconds = 40) override;
  void Emit(const std::string& event, const nlohmann::ordered_json& body) override;
  void Emit(const std::string& event) override;
  void On(const std::string& event, Handler handler) override;
  void Off(const std::string& event) override;
  void OffAll() override;
  void OnConnection(ConnectionHandler handler) override;
  bool IsConnected() const override { return connected_; }
  // Sends what is queued, says goodbye ("41") and ends the connection in the
  // background; no handler runs after it.
  void Close() override;
  std::string LastError() const override { return lastError_; }

  void Poll() override;
  // Items received and not yet handed over by Poll (for tests and diagnostics).
  size_t Queued() const;

 private:
  void Send(std::string packet, const std::string& event);
  void StartThread();

  std::shared_ptr<SocketIONetwork> network_;  // shared with the network thread
  bool threadStarted_ = false;
  std::map<std::string, Handler> handlers_;
  ConnectionHandler connectionHandler_;
  uint64_t generation_ = 0;  // the live connection attempt; older queue items are dropped
  bool open_ = false;        // Connect called and not closed or ended since
  bool connected_ = false;
  bool polling_ = false;
  std::string lastError_;
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
