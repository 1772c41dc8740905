/*
 * Runs the actions the lobby's screens share: leaving the scene, logging out, going back, choosing
 * a buy-in, and showing the user's name and avatar. SetTableChip must come before the slider's
 * handlers, since it sets the limits and the step they use; every accepted amount then passes
 * through ShowBuyIn into GlobalVariable::buyIn. Work that waits for a later frame or a timer holds
 * a life token beside its raw pointer and tests it before touching the object.
 */
#include "lobby/GlobalLobby.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/ClearLobbyReference.h"
#include "lobby/LobbyPanel.h"
#include "lobby/LobbyScene.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ZarnUILobby.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/device/SocialFacebookClient.h"
#include "platform/device/SocialGooglePlayClient.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Log;
using platform::Services;

namespace {

constexpr float kFadeStep = 0.1f;

// The panels the history reopens when the one above them closes.
bool ReopensFromHistory(const std::string& name) {
  for (const char* code : foundation::kGameCodes)
    if (name == LobbyScene::SubLobbyName(code) || name == LobbyScene::SelectTableName(code) ||
        name == LobbyScene::FindRoomName(code))
      return true;
  return name == "popup_friend_menu" || name == "ProfileUI" || name == "popup_shop";
}

// Byte length of the first `count` UTF-8 code points of `text`.
size_t CodePointPrefix(std::string_view text, size_t count) {
  // Each round takes one lead byte and then its continuation bytes (10xxxxxx), so a character is
  // never cut in half. For "aéb" and a count of 2 the result is 3 bytes.
  size_t i = 0;
  for (size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Counts the bytes that are not continuation bytes: "aéb" has 4 bytes and 3 code points.
size_t CodePoints(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The slider's value as money: the float's shortest exact-enough text, so a
// whole-number value stays whole, instead of a 7-digit rounding.
std::optional<Decimal> ToMoney(float value) {
  char buf[64];
  // Fixed notation keeps an exponent out of the text: 1e9 is written as 1000000000.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return std::nullopt;
  return Decimal::ParsePlain(std::string_view(buf, static_cast<size_t>(end - buf)));
}

std::string Text(const Decimal& d) { return d.ToString(); }

}  // namespace

GlobalLobby::GlobalLobby(Collaborators with)
    : scriptReportUser(with.scriptReportUser),
      clearLobbyReference(with.clearLobbyReference),
      avatarLoad_(with.avatarLoad) {}

void GlobalLobby::HandLobbyTo(ZarnUILobby& zarnUILobby) {
  zarnUILobby_ = &zarnUILobby;
  // The pointer may be used only while this token has not expired; ChangeScene checks it first.
  lobbyLife_ = zarnUILobby.LifeToken();
}

void GlobalLobby::Start() {
  if (scriptReportUser) scriptReportUser->StartSocket(ZarnUserData::socket);
  if (avatarLoad_)
    StartStep(avatarLoad_->DownloadAvatar(ZarnUserData::avatar,
                                          Guard([this](SpritePtr sprite) { CallbackSprite(std::move(sprite)); }),
                                          ZarnUserData::providerId));
  // The name does not wait for the avatar, which arrives later through CallbackSprite.
  setUsernameLimit();
}

// ---------------------------------------------------------------- leaving the lobby

void GlobalLobby::ChangeScene(const std::string& sceneName) {
  platform::Runtime& rt = GetRuntime();
  // The lobby is torn down here; nothing of it may go before this returns.
  platform::Runtime::DeferScope defer(rt);
  ZarnHelperFunction::LogData("User in Lobby", ZarnHelperFunction::isUserInLobby ? "True" : "False", false);
  // An unfinished game stops the change before anything is torn down, whether or not the popup can
  // be shown.
  if (ZarnUserData::ResponseUserOnGame) {
    if (!lobbyLife_.expired())
      zarnUILobby_->ShowPopupUserOnGame(*ZarnUserData::ResponseUserOnGame);
    else
      Log::Error("ChangeScene", "an unfinished game is reported but there is no lobby to show it");
    return;
  }
  // A key no scene carries (from a server reply) would leave the user in a
  // torn-down lobby with no socket.
  if (!rt.HasScene(sceneName)) {
    Log::Error("ChangeScene", "no scene is registered as " + sceneName + "; the lobby stays");
    return;
  }
  ZarnLobbyNetworkManager::CloseLobbySocket(ZarnUserData::socket);
  ZarnUserData::isLoggedIn = false;
  if (clearLobbyReference) clearLobbyReference->ClearReference();
  // Reloading the lobby's own scene leaves the flag as it was.
  if (sceneName != LobbyScene::kSceneKey) ZarnHelperFunction::isUserInLobby = false;
  rt.LoadScene(sceneName);
}

void GlobalLobby::LogoutAction() {
  auto& prefs = Services::Prefs();
  Log::Info(" PLAYER PREFS GOOGLE USER ", std::to_string(prefs.GetInt(SettingKeys::isGoogleUser)));
  // The body is built and sent before the stored session values are wiped below.
  const auto body = ZarnHelperFunction::SessionBody();
  Log::Info("user_logout", Log::Dump(body));
  if (ZarnUserData::socket)
    ZarnUserData::socket->Emit("user_logout", body);
  else
    Log::Error("user_logout", "there is no lobby socket");
  prefs.SetString(SettingKeys::session_id, "");
  prefs.SetString(SettingKeys::user_key, "");
  prefs.SetString(SettingKeys::guid, "");
  // Without this reset, a following ChangeScene would stop at the unfinished game and not leave
  // the lobby.
  ZarnUserData::ResponseUserOnGame.reset();

  auto& facebook = Services::GetFacebook();
  // At most one branch runs, and a live Facebook login takes precedence over the stored Google and
  // Apple flags.
  if (facebook.IsLoggedIn()) {
    facebook.LogOut();
  } else if (prefs.GetInt(SettingKeys::isGoogleUser) == 1) {
    Log::Info("LOGOUT GOOGLE PLAYS");
    Services::GetGooglePlay().SignOut();
  } else if (prefs.GetInt(SettingKeys::isAppleUser) == 1) {
    prefs.SetInt(SettingKeys::isAppleUser, 0);
  }
}

void GlobalLobby::activateLastScene() {
  // A top entry that is not one of the reopening panels, or has no panel in this scene, leaves the
  // screen as it is.
  const auto top = ZarnHelperFunction::getLastScene();
  if (!top || !ReopensFromHistory(*top) || !clearLobbyReference) return;
  if (LobbyPanel* panel = clearLobbyReference->FindPanel(*top)) panel->onFromBackScene();
}

// ---------------------------------------------------------------- buy-in slider

void GlobalLobby::SetTableChip(const Decimal& min, const Decimal& max, int incremental) {
  Log::Info("Buyin: SetTableChip");
  Log::Info("Buyin", "min: " + Text(min) + " max: " + Text(max));
  if (!sliderChip || !txtSliderChip) {
    Log::Error("Buyin", "SetTableChip: no slider is assigned; the buy-in stays as it was");
    return;
  }
  TableMin = min;
  TableMax = max;
  sliderChip->minValue = min.ToFloat();
  sliderChip->maxValue = max.ToFloat();
  // The parameter is the number of steps, not their size, and must not be zero: a range of 100 to
  // 1100 with 10 gives steps of 100.
  Incremental = (max - min).ToFloat() / static_cast<float>(incremental);
  // The user cannot bring more than they own: with 700 chips at a table maximum of 1100 the limit
  // is 700, though the slider still runs to 1100.
  MaxLimit = ZarnUserData::chip > TableMax ? TableMax : ZarnUserData::chip;
  Log::Info("Buyin", "max limit " + Text(MaxLimit));
  // The handle moves without raising a change, and the amount shown comes from the exact decimal,
  // not from the slider's float.
  sliderChip->SetValueWithoutNotify(sliderChip->minValue);
  ShowBuyIn(TableMin);
}

void GlobalLobby::OnValueChange(float value) {
  Log::Info("Buyin", "OnValueChange " + std::to_string(value));
  if (!sliderChip || !txtSliderChip) {
    Log::Error("Buyin", "OnValueChange: no slider is assigned");
    return;
  }
  if (value > MaxLimit.ToFloat()) {
    // Puts the handle back on the limit; a notification here would call this handler again from
    // within itself.
    sliderChip->SetValueWithoutNotify(MaxLimit.ToFloat());
    ShowBuyIn(MaxLimit);
    return;
  }
  const auto money = ToMoney(value);
  if (!money) {
    Log::Error("Buyin", "OnValueChange: the value is not an amount");
    return;
  }
  ShowBuyIn(*money);
}

// A float near a limit can round past it: the buy-in is held within the
// table's range and the user's chips. The minimum is applied last, so when
// they leave no room the buy-in is the table's minimum, never below it.
void GlobalLobby::ShowBuyIn(const Decimal& amount) {
  // With a table minimum of 100 and only 60 chips, an amount of 100 first drops to 60 and is then
  // raised back to 100.
  Decimal buyIn = std::min(amount, MaxLimit);
  buyIn = std::max(buyIn, TableMin);
  GlobalVariable::buyIn = buyIn;
  Log::Info("Buyin", "GlobalVariable.buyIn " + Text(buyIn));
  txtSliderChip->text = foundation::StringShortcut::SimplifiedCurrency(buyIn);
}

void GlobalLobby::OnClickDecrease() {
  if (!sliderChip) return;
  sliderChip->SetValueWithoutNotify(sliderChip->Value() - Incremental);
  OnValueChange(sliderChip->Value());
}

void GlobalLobby::OnClickIncrease() {
  if (!sliderChip) return;
  // The silent move followed by a direct call handles the step once. From 650 with a step of 100
  // and a limit of 700, the slider goes to 750 and OnValueChange brings it back to 700.
  sliderChip->SetValueWithoutNotify(sliderChip->Value() + Incremental);
  OnValueChange(sliderChip->Value());
}

// ---------------------------------------------------------------- buttons, fades, avatar and name

void GlobalLobby::CheckSpamButton(ui::Button& btnClicked) {
  // A button already in the list has a timer running, so a repeated click neither starts another
  // nor extends the lock.
  if (std::find(listButtonClicked.begin(), listButtonClicked.end(), &btnClicked) != listButtonClicked.end()) return;
  listButtonClicked.push_back(&btnClicked);
  btnClicked.interactable = false;
  StartStep(Unlock(&btnClicked, btnClicked.GetNode().LifeToken()));
}

platform::Step GlobalLobby::Unlock(ui::Button* button, std::weak_ptr<const void> life) {
  co_await platform::WaitSeconds(kSpamLockSeconds);
  // Only the address is compared, so this is fine for a destroyed button too. A stale entry would
  // make a new button at the same address go without its lock.
  std::erase(listButtonClicked, button);
  // A table row's button may be gone by now.
  if (!life.expired()) button->interactable = true;
}

void GlobalLobby::fadeInAnim(ui::Node& objName) {
  // Hidden at once, so the object does not appear at its old alpha before the fade begins.
  objName.GetOrAdd<ui::CanvasGroup>().alpha = 0;
  StartStep(FadeIn(&objName, objName.LifeToken()));
}

platform::Step GlobalLobby::FadeIn(ui::Node* node, std::weak_ptr<const void> life) {
  for (;;) {
    // Tested again on every frame, because the node can be destroyed while the step waits. The
    // group is fetched anew each time for the same reason.
    if (life.expired()) co_return;
    auto& group = node->GetOrAdd<ui::CanvasGroup>();
    if (group.alpha >= 1) co_return;
    // Adding 0.1 a frame takes about ten frames; the cap keeps rounding from pushing alpha above
    // 1.
    group.alpha = std::min(1.f, group.alpha + kFadeStep);
    co_await platform::NextFrame();
  }
}

std::string GlobalLobby::FitName(const std::string& name, float fontSize, float maxWidth) {
  std::string shown = name;
  while (ui::Text::Measure(shown, fontSize) > maxWidth) {
    const size_t count = CodePoints(shown);
    // Short texts end at ".." however wide that still is.
    if (count < 3) return "..";
    // From the second round on, the three code points removed are the old ".." and one letter, so
    // the text gets one shorter each time and the loop ends: "abcdefg" becomes "abcd..", then
    // "abc..".
    shown = shown.substr(0, CodePointPrefix(shown, count - 3)) + "..";
  }
  return shown;
}

void GlobalLobby::setUsernameLimit() {
  // An unchanged name skips the measuring. A label added to usernameList after a pass is therefore
  // not filled here until the name changes.
  if (username && *username == ZarnUserData::username) return;
  for (ui::Text* label : usernameList)
    if (label) label->text = FitName(ZarnUserData::username, label->fontSize, kUsernameWidth);
  username = ZarnUserData::username;
}

void GlobalLobby::passingImageThroughAllMenu() {
  for (ui::Image* image : avatarObjectList)
    if (image) image->sprite = avatarProfile;
}

void GlobalLobby::CallbackSprite(SpritePtr returnSprite) {
  // A null sprite keeps the previous picture, which is still handed to every image again.
  if (returnSprite) avatarProfile = std::move(returnSprite);
  passingImageThroughAllMenu();
}

}  // namespace lobby
