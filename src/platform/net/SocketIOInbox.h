#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/SocketIO.h"

namespace platform {

// What a client's network thread hands to its main thread.
struct SocketIOInbound {
  // Notice and Error are log lines: only the main thread writes the log.
  enum class Kind { Event, Connection, Notice, Error };
  Kind kind = Kind::Event;
  uint64_t generation = 0;  // the connection attempt it belongs to
  std::string name;         // event name
  nlohmann::json body;
  ConnectionEvent connection = ConnectionEvent::Connect;
  std::string text;  // log text or connection reason
};

// The queue between the two threads.
class SocketIOInbox {
 public:
  void Push(SocketIOInbound item);
  std::vector<SocketIOInbound> TakeAll();
  size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<SocketIOInbound> items_;
};

}  // namespace platform
