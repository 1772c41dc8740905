/*
 * Takes a replay reply apart key by key and stops at the first value that breaks a bound. Small
 * readers each fetch one typed value and hand the place they read from to Fault, which throws;
 * SeatIn, PayoutIn and TimerIn are built on them, so a fault deep in the log still names its full
 * path. ObjectIn and ArrayIn return references into the caller's Json, which must outlive them. A
 * reply goes through ReplyObject first, as the body may be JSON text, and CodeOf then tells
 * whether there is a log to read.
 */
#include "domino/ReplayFields.h"

#include <cmath>
#include <utility>

#include "platform/Log.h"
#include "platform/data/Json.h"

namespace domino::replay_fields {

using platform::Decimal;
using platform::Json;
namespace json = platform::json;

namespace {

constexpr const char* kDefaultReplayHost = "localhost";

}  // namespace

// Never returns, which is why the readers can use a value straight after its failed check has
// called this.
void Fault(const std::string& where, const std::string& what) { throw ReplayLogFault(where + ": " + what); }

std::string Member(const std::string& where, const char* key) { return where + "." + key; }
std::string Entry(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

const Json& ObjectIn(const Json& obj, const char* key, const std::string& where) {
  const Json* v = json::GetObject(obj, key);
  if (!v) Fault(Member(where, key), "missing or not an object");
  return *v;
}

const Json& ArrayIn(const Json& obj, const char* key, const std::string& where, size_t most) {
  const Json* v = json::GetArray(obj, key);
  if (!v) Fault(Member(where, key), "missing or not an array");
  // The size is held down before a caller walks the entries or builds anything from them.
  if (v->size() > most) Fault(Member(where, key), "more than " + std::to_string(most) + " entries");
  return *v;
}

float NumberIn(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetFloat(obj, key);
  // NaN has to be refused here: it compares false with everything, so it would slip through the
  // range checks of TimerIn and WholeIn.
  if (!v || !std::isfinite(*v)) Fault(Member(where, key), "missing or not a number");
  return *v;
}

int32_t WholeIn(const Json& obj, const char* key, const std::string& where, int32_t least, int32_t most) {
  // The cut comes before the range check, so -0.5 becomes 0 and passes a `least` of 0, and 3.9
  // passes a `most` of 3. A double holds every int32_t exactly, so the bounds compare without
  // rounding and the final cast is in range.
  const double cut = std::trunc(static_cast<double>(NumberIn(obj, key, where)));
  if (cut < least || cut > most)
    Fault(Member(where, key), "outside " + std::to_string(least) + " to " + std::to_string(most));
  return static_cast<int32_t>(cut);
}

void EachObject(const Json& array, const std::string& where,
                const std::function<void(const Json& entry, const std::string& at)>& each) {
  for (size_t i = 0; i < array.size(); ++i) {
    const std::string at = Entry(where, i);
    if (!array[i].is_object()) Fault(at, "not an object");
    each(array[i], at);
  }
}

float TimerIn(const Json& start, const std::string& where) {
  const float timer = NumberIn(start, "timer", where);
  if (timer <= 0 || timer > kReplayMaxTimerSeconds) Fault(Member(where, "timer"), "outside 0 to 3600 s");
  return timer;
}

void SeatIn(const Json& player, const std::string& at, int32_t lastSeat, std::set<int32_t>& taken, ReplaySeat& out) {
  out.uid = IdIn(player, "uid", at);
  out.username = TextIn(player, "username", at);
  out.avatar = WholeIn(player, "avatar", at, 0, 1'000'000);
  out.chip = AmountIn(player, "chip", at).Truncate();
  out.seat = WholeIn(player, "seat", at, 0, lastSeat);
  // `taken` is shared by the players of one record, and the insert reports a seat that is already
  // there. `out` is filled by then, so after a throw it must be discarded, as ReadReply does with
  // its whole result.
  if (!taken.insert(out.seat).second) Fault(Member(at, "seat"), "seat " + std::to_string(out.seat) + " taken twice");
}

void PayoutIn(const Json& player, const std::string& at, int32_t leastSeat, int32_t mostSeat, ReplayPayout& out) {
  out.seat = WholeIn(player, "seat", at, leastSeat, mostSeat);
  // Exactly 1 is a win; another number is no fault, just not a win.
  out.wins = NumberIn(player, "stat", at) == 1;
  out.val = AmountIn(player, "val", at);
  out.fee = AmountIn(player, "fee", at);
  out.chip = AmountIn(player, "chip", at);
}

int32_t IdIn(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetInt32(obj, key);
  if (!v) Fault(Member(where, key), "missing or not a whole number");
  return *v;
}

Decimal AmountIn(const Json& obj, const char* key, const std::string& where) {
  const auto v = json::GetDecimal(obj, key);
  if (!v) Fault(Member(where, key), "missing or not an amount");
  if (v->IsNegative() || *v > Decimal(kReplayMaxAmount)) Fault(Member(where, key), "outside 0 to 10^18");
  return *v;
}

std::string TextIn(const Json& obj, const char* key, const std::string& where) {
  auto v = json::GetString(obj, key);
  if (!v) Fault(Member(where, key), "missing or not a text");
  if (v->size() > kReplayMaxNameBytes) Fault(Member(where, key), "longer than " + std::to_string(kReplayMaxNameBytes));
  return std::move(*v);
}

bool IsObject(const Json& v) { return v.is_object(); }

std::optional<std::string> CodeOf(const Json& reply) {
  // The key's presence alone marks a failure, whatever its value: a code that GetText cannot give
  // is returned as its JSON dump instead of being lost.
  if (!reply.contains("code")) return std::nullopt;
  return json::GetText(reply, "code").value_or(reply["code"].dump());
}

void RefusedLine(const char* title, const std::string& error) {
  platform::Log::Error(title, "get_log: " + error + "; nothing is played");
}

void CodeLine(const char* title, const std::string& code) { platform::Log::Error(title, "Error Code: " + code); }

void AlreadyPlayingLine(const char* title) {
  platform::Log::Error(title, "get_log: the log is already playing; this reply is dropped");
}

void LogReplyParts(const char* title, const Json& reply) {
  using platform::Log;
  // TakeReply calls this after the reply has been read and found to carry no code, so "log" is
  // known to be an object.
  const Json& log = reply["log"];
  Log::Game(title, Log::Dump(reply));
  Log::Game(title, "Start " + Log::Dump(log["start"]));
  Log::Game(title, "Acts " + Log::Dump(log["acts"]));
  Log::Game(title, "End " + Log::Dump(log["end"]));
}

const Json* ReplyObject(const Json& body, std::optional<Json>& parsed, std::string& error) {
  // A body that is not text is returned as it is and `parsed` stays unset. Otherwise the result
  // points into `parsed`, so the caller must keep that alive as long as it uses the pointer.
  if (!body.is_string()) return &body;
  parsed = platform::ParseJson(body.get<std::string>(), &error);
  return parsed ? &*parsed : nullptr;
}

std::string ReplayServerAddress(const std::string& setting, const std::string& defaultPort) {
  std::string scheme = "https";
  std::string rest = setting;
  if (const auto sep = rest.find("://"); sep != std::string::npos) {
    scheme = rest.substr(0, sep);
    rest = rest.substr(sep + 3);
  }
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty()) rest = kDefaultReplayHost;
  // A port follows the host's last colon, past an IPv6 address's brackets.
  const auto close = rest.rfind(']');
  // In "[::1]" the last colon is inside the brackets, so the default port is added; in "[::1]:90"
  // it comes after them and the port stays.
  const auto colon = rest.rfind(':');
  const bool hasPort = colon != std::string::npos && (close == std::string::npos || colon > close);
  return scheme + "://" + rest + (hasPort ? "" : ":" + defaultPort);
}

}  // namespace domino::replay_fields
