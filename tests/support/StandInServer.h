#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

// Starts the scripted stand-in servers (`node tests/server/server.js`) for a
// test, reads the addresses they print, sends control commands and always
// stops them in the destructor. See tests/server/README.md.
//
//   test::StandInServer server("socket_tests.js");
//   ASSERT_TRUE(server.Start()) << server.Error();
//   http->Get(server.WebUrl() + "server_port/socket.xml", ...);
//   socket->Connect(server.SocketUrl("main"));
//   server.Emit("main", "notice", {{"text", "hi"}});
class StandInServer {
 public:
  struct Options {
    // A file in tests/server/scenarios/ ("lobby.json", "socket_tests.js"), or a
    // path. Empty: the web file server alone.
    std::string scenario;
    // When not null, this scenario is written to a temporary file and used
    // instead (relative paths in it are relative to that file's folder, so
    // give absolute ones).
    nlohmann::json scenarioJson;
    // Folder the web file server serves; default tests/server/www.
    std::string wwwDir;
    double startTimeoutSeconds = 20;
    // The server's own log on standard error (also ZARN_SERVER_VERBOSE=1).
    bool verbose = false;
  };

  StandInServer() = default;
  explicit StandInServer(std::string scenario);
  explicit StandInServer(Options options);
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // Launches the server and waits (bounded) for its "ready" line.
  bool Start();
  const std::string& Error() const { return error_; }

  // "http://127.0.0.1:PORT/" with the trailing slash.
  const std::string& WebUrl() const { return webUrl_; }
  // "http://127.0.0.1:PORT" (or https://) of the named Socket.IO server;
  // empty when the scenario has no such server.
  std::string SocketUrl(const std::string& name) const;
  // The zarn-client arguments for these servers: the web file server as
  // --server-url and as --web-address (it serves the help centre too).
  std::vector<std::string> ClientArguments() const;
  // The two halves the server list gives: "http://127.0.0.1" and the port.
  std::string SocketHost(const std::string& name) const;
  int SocketPort(const std::string& name) const;

  // The port of the scenario's SMTP server on 127.0.0.1 ("mail"); 0 without one.
  int MailPort() const { return mailPort_; }

  // Sends one control command ({"cmd": ..., "server": ...}) and waits for its
  // answer. Returns the answer, or null with Error() set on failure/time-out.
  nlohmann::json Command(nlohmann::json command, double timeoutSeconds = 10);
  // Shorthands. `server` empty: every socket server.
  bool Emit(const std::string& server, const std::string& event, const nlohmann::json& body);
  bool EmitNoBody(const std::string& server, const std::string& event);
  bool Drop(const std::string& server);
  bool Freeze(const std::string& server);
  bool Thaw(const std::string& server);
  // {"clients", "connections", "pings", "upgrades", "events", "frozen"}.
  nlohmann::json Stats(const std::string& server);
  // Events the server received, in order: [{"event", "body", "client", "args"}].
  nlohmann::json Received(const std::string& server);

  // SIGKILL now (the "server died" case). The addresses stay known.
  void Kill();
  // Stops the server; safe to call twice.
  void Stop();
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

 private:
  void ReadLoop();
  bool WaitLine(std::string& line, double timeoutSeconds, const std::string& prefix);
  void Reap(double graceSeconds);

  Options options_;
  std::string error_;
  std::string webUrl_;
  std::map<std::string, std::string> sockets_;
  int mailPort_ = 0;
  std::string tempDir_;
  pid_t pid_ = -1;
  int stdinFd_ = -1;
  int stdoutFd_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::string> lines_;
  bool eof_ = false;
  int nextId_ = 1;
};

// Starts `server` for the calling test, or skips the test with the reason
// when Node.js or the stand-in servers' packages are not installed. A helper:
//   ASSERT_NO_FATAL_FAILURE(test::StartServer(server));
//   if (IsSkipped()) return;
void StartServer(StandInServer& server);

}  // namespace test
