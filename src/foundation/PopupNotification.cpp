/*
 * Shows two sliding bars: short notices, one after another, and game invitations with accept and
 * decline. Each bar is animated by steps that change its height frame by frame. Notices queue
 * through popupQueue and popupShown, while an invitation reuses the banner and its timer.
 * StartSocket subscribes to the server's events; an invitation that passes the checks is
 * remembered and shown, and AcceptInvite puts its game and table into the globals before asking
 * Joining to enter. Button presses and the timeout all end in BeginCloseBanner, so the banner has
 * one way to close.
 */
#include "foundation/PopupNotification.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "foundation/GlobalVariable.h"
#include "foundation/Joining.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "foundation/Layouts.h"

namespace foundation {
namespace ui = platform::ui;
using platform::Log;

namespace {
// Float sizes need not meet exactly, so the move ends within this distance and the exact target is
// then written.
constexpr float kArrived = 0.1f;       // a bar this close to its target has arrived
constexpr float kMoveSpeed = 1000;     // units per second
constexpr float kHurriedClose = 3000;  // closing while another notice waits
constexpr double kClosedPause = 0.5;

// Moves the bar's size toward `target` a frame at a time, `speed()` units a
// second, and lands it there. The bar is read through its member each frame.
platform::Step ResizeBar(ui::Node* const& bar, ui::Vec2 target, const platform::Clock& clock,
                         std::function<float()> speed = [] { return kMoveSpeed; }) {
  // A bar already at its target skips the loop and takes no frame. At 60 frames a second and 1000
  // units a second a step is about 16.7 units. speed() is asked again each frame, so the pace can
  // change midway.
  while (Distance(bar->rect.size, target) > kArrived) {
    bar->rect.size = MoveTowards(bar->rect.size, target, static_cast<float>(clock.DeltaTime()) * speed());
    co_await platform::NextFrame();
  }
  bar->rect.size = target;
}

std::optional<std::string> DictionaryEntry(const char* key) {
  return ZarnHelperFunction::DictionaryText(key, "PopupNotification");
}

// A table id as a number, a fraction cut off; nullopt outside 32 bits.
std::optional<int> TableIdOf(const platform::Json& tableInfo) {
  if (auto exact = platform::json::GetInt32(tableInfo, "id")) return exact;
  const auto it = tableInfo.find("id");
  // Reached when the exact read fails; text, a missing id or an integer that GetInt32 refuses is
  // not a float and ends here.
  if (it == tableInfo.end() || !it->is_number_float()) return std::nullopt;
  // Cuts toward zero: 12.9 becomes 12 and -3.7 becomes -3.
  const double v = std::trunc(it->get<double>());
  // Tested before the cast, because converting a double outside int's range is undefined behaviour
  // in C++.
  if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

PopupNotification& PopupNotification::Create(platform::Scene& scene) {
  ui::Node& node = scene.AddObject("PopupNotification");
  auto& popup = node.AddComponent<PopupNotification>();
  auto& joining = node.AddComponent<Joining>();
  // The two components sit on one node and point at each other: accepted invitations go to
  // Joining, and Joining can reach the notices.
  popup.ScriptJoining = &joining;
  joining.ScriptPopup = &popup;
  layouts::PopupNotification(node);
  return popup;
}

void PopupNotification::Awake() {
  ui::Node& root = GetNode();

  ui::Image& notifBar = ui::AddImage(root, "popUpNotifPanel", "notif_bar");
  notifBar.raycastTarget = false;
  popUpNotifPanel = &notifBar.GetNode();
  // A height of 0 is the closed state; the animations keep the width and change the height.
  popUpNotifPanel->rect.size = {kBarWidth, 0};
  ui::AddText(*popUpNotifPanel, "textNotif");

  inviteNotifPanel = &ui::AddImage(root, "inviteNotifPanel", "invite_bar").GetNode();
  inviteNotifPanel->rect.size = {kBarWidth, 0};
  ui::AddText(*inviteNotifPanel, "textInvite");
  acceptInviteBtn = &ui::AddCaptionButton(*inviteNotifPanel, "acceptInviteBtn", "textAccept", "acceptInviteBtn");
  declineInviteBtn = &ui::AddCaptionButton(*inviteNotifPanel, "declineInviteBtn", "textDecline", "declineInviteBtn");
  // Hidden until OpenBanner has the bar at full height, so they do not stick out of a closed bar.
  acceptInviteBtn->GetNode().SetActive(false);
  declineInviteBtn->GetNode().SetActive(false);
  TextAcceptInvite = &ui::AddText(*inviteNotifPanel, "TextAcceptInvite");
  TextDeclineInvite = &ui::AddText(*inviteNotifPanel, "TextDeclineInvite");

  acceptInviteBtn->onClick.Add(LifeToken(), [this] { AcceptInvite(); });
  declineInviteBtn->onClick.Add(LifeToken(), [this] { RejectInvite(); });
}

void PopupNotification::Start() {
  // Covers a component that was not made by Create; both must then be on the same node.
  if (!ScriptJoining) ScriptJoining = GetNode().GetComponent<Joining>();
  // Direct reads: a missing entry stops the captions here.
  const auto reject = DictionaryEntry("L_REJECT");
  if (!reject) return;
  if (auto* t = ui::Caption(declineInviteBtn)) t->text = *reject;
  const auto join = DictionaryEntry("L_JOIN_INVITE_BUTTON");
  if (!join) return;
  if (auto* t = ui::Caption(acceptInviteBtn)) t->text = *join;
  // These two have fallback words, yet they are reached only when both entries above exist.
  TextAcceptInvite->text = StringShortcut::GetText("L_ACCEPT", "Terima", 0);
  TextDeclineInvite->text = StringShortcut::GetText("L_DECLINE", "Tolak", 0);
}

void PopupNotification::OnDestroy() { DeleteReference(); }

ui::Text* PopupNotification::NoticeText() const { return ui::ChildText(popUpNotifPanel); }

ui::Text* PopupNotification::InviteText() const { return ui::ChildText(inviteNotifPanel); }

// --- notices

void PopupNotification::ShowPopUpNotif(float duration, const std::string& msg) {
  // Counts the notice on show as well as the waiting ones, so 2 or more means that somebody waits.
  ++popupQueue;
  StartStep(ShowPopUpAnimation(duration, msg));
}

platform::Step PopupNotification::ShowPopUpAnimation(float duration, std::string msg) {
  const platform::Clock& clock = GetRuntime().GetClock();
  // Waiting notices look once a frame; the first to find the bar free takes it.
  while (popupShown) co_await platform::NextFrame();
  // Nothing is awaited between seeing the bar free and taking it, so two waiting notices cannot
  // both claim it in one frame.
  popupShown = true;
  if (ui::Text* text = NoticeText()) text->text = msg;

  co_await ResizeBar(popUpNotifPanel, {kBarWidth, kOpenHeight}, clock);

  // Another notice waiting cuts the hold to a single frame.
  float t = 0;
  // With a duration of 2 and a second notice arriving after 0.5 s, t jumps to 2 and the hold ends
  // one frame later. A duration of 0 or less gives no hold at all.
  while (t < duration) {
    t += static_cast<float>(clock.DeltaTime());
    if (popupQueue >= 2) t = duration;
    co_await platform::NextFrame();
  }

  co_await ResizeBar(popUpNotifPanel, {kBarWidth, 0}, clock,
                     [this] { return popupQueue >= 2 ? kHurriedClose : kMoveSpeed; });

  // Released after the bar has closed, so the next notice starts from height 0 with its own text.
  popupShown = false;
  --popupQueue;
}

// --- socket

void PopupNotification::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  socket = std::move(socketGame);
  // Stays false when Attach refuses the socket, and DisconnectSocket then has nothing to undo.
  SocketListen = false;
  if (!listeners_.Attach(socket, "PopupNotification")) return;
  if (ScriptJoining) ScriptJoining->StartSocket(socket);
  else Log::Error("PopupNotification", "no Joining beside the notices; friend joins are off");
  listeners_.On("user_invite", [this](const platform::Json& body) { OnUserInvite(body); });
  listeners_.On("invite_player", [this](const platform::Json& body) { OnInvitePlayer(body); });
  SocketListen = true;
}

void PopupNotification::DisconnectSocket() {
  // A second call does nothing. The socket pointer is kept; just the subscriptions go.
  if (!socket || !SocketListen) return;
  listeners_.Clear();
  SocketListen = false;
}

void PopupNotification::AssignAutoJoin(AutoJoinDelegate autoJoinMethod) {
  // A request left waiting by an earlier owner would make AcceptInvite turn down every invitation,
  // so a new join method starts with the flag clear.
  GlobalVariable::isRequestJoinPlayer = false;
  AutoJoinMethod = std::move(autoJoinMethod);
}

void PopupNotification::DeleteReference() {
  // The handlers capture this object, so they go first. The null buttons afterwards are why the
  // banner steps test them.
  DisconnectSocket();
  if (acceptInviteBtn) acceptInviteBtn->onClick.RemoveAll();
  if (declineInviteBtn) declineInviteBtn->onClick.RemoveAll();
  acceptInviteBtn = nullptr;
  declineInviteBtn = nullptr;
}

// --- invitations

void PopupNotification::OnUserInvite(const platform::Json& dt) {
  Log::Info("SocketIO", "OnUserInvite received: user_invite " + Log::Dump(dt));
  // An invitation is shown for the value 1 and no other; 0 just adds a log line.
  const int64_t invitePlay = platform::Services::Prefs().GetInt(SettingKeys::invite_play);
  if (invitePlay == 0) Log::Info("SocketIO", "Invitation is not allowed");
  Log::Info("SocketIO", "invite_play " + std::to_string(invitePlay));

  const platform::Json* user = dt.is_object() ? platform::json::GetObject(dt, "user") : nullptr;
  const platform::Json* tableInfo = dt.is_object() ? platform::json::GetObject(dt, "tableInfo") : nullptr;
  if (!user || !tableInfo) {
    Log::Error("user_invite", "no \"user\" or \"tableInfo\" object; dropped");
    return;
  }
  // Comes after the shape check, so a malformed message is logged even when invitations are turned
  // off.
  if (invitePlay != 1) return;

  const auto gameCode = platform::json::GetString(*tableInfo, "gameCode");
  const auto tableId = TableIdOf(*tableInfo);
  const auto inviter = platform::json::GetString(*user, "username");
  // Everything is checked before the members are written, so a bad message leaves the banner on
  // show and its target as they were.
  if (!gameCode || !tableId || !inviter) {
    Log::Error("user_invite", "missing or mistyped gameCode, id or username; dropped");
    return;
  }
  // The target changes together with the text, so accepting follows the latest invitation named on
  // the banner.
  inviteGameCode = *gameCode;
  inviteTableId = *tableId;
  ShowInviteNotif(ZarnUserData::username, *inviter, *gameCode);
}

std::string PopupNotification::GameName(const std::string& gameCode) {
  if (gameCode == "DMQ") return "Domino QQ";
  if (gameCode == "DMS") return "Domino Susun";
  if (gameCode == "TPK") return "Poker";
  if (gameCode == "BGT") return "Big Two";
  // An unknown code still gives a readable sentence, and the invitation is shown all the same.
  return "???";
}

void PopupNotification::ShowInviteNotif(const std::string& username, const std::string& inviteUsername,
                                        const std::string& gameCode) {
  // Any language other than "US_en" gets the Indonesian sentence.
  std::string text = SettingKeys::LanguageCode() == "US_en"
                         ? "Hi {0}, you have been invited by {1} to play in {2}. Do you accept?"
                         : "Hi {0}, kamu diundang {1} untuk bermain di game {2}. Apakah kamu mau?";
  // One pass, so a name that itself holds "{1}" stays as it was typed.
  const std::string names[] = {username, inviteUsername};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Matches exactly "{0}", "{1}" or "{2}", with the length tested before the characters ahead
    // are read. For "{1}" k is 1 and the inviter's name goes in; i += 2 and the loop's own step
    // then pass all three characters. Anything else, such as "{3}", is copied as it stands.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '2') {
      const int k = text[i + 1] - '0';
      out += k < 2 ? names[k] : GameName(gameCode);
      i += 2;
    } else {
      out += text[i];
    }
  }
  if (ui::Text* label = InviteText()) label->text = out;
  inviteTimer = kInviteSeconds;
  // A banner that is opening or counting down keeps its step, which goes on with the renewed
  // timer.
  if (!inviteNotifShown) openBanner_ = StartStep(OpenBanner());
}

platform::Step PopupNotification::OpenBanner() {
  const platform::Clock& clock = GetRuntime().GetClock();
  inviteNotifShown = true;
  co_await ResizeBar(inviteNotifPanel, {kBarWidth, kOpenHeight}, clock);
  if (acceptInviteBtn) acceptInviteBtn->GetNode().SetActive(true);
  if (declineInviteBtn) declineInviteBtn->GetNode().SetActive(true);

  while (inviteTimer > 0) {
    inviteTimer -= static_cast<float>(clock.DeltaTime());
    co_await platform::NextFrame();
  }
  // This step is ending by itself; with the handle cleared, BeginCloseBanner does not stop the
  // very step that is calling it.
  openBanner_ = {};
  BeginCloseBanner();
}

// One closing at a time, and it ends the opening routine so a finished
// close is never followed by a second one from the old timer.
void PopupNotification::BeginCloseBanner() {
  if (IsStepRunning(closeBanner_)) return;
  // A press can come while the countdown still runs; left alone, it would carry on beside the
  // closing.
  StopStep(openBanner_);
  openBanner_ = {};
  closeBanner_ = StartStep(CloseBanner());
}

platform::Step PopupNotification::CloseBanner() {
  const platform::Clock& clock = GetRuntime().GetClock();
  // Hidden before the bar shrinks, so neither button can be pressed during the closing.
  if (acceptInviteBtn) acceptInviteBtn->GetNode().SetActive(false);
  if (declineInviteBtn) declineInviteBtn->GetNode().SetActive(false);
  co_await ResizeBar(inviteNotifPanel, {kBarWidth, 0}, clock);
  co_await platform::WaitSeconds(kClosedPause);
  // Falls after the pause, which leaves half a second between one banner and the opening of the
  // next.
  inviteNotifShown = false;
  inviteTimer = 0;
}

void PopupNotification::AcceptInvite() {
  // The banner closes whatever comes of the checks below.
  BeginCloseBanner();
  // No invitation has been stored yet, as with a banner raised by TestInvite.
  if (inviteGameCode.empty()) return;
  // For "DMQ" the setting read is "dmq_asset". Any value but 1 ends the join with a five-second
  // notice, or with none if its text is missing.
  if (platform::Services::Prefs().GetInt(platform::AsciiLower(inviteGameCode) + "_asset") != 1) {
    if (const auto text = DictionaryEntry("L_DOWNLOAD_GAME")) ShowPopUpNotif(5, *text);
    return;
  }
  // The buy-in panel opens at whichever table the granted join enters.
  GlobalVariable::buyIn = -1;
  // A join already waiting for its reply keeps its target.
  if (GlobalVariable::isRequestJoinPlayer) {
    Log::Info("PopupNotification", "a join request is waiting; the invitation is not followed");
    return;
  }
  // CheckAutoJoin is passed no table, so the target is put in the globals before the call.
  GlobalVariable::targetGameCode = inviteGameCode;
  GlobalVariable::tableId = inviteTableId;
  if (ScriptJoining) ScriptJoining->CheckAutoJoin(true);
  else Log::Error("PopupNotification", "no Joining beside the notices; the invitation is not followed");
}

// Closes the banner and sends nothing to the server.
void PopupNotification::RejectInvite() { BeginCloseBanner(); }

void PopupNotification::OnInvitePlayer(const platform::Json& dt) {
  Log::Info("SocketIO", "OnInvitePlayer received: invite_player " + Log::Dump(dt));
  if (!dt.is_object()) {
    Log::Error("invite_player", "the reply is not an object; dropped");
    return;
  }
  bool isError = false;
  // A reply without "isError" counts as success. If the key is there it must be a boolean, so the
  // text "true" is dropped instead of being read as a failure.
  if (dt.contains("isError")) {
    const auto v = platform::json::GetBool(dt, "isError");
    if (!v) {
      Log::Error("invite_player", "\"isError\" is not a boolean; dropped");
      return;
    }
    isError = *v;
  }
  InviteFriendSuccess(isError);
}

void PopupNotification::InviteFriendSuccess(bool isError) {
  const std::string text =
      isError ? StringShortcut::GetText("L_INVITATION_FAILED", "Your invitation failed to be sent", 0)
              : StringShortcut::GetText("L_INVITATION_HAS_BEEN_SENT", "Your invitation has been sent", 0);
  // Goes through the notice queue for two seconds, so it waits its turn behind a notice already on
  // show.
  ShowPopUpNotif(2, text);
}

// Raises a banner without a server message: with x at 4 it greets "A4", invited by "B" to "Domino
// QQ". The stored game and table are not touched.
void PopupNotification::TestInvite() {
  ShowInviteNotif("A" + std::to_string(x), "B", "DMQ");
  ++x;
}

}  // namespace foundation
