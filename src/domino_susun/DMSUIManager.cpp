#include "domino_susun/DMSUIManager.h"

#include "platform/ui/Build.h"
#include "platform/ui/Text.h"

namespace susun {

DMSUIManager& DMSUIManager::Create(Node& canvas) {
  Node& root = canvas.AddChild(kObjectName);
  auto& view = root.AddComponent<DMSUIManager>();
  view.roomSpeedText_ = &platform::ui::AddText(root, "roomSpeedText");
  return view;
}

void DMSUIManager::roomSpeedText(const std::string& txt) {
  if (roomSpeedText_) roomSpeedText_->text = txt;
}

}  // namespace susun
