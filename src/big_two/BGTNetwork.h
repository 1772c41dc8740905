#pragma once
#include <memory>
#include <string>
#include <vector>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "table_common/GameConnection.h"

namespace big_two {

class BGTExtra;

// The Big Two table's connection: it opens the socket to the server list's
// Big Two address, registers the one listener table of the 31 server events
// (each body logged, then handed to its handler inside one try/catch), turns
// a lost connection into the retry popup, and on a retry opens a new socket
// every 10 s until one connects, which reloads the whole table.
class BGTNetwork : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTNetwork";
  static constexpr double kRetrySeconds = 10;
  static constexpr double kConnectTimeoutSeconds = 40;

  BGTNetwork() : BGTComponent(kObjectName) {}

  std::shared_ptr<platform::SocketIO> SocketIO;
  bool SocketListen = false;
  bool IsOpen = false;
  bool TestConnection = false;
  // The server threw the player out: a return from the background does not
  // reload the table.
  bool isForceQuit() const { return forceQuit_; }
  void ForceQuit() { forceQuit_ = true; }

  // The events of the listener table, in registration order.
  static std::vector<std::string> ListenedEvents();

  void CallStart() override;
  void SocketConnect();
  // "get_disconnect", the listeners off, the socket closed.
  void SocketClose();
  // The retry popup's try-again.
  void SocketReconnectSafe() { TestConnection = true; }
  void DeleteReference() override;

 private:
  struct Listener;
  static const std::vector<Listener>& Table();

  BGTExtra* Extra() const;
  void OnConnect();
  void ConnectionLost(const char* status);
  // The old socket's handlers go before it closes, so nothing it still
  // reports can end a retry.
  void DropSocket();

  bool forceQuit_ = false;
  table_common::GameConnection connection_{*this, SocketIO, kObjectName, table_common::GameConnection::Lines::Wrapped};
};

}  // namespace big_two
