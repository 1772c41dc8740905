#include "platform/net/SocketIONetwork.h"

#include <optional>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include "platform/net/SocketIOSession.h"

namespace platform {
namespace {

namespace asio = boost::asio;

// Work posted to the loop holds the network weakly: the network thread holds
// it while the loop runs, and work left in a loop that has ended (posted
// after it, or stopped at exit) must not keep it, and its loop, alive.
class AsioNetwork final : public SocketIONetwork, public std::enable_shared_from_this<AsioNetwork> {
 public:
  explicit AsioNetwork(const SocketIOOptions& options)
      : loop_(options, inbox), work_(asio::make_work_guard(loop_.ioc)) {}

  void Open(uint64_t generation, SocketIOAddress address, double timeoutSeconds) override {
    asio::post(loop_.ioc, [weak = weak_from_this(), generation, address = std::move(address), timeoutSeconds]() mutable {
      auto self = weak.lock();
      if (!self) return;
      self->EndSession();
      self->session_ = std::make_shared<SocketIOSession>(self->loop_, generation, std::move(address), timeoutSeconds);
      self->session_->Start();
    });
  }

  void Send(uint64_t generation, std::string packet, std::string event) override {
    asio::post(loop_.ioc, [weak = weak_from_this(), generation, packet = std::move(packet), event = std::move(event)]() mutable {
      auto self = weak.lock();
      if (self && self->session_ && self->session_->Generation() == generation) self->session_->Send(std::move(packet), event);
    });
  }

  void CloseSession() override {
    asio::post(loop_.ioc, [weak = weak_from_this()] {
      if (auto self = weak.lock()) self->EndSession();
    });
  }

  void Shutdown() override {
    asio::post(loop_.ioc, [weak = weak_from_this()] {
      if (auto self = weak.lock()) {
        self->EndSession();
        self->work_.reset();
      }
    });
  }

  void Run() override {
    for (;;) {
      try {
        loop_.ioc.run();
        break;
      } catch (...) {
        // A handler must not take the thread down; go on with the rest.
      }
    }
  }

  void Stop() override { loop_.ioc.stop(); }

 private:
  void EndSession() {
    if (session_) session_->Close();
    session_.reset();
  }

  SocketIOLoop loop_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  std::shared_ptr<SocketIOSession> session_;  // network thread only
};

}  // namespace

std::shared_ptr<SocketIONetwork> SocketIONetwork::Make(const SocketIOOptions& options) {
  return std::make_shared<AsioNetwork>(options);
}

}  // namespace platform
