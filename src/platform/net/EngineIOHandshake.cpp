/*
 * Turns the server's open packet into a session id and two heartbeat times, or into one reason for
 * refusing it. Checks run in order: packet type, JSON object, id, times, then upgrades, and the
 * first failure ends the read. Nothing half-filled gets out, since the struct is returned only
 * after the last check.
 */
#include "platform/net/EngineIOHandshake.h"

#include <cmath>

#include "platform/data/Json.h"

namespace platform {

std::optional<EngineIOHandshake> EngineIOHandshake::Read(std::string_view packet, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<EngineIOHandshake> {
    if (error) *error = "bad handshake: " + why;
    return std::nullopt;
  };
  if (packet.empty() || packet[0] != '0') return fail("not an open packet");
  const auto open = ParseJson(packet.substr(1));
  if (!open || !open->is_object()) return fail("no session id");
  EngineIOHandshake h;
  if (auto sid = json::GetString(*open, "sid")) h.sid = *sid;
  else return fail("no session id");

  // Reads one time into `out`, and leaves it alone on failure. It calls fail only to set the error
  // text, so the caller has to return nullopt itself.
  auto ms = [&](const char* key, std::chrono::milliseconds& out) {
    const auto it = open->find(key);
    if (it == open->end() || !it->is_number()) {
      fail(std::string(key) + " is missing or not a number");
      return false;
    }
    const double v = it->get<double>();
    // The range is tested before rounding, so 999.6 is refused although it would round to 1000.
    // Written as a negation, it also refuses NaN.
    if (!(v >= static_cast<double>(kMinPing.count()) && v <= static_cast<double>(kMaxPing.count()))) {
      fail(std::string(key) + " " + it->dump() + " is outside " + std::to_string(kMinPing.count()) + " to " +
           std::to_string(kMaxPing.count()) + " ms");
      return false;
    }
    out = std::chrono::milliseconds(static_cast<int64_t>(std::llround(v)));
    return true;
  };
  if (!ms("pingInterval", h.pingInterval) || !ms("pingTimeout", h.pingTimeout)) return std::nullopt;

  bool websocket = false;
  if (const Json* upgrades = json::GetArray(*open, "upgrades")) {
    for (const auto& u : *upgrades) websocket = websocket || (u.is_string() && u.get<std::string>() == "websocket");
  }
  if (!websocket) return fail("the server offers no WebSocket upgrade");
  return h;
}

}  // namespace platform
