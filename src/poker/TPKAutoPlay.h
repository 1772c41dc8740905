#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKGameManager;
class TPKNetworkManager;

// The table's auto-play button: a press asks the server to play the local
// player's hands ("user_autoplay"), once until the server answers, and the
// button shows the ON or OFF state the server reports.
class TPKAutoPlay : public platform::Component {
 public:
  static constexpr double kUnlockSeconds = 1;

  // The component on the view's auto-play button, with its two labels.
  static TPKAutoPlay& Create(platform::ui::Button& button, TPKGameManager* tpk);

  platform::ui::Text* textAuto = nullptr;
  platform::ui::Button* btnAuto = nullptr;
  platform::ui::Image* imgBtnAuto = nullptr;
  platform::ui::Text* textbtnAuto = nullptr;
  // 0 off, 1 on.
  std::array<std::string, 2> imagebtnAuto{"button_auto_play", "button_auto_play_on"};
  TPKNetworkManager* _nwk = nullptr;
  TPKGameManager* _tpk = nullptr;
  // A request is in flight; presses are ignored.
  bool isClickAutoPlay = false;

  // The side menu whose auto-play switch follows an ON report.
  void SetMenu(table_common::Menu& menu);

  void AutoClick();
  void AutoPlay(bool isAutoplay);
  void DefaultButtonAuto();
  void DeleteReference();

  void OnDestroy() override;

 private:
  platform::Step Unlock();
  uint64_t pressListener_ = 0;
  table_common::Menu* menu_ = nullptr;
  std::weak_ptr<const void> menuLife_;
};

}  // namespace poker
