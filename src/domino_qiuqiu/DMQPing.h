#pragma once
#include <array>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableProbe.h"

namespace qiuqiu {

class DMQGameManager;
class DMQNetworkManager;

// The QiuQiu table's latency probe: pings through the connection's send
// helper, and 60 s of silence closes the connection and opens the retry
// popup (not after a kick).
class DMQPing : public table_common::TableProbe<DMQGameManager, DMQNetworkManager> {
 public:
  static constexpr const char* kObjectName = "DMQPing";
  static constexpr std::array<const char*, 3> kSignalSprites = {"dmq_signal_good", "dmq_signal_slow",
                                                                "dmq_signal_bad"};

  DMQPing() : TableProbe({kSignalSprites[0], kSignalSprites[1], kSignalSprites[2]}) {}

 protected:
  void SendPing() override;
  void GiveUp() override;
};

}  // namespace qiuqiu
