/*
 * Builds a small popup in Awake, fills it in showPendingPopup and holds the caller's callback
 * until the done button is clicked. Awake has to run first, because the other methods use the
 * nodes it creates.
 */
#include "support/PurchaseResultPortPlaceholder.h"

#include <utility>

#include "foundation/ZarnHelperFunction.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;

void PurchaseResultPortPlaceholder::Awake() {
  popup = &ui::AddImage(GetNode(), "popup_pending", "popup_pending").GetNode();
  txtReward = &ui::AddText(*popup, "txtReward");
  txtBonus = &ui::AddText(*popup, "txtBonus");
  btnDone = &ui::AddButton(*popup, "btnDone", "button_done");
  btnDone->onClick.Add(LifeToken(), [this] {
    popup->SetActive(false);
    // The callback is moved out of done_ before it runs, so it may call showPendingPopup and store
    // a new one without that being wiped, and a second click finds nothing to run.
    if (auto done = std::exchange(done_, nullptr)) done();
  });
  popup->SetActive(false);
}

void PurchaseResultPortPlaceholder::showPendingPopup(const std::string& reward, const std::string& bonusReward,
                                                    bool hasBonus, int /*bonusType*/, int /*imgItemId*/,
                                                    std::function<void()> cb) {
  txtReward->text = reward;
  txtBonus->text.clear();
  if (hasBonus) {
    const auto bonus = foundation::ZarnHelperFunction::ConvertStringToDecimal(bonusReward);
    // A bonus that does not convert to a number is shown as received after the "+ ".
    txtBonus->text = "+ " + (bonus ? foundation::ZarnHelperFunction::convertChip(*bonus) : bonusReward);
  }
  done_ = std::move(cb);
  popup->SetActive(true);
}

bool PurchaseResultPortPlaceholder::isPopupActive() const { return popup->ActiveSelf(); }

// Only hides the popup; the stored callback is not run.
void PurchaseResultPortPlaceholder::deactivateObject() { popup->SetActive(false); }

}  // namespace lobby
