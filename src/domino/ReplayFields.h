#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/Json.h"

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
inline constexpr size_t kReplayMaxActs = 1000;
inline constexpr float kReplayMaxTimerSeconds = 3600;

// A player of the start record, as both logs write one.
struct ReplaySeat {
  int32_t uid = 0;
  std::string username;
  int32_t avatar = 0;
  platform::Decimal chip;  // whole chips: the log's fraction is cut
  int32_t seat = 0;
};

// The start record's table and players, as both logs write them.
template <class Player>
struct ReplayStartOf {
  std::string name;
  platform::Decimal stake;  // whole chips
  float timer = 0;          // seconds
  int32_t turn = 0;
  std::vector<Player> players;
};

// What an end record's player was paid.
struct ReplayPayout {
  int32_t seat = 0;
  bool wins = false;
  platform::Decimal val;
  platform::Decimal fee;
  platform::Decimal chip;
};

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

// `each(entry, where)` for every entry of `array` (at `where`), each of
// which must be an object.
void EachObject(const platform::Json& array, const std::string& where,
                const std::function<void(const platform::Json& entry, const std::string& at)>& each);
// The start record's "timer": seconds, above 0 and at most an hour.
float TimerIn(const platform::Json& start, const std::string& where);
// The start record's "name", "stake" (cut to whole chips) and "timer".
template <class Player>
void TableIn(const platform::Json& start, const std::string& where, ReplayStartOf<Player>& out) {
  out.name = TextIn(start, "name", where);
  out.stake = AmountIn(start, "stake", where).Truncate();
  out.timer = TimerIn(start, where);
}
// A start player at `at`, its seat 0 to `lastSeat` and not in `taken`,
// which it joins.
void SeatIn(const platform::Json& player, const std::string& at, int32_t lastSeat, std::set<int32_t>& taken,
            ReplaySeat& out);
// An end player at `at`, its seat `leastSeat` to `mostSeat`.
void PayoutIn(const platform::Json& player, const std::string& at, int32_t leastSeat, int32_t mostSeat,
              ReplayPayout& out);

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
// The error lines under `title` of a reply that is not played: one that does
// not read, and one that carries a failure code.
void RefusedLine(const char* title, const std::string& error);
void CodeLine(const char* title, const std::string& code);

// A "get_log" body taken in with `read`: the reply when it reads whole and
// carries no failure code, its parts then logged; else nullopt, the reason
// logged under `title`.
template <class Reply>
std::optional<Reply> TakeReply(const char* title, const platform::Json& body,
                               std::optional<Reply> (*read)(const platform::Json&, std::string&)) {
  std::optional<platform::Json> parsed;
  std::string error;
  const platform::Json* reply = ReplyObject(body, parsed, error);
  std::optional<Reply> out = reply ? read(*reply, error) : std::nullopt;
  if (!out) {
    RefusedLine(title, error);
    return std::nullopt;
  }
  if (out->code) {
    CodeLine(title, *out->code);
    return std::nullopt;
  }
  LogReplyParts(title, *reply);
  return out;
}

// TakeReply for a viewer that plays one log: the first reply taken sets
// `loaded`, and any body after it is dropped with an error line under `title`.
void AlreadyPlayingLine(const char* title);
template <class Reply>
std::optional<Reply> TakeFirstReply(const char* title, bool& loaded, const platform::Json& body,
                                    std::optional<Reply> (*read)(const platform::Json&, std::string&)) {
  if (loaded) {
    AlreadyPlayingLine(title);
    return std::nullopt;
  }
  std::optional<Reply> out = TakeReply(title, body, read);
  if (out) loaded = true;
  return out;
}

// The replay log server's address from its setting: https and `defaultPort`
// unless the setting names them, "localhost" for no host.
std::string ReplayServerAddress(const std::string& setting, const std::string& defaultPort);

}  // namespace domino::replay_fields
