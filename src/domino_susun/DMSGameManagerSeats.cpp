// The controller's seats: the sit request, the server's joins and stands
// (held until the room is built, then replayed in arrival order) and the
// local seat given back after a reload.
#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "domino_susun/DMSDominoCounted.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SeatPlaces.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "table_common/Buyin.h"
#include "table_common/ChatLogLine.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftSeats.h"
#include "table_common/Menu.h"

namespace susun {

using foundation::GlobalVariable;
using platform::Decimal;
using platform::Log;

namespace {

// Keeps players_, the list of seated players, in step with the server's messages, and the seat
// views in step with that list. A sit request runs from SeatClickEvent through the buy-in panel to
// joiningTable and goes out as player_join; sending it seats nobody, a join message does. Messages
// that come before hasJoinRoom_ is set wait in heldSeatMessages_. Seat numbers are the server's,
// while places on screen are counted from localPlayerSeatID_, so that field has to be right before
// GetGameSeat or PlaceSeats runs. PlayerReconnect creates no player; it restores one already in
// the list.
constexpr const char* kSeatsTitle = "DMS";

}  // namespace

// Turns a server seat into a place on screen, with the local player at place 0. With four seats
// and the local player at seat 2, seat 1 gives (1 + 4 - 2) % 4 = 3. Without a local seat the id is
// -1, which counts as 0, so places equal seat numbers.
int32_t DMSGameManager::GetGameSeat(int32_t targetSeat) const {
  // MAX_PLAYER is added first because % keeps the sign of a negative left side in C++.
  return (targetSeat + MAX_PLAYER - std::max(localPlayerSeatID_, 0)) % MAX_PLAYER;
}

// Rebuilds the whole gift list from players_, so it has to run after the list changes. A seat
// without a gift button or an emoticon anchor uses its own position instead.
void DMSGameManager::initGift() {
  table_common::GiftEmoticonController* gifts = with_.uiManager_ ? with_.uiManager_->geController : nullptr;
  if (!gifts) return;
  std::vector<table_common::GiftSeat> seated;
  for (const DMSPlayerTemplate* p : players_) {
    const platform::ui::Vec2 at = p->GetNode().WorldPosition();
    const platform::ui::Vec2 gift = p->giftButton ? p->giftButton->GetNode().WorldPosition() : at;
    // The shared gift button goes over the seat's own and takes its presses:
    // the seat's stays its anchor, out of sight.
    if (p->giftButton) p->giftButton->GetNode().SetActive(false);
    seated.push_back({gift, p->emoticonAnim ? p->emoticonAnim->WorldPosition() : at, p->Username(), p->SeatID(),
                      p->IsLocal()});
  }
  table_common::SeatGiftPlayers(*gifts, seated);
}

void DMSGameManager::LogBoth(const std::string& line) {
  table_common::AddChatAndTableLog(with_.chatReceive, line);
}

void DMSGameManager::ShowPassButton(bool shown) { platform::ui::SetShown(with_.passBtn_, shown); }
void DMSGameManager::ShowBlocker(bool shown) {
  // The blocker changes before the loop, because FollowBlocker reads its new state through
  // BlockerShown.
  platform::ui::SetShown(with_.preventClick, shown);
  for (DMSPlayerTemplate* p : players_) FollowBlocker(*p);
}

// A table without a blocker counts as not blocked, so the hands keep taking taps.
bool DMSGameManager::BlockerShown() const { return with_.preventClick && with_.preventClick->ActiveSelf(); }

void DMSGameManager::FollowBlocker(DMSPlayerTemplate& seat) const {
  // The blocker lies under the seats, so their own buttons stay usable; the
  // hands over it let its taps through to it while it shows.
  if (seat.hand_) seat.hand_->GetNode().GetOrAdd<platform::ui::CanvasGroup>().blocksRaycasts = !BlockerShown();
}

// ---- The sit request -----------------------------------------------------------------

void DMSGameManager::SeatClickEvent(int32_t seatId) {
  // Leaves before chosenSeatId_ is touched, so a second tap during the delay can't change the seat
  // the open buy-in panel is for.
  if (isOnDelay_) return;
  DelayCommand(static_cast<float>(kSeatLockSeconds));
  chosenSeatId_ = seatId;
  if (with_.buyin) with_.buyin->OnClickBuyinPanel(true);
}

void DMSGameManager::joiningTable() {
  if (!with_.buyin) return;
  // The amount and the auto buy-in choice are read before the panel is closed.
  LocalPlayerJoinTable(with_.buyin->BuyinValue, chosenSeatId_, with_.buyin->GetAutoBuyin());
  with_.buyin->OnClickBuyinPanel(false);
}

void DMSGameManager::LocalPlayerJoinTable(const Decimal& chipSelected, int32_t seatSelected, bool autoBuyIn) {
  if (LocalPlayer()) return;
  N::DMSPlayerJoinJSON body;
  body.uid = LocalPlayerUID;
  body.username = LocalPlayerUsername;
  body.seatid = seatSelected;
  body.chip = chipSelected;
  body.autoBuy = autoBuyIn;
  if (!socketError && with_.networkManager_) with_.networkManager_->SendRecord("player_join", body);
  // Recorded whether or not the request went out. The next join that passes PlayerJoin's checks
  // puts it back to -1.
  GlobalVariable::buyIn = chipSelected;
}

// ---- Joins and stands ------------------------------------------------------------------

void DMSGameManager::ProcessPlayerJoin(const N::DMSFromServerPlayerJoinJSON& join) {
  if (!hasJoinRoom_) {
    heldSeatMessages_.emplace_back(join);
    return;
  }
  const bool local = join.uid == LocalPlayerUID;
  // Set before PlayerJoin, which works out places from it.
  if (local) localPlayerSeatID_ = join.seatid;
  PlayerJoin(join.uid, join.username, join.avatar, join.oauthid, join.chip, join.seatid, local);
}

void DMSGameManager::ProcessPlayerStand(const N::DMSFromServerPlayerStandJSON& stand) {
  if (!hasJoinRoom_) {
    heldSeatMessages_.emplace_back(stand);
    return;
  }
  PlayerStand(stand.uid, stand.seatid);
}

void DMSGameManager::ProcessPendingSeatMessages() {
  // The exchange empties the member before the first replay, so a message held during the loop
  // lands in a fresh list and can't disturb the iteration.
  for (const HeldSeatMessage& held : std::exchange(heldSeatMessages_, {})) {
    std::visit(
        [this](const auto& m) {
          // Decided at compile time, so each branch only has to compile for its own record. A
          // replayed join is passed on as not local and leaves localPlayerSeatID_ alone.
          if constexpr (std::is_same_v<std::decay_t<decltype(m)>, N::DMSFromServerPlayerJoinJSON>)
            PlayerJoin(m.uid, m.username, m.avatar, m.oauthid, m.chip, m.seatid, false);
          else
            PlayerStand(m.uid, m.seatid);
        },
        held);
  }
}

// Moves each seated player to the place counted from the present local seat. Hands are turned only
// when asked for and only from ShowCard on; with false this is a plain move.
void DMSGameManager::PlaceSeats(bool openHands) {
  for (DMSPlayerTemplate* p : players_) {
    const int32_t place = GetGameSeat(p->SeatID());
    p->ChangeSeat(place);
    if (openHands && CurrentState >= DMSGameState::ShowCard) p->HandFaceUpFinal(false, place);
  }
}

void DMSGameManager::PlayerJoin(int32_t uid, const std::string& username, int32_t avatar, const std::string& oauthid,
                                const Decimal& chip, int32_t seatid, bool islocal) {
  // A uid already seated is ignored before anything changes, so a held join for someone the list
  // already has can't seat him twice.
  if (PlayerByUid(uid)) {
    Log::Game(kSeatsTitle,
              "Player already exist. Seatid " + std::to_string(seatid) + ", uid " + std::to_string(uid));
    return;
  }
  DMSUIManager* view = with_.uiManager_;
  // The range check comes first: a seat of -1 cast to size_t would index far outside playerSeats_.
  if (!SeatPlaces::Valid(seatid) || !view || !view->playerSeats_[static_cast<size_t>(seatid)]) {
    Log::Error(kSeatsTitle, "player_join: seat " + std::to_string(seatid) + " is off the table; dropped");
    return;
  }
  GlobalVariable::buyIn = -1;
  const int32_t place = SeatPlaces::PlaceOf(seatid, localPlayerSeatID_);
  // Has to come before the seat's own buttons are hidden. The newcomer isn't in players_ yet, so
  // this call turns on an invite at his seat too, and the next line takes it off.
  if (islocal) ShowInvitesOnEmptySeats();
  view->invBtnInactive(seatid);
  view->seatBtnInactive(seatid);
  if (islocal)
    view->EnlargeAvatar(seatid);
  else
    view->MinimizeAvatar(seatid);
  DMSPlayerTemplate& seat = DMSPlayerTemplate::Create(*view->playerSeats_[static_cast<size_t>(seatid)], username,
                                                      islocal, {this, with_.audioManager_});
  seat.GetNode().SetSiblingIndex(3);
  // A seat created while the blocker shows would otherwise keep its hand in the way of the taps.
  FollowBlocker(seat);
  seat.InitPlayer(uid, username, chip, seatid, place, avatar, oauthid, false, islocal);
  seat.avatarName(avatar);
  seat.oAuthID(oauthid);
  BindGiftButton(seat);
  Log::Game(kSeatsTitle, "Init player! name: " + username + ", seatid: " + std::to_string(seatid) +
                             ", localseatid: " + std::to_string(place));
  platform::ui::SetShown(view->playerAvatar[static_cast<size_t>(seatid)], true);
  view->AvatarWait(seatid, true);
  LoadSeatAvatar(seat);
  // From here on the loops over players_ include the newcomer; initGift and PlaceSeats below
  // depend on that.
  players_.push_back(&seat);
  seat.WaitNewRound();
  initGift();
  LogBoth(username + " " + foundation::StringShortcut::GetText("L_SIT_WAIT", "sit and wait game", 2));
  if (islocal) {
    // The chips taken to the table leave the local player's balance, so this is done for the local
    // join only.
    GlobalVariable::playerChip = GlobalVariable::playerChip - chip;
    view->movePlayerSeat(seatid);
    view->chatPanelActive();
    if (with_.gameAssetLoad) with_.gameAssetLoad->IsSeated = true;
    if (with_.menu) {
      with_.menu->Sitting();
      with_.menu->DelayReenableButton();
    }
    // -1 means no first turn is known. The local player's own seat is place 0; with four seats,
    // the local player at 2 and the first turn at 1, the icon goes to place 3.
    if (FirstTurnSeatId != -1) {
      if (FirstTurnSeatId == seatid)
        view->MoveDIcon(0, true, false);
      else
        view->MoveDIcon(GetGameSeat(FirstTurnSeatId), false, true);
    }
    // The origin of the places has just become this seat, so the players seated earlier must move
    // as well.
    PlaceSeats(true);
  }
  if (with_.loadingManager) with_.loadingManager->StopLoading();
}

void DMSGameManager::ShowInvitesOnEmptySeats() {
  DMSUIManager* view = with_.uiManager_;
  if (!view) return;
  view->AllInviteBtnActive();
  // A seated player's avatar wears no invite.
  for (const DMSPlayerTemplate* p : players_) view->invBtnInactive(p->SeatID());
}

void DMSGameManager::PlayerStand(int32_t uid, int32_t seatid) {
  // Seat and uid must both match, so a late stand can't remove somebody who has since taken the
  // seat.
  DMSPlayerTemplate* player = PlayerBySeatAndUid(seatid, uid);
  if (!player) {
    Log::Game(kSeatsTitle, ".....ERROR: PlayerStand( " + std::to_string(seatid) + "): player_not_found");
    return;
  }
  DMSUIManager* view = with_.uiManager_;
  // Counted while the leaver is still in the list: 3 means two stay and the icon is moved, 2 means
  // one stays and it is returned.
  const size_t seated = players_.size();
  if (player->IsLocal()) {
    if (with_.menu) with_.menu->Standing();
    if (view) {
      view->chatPanelInactive();
      view->DelaySeat();
    }
    if (with_.chatReceive) with_.chatReceive->CloseChatCanvas();
    ShowBlocker(false);
    isPlaying = false;
    isAutoPlay_ = false;
    if (!isExit) RequestProfileLater();
    if (view) {
      view->resetSeat();
      view->AutoPlayOff();
    }
    // Later GetGameSeat calls now give plain seat numbers; the loop below passes the same numbers
    // directly.
    localPlayerSeatID_ = -1;
    if (with_.gameAssetLoad) with_.gameAssetLoad->IsSeated = false;
    for (DMSPlayerTemplate* p : players_) {
      if (view) {
        if (seated >= 3 && FirstTurnSeatId == p->SeatID())
          view->MoveDIcon(FirstTurnSeatId, false, true);
        else if (seated < 3)
          view->ReturnDIcon();
      }
      p->LocalPlayerPerspectiveSeatID(p->SeatID());
      p->ChangeSeat(p->SeatID());
      // The leaver is still in players_ here, so his own hand has to be left out by the IsLocal
      // test.
      if (CurrentState > DMSGameState::ActionDone && !p->IsLocal()) p->HandFaceUpFinal(false, p->SeatID());
    }
    // On the way to a friend's table the buy-in is kept.
    if (!GlobalVariable::isAutoJoin) GlobalVariable::buyIn = -2;
    platform::Services::Prefs().SetInt(foundation::SettingKeys::seat_id, -1);
    if (!isExit && !socketError && with_.networkManager_) with_.networkManager_->Send("user_chip");
  }
  if (view) {
    platform::ui::SetShown(view->playerAvatar[static_cast<size_t>(seatid)], false);
  }
  LogBoth(player->Username() + " " + foundation::StringShortcut::GetText("L_STAND", "stand", 2));
  // The name is logged before this and the pointer leaves the list before the seat is destroyed,
  // so no later loop meets a dead seat.
  std::erase(players_, player);
  player->GetNode().Destroy();
  if (view) {
    if (LocalPlayer()) {
      view->invBtnActive(seatid);
    } else {
      // Without a local player the view is a spectator's: empty seats offer a place to sit instead
      // of an invite.
      for (int32_t seat = 0; seat < MAX_PLAYER; ++seat)
        if (!PlayerBySeat(seat)) {
          view->invBtnInactive(seat);
          view->seatBtnActive(seat);
        }
    }
  }
  if (view && view->geController) view->geController->PlayerStand(seatid);
  initGift();
  // A friend's table waits: a stand at this one is the moment to go there.
  if (GlobalVariable::isAutoJoin && !isExit) LocalPlayerExit();
  // One player can't play a round alone, so whoever is left goes back to waiting.
  if (players_.size() <= 1)
    for (DMSPlayerTemplate* p : players_) {
      p->WaitNewRound();
      if (view) view->AvatarWait(p->SeatID(), true);
    }
}

// ---- Back at the own seat after a reload ----------------------------------------------------

void DMSGameManager::PlayerReconnect(int32_t seatid, const std::vector<int32_t>& cardsIndex, bool isAuto) {
  foundation::LoadingManager* loading = with_.loadingManager;
  if (loading) loading->StartLoading();
  DMSPlayerTemplate* player = LocalPlayerAt(seatid);
  if (!player) {
    Log::Game(kSeatsTitle, "RECONNECT_ERROR: player_not_found");
    // Nothing follows that would take the indicator down.
    if (loading) loading->StopLoading();
    return;
  }
  DMSUIManager* view = with_.uiManager_;
  player->ReconnectPlayer();
  LocalPlayerUID = player->UID();
  // Provisional: it is taken back below when the player turns out not to be in the round.
  isPlaying = true;
  localPlayerSeatID_ = seatid;
  PlaceSeats(true);
  if (view) {
    ShowInvitesOnEmptySeats();
    view->seatBtnInactive(seatid);
    view->EnlargeAvatar(seatid);
    view->chatPanelActive();
    view->prizePool(RoomTotalBet);
    view->HideSeatButton();
  }
  if (with_.menu) with_.menu->Sitting();
  if (with_.gameAssetLoad) with_.gameAssetLoad->IsSeated = true;
  std::vector<TilePair> tiles;
  // Bad indexes are dropped, so tiles may end up shorter than cardsIndex; the steps below go by
  // tiles.
  for (int32_t index : cardsIndex) {
    if (!DMSDeck::ValidIndex(index)) {
      Log::Error(kSeatsTitle, "player_reconnect: tile " + std::to_string(index) + " is not a tile; dropped");
      continue;
    }
    tiles.push_back(DMSDeck::GetDominoByIndex(index));
  }
  // Equal counts are overwritten in place, otherwise the hand is dealt afresh. If one of 7 indexes
  // is bad, 6 tiles remain: a hand of 6 is overwritten, a hand of 7 is discarded first.
  if (player->CardCount() != static_cast<int32_t>(tiles.size())) {
    player->Discard(false);
    for (const TilePair& t : tiles) player->AddCard(t);
  } else {
    for (size_t i = 0; i < tiles.size(); ++i) player->SetCard(static_cast<int32_t>(i), tiles[i]);
  }
  if (with_.dominoCounted_)
    for (const TilePair& t : tiles) with_.dominoCounted_->cardCount(t[0], t[1]);
  if (view && FirstTurnSeatId != -1) {
    if (FirstTurnSeatId == seatid)
      view->MoveDIcon(0, true, false);
    else
      view->MoveDIcon(GetGameSeat(FirstTurnSeatId), false, false);
  }
  player->HandFaceUp(false, false);
  if (view) view->DominoCountActive(true);
  if (player->IsPlay()) {
    player->StartNewRound();
  } else {
    if (view) {
      view->AvatarWait(seatid, true);
      view->DominoCountActive(false);
    }
    isPlaying = false;
  }
  if (view) view->movePlayerSeat(seatid);
  if (isAuto) {
    if (view) view->AutoPlayOn(false);
    isAutoPlay_ = true;
    ShowBlocker(true);
  }
  // Worked out once before CheckAutoPass, so the steps on both sides of PlaceSeats follow the same
  // answer.
  const bool ownTurn = CurrentState == DMSGameState::PlayerTurn && roomCurrentTurnSeatID_ == seatid;
  if (ownTurn) CheckAutoPass();
  PlaceSeats(false);
  if (ownTurn) {
    if (view) {
      view->PrizePoolActive(true);
      view->DominoCountActive(true);
    }
    // Comes after the last PlaceSeats, which may still have moved the seat.
    player->ResetSpawnPos();
  }
  if (loading) loading->StopLoading();
}

}  // namespace susun
