#pragma once
#include <array>

#include "platform/PlatformFwd.h"
#include "table_common/LatencyProbe.h"

namespace poker {

class TPKNetworkManager;

// The poker table's latency probe: the shared probe from the opening of the
// connection, pinging with a null body and looking every 20 ms; 60 s of
// silence says "get_disconnect" and opens the retry popup.
class TPKPing : public table_common::LatencyProbe {
 public:
  static constexpr const char* kObjectName = "TPKPing";
  // Sprite names by index: 0 bad or lost, 1 slow, 2 good.
  static constexpr std::array<const char*, 3> kSprites = {"ping_bad", "ping_slow", "ping_good"};

  TPKPing(TPKNetworkManager* nwk, platform::ui::Image* connectionImg);

  TPKNetworkManager* _nwk = nullptr;
  platform::ui::Image* connectionImg = nullptr;

  // A forced leave: no more pings, and no retry popup from here.
  void StopPing() { Halt(); }
  void DeleteReference();
  void OnDestroy() override { DeleteReference(); }

 protected:
  void SendPing() override;
  void GiveUp() override;
  void OnAnswered() override;
  platform::ui::Image* SignalImage() const override { return connectionImg; }
};

}  // namespace poker
