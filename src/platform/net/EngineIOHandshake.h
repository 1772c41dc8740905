#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Engine.IO 3 open packet ("0{...}") that starts a session.
struct EngineIOHandshake {
  // The heartbeat a server may ask for; anything outside is a failed
  // handshake (a huge interval would overflow the timers, a tiny one make
  // the client ping without pause).
  static constexpr std::chrono::milliseconds kMinPing{1000};
  static constexpr std::chrono::milliseconds kMaxPing{10 * 60 * 1000};

  std::string sid;
  std::chrono::milliseconds pingInterval{0};
  std::chrono::milliseconds pingTimeout{0};

  // nullopt with the reason when the packet has no session id, a ping value
  // that is not a number in [kMinPing, kMaxPing], or no WebSocket upgrade.
  static std::optional<EngineIOHandshake> Read(std::string_view packet, std::string* error = nullptr);
};

}  // namespace platform
