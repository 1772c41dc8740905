#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The debug log: lines "[ title ] data" in a colour mark (red error, blue
// information, green game side), to standard error unless switched off.
// Never to a file or the network.
class Log {
 public:
  enum class Mark { Info, Error, Game };

  static void Info(std::string_view title, std::string_view data = {});
  static void Error(std::string_view title, std::string_view data = {});
  static void Game(std::string_view title, std::string_view data = {});
  static void Write(Mark mark, std::string_view title, std::string_view data);

  static void SetEnabled(bool on);
  static bool Enabled();
  // Colour as ANSI escapes; by default on when standard error is a terminal.
  static void SetColour(bool on);
  // Tests capture lines here; the sink gets the line without colour.
  static void SetSink(std::function<void(Mark, const std::string&)> sink);
  // The app's log-message stream: every line written from now on, whether the
  // log prints or not, until Unsubscribe(id). A listener that writes to the
  // log itself is not called again for that line. Main thread only.
  using Listener = std::function<void(Mark, const std::string&)>;
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);

  // A conversation's own secret keys, beside IsSecretKey's.
  using SecretKeyTest = bool (*)(std::string_view key);

  // Copy of a JSON value with every secret member's value replaced by "***"
  // ("session_id", "sessionId", "sessionid", "user_key", "userKey", "userkey",
  // "guid", any key holding "password", verification codes, access tokens,
  // and the keys `alsoSecret` names), at any depth. Arrays and objects deeper
  // than kMaxJsonDepth become the text "(nested too deeply)", so neither this
  // nor printing the copy recurses without bound.
  static nlohmann::json Redact(const nlohmann::json& value, SecretKeyTest alsoSecret = nullptr);
  // Redact(value).dump(): the form every logged request or reply takes.
  static std::string Dump(const nlohmann::json& value, SecretKeyTest alsoSecret = nullptr);
  static bool IsSecretKey(std::string_view key);
};

}  // namespace platform
