// The controller's table services: the shared components' callbacks and
// socket, chat, emoticons and gifts, profiles and invitations, settings,
// standing up and leaving (exit, new table, shop, a friend's table), the
// back key and the return from the background.
#include <exception>
#include <string>
#include <vector>

#include "domino/GiftLine.h"
#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQPing.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/GiftSendCheck.h"
#include "table_common/InviteNotice.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "table_common/SharedPopups.h"
#include "table_common/SocketHandOver.h"
#include "table_common/TableComponents.h"

namespace qiuqiu {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::StringShortcut;
using foundation::ZarnUserData;
using platform::Log;

namespace {

// Log title shared by the handlers below.
constexpr const char* kServicesTitle = "DMQ";
// Both durations are in seconds: this longer one is for a gift whose receiver has left the seat,
// the shorter one below for the other notices.
constexpr float kGiftNoticeSeconds = 3;
constexpr float kShortServiceNotice = 2;

// Takes the display text from StringShortcut under the key, handing over English wording as the
// fallback.
std::string Sentence(const char* key, const char* fallback) {
  return StringShortcut::GetText(key, fallback, StringShortcut::kSentence);
}

}  // namespace

// ---- Wiring ------------------------------------------------------------------------------

void DMQGameManager::BindTableComponents(const table_common::TableComponents& shared) {
  // Collects the table callbacks in one Hooks record and hands it over in a single call, then
  // wires the per-seat events and the loose components itself. The components in with_ are
  // optional, so a table lacking one is still wired for the rest.
  table_common::TableComponents::Hooks h;
  DMQUIManager* view = with_.uiManager;
  h.menu.StandFunction = Guard([this] { LocalPlayerStand(); });
  h.menu.NewTableFunction = Guard([this] {
    // The view is looked up when the button is pressed, not when the hook is made, so a view that
    // is absent at that moment simply makes the press do nothing.
    if (with_.uiManager) with_.uiManager->OnNewTableClickEvent();
  });
  h.menu.ExitFunction = Guard([this] {
    if (with_.uiManager) with_.uiManager->OnExitLobbyEvent();
  });
  h.menu.CancelStandFunction = Guard([this] { CancelStand(); });
  h.menu.CancelExitFunction = Guard([this] { CancelExit(); });
  h.menu.InSettingFunction = Guard([this] { SettingFunction(); });
  h.buyin.BuyinFunction = Guard([this] { joiningTable(); });
  h.buyin.ExitToStoreFunction = Guard([this] { ExitToStore(); });
  h.chat.PresetFunction = Guard([this](platform::ui::Button& button) { SendPreset(button); });
  h.chat.SendChatFunction = Guard([this] { SendChat(); });
  h.friends.AutoJoinFunction = Guard([this] { checkAutoJoin(); });
  h.friends.ResponseInviteFunction = Guard([this](int64_t code) { ResponseInvite(code); });
  h.gifts.SendEmoticonFunction = Guard([this] { SendEmoticon(); });
  h.gifts.SendGiftOneFunction = Guard([this] { SendGiftOne(); });
  h.gifts.SendGiftAllFunction = Guard([this] { SendGiftAll(); });
  h.profile.ChatSelfFunction = Guard([this] { OpenChatCanvas(); });
  // One handler serves both the own profile and another player's. Opening the chat needs no
  // target, and the gift hook below finds its target from the seat last clicked, so the handlers
  // need not know which button was used.
  h.profile.ChatOtherFunction = h.profile.ChatSelfFunction;
  h.profile.giftSelfFunction = Guard([this] { OpenGiftCanvas(); });
  h.profile.giftOtherFunction = h.profile.giftSelfFunction;
  // Copies the hook set for the buy-in panel above, so it has to come after that assignment;
  // earlier it would copy an empty function.
  h.profile.ExitToStoreFunction = h.buyin.ExitToStoreFunction;
  h.profile.CancelExitToStoreFunction = Guard([this] { CancelExitToStoreEvent(); });
  // The record is moved from here, so h must not be read afterwards.
  shared.HandOver(std::move(h));

  if (view) {
    for (int32_t seat = 0; seat < DMQUIManager::kSeats; ++seat) {
      const auto s = static_cast<size_t>(seat);
      // The seat is captured by value, giving each seat's handler its own number; a captured
      // reference to the loop counter would dangle once the loop ends.
      view->*(DMQUIManager::InviteEventOf(s)) = Guard([this, seat] { LocalPlayerInvite(seat); });
      view->*(DMQUIManager::ProfileEventOf(s)) = Guard([this, seat] { PlayerProfileClick(seat); });
    }
    view->OnChatAndLogButtonEvent = Guard([this] { OpenChatCanvas(); });
  }
  // A second way into checkAutoJoin besides the friend list hook, so an invitation taken from a
  // notice follows the same rules about a running round.
  if (with_.notices) with_.notices->AssignAutoJoin(Guard([this] { checkAutoJoin(); }));
  if (with_.popupRedirect) with_.popupRedirect->ChangeTableDelegateMethod = Guard([this] { GetPlayNow(); });
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatarPathFunction = Guard([this] { LoadAvatarPath(); });
}

// Starts the listeners of the shared components on the network manager's socket. Without a manager
// or a socket it does nothing, so it has to be called again once a socket exists.
void DMQGameManager::GotSocket() {
  const std::shared_ptr<platform::SocketIO> socket = with_.network ? with_.network->socket : nullptr;
  if (!socket) return;
  table_common::StartSocketListeners(socket, with_.chatReceive, services_.friends, with_.gameAssetLoad,
                                     services_.profile, with_.notices, services_.report);
  if (services_.ping) services_.ping->StartSocket(socket);
}

// Tells the components to drop their references before the table goes. The with_ pointers
// themselves stay set; the services_ record is emptied.
void DMQGameManager::ClearTableServices() {
  if (services_.ping) services_.ping->DeleteReference();
  if (with_.chatReceive) with_.chatReceive->DeleteReference();
  if (services_.friends) services_.friends->DeleteReference();
  if (services_.profile) services_.profile->DeleteReference();
  if (with_.gameAssetLoad) with_.gameAssetLoad->DeleteReference();
  if (with_.menu) with_.menu->DeleteReference();
  if (with_.buyin) with_.buyin->DeleteReference();
  if (with_.popupRedirect) with_.popupRedirect->DeleteReference();
  if (with_.notices) with_.notices->DeleteReference();
  if (with_.avatarLoad) with_.avatarLoad->DeleteReference();
  // Comes last, because the calls above still need these pointers. From here on the null tests on
  // services_ skip their work.
  services_ = TableServices{};
}

// ---- Send locks ------------------------------------------------------------------------------

void DMQGameManager::Lock(bool& lock) {
  // Set at once, before the step is started, so a second press in the same frame is already
  // refused. Chat, emoticons and gifts have a flag each, so sending one kind does not hold up the
  // others.
  lock = true;
  StartStep(Unlock(&lock));
}

// Takes a pointer because the step outlives the call that started it. The flag must therefore be a
// member of this manager and not a local variable.
platform::Step DMQGameManager::Unlock(bool* lock) {
  co_await platform::WaitSeconds(kSendLockSeconds);
  *lock = false;
}

// A send needs an open lock and a seat at the table, so someone who merely watches is refused even
// when the lock is free.
bool DMQGameManager::CanSendService(const bool& lock) const { return !lock && LocalSeated(); }


// ---- Chat ---------------------------------------------------------------------------------------

void DMQGameManager::SendChat() {
  table_common::ChatReceive* chat = with_.chatReceive;
  if (!chat || !chat->chatField_) return;
  const std::string text = chat->chatField_->GetText();
  if (!text.empty()) LocalPlayerChat(text);
  // The field is emptied whether or not LocalPlayerChat accepted the text, so words entered while
  // the lock is closed go with it.
  chat->chatField_->SetText("");
}

void DMQGameManager::SendPreset(platform::ui::Button& button) {
  // The caption of the button is the message itself, so what is sent matches the wording shown. It
  // goes through the same lock as typed chat.
  if (const platform::ui::Text* label = platform::ui::Caption(&button)) LocalPlayerChat(label->text);
}

void DMQGameManager::LocalPlayerChat(const std::string& text) {
  if (!CanSendService(isOnDelayChat_)) return;
  if (!socketError && with_.network) with_.network->SendRecord("player_chat", PlayerChatJSON{text});
  // The lock closes even when a socket error kept the record from going out, so repeated presses
  // are slowed down in that case too.
  Lock(isOnDelayChat_);
}

// Shows a chat line that belongs to a seated player. LocalPlayerChat draws nothing itself; the
// IsLocal flag passed here is what marks the player's own line in the chat panel.
void DMQGameManager::PlayerChat(int32_t uid, const std::string& msg) {
  try {
    // The sender may have left the seat by the time the line is handled; then there is no name or
    // place for a bubble, so the line is logged and dropped.
    DMQPlayerTemplate* sender = SeatedByUid(uid);
    if (!sender) {
      Log::Error(kServicesTitle, ".....ERROR: PlayerChat(" + std::to_string(uid) + "): player_not_found");
      return;
    }
    if (with_.audio) with_.audio->PlayChatClip();
    if (with_.chatReceive) with_.chatReceive->AddChatBubble(sender->Username(), msg, sender->IsLocal());
    sender->AddChatBubbleOnPlayer(msg);
  } catch (const std::exception& e) {
    Log::Error(kServicesTitle, std::string("PlayerChat: ") + e.what());
  }
}

void DMQGameManager::OpenChatCanvas() {
  if (with_.chatReceive) with_.chatReceive->OpenChatCanvas();
}

// ---- Emoticons and gifts -----------------------------------------------------------------------

void DMQGameManager::SendEmoticon() {
  // The panel keeps emoticons and gifts in the same SelectedGift field. Zero stands for nothing
  // chosen, and a missing panel is treated the same way.
  const int32_t emotId = with_.gameAssetLoad ? with_.gameAssetLoad->SelectedGift : 0;
  if (emotId == 0 || !CanSendService(isOnDelayEmoticon_)) return;
  if (!socketError && with_.network) with_.network->SendRecord("player_emoticon", PlayerEmoticonJSON{emotId});
  Lock(isOnDelayEmoticon_);
}

void DMQGameManager::SendGiftOne() {
  table_common::GameAssetLoad* panel = with_.gameAssetLoad;
  if (!panel) return;
  // SelectedPlayer is a seat, while the server record wants a user id. Looking the seat up at the
  // moment of sending also catches a receiver who left while the panel was open.
  const DMQPlayerTemplate* receiver = SeatedAt(panel->SelectedPlayer);
  if (!receiver) {
    ShowPopUpNotif(kGiftNoticeSeconds, Sentence("L_PLAYER_NOT_FOUND", "Player Not Found"));
    return;
  }
  LocalPlayerGift(panel->SelectedGift, panel->SelectedCategory, {receiver->UID()});
}

void DMQGameManager::SendGiftAll() {
  table_common::GameAssetLoad* panel = with_.gameAssetLoad;
  if (!panel) return;
  // Everyone seated, the sender too: the server books the gift to each.
  std::vector<int32_t> receivers;
  for (const DMQPlayerTemplate* p : players_) receivers.push_back(p->UID());
  LocalPlayerGift(panel->SelectedGift, panel->SelectedCategory, receivers);
}

// Common end of both gift buttons. However many receivers there are, one record carries the whole
// list and one lock period follows.
void DMQGameManager::LocalPlayerGift(int32_t giftId, int32_t category, const std::vector<int32_t>& receivers) {
  if (!CanSendService(isOnDelayGift_)) return;
  if (!socketError && with_.network) {
    PlayerGiftJSON body;
    body.sender = ZarnUserData::userId;
    body.giftId = giftId;
    body.category = category;
    body.receiver = receivers;
    with_.network->SendRecord("send_gift", body);
  }
  Lock(isOnDelayGift_);
}

// Opens the gift panel for one receiver, provided the local player is seated. The receiver is
// assigned before the panel opens, so it comes up already addressed; the last argument tells
// whether the player is giving to himself.
void DMQGameManager::OnGiftClickEvent(int32_t uid, int32_t seat, const std::string& username) {
  table_common::GameAssetLoad* panel = with_.gameAssetLoad;
  if (!panel || !LocalSeated()) return;
  panel->IsSeated = true;
  panel->AssignReceiver(seat, username, uid == ZarnUserData::userId);
  panel->OpenGift();
}

void DMQGameManager::OpenGiftCanvas() {
  // Uses the seat stored by PlayerProfileClick but looks up its player afresh. If the seat has
  // emptied since, nothing opens.
  if (const DMQPlayerTemplate* p = SeatedAt(clickedProfileSeatId_)) OnGiftClickEvent(p->UID(), p->SeatID(), p->Username());
}

// Plays a gift for the table, all or nothing: sender and receivers are resolved before any sound
// or movement starts. With receivers 11 and 12, of whom 12 is not seated, nothing is shown for 11
// either.
void DMQGameManager::PlayerGift(int32_t sender, int32_t giftId, const std::vector<int32_t>& receivers, int32_t,
                                int32_t category) {
  try {
    const DMQPlayerTemplate* from = SeatedByUid(sender);
    if (!from) {
      Log::Error(kServicesTitle, ".....ERROR: PlayerGift(" + std::to_string(sender) + "): player_not_found");
      return;
    }
    std::vector<int32_t> seats;
    std::vector<const DMQPlayerTemplate*> to;
    for (int32_t uid : receivers) {
      const DMQPlayerTemplate* r = SeatedByUid(uid);
      if (!r) {
        Log::Error(kServicesTitle, ".....ERROR: PlayerGift(" + std::to_string(uid) + "): receiver not_found");
        return;
      }
      seats.push_back(r->SeatID());
      to.push_back(r);
    }
    // An empty list has to stop here, because the log line below takes the first receiver with
    // front().
    if (to.empty()) {
      Log::Error(kServicesTitle, "PlayerGift: no receiver; dropped");
      return;
    }
    if (with_.audio) with_.audio->PlayGiftClip();
    // A gift of the action category leaves the receivers' gift buttons visible; for other
    // categories the buttons are hidden first.
    const bool action = category == table_common::GiftSendCheck::kActionCategory;
    if (!action && with_.giftEmoticon)
      for (int32_t seat : seats) with_.giftEmoticon->HideGiftButton(seat);
    if (with_.gameAssetLoad)
      with_.gameAssetLoad->GotSendGift(
          LocalPlayerSeatID, table_common::GiftEmoticonCustom(from->SeatID(), seats, std::to_string(giftId), 0, 0, 0, 0, 0),
          action);
    // The line gets one name and a flag for more: with three receivers it is given the first one's
    // name and true.
    ChatAndTableLog(domino::GiftLine(from->Username(), to.size() > 1, to.front()->Username()));
  } catch (const std::exception& e) {
    Log::Error(kServicesTitle, std::string("PlayerGift: ") + e.what());
  }
}

void DMQGameManager::PlayerGiftFail() {
  ShowPopUpNotif(kShortServiceNotice, Sentence("L_GIFT_FAILED", "Send gift failed"));
}

// ---- Profiles, invitations, avatars, settings, table change -------------------------------------

void DMQGameManager::PlayerProfileClick(int32_t seat) {
  const DMQPlayerTemplate* p = SeatedAt(seat);
  DMQUIManager* view = with_.uiManager;
  // The range test protects the picture lookup below, which is indexed by the seat.
  if (!p || !view || seat < 0 || seat >= MAX_PLAYER) return;
  // Remembered for OpenGiftCanvas, which is called from the profile without a seat.
  clickedProfileSeatId_ = seat;
  if (services_.profile)
    services_.profile->OpenPlayerProfile(p->IsLocal(), view->playerProfilePicture_[static_cast<size_t>(seat)], p->UID());
  // The panel has already been opened with the picture from the table; this request follows and is
  // not waited for.
  if (!socketError && with_.network) with_.network->SendRecord("request_profile", RequestProfileJSON{sessionId, userKey, p->UID()});
}

// The seat goes to the log alone; the same friend list opens whichever empty place was pressed.
void DMQGameManager::LocalPlayerInvite(int32_t seat) {
  Log::Game(kServicesTitle, "invite to seat " + std::to_string(seat));
  if (services_.friends) services_.friends->OpenFriendList();
}

void DMQGameManager::ResponseInvite(int64_t code) {
  ShowPopUpNotif(kShortServiceNotice, table_common::InviteNotice(code));
}

void DMQGameManager::SettingFunction() {
  if (with_.uiManager) with_.uiManager->InitSetting();
  if (with_.gameAssetLoad) with_.gameAssetLoad->VolumeUpdate();
  // Sends just when the stored choice is off while the table still has auto play on. A stored
  // value of 1, or auto play already off, sends nothing.
  if (platform::Services::Prefs().GetInt(SettingKeys::auto_play) == 0 && isAutoPlay && with_.network)
    with_.network->Send("set_autoplay");
}

void DMQGameManager::LoadAvatarPath() {
  if (with_.network) with_.network->Send("get_avatar");
}

void DMQGameManager::GetPlayNow() {
  std::string tables;
  for (const platform::Json& t : GlobalVariable::dataTable) tables += Log::Dump(t) + " ";
  Log::Game(kServicesTitle, "play now from " + std::to_string(GlobalVariable::dataTable.size()) + " tables: " + tables);
  // The tables gathered above are for the log; the request itself carries an empty object.
  if (with_.network) with_.network->SendBody("play_now", platform::OrderedJson::object());
}

void DMQGameManager::CloseAllPopup() {
  table_common::CloseSharedPopups(with_.gameAssetLoad, services_.profile, with_.chatReceive, services_.friends,
                                  services_.report);
  if (with_.buyin) with_.buyin->OnClickBuyinPanel(false);
  if (with_.menu) with_.menu->CloseMenu();
}

void DMQGameManager::Update() {
  // The back key closes what is open and sends no request to leave the table.
  if (GetRuntime().GetInput().GetKeyDown(platform::Key::Back)) CloseAllPopup();
}

// ---- Standing up and leaving ---------------------------------------------------------------------

void DMQGameManager::LocalPlayerStand() {
  // Without a seat there is nobody to stand up, so the menu is switched to standing right away;
  // the request below is sent in either case.
  if (!LocalSeated() && with_.menu) with_.menu->Standing();
  // Standing replaces an exit asked for earlier and lets LocalPlayerExit send again.
  isExitRoom = false;
  if (!socketError && with_.network) with_.network->Send("player_stand");
}

void DMQGameManager::CancelStand() {
  if (!processExit && with_.network) with_.network->Send("cancel_player_stand");
}

void DMQGameManager::CancelExit() {
  // Once processExit is set the leaving is under way and can no longer be called off, here or in
  // CancelStand.
  if (processExit) return;
  isExitRoom = false;
  if (with_.network) with_.network->Send("cancel_exit_room");
}

void DMQGameManager::LocalPlayerExit() {
  // Lets repeated presses send exit_room once. CancelExit and LocalPlayerStand reopen the gate.
  if (isExitRoom) return;
  isExitRoom = true;
  if (!socketError && with_.network) with_.network->Send("exit_room");
}

// Marks where to go rather than leaving here. Automatic joining is switched off so the two
// destinations do not compete; checkAutoJoin clears the shop mark in turn, so the later choice
// holds.
void DMQGameManager::ExitToStore() {
  if (with_.menu) with_.menu->OnClickStore();
  isExitingToStore = true;
  GlobalVariable::isAutoJoin = false;
}

void DMQGameManager::CancelExitToStoreEvent() { isExitingToStore = false; }

void DMQGameManager::checkAutoJoin() {
  if (with_.menu) with_.menu->OnClickAutoJoin();
  // Waiting needs both conditions: a state other than None and isPlaying. If either fails, there
  // is no round to finish and the exit request goes out at once.
  if (CurrentState != GameState::None && isPlaying) {
    // The round's end (or a stand or fold that ends it for us) leaves.
    ShowPopUpNotif(kShortServiceNotice,
                   Sentence("L_AUTOMATICLY_JOIN_GAME_LOG", "You will join automatically when your game is over"));
  } else {
    LocalPlayerExit();
  }
  isExitingToStore = false;
}

// Stores the time on the way out and compares it on return. An absence of exactly
// kBackgroundReloadSeconds still keeps the table; a longer one loads the scene again.
void DMQGameManager::OnApplicationPause(bool paused) {
  const float now = static_cast<float>(GetRuntime().GetClock().RealTime());
  if (paused) {
    timePaused = now;
    return;
  }
  // A fatal server event ends the table however long the pause.
  if (isKicked || now - timePaused <= kBackgroundReloadSeconds) return;
  Log::Game(kServicesTitle, "back after " + std::to_string(now - timePaused) + " s in the background: reloading");
  ChangeScene(kSceneKey);
}

}  // namespace qiuqiu
