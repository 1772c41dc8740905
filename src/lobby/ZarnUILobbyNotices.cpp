// The lobby's notification queue, reward popups and account popups.
#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/GlobalLobby.h"
#include "lobby/PurchaseResultPort.h"
#include "lobby/ZarnUILobby.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::SocketIOEvent;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;

namespace {

constexpr const char* kZarnUILobbyNoticesTitle = "ZarnUILobby";
constexpr double kPopInSeconds = 1;

// A popup with its backdrop (child 0) and panel (child 1), hidden.
ui::Node& AddPopup(ui::Node& root, const std::string& name) {
  ui::Node& popup = root.AddChild(name);
  ui::AddImage(popup, "backdrop", "backdrop");
  ui::AddImage(popup, "panel", name);
  popup.SetActive(false);
  return popup;
}
// Works only on nodes made by AddPopup, which adds the backdrop before the panel. popUpBanned is a
// plain image node without that pair, so it must not be passed here or to Backdrop.
ui::Node& Panel(ui::Node& popup) { return *popup.Children().at(1); }
ui::Node& Backdrop(ui::Node& popup) { return *popup.Children().at(0); }

// Leaves the popup node itself active, so that node's own flag does not tell whether the popup is
// showing. popupRewardAnim switches both children back on.
void HidePopup(ui::Node& popup) {
  Backdrop(popup).SetActive(false);
  Panel(popup).SetActive(false);
}

platform::Step PopIn(ui::Node* panel, platform::Runtime* runtime) {
  double elapsed = 0;
  while (elapsed <= kPopInSeconds) {
    const float t = static_cast<float>(elapsed / kPopInSeconds);
    panel->rect.scale.x += (1 - panel->rect.scale.x) * t;
    panel->rect.scale.y += (1 - panel->rect.scale.y) * t;
    co_await platform::NextFrame();
    elapsed += runtime->GetClock().DeltaTime();
  }
  // Frame times seldom land on t = 1 exactly, so whatever gap remains is closed here.
  panel->rect.scale = {1, 1};
}

}  // namespace

void ZarnUILobby::BuildNoticeLayout() {
  ui::Node& root = GetNode();
  Layout& l = layout;

  l.popup_register_reward = &AddPopup(root, "popup_register_reward");
  {
    ui::Node& panel = Panel(*l.popup_register_reward);
    l.txtRegisterRewardCongratulation = &ui::AddText(panel, "txtCongratulation");
    l.txtRegisterRewardTitle = &ui::AddText(panel, "txtTitle");
    // ShowPopup reaches the amount text by position, through child 2 of this panel. A node added
    // ahead of it shifts the index and needs the same change there.
    ui::Node& amount = ui::AddImage(panel, "amount", "chip_holder").GetNode();  // child 2
    ui::AddImage(amount, "imgChip", "imgChip");
    ui::AddText(amount, "txtAmount");  // child 1
    l.txtRegisterRewardChip = &ui::AddText(amount, "txtChip");
    l.btnClaim = &ui::AddCaptionButton(panel, "btnClaim", "txtClaim", "button_claim");
  }
  l.dailyRewardObject = &AddPopup(root, "dailyRewardObject");
  {
    ui::Node& panel = Panel(*l.dailyRewardObject);
    l.txtDailyRewardCongratulation = &ui::AddText(panel, "txtCongratulation");
    l.txtDailyRewardTitle = &ui::AddText(panel, "txtTitle");
    l.txtDailyRewardYouGot = &ui::AddText(panel, "txtYouGot");
    l.dailyRewardObjectText = &ui::AddText(panel, "dailyRewardObjectText");
    l.txtDailyRewardChip = &ui::AddText(panel, "txtChip");
    // dailyRewardPopUp passes this position to OpenClosableRewardPopup, so the order of the
    // additions above is part of the contract.
    l.btnDailyRewardClaim = &ui::AddCaptionButton(panel, "btnClaim", "txtClaim", "button_claim");  // child 5
  }
  l.popup_unavailable_reward = &AddPopup(root, "popup_unavailable_reward");
  {
    ui::Node& panel = Panel(*l.popup_unavailable_reward);
    l.txtUnavailableRewardTitle = &ui::AddText(panel, "txtTitle");
    l.txtUnavailableRewardDescription = &ui::AddText(panel, "txtDescription");
    ui::AddImage(panel, "imgIcon", "img_unavailable");
    ui::AddImage(panel, "imgLine", "line");
    // UnavailableRewardPopUp relies on this position in the same way.
    ui::AddButton(panel, "btnClose", "button_close");  // child 4
  }
  l.popup_correction = &AddPopup(root, "popup_correction");
  {
    ui::Node& panel = Panel(*l.popup_correction);
    l.txtDescription = &ui::AddText(panel, "txtDescription");
    l.txtValue = &ui::AddText(panel, "txtValue");
    l.middleImage = &ui::AddImage(panel, "middleImage");
    l.smallImage = &ui::AddImage(panel, "smallImage");
    l.btnPopupCorrectionDone = &ui::AddCaptionButton(panel, "btnPopupCorrectionDone", "txtDone", "button_ok");
  }
  // Has no backdrop and panel of its own; userBannedPopUp switches the whole node on without the
  // pop-in.
  l.popUpBanned = &ui::AddImage(root, "popUpBanned", "popup_banned").GetNode();
  l.txtPopupBanned = &ui::AddText(*l.popUpBanned, "txtPopupBanned");
  l.btnPopupBanned = &ui::AddCaptionButton(*l.popUpBanned, "btnPopupBanned", "txtOk", "button_ok");
  l.popUpBanned->SetActive(false);
}

void ZarnUILobby::onUserNotifResponse(const SocketIOEvent& e) {
  const platform::Json* list =
      e.data.is_object() && e.data.contains("notification") ? &e.data.at("notification") : nullptr;
  if (!list || !list->is_array()) {
    Log::Error(kZarnUILobbyNoticesTitle, e.name + " without a notification array; dropped: " + Log::Dump(e.data));
    return;
  }
  Log::Info(kZarnUILobbyNoticesTitle, e.name + " " + std::to_string(list->size()) + " " + Log::Dump(*list));
  const auto chip = json::GetDecimal(e.data, "chip");
  const auto gold = json::GetDecimal(e.data, "gold");
  const auto point = json::GetDecimal(e.data, "point");
  // All three balances are parsed before the first is stored, so one unreadable value leaves the
  // old set intact and drops the notifications with it.
  if (!chip || !gold || !point) {
    Log::Error(kZarnUILobbyNoticesTitle, e.name + ": a balance is not decimal text; dropped: " + Log::Dump(e.data));
    return;
  }
  ZarnUserData::chip = *chip;
  ZarnUserData::gold = *gold;
  ZarnUserData::point = *point;
  // An empty list is a valid reply: the new balances stay and there is nothing to queue.
  if (list->empty()) return;
  // Entries are appended to the store, then checkNotification turns the whole store into notices
  // and empties it.
  for (const auto& entry : *list) ZarnUserData::userNotifData.push_back(entry);
  checkNotification();
}

void ZarnUILobby::onUserNotifFail(const SocketIOEvent& e) {
  Log::Info(kZarnUILobbyNoticesTitle, e.name + " failed " + Log::Dump(e.data));
}

// Turns the stored entries into one pass of notices, then either starts showing it or hands it to
// the queue already running.
void ZarnUILobby::checkNotification() {
  // Declared outside the try block because the result is used after it.
  NoticePass pass;
  try {
    pass = BuildNotices(ZarnUserData::userNotifData);
  } catch (const std::exception& error) {
    // The stored entries go too, or every later pass would fail on them.
    Log::Error(kZarnUILobbyNoticesTitle, std::string("notifications dropped: ") + error.what());
    ZarnUserData::userNotifData.clear();
    return;
  }
  if (pass.registerReward) registerRewardValue = *pass.registerReward;
  if (with_.balances) with_.balances->UpdateAllBalance();
  ZarnUserData::userNotifData.clear();
  // ListData may be replaced only while no queue is walking through it. If the pass also carries a
  // registration reward, ShowPopup(true) shows that reward and does not start the queue.
  if (!queueRunning_) {
    ListData = std::move(pass.notices);
    ShowPopup(pass.registerReward.has_value());
    return;
  }
  // A pass arriving while the queue runs waits behind it; a registration
  // reward shows alone, as it would have, once the queue is through.
  if (pass.registerReward)
    registerRewardWaiting_ = true;
  else
    ListData.insert(ListData.end(), pass.notices.begin(), pass.notices.end());
}

// Starts the notice queue, or shows the registration reward whose claim button leads on to the
// daily reward check. Both routes therefore end in onDailyRewardAvailable.
void ZarnUILobby::ShowPopup(bool isRegisterReward) {
  if (!isRegisterReward) {
    StartStep(ShowAllPopupNotif());
    return;
  }
  popUpShowed = true;
  ui::Node& panel = Panel(*layout.popup_register_reward);
  ui::ChildText(panel.Children().at(2).get(), 1)->text = ZarnHelperFunction::convertChip(registerRewardValue);
  popupRewardAnim(*layout.popup_register_reward);
  // The popup can open more than once. Without clearing, every earlier handler would run again on
  // a single click.
  layout.btnClaim->onClick.RemoveAll();
  layout.btnClaim->onClick.Add(LifeToken(), Guard([this] {
    popUpShowed = false;
    layout.popup_register_reward->SetActive(false);
    onDailyRewardAvailable();
  }));
}

// Shows the entries one at a time, suspending after each until its popup is closed. With no
// entries it goes straight to the step after the loop.
platform::Step ZarnUILobby::ShowAllPopupNotif() {
  queueRunning_ = true;
  // True once the popup has been closed, whatever the name suggests.
  const auto shown = [this] { return !popUpShowed; };
  // checkNotification can append to ListData while this step is suspended, which may move the
  // elements. An index survives that where an iterator would not, and reading size() on each turn
  // lets the new entries join this run.
  for (size_t i = 0; i < ListData.size(); ++i) {
    const DataPopup d = ListData[i];
    if (d.type == 11 && with_.pendingPurchasing) {
      // Set before the call, so that a callback which fires at once is not overwritten and the
      // wait below still ends. Type 11 without a purchasing port takes the ordinary popup instead.
      popUpShowed = true;
      with_.pendingPurchasing->showPendingPopup(d.value, d.bonusValue, d.hasBonus, d.bonusType, d.imgItemId,
                                                Guard([this] { popUpShowed = false; }));
    } else {
      ShowPopupNotif(d.descriptionText, d.middleImage, d.smallImage, d.value);
      layout.btnPopupCorrectionDone->onClick.RemoveAll();
      layout.btnPopupCorrectionDone->onClick.Add(LifeToken(), [this] {
        layout.popup_correction->SetActive(false);
        popUpShowed = false;
      });
    }
    co_await platform::WaitUntil(shown);
  }
  // Cleared before the follow-up popup, so a pass arriving from now on starts a queue of its own
  // instead of appending to one that has finished.
  queueRunning_ = false;
  // Reads and resets the waiting flag in one step, so the reward is shown once for this run.
  if (std::exchange(registerRewardWaiting_, false))
    ShowPopup(true);
  else
    onDailyRewardAvailable();
}

void ZarnUILobby::ShowPopupNotif(const std::string& descriptionText, const std::string& middleImage,
                                 const std::string& smallImage, const std::string& value) {
  layout.txtDescription->text = ZarnHelperFunction::DictionaryTextOrKey(descriptionText, kZarnUILobbyNoticesTitle);
  ui::Caption(layout.btnPopupCorrectionDone)->text =
      ZarnHelperFunction::DictionaryTextOrKey("L_BUY_CHIP_DONE", kZarnUILobbyNoticesTitle);
  layout.middleImage->SetSprite(middleImage);
  layout.smallImage->SetSprite(smallImage);
  layout.txtValue->text = value;
  // This is what keeps ShowAllPopupNotif waiting; the handler of the done button clears it.
  popUpShowed = true;
  layout.popup_correction->SetActive(true);
  popupRewardAnim(*layout.popup_correction);
}

// Shared opening for the popups made by AddPopup. It activates the node and both children because
// a popup may have been closed either as a whole or through HidePopup.
void ZarnUILobby::popupRewardAnim(ui::Node& obj) {
  obj.SetActive(true);
  ui::Node& panel = Panel(obj);
  // The scale is zeroed before the panel is activated, so it does not appear at full size before
  // growing.
  panel.rect.scale = {0, 0};
  panel.SetActive(true);
  Backdrop(obj).SetActive(true);
  StartStep(PopIn(&panel, &GetRuntime()));
}

// With the reward available, the device flag decides between the claim popup and the unavailable
// one. Without it nothing opens.
void ZarnUILobby::onDailyRewardAvailable() {
  Log::Info(kZarnUILobbyNoticesTitle, std::string("daily reward available ") +
                                          (ZarnUserData::rewardIsAvailable ? "true" : "false") + ", on this device " +
                                          (ZarnUserData::deviceRewardIsAvailable ? "true" : "false"));
  if (ZarnHelperFunction::isDailyGiftChecked) return;
  if (ZarnUserData::rewardIsAvailable && ZarnUserData::deviceRewardIsAvailable)
    dailyRewardPopUp();
  else if (ZarnUserData::rewardIsAvailable)
    UnavailableRewardPopUp();
  // Set even when no popup was due, so later calls return at the check above until something
  // resets the flag.
  ZarnHelperFunction::isDailyGiftChecked = true;
}

void ZarnUILobby::dailyRewardPopUp() {
  const auto today = ZarnHelperFunction::ConvertStringToDecimal(ZarnUserData::todayReward);
  if (!today)
    Log::Error(kZarnUILobbyNoticesTitle, "err: today's reward is not decimal text: " + ZarnUserData::todayReward);
  // A reward that is not decimal text is shown as it was received instead of leaving the label
  // from last time.
  layout.dailyRewardObjectText->text = today ? ZarnHelperFunction::convertChip(*today) : ZarnUserData::todayReward;
  OpenClosableRewardPopup(layout.dailyRewardObject, 5);
}

void ZarnUILobby::UnavailableRewardPopUp() { OpenClosableRewardPopup(layout.popup_unavailable_reward, 4); }

// closeButton is the child index of a node that carries a Button; the result is dereferenced
// unchecked, so it must match the order in BuildNoticeLayout.
void ZarnUILobby::OpenClosableRewardPopup(ui::Node* popup, size_t closeButton) {
  popUpShowed = true;
  ui::Button& close = *Panel(*popup).Children().at(closeButton)->Get<ui::Button>();
  close.onClick.RemoveAll();
  close.onClick.Add(LifeToken(), [this, popup] {
    HidePopup(*popup);
    popUpShowed = false;
  });
  popupRewardAnim(*popup);
}

// Closes at most one popup per call and returns whether it did. The registration reward comes
// first and, as after a claim, continues with the daily reward check.
bool ZarnUILobby::CloseRewardPopup() {
  if (Panel(*layout.popup_register_reward).ActiveInHierarchy()) {
    HidePopup(*layout.popup_register_reward);
    onDailyRewardAvailable();
    return true;
  }
  for (ui::Node* popup : {layout.dailyRewardObject, layout.popup_unavailable_reward}) {
    // The panel is tested because HidePopup leaves the popup node active.
    if (!Panel(*popup).ActiveInHierarchy()) continue;
    HidePopup(*popup);
    return true;
  }
  return false;
}

void ZarnUILobby::CheckDailyRewardFromGame(const SocketIOEvent& e) {
  Log::Info(kZarnUILobbyNoticesTitle, e.name + " " + Log::Dump(e.data));
  // A named object, because the reference below must refer to something that lives until the end
  // of the function.
  const platform::Json empty = platform::Json::object();
  const platform::Json& today =
      e.data.is_object() && e.data.contains("todayReward") ? e.data.at("todayReward") : empty;
  const auto available = json::GetBool(today, "isAvailable");
  const auto device = json::GetBool(today, "isDeviceAvailable");
  const auto day = json::GetInt32(today, "day");
  const auto reward = json::GetString(today, "reward");
  const platform::Json* info = e.data.is_object() && e.data.contains("dailyRewardInfo") ? &e.data.at("dailyRewardInfo") : nullptr;
  // Everything is checked before the first store, so a partly readable message changes none of the
  // reward data.
  if (!available || !device || !day || !reward || !info || !info->is_array()) {
    Log::Error(kZarnUILobbyNoticesTitle, e.name + ": an unreadable daily reward; dropped");
    return;
  }
  ZarnUserData::rewardIsAvailable = *available;
  ZarnUserData::deviceRewardIsAvailable = *device;
  ZarnUserData::currentDayReward = *day;
  ZarnUserData::todayReward = *reward;
  ZarnUserData::listDailyReward.assign(info->begin(), info->end());
  const ui::Node& registerPanel = Panel(*layout.popup_register_reward);
  // While the registration reward is up, no second popup is laid over it; claiming it runs
  // onDailyRewardAvailable on the values just stored. This path does not consult
  // isDailyGiftChecked.
  if (*available && *device && !registerPanel.ActiveInHierarchy()) dailyRewardPopUp();
}

void ZarnUILobby::userBannedPopUp(int errorCode) {
  if (with_.panelLoading) with_.panelLoading->StopLoadingScene();
  layout.popUpBanned->SetActive(true);
  // The code picks the dictionary entry: an errorCode of 12 looks up "E_12".
  layout.txtPopupBanned->text =
      ZarnHelperFunction::DictionaryTextOrKey("E_" + std::to_string(errorCode), kZarnUILobbyNoticesTitle);
  // One sign-out however many failures arrived.
  layout.btnPopupBanned->onClick.RemoveAll();
  layout.btnPopupBanned->onClick.Add(LifeToken(), Guard([this] {
    if (with_.globalLobby) with_.globalLobby->LogoutAction();
    GetRuntime().LoadScene("LoginScene");
  }));
}

// Without a confirmation popup the event is ignored. Otherwise the only choice offered is to quit
// the application.
void ZarnUILobby::onSpam() {
  if (!with_.spamConfirmation) return;
  with_.spamConfirmation->openPopup(foundation::PopupConfirmation::kConfirmOnly,
                                    ZarnHelperFunction::DictionaryTextOrKey("L_BLOCK_SPAM", kZarnUILobbyNoticesTitle),
                                    ZarnHelperFunction::DictionaryTextOrKey("L_EXIT", kZarnUILobbyNoticesTitle),
                                    Guard([] { platform::Services::GetDevice().Quit(); }));
}

}  // namespace lobby
