#pragma once
#include <array>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/LatencyProbe.h"

namespace qiuqiu {

class DMQGameManager;
class DMQNetworkManager;

// The QiuQiu table's latency probe: pings through the connection's send
// helper, and 60 s of silence closes the connection and opens the retry
// popup (not after a kick).
class DMQPing : public table_common::LatencyProbe {
 public:
  static constexpr const char* kObjectName = "DMQPing";
  static constexpr std::array<const char*, 3> kSignalSprites = {"dmq_signal_good", "dmq_signal_slow",
                                                                "dmq_signal_bad"};

  struct Collaborators {
    DMQGameManager* gameManager = nullptr;
    DMQNetworkManager* networkManager = nullptr;
    foundation::LoadingManager* loadingManager = nullptr;
    platform::ui::Image* ImageSignal = nullptr;
  };

  DMQPing() : LatencyProbe({kSignalSprites[0], kSignalSprites[1], kSignalSprites[2]}) {}
  void SetCollaborators(Collaborators collaborators) { with_ = collaborators; }

  void DeleteReference();
  void OnDestroy() override { DeleteReference(); }

 protected:
  void SendPing() override;
  void GiveUp() override;
  platform::ui::Image* SignalImage() const override { return with_.ImageSignal; }

 private:
  Collaborators with_;
};

}  // namespace qiuqiu
