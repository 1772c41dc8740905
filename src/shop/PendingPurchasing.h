#pragma once
#include <functional>
#include <string>

#include "lobby/LobbyScene.h"
#include "lobby/PurchaseResultPort.h"
#include "platform/Event.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "shop/ZarnUIShop.h"

namespace shop {

// The popup that tells the player gold was bought: after a purchase the
// lobby server has just verified (showPopup, which also books the gold and
// its bonus) or for a notice of gold bought (showPendingPopup, amounts only).
class PendingPurchasing : public lobby::PurchaseResultPort {
 public:
  using Context = lobby::LobbyScene::Context;
  explicit PendingPurchasing(const Context& context) : context_(context) {}

  enum class BonusType { Chip = 1, Gold = 2, Point = 3 };

  struct Layout {
    platform::ui::Node* popupObject = nullptr;
    platform::ui::Text* congrats = nullptr;
    platform::ui::Text* title = nullptr;
    platform::ui::Text* btnText = nullptr;
    platform::ui::Text* rewardValue = nullptr;
    platform::ui::Image* imgIcon = nullptr;
    platform::ui::Image* imgSmallIcon = nullptr;
    platform::ui::Button* btnDone = nullptr;
    platform::ui::Node* promoObject = nullptr;
    platform::ui::Text* txtPromo = nullptr;
    platform::ui::Image* imgPromo = nullptr;
  };
  Layout layout;

  void Awake() override;
  void Start() override;

  // Books `award` into gold and `bonusGet` by its type, then shows them with
  // the item's picture from `imgGoldItem`; `cb` (when given) runs at once.
  // False (logged, nothing booked or shown) when an amount is not a plain
  // decimal, is negative, or a sum overflows.
  bool showPopup(const std::string& award, int bonusType, const std::string& bonusGet, int itemId,
                 const ZarnUIShop::PictureCache& imgGoldItem, std::function<void()> cb);
  void showPendingPopup(const std::string& reward, const std::string& bonusReward, bool hasBonus, int bonusType,
                        int imgItemId, std::function<void()> cb) override;
  bool isPopupActive() const override;
  void deactivateObject() override;

 private:
  platform::Step onDownloadListItemImages(std::string url);
  void ShowBonus(const platform::Decimal& bonus, int bonusType);

  Context context_;
  // Each notice's done action stays on the button, so one press runs them all.
  platform::Event<> done_;
  platform::StepHandle download_;
};

}  // namespace shop
