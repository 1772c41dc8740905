/*
 * Drives a request and answer cycle for auto-play. A press goes to AutoClick, which sends the
 * request and sets isClickAutoPlay; AutoPlay later takes the reported state, redraws the button
 * and has the lock released. The button does not change at the press itself, so a request that
 * gets no answer leaves its look alone. Create does not set _nwk, which must be assigned before a
 * press can send.
 */
#include "poker/TPKAutoPlay.h"

#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "table_common/Menu.h"

namespace poker {

namespace ui = platform::ui;

namespace {
constexpr int kAutoPlaySwitch = 4;
constexpr ui::Vec2 kOnText{25, 0};
constexpr ui::Vec2 kOffText{-25, 0};
}  // namespace

TPKAutoPlay& TPKAutoPlay::Create(ui::Button& button, TPKGameManager* tpk) {
  ui::Node& node = button.GetNode();
  TPKAutoPlay& a = node.AddComponent<TPKAutoPlay>();
  a.btnAuto = &button;
  a.imgBtnAuto = node.Get<ui::Image>();
  a.textAuto = &ui::AddText(node, "textAuto");
  a.textbtnAuto = &ui::AddText(node, "textbtnAuto");
  a._tpk = tpk;
  // Written with the scene: the button itself stays hidden until a seat is taken.
  a.textAuto->text =
      foundation::StringShortcut::GetText("L_AUTO_PLAY", "Main Otomatis", foundation::StringShortcut::kTitle);
  // The listener is tied to the component's life token as well as removed by id in
  // DeleteReference, since it captures the component by reference.
  a.pressListener_ = button.onClick.Add(a.LifeToken(), [&a] { a.AutoClick(); });
  return a;
}

void TPKAutoPlay::SetMenu(table_common::Menu& menu) {
  menu_ = &menu;
  menuLife_ = menu.LifeToken();
}


void TPKAutoPlay::AutoClick() {
  if (isClickAutoPlay) return;
  if (!_nwk || !_tpk) {
    TPKLog::TextLogError("user_autoplay: no connection");
    return;
  }
  TPKNetworkManager::DataStartJSON body;
  body.sessionId = _nwk->session_id;
  body.userKey = _nwk->user_key;
  body.uid = _tpk->myId;
  body.tableId = _nwk->getTableId;
  // The lock is taken only when the send succeeds, so after a failed send the player can press
  // again.
  if (_nwk->SendRecord("user_autoplay", body)) isClickAutoPlay = true;
}

void TPKAutoPlay::AutoPlay(bool isAutoplay) {
  if (isAutoplay) {
    // The menu switch is clicked only while the stored setting is 0, so repeated ON reports do not
    // click it again once the setting is non-zero.
    if (platform::Services::Prefs().GetInt(foundation::SettingKeys::auto_play) == 0 && menu_ && !menuLife_.expired())
      menu_->OnSettingSliderClick(kAutoPlaySwitch);
    if (textbtnAuto) {
      textbtnAuto->text = "ON";
      textbtnAuto->GetNode().rect.position = kOnText;
    }
    if (imgBtnAuto) imgBtnAuto->SetSprite(imagebtnAuto[1]);
  } else {
    DefaultButtonAuto();
  }
  // The lock outlasts the answer by a second, unless the button is hidden.
  if (GetNode().ActiveInHierarchy())
    StartStep(Unlock());
  else
    isClickAutoPlay = false;
}

platform::Step TPKAutoPlay::Unlock() {
  co_await platform::WaitSeconds(kUnlockSeconds);
  isClickAutoPlay = false;
}

void TPKAutoPlay::DefaultButtonAuto() {
  if (textbtnAuto) {
    textbtnAuto->text = "OFF";
    textbtnAuto->GetNode().rect.position = kOffText;
  }
  if (imgBtnAuto) imgBtnAuto->SetSprite(imagebtnAuto[0]);
}

void TPKAutoPlay::DeleteReference() {
  StopAllSteps();
  // Has to run before OnDestroy, which clears btnAuto.
  if (btnAuto) btnAuto->onClick.Remove(pressListener_);
  OnDestroy();
}

void TPKAutoPlay::OnDestroy() {
  textAuto = textbtnAuto = nullptr;
  btnAuto = nullptr;
  imgBtnAuto = nullptr;
  _nwk = nullptr;
  _tpk = nullptr;
  menu_ = nullptr;
}

}  // namespace poker
