/*
 * Runs a Node child process with pipes on its standard input and output, while a reader thread
 * turns its output into a queue of lines. Start consumes the address lines up to "ready"; after
 * that, Command writes one JSON line with an id and waits for the matching answer. The mutex
 * guards only the line queue and the end-of-output flag, which are what the reader shares with the
 * waiting caller. Every shutdown goes through Reap, which collects the child, closes the pipes and
 * joins the reader.
 */
#include "support/StandInServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

namespace test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The steady clock keeps time-outs unaffected by changes to the system time; the cast turns
// fractional seconds into clock ticks.
Clock::time_point Deadline(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string ServerDir() {
#ifdef ZARN_SERVER_DIR
  return ZARN_SERVER_DIR;
#else
  return "tests/server";
#endif
}

}  // namespace

StandInServer::StandInServer(std::string scenario) { options_.scenario = std::move(scenario); }

StandInServer::StandInServer(Options options) : options_(std::move(options)) {}

// The child is stopped before its scenario folder is deleted. The error_code overload keeps a
// failed removal from throwing out of the destructor.
StandInServer::~StandInServer() {
  Stop();
  if (!tempDir_.empty()) {
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
  }
}

bool StandInServer::Start() {
  // Starts nothing while a child is still held; Reap resets pid_ to -1, after which a new one can
  // be launched.
  if (pid_ > 0) return true;
  // A server that died must not take the test with it when we write to its pipe.
  signal(SIGPIPE, SIG_IGN);
  const std::string dir = ServerDir();
  if (!fs::exists(dir + "/node_modules/socket.io")) {
    error_ = "socket.io is not installed in " + dir + ": run scripts/install-deps.sh";
    return false;
  }

  std::string scenario = options_.scenario;
  if (!options_.scenarioJson.is_null()) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/zarn-standin-XXXXXX";
    if (!mkdtemp(tmpl)) {
      error_ = std::string("mkdtemp: ") + std::strerror(errno);
      return false;
    }
    tempDir_ = tmpl;
    scenario = tempDir_ + "/scenario.json";
    std::ofstream(scenario) << options_.scenarioJson.dump(2);
  }

  std::vector<std::string> argv = {"node", dir + "/server.js"};
  if (!scenario.empty()) argv.insert(argv.end(), {"--scenario", scenario});
  if (!options_.wwwDir.empty()) argv.insert(argv.end(), {"--www", options_.wwwDir});
  if (options_.verbose) argv.push_back("--verbose");

  int in[2], out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child, which could otherwise hold its
  // own input open and never see it end. The copies made by dup2 below do not carry the flag, so
  // descriptors 0 and 1 survive.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> cargv;
  // These pointers refer into argv's strings, so argv must not change until the spawn call is
  // done.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  const char* node = std::getenv("ZARN_NODE");
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, node ? node : "node", &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends. If it kept out[1], reading would not end when the child
  // exits, and the join in Reap would hang.
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    // posix_spawnp returns the error number itself, so rc is reported here and not errno.
    error_ = std::string("cannot start node: ") + std::strerror(rc);
    return false;
  }
  pid_ = pid;
  stdinFd_ = in[1];
  stdoutFd_ = out[0];
  {
    // Cleared before the reader starts, so lines or an end-of-output flag from an earlier run
    // cannot be taken for this one's.
    std::lock_guard lock(mutex_);
    lines_.clear();
    eof_ = false;
  }
  reader_ = std::thread([this] { ReadLoop(); });

  // Address lines, then "ready".
  const auto end = Deadline(options_.startTimeoutSeconds);
  for (;;) {
    std::string line;
    // The remaining time is worked out anew for each line, so the whole startup shares one time
    // limit however many lines arrive.
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0 || !WaitLine(line, left, "")) {
      error_ = "stand-in server did not get ready within " + std::to_string(options_.startTimeoutSeconds) + " s";
      Stop();
      return false;
    }
    if (line == "ready") break;
    if (line.rfind("web ", 0) == 0) {
      webUrl_ = line.substr(4);
    } else if (line.rfind("socket ", 0) == 0) {
      const auto rest = line.substr(7);
      const auto sp = rest.find(' ');
      if (sp != std::string::npos) sockets_[rest.substr(0, sp)] = rest.substr(sp + 1);
    } else if (line.rfind("mail smtp://", 0) == 0) {
      const auto colon = line.rfind(':');
      mailPort_ = std::atoi(line.c_str() + colon + 1);
    }
  }
  return true;
}

// Reads may split lines anywhere, so the unfinished tail stays in partial: "rea" followed by
// "dy\nweb" queues "ready" and keeps "web". Text without a final newline is dropped when the
// output ends.
void StandInServer::ReadLoop() {
  std::string partial;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(stdoutFd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    partial.append(buf, static_cast<size_t>(n));
    size_t pos;
    while ((pos = partial.find('\n')) != std::string::npos) {
      std::string line = partial.substr(0, pos);
      partial.erase(0, pos + 1);
      std::lock_guard lock(mutex_);
      lines_.push_back(std::move(line));
      cv_.notify_all();
    }
  }
  // Wakes a waiter when the output ends, so it fails at once and does not sit out its time-out.
  std::lock_guard lock(mutex_);
  eof_ = true;
  cv_.notify_all();
}

// Takes the first line starting with `prefix`; earlier other lines are kept.
bool StandInServer::WaitLine(std::string& line, double timeoutSeconds, const std::string& prefix) {
  std::unique_lock lock(mutex_);
  const auto end = Deadline(timeoutSeconds);
  for (;;) {
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
      if (it->rfind(prefix, 0) == 0) {
        line = std::move(*it);
        lines_.erase(it);
        return true;
      }
    }
    // Checked only after the queue has been searched, so lines printed just before the child
    // exited are still delivered.
    if (eof_) return false;
    if (cv_.wait_until(lock, end) == std::cv_status::timeout) return false;
  }
}

std::string StandInServer::SocketUrl(const std::string& name) const {
  auto it = sockets_.find(name);
  return it == sockets_.end() ? std::string() : it->second;
}

std::vector<std::string> StandInServer::ClientArguments() const {
  return {"--server-url", webUrl_, "--web-address", webUrl_};
}

std::string StandInServer::SocketHost(const std::string& name) const {
  const std::string url = SocketUrl(name);
  const auto colon = url.rfind(':');
  return colon == std::string::npos || colon < 6 ? url : url.substr(0, colon);
}

int StandInServer::SocketPort(const std::string& name) const {
  const std::string url = SocketUrl(name);
  const auto colon = url.rfind(':');
  // A URL without a port also gives 0, because atoi stops at the slashes after the scheme's colon.
  return colon == std::string::npos ? 0 : std::atoi(url.c_str() + colon + 1);
}

nlohmann::json StandInServer::Command(nlohmann::json command, double timeoutSeconds) {
  if (pid_ <= 0 || stdinFd_ < 0) {
    error_ = "stand-in server is not running";
    return nullptr;
  }
  const int id = nextId_++;
  command["id"] = id;
  const std::string text = command.dump() + "\n";
  size_t off = 0;
  // A pipe may accept only part of the text, so writing continues from off until the whole line is
  // sent.
  while (off < text.size()) {
    const ssize_t n = write(stdinFd_, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "stand-in server closed its control pipe";
      return nullptr;
    }
    off += static_cast<size_t>(n);
  }
  std::string line;
  // The spaces on both sides keep id 1 from matching "ack 12 ".
  const std::string idText = " " + std::to_string(id) + " ";
  const auto end = Deadline(timeoutSeconds);
  for (;;) {
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    // Answers come in order, but skip any that belong to a command that timed out.
    if (left <= 0 || !WaitLine(line, left, "")) {
      error_ = "no answer to control command " + command.dump();
      return nullptr;
    }
    if (line.rfind("ack" + idText, 0) == 0) {
      // For id 7, the six characters of "ack 7 " are cut off and the rest is parsed without
      // exceptions. Text that does not parse becomes an empty object, because null would mean
      // failure to the caller.
      auto reply = nlohmann::json::parse(line.substr(3 + idText.size()), nullptr, false);
      return reply.is_discarded() ? nlohmann::json::object() : reply;
    }
    if (line.rfind("nack" + idText, 0) == 0) {
      error_ = "control command failed: " + line.substr(4 + idText.size());
      return nullptr;
    }
  }
}

bool StandInServer::Emit(const std::string& server, const std::string& event, const nlohmann::json& body) {
  nlohmann::json cmd = {{"cmd", "emit"}, {"event", event}, {"body", body}};
  if (!server.empty()) cmd["server"] = server;
  return !Command(cmd).is_null();
}

// Leaves the "body" key out altogether, unlike Emit with a null body, which still sends the key.
bool StandInServer::EmitNoBody(const std::string& server, const std::string& event) {
  nlohmann::json cmd = {{"cmd", "emit"}, {"event", event}};
  if (!server.empty()) cmd["server"] = server;
  return !Command(cmd).is_null();
}

static nlohmann::json Simple(const char* name, const std::string& server) {
  nlohmann::json cmd = {{"cmd", name}};
  if (!server.empty()) cmd["server"] = server;
  return cmd;
}

bool StandInServer::Drop(const std::string& server) { return !Command(Simple("drop", server)).is_null(); }
bool StandInServer::Freeze(const std::string& server) { return !Command(Simple("freeze", server)).is_null(); }
bool StandInServer::Thaw(const std::string& server) { return !Command(Simple("thaw", server)).is_null(); }

nlohmann::json StandInServer::Stats(const std::string& server) {
  auto reply = Command(Simple("stats", server));
  // A reply keyed by server name is narrowed to that server's entry; anything else, including the
  // null of a failed command, is passed on unchanged.
  return reply.is_object() && reply.contains(server) ? reply[server] : reply;
}

nlohmann::json StandInServer::Received(const std::string& server) {
  auto reply = Command(Simple("received", server));
  return reply.is_object() && reply.contains(server) ? reply[server] : reply;
}

void StandInServer::Kill() {
  if (pid_ > 0) kill(pid_, SIGKILL);
  Reap(5);
}

void StandInServer::Stop() {
  if (pid_ > 0) {
    // Asks the child to end and gives it two seconds before Reap kills it.
    kill(pid_, SIGTERM);
    Reap(2);
  }
}

// The order matters: the child is gone first, which lets the reader reach the end of the output,
// then the reader is joined, and only then is stdoutFd_ closed. Closing it earlier could leave the
// reader on a closed or reused descriptor.
void StandInServer::Reap(double graceSeconds) {
  if (pid_ > 0) {
    const auto end = Deadline(graceSeconds);
    for (;;) {
      int status = 0;
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      // An error other than an interrupted call means there is no child left to wait for, so
      // polling ends.
      if (r == pid_ || (r < 0 && errno != EINTR)) break;
      if (Clock::now() >= end) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
  }
  if (stdinFd_ >= 0) {
    close(stdinFd_);
    stdinFd_ = -1;
  }
  if (reader_.joinable()) reader_.join();
  if (stdoutFd_ >= 0) {
    close(stdoutFd_);
    stdoutFd_ = -1;
  }
}

namespace {

bool OnPath(const std::string& program) {
  // A name with a slash is a path and is tested directly, as the spawn call does not search PATH
  // for it either.
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  // With "/usr/bin:/bin" the entries end at 8 and 13; start then becomes 14, past the size, and
  // the loop stops. Empty entries are skipped.
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// The skip and assert macros return from this function only, so the caller has to check the
// outcome itself. A missing Node.js or package skips the test, whereas a failed start with both
// present fails it.
void StartServer(StandInServer& server) {
  const char* node = std::getenv("ZARN_NODE");
  if (!OnPath(node ? node : "node")) GTEST_SKIP() << "Node.js is not installed (node is not on PATH)";
  if (!fs::exists(ServerDir() + "/node_modules/socket.io"))
    GTEST_SKIP() << "the stand-in servers' packages are missing: run npm ci in " << ServerDir();
  ASSERT_TRUE(server.Start()) << "the stand-in server did not start: " << server.Error();
}

}  // namespace test
