/*
 * Stands in for a socket with a queue between the test and the client. Emits go straight into a
 * record; events from the test are stamped with the current connection's generation and wait for
 * Poll, which calls the handlers. Connect and Close raise the generation, which makes everything
 * queued before them stale.
 */
#include "support/FakeSocketIO.h"

#include <exception>

#include "platform/Log.h"
#include "platform/net/SocketIOPacket.h"

namespace platform {

void FakeSocketIO::Connect(const std::string& address, double timeoutSeconds) {
  ++connectCount_;
  ++generation_;  // an earlier connection's queued items are gone
  address_ = address;
  timeout_ = timeoutSeconds;
  connected_ = false;
  closed_ = false;
  // Queued after the generation went up, so this event belongs to the new connection and survives.
  if (autoConnect_) DeliverConnection(ConnectionEvent::Connect);
}

void FakeSocketIO::Emit(const std::string& event, const nlohmann::ordered_json& body) {
  // Recorded even when not connected; the flag stored with it lets a test tell the difference.
  emits_.push_back({event, body, SocketIOPacket::SafeDump(body), true, connected_});
}

void FakeSocketIO::Emit(const std::string& event) { emits_.push_back({event, nullptr, {}, false, connected_}); }

void FakeSocketIO::On(const std::string& event, Handler handler) {
  // An empty handler removes the entry, so the table holds only callable ones.
  if (handler) handlers_[event] = std::move(handler);
  else handlers_.erase(event);
}

void FakeSocketIO::Off(const std::string& event) { handlers_.erase(event); }

void FakeSocketIO::OffAll() { handlers_.clear(); }

void FakeSocketIO::OnConnection(ConnectionHandler handler) { connectionHandler_ = std::move(handler); }

void FakeSocketIO::Close() {
  ++closeCount_;
  ++generation_;
  closed_ = true;
  connected_ = false;
}

void FakeSocketIO::Deliver(const std::string& event, nlohmann::json body) {
  Item item;
  item.name = event;
  item.body = std::move(body);
  item.generation = generation_;
  queue_.push_back(std::move(item));
}

void FakeSocketIO::DeliverConnection(ConnectionEvent event, std::string reason) {
  Item item;
  item.connection = true;
  item.event = event;
  item.reason = std::move(reason);
  item.generation = generation_;
  queue_.push_back(std::move(item));
}

void FakeSocketIO::Poll() {
  // A Poll made from inside a handler returns at once, which keeps events from being handled
  // within one another.
  if (polling_ || queue_.empty()) return;
  std::deque<Item> items;
  // Events that handlers queue during this pass go into the emptied queue and wait for the next
  // Poll.
  items.swap(queue_);
  const auto alive = alive_;
  struct Guard {
    bool& flag;
    const std::shared_ptr<bool>& alive;
    ~Guard() {
      // The flag is a member, so it may be reset only if no handler destroyed the socket.
      if (*alive) flag = false;
    }
  } guard{polling_, alive};
  polling_ = true;
  for (auto& item : items) {
    // Checked for each item, because a handler may close or reconnect halfway through the batch.
    // The closed test also drops events queued after Close, which carry the current generation.
    if (item.generation != generation_ || closed_) continue;
    if (item.connection) {
      connected_ = item.event == ConnectionEvent::Connect;
      if (!connected_) lastError_ = item.reason;
      if (connectionHandler_) {
        const auto handler = connectionHandler_;
        try {
          handler(item.event);
        } catch (const std::exception& e) {
          Log::Error("SocketIO", std::string("connection handler failed: ") + e.what());
        }
        if (!*alive) return;
      }
    } else {
      const auto it = handlers_.find(item.name);
      if (it == handlers_.end()) continue;
      // Copied, since the handler may replace or remove itself while it runs.
      const auto handler = it->second;
      try {
        handler(item.body);
      } catch (const std::exception& e) {
        // As the real socket: the message is lost, not the client.
        Log::Error("SocketIO", "handler of \"" + item.name + "\" failed: " + e.what());
      }
      if (!*alive) return;
    }
  }
}

std::vector<std::string> FakeSocketIO::HandlerNames() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

std::vector<FakeSocketIO::Emitted> FakeSocketIO::EmitsOf(const std::string& event) const {
  std::vector<Emitted> out;
  for (const auto& e : emits_) {
    if (e.event == event) out.push_back(e);
  }
  return out;
}

const FakeSocketIO::Emitted* FakeSocketIO::LastEmit(const std::string& event) const {
  for (auto it = emits_.rbegin(); it != emits_.rend(); ++it) {
    // An empty name matches any emit, which gives the latest one of all.
    if (event.empty() || it->event == event) return &*it;
  }
  return nullptr;
}

}  // namespace platform
