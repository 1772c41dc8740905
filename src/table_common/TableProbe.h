#pragma once
#include <array>
#include <string>
#include <utility>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/LatencyProbe.h"

namespace table_common {

// A domino table's latency probe: what it works with, and its pings sent
// through the table's network manager. The table says what giving up does.
template <class GameManager, class NetworkManager>
class TableProbe : public LatencyProbe {
 public:
  struct Collaborators {
    GameManager* gameManager = nullptr;
    NetworkManager* networkManager = nullptr;
    foundation::LoadingManager* loadingManager = nullptr;
    platform::ui::Image* ImageSignal = nullptr;
  };

  void SetCollaborators(Collaborators collaborators) { with_ = collaborators; }

  void DeleteReference() {
    StopProbe();
    with_ = Collaborators{};
  }
  void OnDestroy() override { DeleteReference(); }

 protected:
  explicit TableProbe(std::array<std::string, 3> sprites) : LatencyProbe(std::move(sprites)) {}

  // A connection the table has closed sends nothing.
  void PingThroughTable() {
    if (socket && socketConnected && with_.networkManager) with_.networkManager->Send("ping");
  }
  platform::ui::Image* SignalImage() const override { return with_.ImageSignal; }

  Collaborators with_;
};

}  // namespace table_common
