/*
 * Builds a labelled picture under a node and shows or hides it in step with the panel history,
 * which is shared through ZarnHelperFunction.
 */
#include "support/PanelPlaceholder.h"

#include "foundation/ZarnHelperFunction.h"
#include "lobby/GlobalLobby.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::ZarnHelperFunction;

PanelPlaceholder::PanelPlaceholder(ui::Node& object, const std::string& label)
    : object_(object), panel_(&ui::AddImage(object, "Panel", "panel_placeholder").GetNode()) {
  ui::AddText(*panel_, "txtPanel", label);
  panel_->SetActive(false);
}

void PanelPlaceholder::Show(bool push) {
  panel_->SetActive(true);
  if (push) ZarnHelperFunction::lastScene(object_.Name());
}

// The pop happens whether or not the last Show pushed, since a panel reopened with push false
// still has its name on the history from its first opening. It must come before activateLastScene,
// or this panel would still be on top.
void PanelPlaceholder::Close(GlobalLobby* reopenBelow) {
  panel_->SetActive(false);
  ZarnHelperFunction::removeLastScene();
  if (reopenBelow) reopenBelow->activateLastScene();
}

bool PanelPlaceholder::Shown() const { return panel_->ActiveSelf(); }

}  // namespace lobby
