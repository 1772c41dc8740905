#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/SocketIO.h"
#include "platform/net/SocketIOAddress.h"
#include "platform/net/SocketIOInbox.h"

namespace platform {

// The network side of one Socket.IO client: its Asio loop and the live
// session, behind a Boost-free face so the client's front compiles without
// Boost. Every call but Run hands its work to the network thread.
class SocketIONetwork {
 public:
  static std::shared_ptr<SocketIONetwork> Make(const SocketIOOptions& options);
  virtual ~SocketIONetwork() = default;

  // Ends the session there is (without events) and starts connecting.
  virtual void Open(uint64_t generation, SocketIOAddress address, double timeoutSeconds) = 0;
  // An Engine.IO packet for the session of `generation`, if it is still the live one.
  virtual void Send(uint64_t generation, std::string packet, std::string event) = 0;
  // Flushes, says goodbye and ends the session in the background.
  virtual void CloseSession() = 0;
  // CloseSession, then lets Run return once the goodbye is out.
  virtual void Shutdown() = 0;
  // The loop; the network thread's whole life.
  virtual void Run() = 0;
  // Makes Run return at once, the goodbye said or not (the process exits).
  virtual void Stop() = 0;

  SocketIOInbox inbox;
};

// JoinSocketIOThreads, registered with atexit so the process is not torn
// down under a network thread.
void WaitForSocketIOThreadsAtExit();

}  // namespace platform
