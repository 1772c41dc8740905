#include "domino_qiuqiu/DMQGameLogController.h"

namespace qiuqiu {

DMQGameLogController& DMQGameLogController::Create(Node& parent) {
  auto& log = parent.AddChild(kObjectName).AddComponent<DMQGameLogController>();
  log.BuildPanel({"dmq_gamelog_panel", "dmq_gamelog_open", "dmq_gamelog_clear"});
  return log;
}

}  // namespace qiuqiu
