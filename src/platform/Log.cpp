/*
 * Builds each line once and hands it to the sink, then to the listeners, then to standard error;
 * switching the log off stops just the last of these. The state is shared by the whole process and
 * has no lock, and the reset registry puts it back to its defaults. Redaction stands apart: Write
 * does not apply it, so a caller with JSON to log passes it through Dump first.
 */
#include "platform/AsciiCase.h"
#include "platform/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/JsonDepth.h"
#include "platform/Reset.h"

namespace platform {
namespace {
bool g_enabled = true;
int g_colour = -1;  // -1: decide from the terminal
std::function<void(Log::Mark, const std::string&)> g_sink;
std::map<int, Log::Listener> g_listeners;
int g_nextListener = 1;
bool g_inListener = false;

// g_nextListener is left out of the reset, so an id handed out before it cannot unsubscribe a
// listener added after it.
[[maybe_unused]] const bool kLogReset = ResetRegistry::Add(
    "Log",
    [] {
      g_enabled = true;
      g_colour = -1;
      g_sink = nullptr;
      g_listeners.clear();
    },
    ResetStage::Log);

}  // namespace

void Log::Info(std::string_view title, std::string_view data) { Write(Mark::Info, title, data); }
void Log::Error(std::string_view title, std::string_view data) { Write(Mark::Error, title, data); }
void Log::Game(std::string_view title, std::string_view data) { Write(Mark::Game, title, data); }

void Log::Write(Mark mark, std::string_view title, std::string_view data) {
  std::string line = "[ ";
  line.append(title);
  line += " ] ";
  line.append(data);
  if (g_sink) g_sink(mark, line);
  // A line written by a listener skips this block but still reaches the sink and standard error;
  // without the flag a listener that logs would call itself without end.
  if (!g_inListener && !g_listeners.empty()) {
    g_inListener = true;
    // A copy: a listener may unsubscribe (itself or another) while it runs.
    const auto listeners = g_listeners;
    for (const auto& [id, listener] : listeners)
      if (g_listeners.count(id)) listener(mark, line);
    g_inListener = false;
  }
  if (!g_enabled) return;
  // Decided at the first line printed and then kept until SetColour or a reset.
  if (g_colour < 0) g_colour = isatty(STDERR_FILENO) ? 1 : 0;
  if (g_colour) {
    const char* code = mark == Mark::Error ? "\033[31m" : mark == Mark::Game ? "\033[32m" : "\033[34m";
    std::fprintf(stderr, "%s%s\033[0m\n", code, line.c_str());
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

int Log::Subscribe(Listener listener) {
  const int id = g_nextListener++;
  g_listeners[id] = std::move(listener);
  return id;
}

void Log::Unsubscribe(int id) { g_listeners.erase(id); }

void Log::SetEnabled(bool on) { g_enabled = on; }
bool Log::Enabled() { return g_enabled; }
void Log::SetColour(bool on) { g_colour = on ? 1 : 0; }
void Log::SetSink(std::function<void(Mark, const std::string&)> sink) { g_sink = std::move(sink); }

bool Log::IsSecretKey(std::string_view key) {
  // Lower case first, so the exact names below must be written in lower case: "sessionId" matches
  // "sessionid".
  const std::string k = platform::AsciiLower(key);
  static const char* exact[] = {"session_id", "sessionid", "user_key", "userkey", "guid",
                                "token",      "access_token", "accesstoken", "verification_code",
                                "verificationcode", "verify_code", "otp", "code_verification",
                                "userpass", "generatevalidasinumber"};
  for (const char* e : exact)
    if (k == e) return true;
  // These two match anywhere in the key, so "newPassword" is secret, while "guid" must match whole
  // and "guidance" is not.
  return k.find("password") != std::string::npos || k.find("token") != std::string::npos;
}

namespace {

nlohmann::json RedactAt(const nlohmann::json& value, Log::SecretKeyTest alsoSecret, int depth) {
  if (!value.is_structured()) return value;
  // The top value is depth 0, so a container at depth 256 becomes text while plain values at that
  // depth are kept.
  if (depth >= kMaxJsonDepth) return "(nested too deeply)";
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      // alsoSecret gets the key as written, not in lower case. A secret key hides its whole value,
      // even an object or array, without going into it.
      const bool secret = Log::IsSecretKey(it.key()) || (alsoSecret && alsoSecret(it.key()));
      out[it.key()] = secret ? nlohmann::json("***") : RedactAt(it.value(), alsoSecret, depth + 1);
    }
    return out;
  }
  nlohmann::json out = nlohmann::json::array();
  for (const auto& v : value) out.push_back(RedactAt(v, alsoSecret, depth + 1));
  return out;
}

}  // namespace

nlohmann::json Log::Redact(const nlohmann::json& value, SecretKeyTest alsoSecret) {
  return RedactAt(value, alsoSecret, 0);
}

std::string Log::Dump(const nlohmann::json& value, SecretKeyTest alsoSecret) {
  // Indent -1 keeps the output on one line, and bytes that are not valid UTF-8 are replaced, where
  // the default handler would throw.
  return Redact(value, alsoSecret).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
