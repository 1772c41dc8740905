#pragma once
// One Socket.IO connection on the network thread. Asio only; the Beast side
// is behind HttpLink and WsLink.
#include "platform/net/SocketIOLinks.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/steady_timer.hpp>

#include "platform/net/EngineIOPayload.h"
#include "platform/net/SocketIO.h"
#include "platform/net/SocketIOInbox.h"

namespace platform {

// What every session of one client shares: the options, the queue to the
// main thread and the Asio loop. Network thread only, but for the inbox.
struct SocketIOLoop {
  explicit SocketIOLoop(const SocketIOOptions& o, SocketIOInbox& in) : options(o), inbox(in) {}

  // Made on the first https connection only: loading the system's
  // certificate store costs a few megabytes.
  boost::asio::ssl::context* Tls();

  const SocketIOOptions options;
  SocketIOInbox& inbox;
  boost::asio::io_context ioc{1};
  std::optional<boost::asio::ssl::context> tls;
  std::string tlsError;
};

// One connection attempt and, once connected, the connection. Lives on the
// network thread; kept alive by its coroutines.
class SocketIOSession : public std::enable_shared_from_this<SocketIOSession> {
 public:
  SocketIOSession(SocketIOLoop& loop, uint64_t generation, SocketIOAddress url, double timeoutSeconds);

  uint64_t Generation() const { return generation_; }
  void Start();
  // An Engine.IO packet ("42[...]"); queued until the upgrade is done.
  void Send(std::string packet, const std::string& event);
  // Flushes what is queued, says goodbye and closes; reports nothing more.
  void Close();

 private:
  using SteadyClock = std::chrono::steady_clock;
  using Self = std::shared_ptr<SocketIOSession>;

  // Log lines go through the inbox: only the main thread writes the log.
  void Error(std::string text);
  void Notice(std::string text);
  void LogLine(SocketIOInbound::Kind kind, std::string text);
  void PushConnection(ConnectionEvent e, std::string reason);
  void Fail(const std::string& reason);
  void Abort();
  std::string Target(const char* transport) const;
  // A new polling connection; false (failed, or ended meanwhile) when there is none.
  boost::asio::awaitable<bool> OpenHttp(const SocketIOEndpoints& endpoints);

  static boost::asio::awaitable<void> Run(Self self);
  boost::asio::awaitable<void> RunImpl();
  bool ReadOpenPacket(const std::string& packet);
  // One GET of the polling transport: each packet goes to onPacket once
  // whole, one above the message limit is logged and skipped; `malformed`
  // says why the payload could not be read further.
  boost::asio::awaitable<SocketIOError> PollRequest(unsigned& status, std::string& malformed,
                                                    const EngineIOPayloadReader::PacketHandler& onPacket);
  static boost::asio::awaitable<void> PollOnce(Self self);
  void Flush();
  static boost::asio::awaitable<void> Writer(Self self);
  static boost::asio::awaitable<void> Pinger(Self self);
  static boost::asio::awaitable<void> Watchdog(Self self);
  void MaybeConnected();
  void OnPacket(std::string_view packet);
  void OnSocketIO(std::string_view text);

  SocketIOLoop& loop_;
  const uint64_t generation_;
  const SocketIOAddress url_;
  const double timeout_;
  boost::asio::ip::tcp::resolver resolver_;
  boost::asio::steady_timer connectTimer_, pingTimer_, pongTimer_, pollDone_, closeTimer_;
  std::unique_ptr<HttpLink> http_;
  std::unique_ptr<WsLink> ws_;
  std::string sid_;
  std::chrono::milliseconds pingInterval_{25000}, pingTimeout_{5000};
  SteadyClock::time_point lastReceived_;
  std::deque<std::string> outbox_;
  std::vector<SocketIOInbound> early_;  // events that came before the connection was complete
  std::string pollError_;
  bool polling_ = false;
  bool upgraded_ = false;
  bool namespaceOpen_ = false;
  bool connected_ = false;
  bool writing_ = false;
  bool closing_ = false;
  bool timedOut_ = false;
  bool done_ = false;
};

}  // namespace platform
