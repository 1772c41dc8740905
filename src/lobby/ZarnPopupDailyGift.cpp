/*
 * Builds and shows the daily reward popup in two forms: a card for each day for registered
 * players, or a today and tomorrow pair for guests. Awake creates both panels hidden, so it has to
 * run before anything else here touches the layout. The first activateObject then wires the close
 * buttons, sets the language and fills one panel from ZarnUserData; later calls only show the node
 * again. Helpers throw on data they cannot read, and onDailyReward catches and logs it. Each
 * opening calls lastScene and each closing calls removeLastScene, so the two belong in pairs.
 */
#include "lobby/ZarnPopupDailyGift.h"

#include <exception>
#include <stdexcept>

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/LobbyLayout.h"
#include "lobby/LobbyNotices.h"
#include "platform/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;

namespace {

constexpr const char* kZarnPopupDailyGiftTitle = "ZarnPopupDailyGift";
// Any other user type gets the registered panel.
constexpr int kGuestUserType = 2;

// Text that does not parse throws, which ends the filling in onDailyReward instead of showing a
// wrong amount.
std::string Shortened(const std::string& reward) {
  const auto amount = ZarnHelperFunction::ConvertStringToDecimal(reward);
  if (!amount) throw std::runtime_error("a reward that is not decimal text: " + reward);
  return ZarnHelperFunction::convertChip(*amount);
}

// Awake makes seven names, so positions 0 to 6 pass and an eighth reward, at position 7, throws.
// The result refers into the list and must not outlive a change to it.
const std::string& Picture(const std::vector<std::string>& sprites, size_t at) {
  if (at >= sprites.size()) throw std::runtime_error("no card picture for position " + std::to_string(at));
  return sprites[at];
}

std::string Reward(const platform::Json& entry) {
  const auto reward = json::GetString(entry, "reward");
  if (!reward) throw std::runtime_error("a reward day without its reward: " + Log::Dump(entry));
  return *reward;
}

}  // namespace

void ZarnPopupDailyGift::Awake() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  // i = 1 lands at position 0, so the number in a picture's name is its list position plus one.
  for (int i = 1; i <= 7; ++i) spritesDailyReward.push_back("daily_reward_" + std::to_string(i));

  l.popupDailyGiftRegistered = &ui::AddImage(root, "popupDailyGiftRegistered", "daily_gift_panel").GetNode();
  l.imgTitle = &ui::AddImage(*l.popupDailyGiftRegistered, "imgTitle");
  l.txtTitleDesc = &ui::AddText(*l.popupDailyGiftRegistered, "txtTitleDesc");
  l.txtResetMsg = &ui::AddText(*l.popupDailyGiftRegistered, "txtResetMsg");
  l.txtResetMsg->GetNode().SetActive(false);
  l.panelReward = &l.popupDailyGiftRegistered->AddChild("panelReward");
  l.btnClose = &ui::AddButton(*l.popupDailyGiftRegistered, "btnClose", "button_close");
  l.popupDailyGiftRegistered->SetActive(false);

  l.popupDailyGiftGuest = &ui::AddImage(root, "popupDailyGiftGuest", "daily_gift_guest_panel").GetNode();
  ui::Node& guest = *l.popupDailyGiftGuest;
  l.txtDailyGiftGuestTitle = &ui::AddImage(guest, "txtDailyGiftGuestTitle");
  l.txtDailyGiftGuestDescription = &ui::AddText(guest, "txtDailyGiftGuestDescription");
  l.txtDailyGiftGuestToday = &ui::AddText(guest, "txtDailyGiftGuestToday");
  l.txtDailyGiftGuestTomorrow = &ui::AddText(guest, "txtDailyGiftGuestTomorrow");
  l.txtDailyGiftGuestValueToday = &ui::AddText(guest, "txtDailyGiftGuestValueToday");
  l.txtDailyGiftGuestValueTomorrow = &ui::AddText(guest, "txtDailyGiftGuestValueTomorrow");
  l.imgDailyGiftGuestChipToday = &ui::AddImage(guest, "imgDailyGiftGuestChipToday");
  l.imgDailyGiftGuestChipTomorrow = &ui::AddImage(guest, "imgDailyGiftGuestChipTomorrow");
  l.popupDailyGiftGuestChecklistIcon = &ui::AddImage(guest, "popupDailyGiftGuestChecklistIcon", "checklist").GetNode();
  l.btnClosePopupDailyGiftGuest = &ui::AddButton(guest, "btnClosePopupDailyGiftGuest", "button_close");
  l.popupDailyGiftGuest->SetActive(false);

  // Sits on the root, outside both panels, and has its title as a child, so switching off this one
  // node hides both.
  l.btnClosePopupDailyGiftWebGL = &ui::AddButton(root, "btnClosePopupDailyGiftWebGL", "button_close");
  l.imgDailyGiftWebGLTitle = &ui::AddImage(l.btnClosePopupDailyGiftWebGL->GetNode(), "imgDailyGiftWebGLTitle");
  // The browser build's close and title: this client shows each panel's own,
  // so the popup has one close control and one title.
  l.btnClosePopupDailyGiftWebGL->GetNode().SetActive(false);
  ApplyDailyGiftLayout(root);
  root.SetActive(false);
}

void ZarnPopupDailyGift::activateObject() {
  GetNode().SetActive(true);
  ZarnHelperFunction::lastScene(GetNode().Name());
  if (built_) return;
  // Set before the filling, so handlers and cards are added once. A calendar that stopped on an
  // error is not filled again at a later opening.
  built_ = true;
  for (ui::Button* close : {layout.btnClose, layout.btnClosePopupDailyGiftGuest, layout.btnClosePopupDailyGiftWebGL})
    close->onClick.Add(LifeToken(), [this] { Close(); });
  checkLangAssetAndText();
  onDailyReward();
}

// The button path also clears the shared buttonClicked flag; the escape path leaves it as it is.
void ZarnPopupDailyGift::Close() {
  ZarnHelperFunction::buttonClicked = false;
  escapeButtonHandler();
}

void ZarnPopupDailyGift::escapeButtonHandler() {
  GetNode().SetActive(false);
  ZarnHelperFunction::removeLastScene();
}

void ZarnPopupDailyGift::checkLangAssetAndText() {
  if (ZarnUserData::resetDailyReward) layout.txtResetMsg->GetNode().SetActive(true);
  // Only the exact value "ID_id" selects Indonesian; any other value gives English.
  const bool id = platform::Services::Prefs().GetString(foundation::SettingKeys::lang_code) == "ID_id";
  const std::string& title = id ? imgTitleID : imgTitleENG;
  // All three titles get the picture, because the user type is not looked at until onDailyReward.
  for (ui::Image* image : {layout.imgTitle, layout.txtDailyGiftGuestTitle, layout.imgDailyGiftWebGLTitle})
    image->SetSprite(title);
  const std::string desc =
      id ? "Dapatkan lebih banyak chip dengan login setiap hari!" : "Get more chip when you logged in everyday!";
  layout.txtTitleDesc->text = desc;
  layout.txtDailyGiftGuestDescription->text = desc;
  layout.txtResetMsg->text =
      id ? "Hadiah di ulang karena kamu tidak login kemarin" : "Reward was reset because you're not login yesterday";
  layout.txtDailyGiftGuestToday->text = id ? "Hari ini" : "Today";
  layout.txtDailyGiftGuestTomorrow->text = id ? "Besok" : "Tomorrow";
}

// The chosen panel is switched on before its data is read, so after an error it is still open,
// with whatever was filled up to then.
void ZarnPopupDailyGift::onDailyReward() {
  try {
    if (ZarnUserData::userType == kGuestUserType) {
      layout.popupDailyGiftGuest->SetActive(true);
      // The check mark goes off in one case only: rewardIsAvailable true and
      // deviceRewardIsAvailable false.
      if (ZarnUserData::rewardIsAvailable && !ZarnUserData::deviceRewardIsAvailable)
        layout.popupDailyGiftGuestChecklistIcon->SetActive(false);
      GuestDailyReward();
      return;
    }
    layout.popupDailyGiftRegistered->SetActive(true);
    int count = 0;
    for (const auto& entry : ZarnUserData::listDailyReward) {
      const auto day = json::GetInt32(entry, "day");
      const auto claimed = json::GetBool(entry, "isClaimed");
      // The test is for presence, so a claimed value of false or a day of 0 still passes.
      if (!day || !claimed) throw std::runtime_error("an unreadable reward day: " + Log::Dump(entry));
      // The last argument is the position in the list, not the day: if the list began with day 3,
      // that card would still get daily_reward_1.
      InstantiateReward(*day, Reward(entry), *claimed, count++);
    }
  } catch (const std::exception& error) {
    Log::Error(kZarnPopupDailyGiftTitle, std::string("the reward calendar stops: ") + error.what());
  }
}

void ZarnPopupDailyGift::InstantiateReward(int day, const std::string& reward, bool isclaimed, int count) {
  // Picture and amount are worked out before the card is created, so a bad entry leaves no
  // half-built card in the panel.
  const std::string& picture = Picture(spritesDailyReward, static_cast<size_t>(count));
  const std::string amount = Shortened(reward);
  ui::Node& card = ui::AddButton(*layout.panelReward, std::to_string(day), "daily_reward_card").GetNode();
  ui::AddImage(card, "imgReward", picture);
  ui::AddText(card, "txtReward", amount);
  ui::Node& today = ui::AddImage(card, "imgMarker", "marker_claimed").GetNode();
  ui::Node& claimed = ui::AddImage(card, "imgChecklist", "checklist").GetNode();
  // A missing dictionary text becomes an empty prefix, so day 3 then reads just "3".
  ui::AddText(card, "txtDay",
              ZarnHelperFunction::DictionaryText("L_DAILY_GIFT_DAY", kZarnPopupDailyGiftTitle).value_or("") +
                  std::to_string(day));
  ApplyDailyCardLayout(card);
  const CardMarkers markers = MarkersFor(day, isclaimed, ZarnUserData::rewardIsAvailable, ZarnUserData::currentDayReward);
  today.SetActive(markers.today);
  claimed.SetActive(markers.claimed);
}

void ZarnPopupDailyGift::GuestDailyReward() {
  const auto& list = ZarnUserData::listDailyReward;
  // The result holds two positions in the list. Each one picks both the entry and the picture, so
  // amount and picture stay matched.
  const auto cards = PickGuestCards(list, ZarnUserData::currentDayReward);
  if (!cards) throw std::runtime_error("no reward for today or tomorrow");
  layout.txtDailyGiftGuestValueToday->text = Shortened(Reward(list[cards->today]));
  layout.imgDailyGiftGuestChipToday->SetSprite(Picture(spritesDailyReward, cards->today));
  // Tomorrow comes second, so an unreadable entry for it leaves today's half already filled.
  layout.txtDailyGiftGuestValueTomorrow->text = Shortened(Reward(list[cards->tomorrow]));
  layout.imgDailyGiftGuestChipTomorrow->SetSprite(Picture(spritesDailyReward, cards->tomorrow));
}

}  // namespace lobby
