#pragma once
#include <string>
#include <vector>

#include "lobby/LobbyPanel.h"

namespace platform::ui {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform::ui

namespace lobby {

// The daily gift panel: the reward calendar reported at sign-in, with the
// claimed days and today's reward marked, or for a guest today's and
// tomorrow's reward. It only displays; it is built at its first opening.
class ZarnPopupDailyGift : public LobbyPanel {
 public:
  static constexpr const char* kObjectName = "popup_daily_reward";

  struct Layout {
    platform::ui::Node* popupDailyGiftRegistered = nullptr;
    platform::ui::Node* panelReward = nullptr;
    platform::ui::Button* btnClose = nullptr;
    platform::ui::Image* imgTitle = nullptr;
    platform::ui::Text* txtTitleDesc = nullptr;
    platform::ui::Text* txtResetMsg = nullptr;
    platform::ui::Node* popupDailyGiftGuest = nullptr;
    platform::ui::Image* txtDailyGiftGuestTitle = nullptr;
    platform::ui::Text* txtDailyGiftGuestDescription = nullptr;
    platform::ui::Text* txtDailyGiftGuestToday = nullptr;
    platform::ui::Text* txtDailyGiftGuestTomorrow = nullptr;
    platform::ui::Text* txtDailyGiftGuestValueToday = nullptr;
    platform::ui::Text* txtDailyGiftGuestValueTomorrow = nullptr;
    platform::ui::Image* imgDailyGiftGuestChipToday = nullptr;
    platform::ui::Image* imgDailyGiftGuestChipTomorrow = nullptr;
    platform::ui::Node* popupDailyGiftGuestChecklistIcon = nullptr;
    platform::ui::Button* btnClosePopupDailyGiftGuest = nullptr;
    platform::ui::Button* btnClosePopupDailyGiftWebGL = nullptr;
    platform::ui::Image* imgDailyGiftWebGLTitle = nullptr;
  };
  Layout layout;
  // One card picture per position in the reward list.
  std::vector<std::string> spritesDailyReward;
  std::string imgTitleID = "daily_gift_title_id", imgTitleENG = "daily_gift_title_en";

  void Awake() override;

  void activateObject();
  void escapeButtonHandler() override;
  void onSceneActive() override { activateObject(); }
  void onFromBackScene() override { activateObject(); }
  void clearReference() override {}

  void onDailyReward();
  void GuestDailyReward();
  void InstantiateReward(int day, const std::string& reward, bool isclaimed, int count);
  void checkLangAssetAndText();

 private:
  void Close();
  bool built_ = false;
};

}  // namespace lobby
