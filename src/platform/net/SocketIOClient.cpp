#include "platform/net/SocketIOClient.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/net/SocketIONetwork.h"
#include "platform/net/SocketIOPacket.h"

namespace platform {
namespace {

constexpr const char* kSocketIOClientTitle = "SocketIO";

// Live network threads. At exit we wait (briefly) for the ones still saying
// goodbye rather than tear the process down under them. Never destroyed, so
// a thread that ends during static destruction still finds it.
struct IoThreads {
  std::mutex mutex;
  std::condition_variable cv;
  int live = 0;
  void Add() {
    std::lock_guard lock(mutex);
    ++live;
  }
  void Done() {
    std::lock_guard lock(mutex);
    --live;
    cv.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    cv.wait_for(lock, std::chrono::seconds(2), [&] { return live == 0; });
  }
};

IoThreads& Threads() {
  static IoThreads* threads = new IoThreads;
  return *threads;
}

}  // namespace

void WaitForSocketIOThreadsAtExit() { Threads().Wait(); }

SocketIOClient::SocketIOClient(const SocketIOOptions& options)
    : network_(SocketIONetwork::Make(options)), alive_(std::make_shared<bool>(true)) {
  static std::once_flag once;
  std::call_once(once, [] { std::atexit(WaitForSocketIOThreadsAtExit); });
}

SocketIOClient::~SocketIOClient() {
  *alive_ = false;
  if (threadStarted_) network_->Shutdown();
}

void SocketIOClient::StartThread() {
  if (threadStarted_) return;
  threadStarted_ = true;
  Threads().Add();
  std::thread([network = network_]() mutable {
    network->Run();
    network.reset();
    Threads().Done();
  }).detach();
}

void SocketIOClient::Connect(const std::string& address, double timeoutSeconds) {
  const uint64_t generation = ++generation_;
  open_ = true;
  connected_ = false;
  lastError_.clear();
  SocketIOAddress url;
  std::string error;
  if (!SocketIOAddress::Parse(address, url, error)) {
    if (threadStarted_) network_->CloseSession();
    SocketIOInbound in;
    in.kind = SocketIOInbound::Kind::Connection;
    in.generation = generation;
    in.connection = ConnectionEvent::ConnectError;
    in.text = error;
    network_->inbox.Push(std::move(in));
    return;
  }
  if (!(timeoutSeconds > 0)) timeoutSeconds = 40;
  timeoutSeconds = std::min(timeoutSeconds, 24 * 3600.0);
  StartThread();
  network_->Open(generation, std::move(url), timeoutSeconds);
}

void SocketIOClient::Send(std::string packet, const std::string& event) {
  if (!open_) {
    Log::Error(kSocketIOClientTitle, "emit \"" + event + "\" dropped: the socket is not connected");
    return;
  }
  if (!threadStarted_) return;  // a bad address: the connect error is on its way
  network_->Send(generation_, std::move(packet), event);
}

void SocketIOClient::Emit(const std::string& event, const nlohmann::ordered_json& body) {
  Send("4" + SocketIOPacket::EncodeEvent(event, &body), event);
}

void SocketIOClient::Emit(const std::string& event) { Send("4" + SocketIOPacket::EncodeEvent(event, nullptr), event); }

void SocketIOClient::On(const std::string& event, Handler handler) {
  if (handler) handlers_[event] = std::move(handler);
  else handlers_.erase(event);
}

void SocketIOClient::Off(const std::string& event) { handlers_.erase(event); }

void SocketIOClient::OffAll() { handlers_.clear(); }

void SocketIOClient::OnConnection(ConnectionHandler handler) { connectionHandler_ = std::move(handler); }

void SocketIOClient::Close() {
  const bool wasOpen = open_;
  open_ = false;
  connected_ = false;
  ++generation_;  // whatever is still queued is dropped
  if (wasOpen && threadStarted_) network_->CloseSession();
}

void SocketIOClient::Poll() {
  if (polling_) return;  // a handler that pumps the loop must not reorder the queue
  std::vector<SocketIOInbound> items = network_->inbox.TakeAll();
  if (items.empty()) return;
  const std::shared_ptr<bool> alive = alive_;
  struct Guard {  // also when a handler throws something that is no std::exception
    bool& flag;
    const std::shared_ptr<bool>& alive;
    ~Guard() {
      if (*alive) flag = false;
    }
  } guard{polling_, alive};
  polling_ = true;
  for (auto& item : items) {
    if (item.generation != generation_) continue;
    switch (item.kind) {
      case SocketIOInbound::Kind::Notice: Log::Info(kSocketIOClientTitle, item.text); break;
      case SocketIOInbound::Kind::Error: Log::Error(kSocketIOClientTitle, item.text); break;
      case SocketIOInbound::Kind::Connection: {
        if (item.connection == ConnectionEvent::Connect) {
          connected_ = true;
        } else {
          connected_ = false;
          open_ = false;
          lastError_ = item.text;
          if (item.connection == ConnectionEvent::Disconnect)
            Log::Info(kSocketIOClientTitle, "disconnected: " + item.text);
          else
            Log::Error(kSocketIOClientTitle, std::string(ToString(item.connection)) + ": " + item.text);
        }
        if (connectionHandler_) {
          const auto handler = connectionHandler_;  // it may replace itself
          try {
            handler(item.connection);
          } catch (const std::exception& e) {
            Log::Error(kSocketIOClientTitle, std::string("connection handler failed: ") + e.what());
          }
          if (!*alive) return;  // the handler destroyed this socket
        }
        break;
      }
      case SocketIOInbound::Kind::Event: {
        const auto it = handlers_.find(item.name);
        if (it == handlers_.end()) break;
        const Handler handler = it->second;  // it may Off or replace itself
        try {
          handler(item.body);
        } catch (const std::exception& e) {
          // A handler that trips over a server's message loses that message, not the client.
          Log::Error(kSocketIOClientTitle, "handler of \"" + item.name + "\" failed: " + e.what());
        }
        if (!*alive) return;
        break;
      }
    }
  }
}

size_t SocketIOClient::Queued() const { return network_->inbox.Size(); }

std::shared_ptr<SocketIO> MakeSocketIO(const SocketIOOptions& options) {
  return std::make_shared<SocketIOClient>(options);
}

}  // namespace platform
