// What the shared table components ask of the table: chat, emoticons and
// gifts both ways, profiles and invitations, standing up and leaving, the
// settings, the back key and the exit the server confirms.
#include <exception>
#include <filesystem>
#include <system_error>

#include "domino/GiftLine.h"
#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SeatPlaces.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/InviteNotice.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "table_common/SharedPopups.h"

namespace susun {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::StringShortcut;
using platform::Log;
using platform::Services;

namespace {

// Turns taps and callbacks from the shared components into server requests, and shows incoming
// chat, emoticons and gifts at the seats. SharedHooks and BindServices hand out the handlers, each
// wrapped in Guard and holding this, so the manager must outlive the components that keep them.
// Leaving takes two steps: LocalPlayerExit sends exit_room, and ExitConfirmed later picks the next
// scene from flags the click handlers left behind. A leave asked for between a finished game and
// the end of play is parked in two delay flags, which RunDelayedStandExit carries out. ExitTarget,
// DeferLeave and DeferredLeave hold the decisions and change no state.
constexpr const char* kServicesTitle = "DMS";
constexpr const char* kNotFound = "ERROR: player_Chat: player_not_found";
constexpr float kLeaveNoticeSeconds = 1;
constexpr float kAutoJoinNoticeSeconds = 2;
constexpr float kInviteNoticeSeconds = 2;
constexpr float kMissingPlayerSeconds = 3;
// A double for the wait in LeaveAfterNotice; the popup gets the same value cast to float, so the
// notice and the scene change are timed alike.
constexpr double kFriendGameNoticeSeconds = 3;
// Gifts of this category leave the receiver's gift button in place and are flagged to GotSendGift.
constexpr int32_t kActionGifts = 4;

// Makes missing parents as well, and a folder that already exists is no error. A failure is logged
// and the caller goes on.
void EnsureFolder(const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(Services::GetDevice().PersistentDataPath() + "/" + name + "/", ec);
  if (ec) Log::Error(kServicesTitle, "the " + name + " folder: " + ec.message());
}

}  // namespace

// ---- Plain rules ------------------------------------------------------------------------

DMSGameManager::ExitRoute DMSGameManager::ExitTarget(const ExitFacts& facts,
                                                     const std::function<int64_t(const std::string&)>& storedInt) {
  // The order is the priority: a friend's table, then the store, then the choice made in the menu.
  // With isAutoJoin false, isExitingToStore true and menuTableExit 1, the result is the lobby with
  // the shop, not the table selection.
  ExitRoute route;
  if (facts.isAutoJoin) {
    // A false answer doesn't discard route: what the call noted in it stays, and the plain rules
    // below add the destination.
    if (table_common::RouteToFriendGame(route, facts.targetGameCode,
                                        table_common::FriendGameOf(facts.targetGameCode, storedInt)))
      return route;
    // The server has left the table either way: the player goes as a plain exit does.
    route.clearAutoJoin = true;
  }
  if (facts.isExitingToStore) {
    route.goToLobbyGame = DMSNetworkManager::kGameCode;
    // NewTableClickEvent stores 1 and ExitClickEvent stores 2; any value but 1 ends in the lobby.
    route.goToShop = true;
  } else if (facts.menuTableExit == 1) {
    route.goToSelectTable = DMSNetworkManager::kGameCode;
  } else {
    route.goToLobbyGame = DMSNetworkManager::kGameCode;
  }
  return route;
}

std::optional<DMSGameManager::LeaveDeferral> DMSGameManager::DeferLeave(Leave what, bool gameFinished,
                                                                        bool isPlaying) {
  // A leave waits only when the game is finished and the player still counts as playing. During a
  // round (false, true) or while he just watches (true, false) the request goes out at once.
  if (!gameFinished || !isPlaying) return std::nullopt;
  // Exactly one flag comes out true. The callers copy both, so a new request replaces one already
  // waiting: an exit asked for after a stand leaves only the exit.
  return LeaveDeferral{what == Leave::Stand, what == Leave::Exit};
}

std::optional<DMSGameManager::Leave> DMSGameManager::DeferredLeave(const LeaveDeferral& waiting) {
  // Stand is tested first and would win if both flags were set.
  if (waiting.standUntilNone) return Leave::Stand;
  if (waiting.exitUntilNone) return Leave::Exit;
  return std::nullopt;
}

// ---- The hand-over ------------------------------------------------------------------------

table_common::TableComponents::Hooks DMSGameManager::SharedHooks() {
  // The hooks are only filled in here; nothing runs until a component calls one. Pointers such as
  // chatReceive are looked up at the time of the call, not captured now.
  table_common::TableComponents::Hooks h;
  h.menu.StandFunction = Guard([this] { StandClickEvent(); });
  h.menu.NewTableFunction = Guard([this] { NewTableClickEvent(); });
  h.menu.ExitFunction = Guard([this] { ExitClickEvent(); });
  h.menu.CancelStandFunction = Guard([this] { LocalCancelPlayerStand(); });
  h.menu.CancelExitFunction = Guard([this] { LocalCancelPlayerExit(); });
  h.menu.InSettingFunction = Guard([this] { SettingFunction(); });
  h.buyin.BuyinFunction = Guard([this] { joiningTable(); });
  h.buyin.ExitToStoreFunction = Guard([this] { ExitToStore(); });
  h.chat.SendChatFunction = Guard([this] { SendChat(); });
  h.chat.PresetFunction = Guard([this](platform::ui::Button& button) { SendPreset(button); });
  h.friends.AutoJoinFunction = Guard([this] { checkAutoJoin(); });
  h.friends.ResponseInviteFunction = Guard([this](int64_t code) { ResponseInvite(code); });
  h.gifts.SendEmoticonFunction = Guard([this] { SendEmoticon(); });
  h.gifts.SendGiftOneFunction = Guard([this] { SendGiftOne(); });
  h.gifts.SendGiftAllFunction = Guard([this] { SendGiftAll(); });
  auto openChat = Guard([this] {
    if (with_.chatReceive) with_.chatReceive->OpenChatCanvas();
  });
  h.profile.ChatSelfFunction = openChat;
  h.profile.ChatOtherFunction = openChat;
  // Neither gift hook is told whose profile is open. OpenGiftCanvas finds that in
  // clickedProfileSeatId, which LocalPlayerGetProfile leaves behind.
  h.profile.giftSelfFunction = Guard([this] { OpenGiftCanvas(); });
  h.profile.giftOtherFunction = h.profile.giftSelfFunction;
  h.profile.ExitToStoreFunction = Guard([this] { ExitToStore(); });
  h.profile.CancelExitToStoreFunction = Guard([this] { CancelExitToStoreEvent(); });
  return h;
}

void DMSGameManager::BindServices(foundation::PopupRedirect* redirect) {
  // Components that aren't there are skipped one by one, but without the UI manager the chat, gift
  // and profile buttons stay unbound.
  if (redirect) redirect->ChangeTableDelegateMethod = Guard([this] { GetPlayNow(); });
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatarPathFunction = Guard([this] { LoadAvatarPath(); });
  if (with_.notices) with_.notices->AssignAutoJoin(Guard([this] { checkAutoJoin(); }));
  DMSUIManager* view = with_.uiManager_;
  if (!view) return;
  view->OnChatButtonClickEvent = Guard([this] {
    if (with_.chatReceive) with_.chatReceive->OpenChatCanvas();
  });
  using Slot = DMSUIManager::ButtonEvent DMSUIManager::*;
  // The gift events are four separate fields, so pointers to members let the loop reach them by
  // seat. The table needs an entry for each seat below MAX_PLAYER, or the loop would read past its
  // end.
  constexpr Slot kGiftSlots[] = {&DMSUIManager::OnGift0ButtonEvent, &DMSUIManager::OnGift1ButtonEvent,
                                 &DMSUIManager::OnGift2ButtonEvent, &DMSUIManager::OnGift3ButtonEvent};
  for (int32_t seat = 0; seat < MAX_PLAYER; ++seat) {
    // The seat is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    view->*kGiftSlots[seat] = Guard([this, seat] { GiftClickEvent(seat); });
    view->OnProfileButtonEvent[static_cast<size_t>(seat)] = Guard([this, seat] { LocalPlayerGetProfile(seat); });
  }
}

// ---- Chat ---------------------------------------------------------------------------------

void DMSGameManager::SendChat() {
  if (!with_.chatReceive) return;
  const std::string text = with_.chatReceive->GetChatInput();
  // The chat box empties its field after this call.
  if (!text.empty()) LocalPlayerChat(text);
}

void DMSGameManager::SendPreset(platform::ui::Button& button) {
  // What is sent is the caption as it stands on the button, so changing a label changes the
  // message.
  const platform::ui::Text* label = platform::ui::Caption(&button);
  if (!label) {
    Log::Error(kServicesTitle, "a chat preset without a label");
    return;
  }
  LocalPlayerChat(label->text);
}

void DMSGameManager::PlayerChat(int32_t uid, const std::string& msg) {
  // The uid is looked up before the sound is played, so a line from somebody not seated stays
  // silent and unseen.
  DMSPlayerTemplate* player = PlayerByUid(uid);
  if (!player) {
    Log::Game(kServicesTitle, kNotFound);
    return;
  }
  if (with_.audioManager_) with_.audioManager_->PlayChatClip();
  if (with_.chatReceive) with_.chatReceive->AddChatBubble(player->Username(), msg, player->IsLocal());
  player->AddChatBubbleOnPlayer(msg);
}

void DMSGameManager::PlayerWhisper(int32_t fromuid, const std::string& msg, int32_t touid) {
  DMSPlayerTemplate* receiver = PlayerByUid(touid);
  DMSPlayerTemplate* sender = PlayerByUid(fromuid);
  if (!receiver || !sender) {
    Log::Game(kServicesTitle, kNotFound);
    return;
  }
  // Shown only if the local player is one of the two. A whisper from uid 5 to uid 8 leaves no
  // trace on the screen of uid 3.
  if (receiver->IsLocal() || sender->IsLocal()) {
    if (with_.chatReceive) with_.chatReceive->AddChatBubble(sender->Username(), msg, sender->IsLocal());
    sender->AddChatBubbleOnPlayer(msg);
  }
}

// ---- Emoticons and gifts -------------------------------------------------------------------

void DMSGameManager::SendEmoticon() {
  // SelectedGift doubles as the chosen emoticon here, and 0 means nothing is chosen.
  if (with_.gameAssetLoad && with_.gameAssetLoad->SelectedGift != 0) LocalPlayerEmoticon(with_.gameAssetLoad->SelectedGift);
}

void DMSGameManager::PlayerEmote(int32_t uid, int32_t emoteIndex) {
  try {
    DMSPlayerTemplate* player = PlayerByUid(uid);
    if (!player) {
      Log::Game(kServicesTitle, kNotFound);
      return;
    }
    // Made before the hand-over, so that the folder is there if the emoticon has to be stored. The
    // receiver list passed on is empty, because an emoticon belongs to its sender's seat alone.
    EnsureFolder("emoticon");
    if (with_.gameAssetLoad)
      with_.gameAssetLoad->GotSendEmoticon(localPlayerSeatID_, table_common::GiftEmoticonCustom(
                                                                   player->SeatID(), {}, std::to_string(emoteIndex),
                                                                   0, 0, 0, 0, 0));
  } catch (const std::exception& ex) {
    Log::Error(kServicesTitle, std::string("PlayerEmote: ") + ex.what());
  }
}

void DMSGameManager::GiftClickEvent(int32_t seat) {
  // A tap for an empty seat does nothing. For a taken one this only names the receiver and sends
  // no gift.
  DMSPlayerTemplate* player = PlayerBySeat(seat);
  if (player && with_.gameAssetLoad) with_.gameAssetLoad->AssignReceiver(player->SeatID(), player->Username(), false);
}

void DMSGameManager::OpenGiftCanvas() {
  // The seat comes from the last profile opened, and its player may have stood up since, so he is
  // looked up again.
  DMSPlayerTemplate* player = PlayerBySeat(clickedProfileSeatId);
  table_common::GameAssetLoad* gifts = with_.gameAssetLoad;
  if (!player || !gifts) {
    Log::Error(kServicesTitle, "OpenGiftCanvas: nobody at seat " + std::to_string(clickedProfileSeatId));
    return;
  }
  gifts->AssignReceiver(player->SeatID(), player->Username(), player->IsLocal());
  gifts->OpenGift();
  // SendGiftOne reads this seat when the gift is confirmed.
  gifts->SelectedPlayer = player->SeatID();
}

void DMSGameManager::SendGiftOne() {
  table_common::GameAssetLoad* gifts = with_.gameAssetLoad;
  if (!gifts) return;
  // SelectedPlayer is a seat number and the request needs a uid. The lookup happens at sending
  // time, so a receiver who has left gives a notice instead of a request.
  DMSPlayerTemplate* player = PlayerBySeat(gifts->SelectedPlayer);
  if (!player) {
    ShowPopUpNotif(kMissingPlayerSeconds, StringShortcut::GetText("L_PLAYER_NOT_FOUND", "Player Not Found", 0));
    return;
  }
  LocalPlayerGift(gifts->SelectedGift, gifts->SelectedCategory, {player->UID()});
}

void DMSGameManager::SendGiftAll() {
  table_common::GameAssetLoad* gifts = with_.gameAssetLoad;
  if (!gifts) return;
  // The local player isn't filtered out, so his own uid is in the list as well.
  std::vector<int32_t> uids;
  for (const DMSPlayerTemplate* p : players_)
    if (p) uids.push_back(p->UID());
  LocalPlayerGift(gifts->SelectedGift, gifts->SelectedCategory, uids);
}

void DMSGameManager::PlayerGift(int32_t uid, int32_t giftIndex, const std::vector<int32_t>& toUids,
                                const platform::Decimal&, int32_t category) {
  try {
    DMSPlayerTemplate* sender = PlayerByUid(uid);
    if (!sender) {
      Log::Game(kServicesTitle, "ERROR: player_Gift: player_not_found");
      return;
    }
    Log::Game(kServicesTitle, sender->Username());
    std::vector<int32_t> seats;
    std::string receiverName;
    for (int32_t to : toUids) {
      const DMSPlayerTemplate* receiver = PlayerByUid(to);
      // Receivers no longer seated are skipped. The name kept is that of the last one found, which
      // is enough for a gift to one player.
      if (!receiver) continue;
      seats.push_back(receiver->SeatID());
      receiverName = receiver->Username();
      if (category != kActionGifts && with_.uiManager_ && with_.uiManager_->geController)
        with_.uiManager_->geController->HideGiftButton(receiver->SeatID());
    }
    Log::Game(kServicesTitle, Services::GetDevice().PersistentDataPath() + "/gift/");
    EnsureFolder("gift");
    // Caught separately so that a gift that can't be shown still gets its line in the chat and
    // table log.
    try {
      if (with_.gameAssetLoad)
        with_.gameAssetLoad->GotSendGift(
            localPlayerSeatID_,
            table_common::GiftEmoticonCustom(sender->SeatID(), seats, std::to_string(giftIndex), 0, 0, 0, 0, 0),
            category == kActionGifts);
    } catch (const std::exception& ex) {
      Log::Error(kServicesTitle, std::string("PlayerGift: ") + ex.what());
    }
    // The plural goes by the uids sent, not by the seats found: with three uids and one player
    // still seated the line is told as a gift to several.
    LogBoth(domino::GiftLine(sender->Username(), toUids.size() > 1, receiverName));
  } catch (const std::exception& ex) {
    Log::Error(kServicesTitle, std::string("PlayerGift: ") + ex.what());
  }
}

// ---- Profiles, invitations, avatars and a new table ------------------------------------------

void DMSGameManager::LocalPlayerGetProfile(int32_t seat) {
  try {
    DMSPlayerTemplate* player = PlayerBySeat(seat);
    if (!player) return;
    Log::Game(kServicesTitle, "LocalPlayerGetProfile");
    // The popup opens at once with the picture already at the seat; the request that follows
    // doesn't hold it up.
    if (with_.profile)
      with_.profile->OpenPlayerProfile(player->IsLocal(),
                                       with_.uiManager_ ? with_.uiManager_->AvatarPicture(seat) : nullptr, player->UID());
    platform::OrderedJson body;
    body["sessionId"] = Services::Prefs().GetString(SettingKeys::session_id);
    body["userKey"] = Services::Prefs().GetString(SettingKeys::user_key);
    body["requestUserId"] = player->UID();
    // The send helper masks the session and the key in the log.
    if (!socketError && with_.networkManager_) with_.networkManager_->SendBody("request_profile", body);
    // Remembered for OpenGiftCanvas. It is set last, so if something above throws, the earlier
    // seat stays.
    clickedProfileSeatId = seat;
  } catch (const std::exception& ex) {
    Log::Error(kServicesTitle, std::string("LocalPlayerGetProfile: ") + ex.what());
  }
}

void DMSGameManager::LocalPlayerInvite(int32_t seatId) {
  // Only an empty seat can be offered. The seat number serves this test and the log; the friend
  // list isn't told about it.
  if (PlayerBySeat(seatId)) return;
  Log::Game(kServicesTitle, "Invite Player to Seat " + std::to_string(seatId));
  if (with_.friendList) with_.friendList->OpenFriendList();
}

void DMSGameManager::ResponseInvite(int64_t responseCode) {
  ShowPopUpNotif(kInviteNoticeSeconds, table_common::InviteNotice(responseCode));
}

void DMSGameManager::LoadSeatAvatar(const DMSPlayerTemplate& player) {
  // Both the loader and the UI manager are needed, since the picture to fill belongs to the seat's
  // view.
  if (with_.avatarLoad && with_.uiManager_)
    with_.avatarLoad->LoadAvatar(player.IsLocal(), player.avatarName(), with_.uiManager_->AvatarPicture(player.SeatID()),
                                 player.oAuthID());
}

void DMSGameManager::LoadAvatarPath() {
  // Asked for even while the retry popup is up.
  if (with_.networkManager_) with_.networkManager_->Send("get_avatar");
}

void DMSGameManager::GetPlayNow() {
  // The table record's list is not written, so the server hears {}.
  if (with_.networkManager_) with_.networkManager_->SendBody("play_now", platform::OrderedJson::object());
}

// ---- Standing up and leaving -----------------------------------------------------------------

void DMSGameManager::StandClickEvent() {
  table_common::Menu* menu = with_.menu;
  // A spectator has nothing to stand up from, so only the menu is put back to its standing look.
  // For a seated player the menu's auto-stand switch decides: on asks to stand, off takes the
  // request back.
  if (localPlayerSeatID_ < 0) {
    if (menu) menu->Standing();
  } else if (menu && menu->GetAutoStand()) {
    LocalPlayerStand();
  } else {
    LocalCancelPlayerStand();
  }
}

void DMSGameManager::LocalPlayerStand() {
  if (localPlayerSeatID_ < 0) return;
  if (const auto waiting = DeferLeave(Leave::Stand, gameFinished, isPlaying)) {
    ShowPopUpNotif(kLeaveNoticeSeconds, StringShortcut::GetText(
                                            "L_AUTO_STAND_OVER", "You will stand automatically when the round is over", 0));
    // Both flags are assigned, so asking to stand cancels an exit that was waiting. Nothing has
    // been sent to the server at this point.
    delayStandUntilNone = waiting->standUntilNone;
    delayExitUntilNone = waiting->exitUntilNone;
    return;
  }
  StartStep(StandLater());
}

void DMSGameManager::LocalCancelPlayerStand() {
  isExit = false;
  // Without this, a stand parked earlier would still be carried out by RunDelayedStandExit.
  delayStandUntilNone = false;
  if (!socketError && with_.networkManager_) with_.networkManager_->Send("cancel_player_stand");
  Log::Game(kServicesTitle, "Emit Stand");
}

void DMSGameManager::ExitClickEvent() {
  // The click names its own destination, so an earlier wish for a friend's table or the store is
  // dropped first. ExitTarget tests those two before the menu's choice and would follow them
  // otherwise.
  GlobalVariable::isAutoJoin = false;
  isExitingToStore = false;
  if (with_.uiManager_) with_.uiManager_->menuTableExit = 2;
  if (with_.menu && with_.menu->GetAutoExit())
    LocalPlayerExit();
  else
    LocalCancelPlayerExit();
}

void DMSGameManager::NewTableClickEvent() {
  GlobalVariable::isAutoJoin = false;
  isExitingToStore = false;
  isExit = false;
  // Marks the exit as a move to another table; ExitTarget turns 1 into the table selection.
  if (with_.uiManager_) with_.uiManager_->menuTableExit = 1;
  if (with_.menu && with_.menu->GetAutoTable())
    LocalPlayerExit();
  else
    LocalCancelPlayerExit();
}

void DMSGameManager::ExitToStore() {
  if (with_.menu) with_.menu->OnClickStore();
  // Only the destination is noted here. isAutoJoin has to be cleared with it, because ExitTarget
  // tests the friend's table before the store.
  isExitingToStore = true;
  GlobalVariable::isAutoJoin = false;
}

void DMSGameManager::LocalPlayerExit() {
  // A parked exit returns before isExit is set, so until RunDelayedStandExit calls again the
  // player is still treated as staying. Once isExit is set, PlayerStand stops asking for the
  // profile and the chips, and doesn't start another exit.
  if (const auto waiting = DeferLeave(Leave::Exit, gameFinished, isPlaying)) {
    ShowPopUpNotif(kLeaveNoticeSeconds, StringShortcut::GetText(
                                            "L_AUTO_EXIT_OVER", "You will exit automatically when the round is over", 0));
    delayStandUntilNone = waiting->standUntilNone;
    delayExitUntilNone = waiting->exitUntilNone;
    return;
  }
  if (!socketError && with_.networkManager_) with_.networkManager_->Send("exit_room");
  Log::Game(kServicesTitle, "Emit Exit Room");
  // Counted as asked for even while the retry popup holds the request back.
  isExit = true;
}

void DMSGameManager::LocalCancelPlayerExit() {
  isExit = false;
  // Takes back an exit that was only parked, while the message below takes back one the server
  // already knows of.
  delayExitUntilNone = false;
  if (!socketError && with_.networkManager_) with_.networkManager_->Send("cancel_exit_room");
}

void DMSGameManager::RunDelayedStandExit() {
  // The flags are read and cleared before acting. LocalPlayerExit may park the exit again, and
  // clearing them afterwards would lose it.
  const std::optional<Leave> leave = DeferredLeave({delayStandUntilNone, delayExitUntilNone});
  delayStandUntilNone = false;
  delayExitUntilNone = false;
  if (!leave) {
    Log::Error(kServicesTitle, "Didn't delay stand nor exit");
  } else if (*leave == Leave::Stand) {
    StartStep(StandLater());
  } else {
    LocalPlayerExit();
  }
}

void DMSGameManager::checkAutoJoin() {
  isExitingToStore = false;
  if (with_.menu) with_.menu->OnClickAutoJoin();
  // With no game going on for this player the exit starts at once. Otherwise he only gets a
  // notice, and PlayerStand starts the exit later when it finds isAutoJoin set.
  if (CurrentState == DMSGameState::None || !isPlaying) {
    LocalPlayerExit();
    return;
  }
  ShowPopUpNotif(kAutoJoinNoticeSeconds, StringShortcut::GetText("L_AUTOMATICLY_JOIN_GAME_LOG",
                                                                 "You will join automatically when your game is over", 0));
}

void DMSGameManager::ExitConfirmed() {
  // The flags are gathered into one record so that ExitTarget can decide without reading globals;
  // the stored settings reach it through the function passed along.
  ExitFacts facts;
  facts.isAutoJoin = GlobalVariable::isAutoJoin;
  facts.targetGameCode = GlobalVariable::targetGameCode;
  facts.isExitingToStore = isExitingToStore;
  facts.menuTableExit = with_.uiManager_ ? with_.uiManager_->menuTableExit : 0;
  const ExitRoute route = ExitTarget(facts, [](const std::string& key) { return Services::Prefs().GetInt(key); });
  if (route.unknownGame)
    Log::Error(kServicesTitle, "exit_room: the friend's game code \"" + facts.targetGameCode.substr(0, 16) +
                                   "\" names no game; back to the lobby");
  if (route.clearAutoJoin) GlobalVariable::isAutoJoin = false;
  if (route.storeFriendTable) Services::Prefs().SetInt(SettingKeys::table_id, GlobalVariable::tableId);
  // An empty name means this exit doesn't go that way, and the global keeps what it had.
  if (!route.goToLobbyGame.empty()) GlobalVariable::goToLobbyGame = route.goToLobbyGame;
  if (!route.goToSelectTable.empty()) GlobalVariable::goToSelectTable = route.goToSelectTable;
  if (route.goToShop) GlobalVariable::goToShop = true;
  if (route.downloadNotice) {
    ShowPopUpNotif(static_cast<float>(kFriendGameNoticeSeconds),
                   StringShortcut::GetText("L_DOWNLOAD_GAME", "L_DOWNLOAD_GAME", 0));
    StartStep(LeaveAfterNotice(kFriendGameNoticeSeconds, route.scene));
    // The scene change is left to the step just started; going on would change the scene before
    // the notice could be read.
    return;
  }
  ChangeScene(route.scene);
}

// The scene is taken by value: the coroutine outlives ExitConfirmed, and a reference to its local
// route would dangle after the wait.
platform::Step DMSGameManager::LeaveAfterNotice(double seconds, std::string scene) {
  co_await platform::WaitSeconds(seconds);
  ChangeScene(scene);
}

// ---- Settings and the back key ------------------------------------------------------------------

void DMSGameManager::SettingFunction() {
  if (with_.uiManager_) with_.uiManager_->OnSettingSliderClick();
  if (with_.gameAssetLoad) with_.gameAssetLoad->VolumeUpdate();
  // Only switching off is passed on, and only if auto play is running. A setting never stored
  // reads as 0, which counts as off.
  if (Services::Prefs().GetInt(SettingKeys::auto_play, 0) == 0 && isAutoPlay_) {
    Log::Game(kServicesTitle, "emit autoplay");
    // Switched off on the server even while the retry popup is up.
    if (with_.networkManager_) with_.networkManager_->Send("set_autoplay");
  }
}

void DMSGameManager::ClosePopUp() {
  // The scoreboard isn't among the shared popups, so it is closed separately below.
  table_common::CloseSharedPopups(with_.gameAssetLoad, with_.profile, with_.chatReceive, with_.friendList,
                                  with_.report);
  if (with_.scoreBoard_) with_.scoreBoard_->Popdown();
}

void DMSGameManager::Update() {
  // Acts on the press itself, not while the key is held. One press closes the popups, the buy-in
  // panel and the menu together, and it doesn't leave the table.
  if (!GetRuntime().GetInput().GetKeyDown(platform::Key::Back)) return;
  ClosePopUp();
  if (with_.buyin) with_.buyin->OnClickBuyinPanel(false);
  if (with_.menu) with_.menu->CloseMenu();
}

}  // namespace susun
