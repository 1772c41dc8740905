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

// The network threads, joinable until joined. Joining (not just waiting for
// a count) is what lets a thread finish its own exit, OpenSSL's per-thread
// state included, before the process tears down. Never destroyed, so a
// thread that ends during static destruction still finds it.
struct IoThreads {
  struct Entry {
    std::thread thread;
    std::weak_ptr<SocketIONetwork> network;
    std::shared_ptr<bool> done;  // under `mutex`
  };
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<Entry> entries;

  void Start(const std::shared_ptr<SocketIONetwork>& network) {
    std::vector<Entry> finished = TakeFinished();
    for (Entry& e : finished) e.thread.join();  // already at their end
    auto done = std::make_shared<bool>(false);
    std::thread thread([this, net = network, done]() mutable {
      net->Run();
      net.reset();
      std::lock_guard lock(mutex);
      *done = true;
      cv.notify_all();
    });
    std::lock_guard lock(mutex);
    entries.push_back({std::move(thread), network, std::move(done)});
  }

  // Ends every loop (a client still open says goodbye now), gives the
  // threads `graceSeconds` for it, stops the loops still running, and joins
  // them all.
  void JoinAll(double graceSeconds) {
    {
      std::lock_guard lock(mutex);
      for (Entry& e : entries)
        if (auto network = e.network.lock()) network->Shutdown();
    }
    std::vector<Entry> all;
    {
      std::unique_lock lock(mutex);
      cv.wait_for(lock, std::chrono::duration<double>(graceSeconds), [&] {
        return std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return *e.done; });
      });
      all.swap(entries);
    }
    for (Entry& e : all)
      if (auto network = e.network.lock()) network->Stop();
    for (Entry& e : all) {
      if (!e.thread.joinable()) continue;
      if (e.thread.get_id() == std::this_thread::get_id()) e.thread.detach();  // exit called from its own loop
      else
        e.thread.join();
    }
  }

 private:
  std::vector<Entry> TakeFinished() {
    std::lock_guard lock(mutex);
    std::vector<Entry> finished;
    for (auto it = entries.begin(); it != entries.end();) {
      if (*it->done) {
        finished.push_back(std::move(*it));
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
    return finished;
  }
};

IoThreads& Threads() {
  static IoThreads* threads = new IoThreads;
  return *threads;
}

constexpr double kGoodbyeSeconds = 2;

}  // namespace

void WaitForSocketIOThreadsAtExit() { Threads().JoinAll(kGoodbyeSeconds); }

void JoinSocketIOThreads() { Threads().JoinAll(kGoodbyeSeconds); }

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
  Threads().Start(network_);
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
