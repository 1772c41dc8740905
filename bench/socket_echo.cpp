// Sequential Socket.IO echo round trips on loopback: our client against the
// official JavaScript client (socket.io-client 2.5.0 under Node.js), both
// talking to the same socket.io 2.5.1 stand-in server in the same run.
//
//   socket_echo [round trips, default 10000]
//
// Prints both rates, "ratio: N" (ours / JavaScript) and both peak memories.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Pollable.h"
#include "platform/net/SocketIO.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The stand-in server with the echo scenario; stopped when this goes away.
class EchoServer {
 public:
  // The check on pid_ matters: kill(-1) would signal every process this user may signal. waitpid
  // then reaps the child, so no zombie is left behind.
  ~EchoServer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
  }

  // Spawns node with its stdin and stdout on pipes, then blocks until the server has printed both
  // its echo address and "ready". False when a pipe or the spawn fails, or the output ends first.
  bool Start(std::string& url) {
    int in[2], out[2];
    // Close-on-exec keeps the original descriptors out of the child; the copies that dup2 makes at
    // 0 and 1 don't inherit the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string script = std::string(ZARN_SERVER_DIR) + "/server.js";
    std::vector<std::string> args = {"node", script, "--scenario", "echo.json"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. If it kept out[1] open, the read below would never see
    // end of file after the server died.
    close(in[0]);
    close(out[1]);
    // Stored before rc is looked at, so the destructor closes them after a failed spawn too.
    in_ = in[1];
    out_ = out[0];
    if (rc != 0) return false;
    std::string buffer;
    char chunk[512];
    for (;;) {  // the server prints its addresses, then "ready"
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer.append(chunk, static_cast<size_t>(n));
      // A read may end anywhere in the text, so the search runs over all that has come so far. The
      // 12 below is the length of "socket echo ".
      const auto pos = buffer.find("socket echo ");
      if (pos != std::string::npos && buffer.find("ready\n") != std::string::npos) {
        const auto end = buffer.find('\n', pos);
        url = buffer.substr(pos + 12, end - pos - 12);
        return true;
      }
    }
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
};

// Peak resident memory in kB, from VmHWM or else from getrusage, which on Linux counts in kB too.
// A peak never falls, so a later reading includes what came before it.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Polls on the calling thread until `done` holds or the time is up. It yields rather than sleeps,
// so that no sleep adds to the measured round trips; the price is a busy core.
bool Pump(const std::function<bool()>& done, double seconds) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (!done()) {
    if (Clock::now() > end) return false;
    platform::Pollable::PollAll();
    std::this_thread::yield();
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  EchoServer server;
  std::string url;
  if (!server.Start(url)) {
    std::cerr << "cannot start the stand-in server (node, and npm ci in " << ZARN_SERVER_DIR << ")\n";
    return 1;
  }

  // --- ours
  const long baseKb = PeakKb();
  double oursRate = 0;
  {
    auto socket = platform::MakeSocketIO();
    bool connected = false, failed = false;
    // An event other than Connect counts as a failure, which ends the wait below before its 30 s
    // are up.
    socket->OnConnection([&](platform::ConnectionEvent e) {
      connected = e == platform::ConnectionEvent::Connect;
      failed = !connected;
    });
    std::printf("before connect: %.1f MB\n", PeakKb() / 1024.0);
    socket->Connect(url, 20);
    if (!Pump([&] { return connected || failed; }, 30) || !connected) {
      std::cerr << "our client did not connect: " << socket->LastError() << "\n";
      return 1;
    }
    nlohmann::json body = {{"seq", 0}, {"text", "echo round trip"}};
    int done = 0;
    bool order = true;
    // One message is under way at a time: the next goes out once the reply is in. With count 3,
    // seq 0 is sent below, the replies to 0 and 1 send 1 and 2, and the third reply sends nothing.
    // A reply without a seq reads as -1 and so counts as out of order.
    socket->On("echo", [&](const nlohmann::json& b) {
      if (b.value("seq", -1) != done) order = false;
      if (++done < count) {
        body["seq"] = done;
        socket->Emit("echo", body);
      }
    });
    const auto start = Clock::now();
    socket->Emit("echo", body);
    if (!Pump([&] { return done == count || failed; }, 300) || !order) {
      std::cerr << "our client: " << done << " of " << count << " round trips" << (order ? "" : ", out of order") << "\n";
      return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    oursRate = count / seconds;
    std::printf("ours: %d round trips in %.3f s: %.0f per second\n", count, seconds, oursRate);
    socket->Close();
  }
  const long oursPeakKb = PeakKb();

  // --- the official JavaScript client
  const std::string command = "node '" + std::string(ZARN_SERVER_DIR) + "/echo_client.js' '" + url + "' " +
                              std::to_string(count);
  // The stream closes through pclose, which also waits for the node process; a null pointer from a
  // failed popen skips it.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char chunk[512];
  while (pipe && std::fgets(chunk, sizeof chunk, pipe.get())) output += chunk;
  // With exceptions off, text that isn't JSON gives a discarded value, which fails the is_object
  // test below.
  const auto js = nlohmann::json::parse(output, nullptr, false);
  if (!js.is_object() || !js.contains("rate")) {
    std::cerr << "the JavaScript client failed: " << output << "\n";
    return 1;
  }
  const double jsRate = js["rate"].get<double>();
  std::printf("socket.io-client 2.5.0 (node): %d round trips in %.3f s: %.0f per second\n", count,
              js["seconds"].get<double>(), jsRate);
  // Above 1 our client is the faster: 12,000 against 8,000 a second prints 1.50.
  std::printf("ratio: %.2f\n", oursRate / jsRate);
  std::printf("peak memory: ours %.1f MB (whole process; %.1f MB before the client existed), node client %.1f MB\n",
              oursPeakKb / 1024.0, baseKb / 1024.0, js["maxRssKb"].get<double>() / 1024.0);
  return 0;
}
