#include "domino_susun/DMSGameLogController.h"

#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace susun {

DMSGameLogController& DMSGameLogController::Create(Node& parent) {
  auto& log = parent.AddChild(kObjectName).AddComponent<DMSGameLogController>();
  log.BuildPanel({"gamelog_panel", "gamelog_popup", "gamelog_clear"}, {.open = {450, 0}, .closed = {-450, 0}});
  return log;
}

void DMSGameLogController::Start() {
  GameLogPanel::Start();
  ShowBody(false);
  // After the panel's own toggle.
  if (popupBtn_) popupBtn_->onClick.Add(LifeToken(), [this] { ShowBody(isOpen_); });
}

void DMSGameLogController::ShowBody(bool open) {
  if (auto* picture = gamelog ? gamelog->Get<platform::ui::Image>() : nullptr) picture->enabled = open;
  if (verticalScrollbar_) platform::ui::SetShown(&verticalScrollbar_->GetNode(), open);
  platform::ui::SetShown(clearLogBtn_, open);
}

}  // namespace susun
