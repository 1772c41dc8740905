#pragma once
#include <array>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableProbe.h"

namespace susun {

class DMSGameManager;
class DMSNetworkManager;

// The Susun table's ping monitor: once the join reply has handed it the
// socket, "ping" every `PingInterval` seconds, the round trip on a
// three-step signal icon, and the connection given up 60 s after the oldest
// unanswered ping (the socket closed, the retry popup opened), so a
// connection that hangs without reporting a disconnect is noticed too.
class DMSPing : public table_common::TableProbe<DMSGameManager, DMSNetworkManager> {
 public:
  static constexpr const char* kObjectName = "DMSPing";
  static constexpr float kPingLossLimitMs = kLossLimitMs;
  // The icon's pictures by index: 0 good, 1 slow, 2 bad or no connection.
  static constexpr std::array<const char*, 3> kSignalSprites = {"ping_good", "ping_slow", "ping_bad"};

  DMSPing() : TableProbe({kSignalSprites[0], kSignalSprites[1], kSignalSprites[2]}) {}
  explicit DMSPing(Collaborators collaborators) : DMSPing() { with_ = collaborators; }

  bool OnPingSend = false;

 protected:
  void SendPing() override;
  void GiveUp() override;
  void OnAnswered() override { OnPingSend = false; }
};

}  // namespace susun
