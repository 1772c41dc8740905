#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"

// The readers both replay viewers take their round logs apart with. Each
// names the key's place in the reply ("log.acts[3].seat") and throws
// ReplayLogFault for a key that is missing, of the wrong type or out of
// bounds.
namespace domino::replay_fields {

struct ReplayLogFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Outside input bounds the readers hold the reply to.
inline constexpr size_t kReplayMaxNameBytes = 256;
inline constexpr int64_t kReplayMaxAmount = 1'000'000'000'000'000;  // 10^18

[[noreturn]] void Fault(const std::string& where, const std::string& what);
std::string Member(const std::string& where, const char* key);
std::string Entry(const std::string& where, size_t i);

bool IsObject(const platform::Json& v);
const platform::Json& ObjectIn(const platform::Json& obj, const char* key, const std::string& where);
const platform::Json& ArrayIn(const platform::Json& obj, const char* key, const std::string& where, size_t most);
// Through the 32-bit float, as the log's numbers are read.
float NumberIn(const platform::Json& obj, const char* key, const std::string& where);
// A number used as a whole one: cut toward zero, then held to [least, most].
int32_t WholeIn(const platform::Json& obj, const char* key, const std::string& where, int32_t least, int32_t most);
// An exact integer id, never through a float.
int32_t IdIn(const platform::Json& obj, const char* key, const std::string& where);
// Money as a decimal, 0 to 10^18.
platform::Decimal AmountIn(const platform::Json& obj, const char* key, const std::string& where);
// Plain text of at most 256 bytes.
std::string TextIn(const platform::Json& obj, const char* key, const std::string& where);

// The reply as an object: the server may send the log as JSON text, which
// is parsed into `parsed`. Null with the reason in `error` when that text
// does not parse.
const platform::Json* ReplyObject(const platform::Json& body, std::optional<platform::Json>& parsed, std::string& error);

// The reply's failure code as its text, or nullopt when it has none.
std::optional<std::string> CodeOf(const platform::Json& reply);

// Reads a "get_log" reply: an object with a "code" (kept in the result's
// `code`), or one whose "log" `readLog(log, result)` reads into the result.
// Nullopt with the reason in `error` for anything else or a fault.
template <class Reply, class ReadLog>
std::optional<Reply> ReadReply(const platform::Json& reply, std::string& error, ReadLog readLog) {
  if (!IsObject(reply)) {
    error = "the reply is not an object";
    return std::nullopt;
  }
  Reply out;
  if ((out.code = CodeOf(reply))) return out;
  try {
    readLog(ObjectIn(reply, "log", "reply"), out);
  } catch (const ReplayLogFault& fault) {
    error = fault.what();
    return std::nullopt;
  }
  return out;
}

// The debug lines of a log that is played: the whole reply, then its start,
// acts and end.
void LogReplyParts(const char* title, const platform::Json& reply);

// The replay log server's address from its setting: https and `defaultPort`
// unless the setting names them, "localhost" for no host.
std::string ReplayServerAddress(const std::string& setting, const std::string& defaultPort);

}  // namespace domino::replay_fields
