// The controller's seats: joins, stands, the local player's reconnect and
// the chip counts the server reports.
#include <algorithm>
#include <exception>
#include <string>

#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/SeatRules.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "table_common/Buyin.h"
#include "table_common/ChatLogLine.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/Menu.h"

namespace qiuqiu {

using foundation::GlobalVariable;
using foundation::StringShortcut;
using platform::Decimal;
using platform::Log;

namespace {

constexpr const char* kSeatsTitle = "DMQ";

// The perspective seat when the local player sits at `localSeat`: seat -
// max(localSeat, 0), wrapped once.
int32_t TurnedSeat(int32_t seat, int32_t localSeat, int32_t seats) {
  // With six seats and the local player in seat 4, seat 4 becomes 0, seat 5 becomes 1 and seat 0
  // gives -4, wrapped to 2. With a localSeat of -1 nothing turns and each seat keeps its own
  // number.
  const int32_t p = seat - std::max(localSeat, 0);
  return p < 0 ? p + seats : p;
}

}  // namespace

// An exception ends the handler but not the program, and what was changed before the throw stays
// changed. Only types derived from std::exception are caught. The body has finished when this
// returns, so the lambdas may capture locals by reference.
void DMQGameManager::Catching(const char* what, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    Log::Error(kSeatsTitle, std::string(what) + ": " + e.what());
  }
}

void DMQGameManager::ChatAndTableLog(const std::string& line) {
  table_common::AddChatAndTableLog(with_.chatReceive, line);
}

void DMQGameManager::joiningTable() {
  if (table_common::Buyin* buyin = with_.buyin) {
    // The buy-in panel's values are read before it is closed.
    LocalPlayerJoinTable(chosenSeatid_, buyin->BuyinValue, buyin->GetAutoBuyin());
    buyin->OnClickBuyinPanel(false);
  }
}

void DMQGameManager::PlayerJoin(const FromServerPlayerJoinJSON& join, bool local) {
  Catching("PlayerJoin", [&] {
    // A repeated join for a uid already seated is logged and leaves all state untouched, including
    // the flags set just below.
    if (SeatedByUid(join.uid)) {
      Log::Game(kSeatsTitle, "Player already exist. Seatid " + std::to_string(join.seatid) + ", uid " +
                                 std::to_string(join.uid));
      return;
    }
    isSpectator = false;
    JoinDelayed = false;
    GlobalVariable::buyIn = -1;
    DMQUIManager* view = with_.uiManager;
    const int32_t seat = join.seatid;
    if (!view || seat < 0 || seat >= MAX_PLAYER) {
      Log::Error(kSeatsTitle, "PlayerJoin: seat " + std::to_string(seat) + " has no place; dropped");
      return;
    }
    // The range was checked above, so this index fits the seat arrays. A local player is placed
    // under a different node from the others, and a seat without such a node ends the join before
    // anything is created.
    const auto s = static_cast<size_t>(seat);
    platform::ui::Node* spawn = local ? view->localPlayerSpawn_[s] : view->playerSpawn_[s];
    if (!spawn) return;
    // Whoever the client still has in this seat is removed first, so the new widget does not share
    // it with an old one.
    ClearPlayer(seat);
    DMQPlayerTemplate& w = DMQPlayerTemplate::Create(*spawn, join.username, local, with_.dealerPosition);
    w.InitPlayer(join.uid, join.username, join.chip, join.avatar, join.oauthid, seat,
                 GetGameSeat(seat), maxPlayer_, local);
    w.WaitNewRound();
    view->AvatarWaiting(seat, true);
    // The widget must be listed before SeatLocalJoiner runs, because TurnEverySeat walks players_
    // and would otherwise leave the newcomer unturned.
    players_.push_back(&w);
    initGift();

    if (local) {
      if (with_.avatarLoad) with_.avatarLoad->LoadAvatar(true, join.avatar, view->playerProfilePicture_[s], join.oauthid);
      // The chips brought to the table come off the player's own count: 5000 with a join of 2000
      // leaves 3000.
      GlobalVariable::playerChip = GlobalVariable::playerChip - join.chip;
      SeatLocalJoiner(seat);
    } else {
      if (with_.avatarLoad)
        with_.avatarLoad->LoadAvatar(false, join.avatar, view->playerProfilePicture_[s], join.oauthid);
      w.HandSeatIDInit();
      view->AdjustSeat(seat, w.LocalPlayerPerspectiveSeatID());
      view->MinimizeAvatarSize(seat, w.LocalPlayerPerspectiveSeatID());
      view->HideSeatButton(seat);
    }
    // The list is kept in seat order. Only pointers are moved, so the reference to the new widget
    // stays valid.
    std::stable_sort(players_.begin(), players_.end(),
                     [](const DMQPlayerTemplate* a, const DMQPlayerTemplate* b) { return a->SeatID() < b->SeatID(); });
    view->AvatarPicture(seat, true);
    ChatAndTableLog(join.username + " " + StringShortcut::GetText("L_SIT_WAIT", "sit and wait game", StringShortcut::kLower));
  });
}

// The caller has already checked that a view exists, so it is used here without a test.
// LocalPlayerSeatID has to hold the new seat before TurnEverySeat is called, as all perspectives
// are worked out from it.
void DMQGameManager::SeatLocalJoiner(int32_t seat) {
  DMQUIManager* view = with_.uiManager;
  view->movePlayerSeat(seat);
  if (DMQBetController* bets = with_.betController) {
    if (maxPlayer_ == DMQUIManager::kFourSeats) bets->InitBetTable(true);
    bets->localPlayerSeatId = seat;
  }
  TurnEverySeat();
  view->EnlargeAvatarSize(seat);
  view->HideSeatButton();
  view->HideSeatButton(seat);
  if (with_.gameAssetLoad) {
    with_.gameAssetLoad->IsSeated = true;
    platform::ui::SetShown(with_.gameAssetLoad->EmoticonButton, true);
  }
  view->ShowSeatedControls(true);
  if (with_.menu) {
    with_.menu->Sitting();
    with_.menu->DelayReenableButton();
  }
  // The stored table data is dropped once the local player is seated.
  GlobalVariable::dataTable.clear();
}

// Every seated player turned so that the local player sits at the bottom;
// the old perspective is kept for the view's rotation.
void DMQGameManager::TurnEverySeat() {
  DMQUIManager* view = with_.uiManager;
  for (DMQPlayerTemplate* p : players_) {
    // The old perspective must be copied before the next line overwrites it.
    p->PreviousSeatID(p->LocalPlayerPerspectiveSeatID());
    p->LocalPlayerPerspectiveSeatID(TurnedSeat(p->SeatID(), LocalPlayerSeatID, maxPlayer_));
    p->HandSeatIDInit();
    p->BetContainerAdjustPos();
    MoveBetContainer(p->SeatID());
    if (view) {
      view->AvatarPicture(p->SeatID(), true);
      // The local player's avatar is left out here; SeatLocalJoiner enlarges it after the turn.
      if (!p->IsLocal()) view->AdjustSeat(p->SeatID(), p->LocalPlayerPerspectiveSeatID());
    }
    p->FacedownHandposReset();
  }
}

void DMQGameManager::PlayerStand(int32_t uid, int32_t seat) {
  Catching("PlayerStand", [&] {
    DMQPlayerTemplate* p = SeatedByUid(uid);
    // Both uid and seat have to match, so a message about a seat the player no longer holds
    // changes nothing.
    if (!p || p->SeatID() != seat) {
      Log::Error(kSeatsTitle, ".....ERROR: PlayerStand( " + std::to_string(uid) + "): player_not_found");
      return;
    }
    // The timer goes only when the turn belongs to the one leaving; otherwise it is another
    // player's and has to run on.
    if (CurrentState == GameState::PlayerTurn && RoomCurrentTurnSeatID == seat) DestroyTimer();
    DMQUIManager* view = with_.uiManager;
    DMQBetController* bets = with_.betController;
    // The count and the name are saved now because both are needed after the player has left the
    // lists and his widget is destroyed.
    const size_t seatedBefore = players_.size();
    const std::string username = p->Username();
    if (p->IsLocal()) {
      LocalPlayerSeatID = SelectedSeatID = -1;
      isPlaying = isAutoPlay = false;
      if (!GlobalVariable::isAutoJoin) GlobalVariable::buyIn = -2;
      if (bets) bets->localPlayerSeatId = -1;
      if (with_.chatReceive) with_.chatReceive->CloseChatCanvas();
      if (view) {
        view->HideCommandPanel();
        view->HideAutoCommandPanel();
        view->AutoPlayOff();
        view->DelaySeat();
        view->ShowSeatedControls(false);
      }
      if (with_.menu) with_.menu->Standing();
      if (with_.gameAssetLoad) {
        platform::ui::SetShown(with_.gameAssetLoad->EmoticonButton, false);
        with_.gameAssetLoad->CloseGift();
        with_.gameAssetLoad->CloseEmoticon();
        with_.gameAssetLoad->IsSeated = false;
      }
      // Standing makes every seat its own perspective again.
      const DMQPlayerTemplate* first = SeatedAt(FirstTurnSeatid);
      // The count still includes the one leaving, so 3 means that two remain and the dealer mark
      // is worth moving. With fewer, ReturnDIcon further down puts it back.
      if (view && seatedBefore >= 3 && first) {
        if (maxPlayer_ == DMQUIManager::kFourSeats) {
          view->MoveDIcon(qiuqiu::AdjustDIconPos(FirstTurnSeatid, -1, maxPlayer_), false, true);
        } else {
          view->MoveDIcon(FirstTurnSeatid, false, true);
        }
      }
      // The fresh chip count is requested only while the room stays open and the connection works.
      if (!isExitRoom && !socketError && with_.network) with_.network->SendBody("user_chip", platform::OrderedJson::object());
    }

    if (view) view->AvatarPicture(seat, false);
    if (seat >= 0 && seat < MAX_PLAYER)
      if (DMQOpenHand* open = with_.openHand_[static_cast<size_t>(seat)]) open->DiscardHand();
    // The player leaves both lists before the widget is destroyed. Deal looks him up in
    // playersPlaying_ after its waits, and the loops below must not meet him again. After
    // DestroySelf the pointer is not used any more.
    std::erase(playersPlaying_, p);
    std::erase(players_, p);
    p->DestroySelf();
    if (players_.size() <= 1 && view) view->ReturnDIcon();
    if (with_.loading) with_.loading->StopLoading();
    if (with_.giftEmoticon) with_.giftEmoticon->PlayerStand(seat);
    initGift();

    if (view) {
      // Free seats depend on whether the local player sits. If he does, they offer an invitation;
      // if not, they can be taken, and the remaining players return to the view of somebody
      // watching.
      if (LocalSeated()) {
        for (int32_t s = 0; s < DMQUIManager::kSeats; ++s)
          if (!SeatedAt(s)) view->ShowInviteButton(s);
      } else {
        if (bets && maxPlayer_ == DMQUIManager::kFourSeats) bets->InitBetTable(false);
        for (int32_t s = 0; s < DMQUIManager::kSeats; ++s)
          if (!SeatedAt(s)) view->ShowseatButton(s);
        if (!isExitRoom) view->resetSeat(seat);
        for (DMQPlayerTemplate* other : players_) {
          other->PreviousSeatID(other->LocalPlayerPerspectiveSeatID());
          // Without a local player to turn around, the perspective is simply the seat number.
          other->LocalPlayerPerspectiveSeatID(other->SeatID());
          other->HandSeatIDInit();
          other->BetContainerAdjustPos();
          MoveBetContainer(other->SeatID());
          other->FacedownHandposReset();
          view->MinimizeAvatarSize(other->SeatID(), other->LocalPlayerPerspectiveSeatID());
          view->HideInviteButton(other->SeatID());
        }
        if (CurrentState == GameState::None && players_.size() <= 1)
          for (DMQPlayerTemplate* other : players_) other->WaitNewRound();
      }
    }
    CheckProfilePicture();
    // On an empty list this test is true, so the bet text is hidden both when all who remain have
    // folded and when nobody remains.
    if (bets && std::none_of(players_.begin(), players_.end(), [](const DMQPlayerTemplate* o) { return !o->IsFold(); }))
      bets->HideBetText();
    ChatAndTableLog(username + " " + StringShortcut::GetText("L_STAND", "stand", StringShortcut::kLower));
    // A friend's table waits for this.
    if (GlobalVariable::isAutoJoin && !isExitRoom) LocalPlayerExit();
  });
}

// The seat already has a widget, built like any other player's. This turns it into the local one:
// it moves under the local node, gets its tiles and avatar, and the table is then turned around
// it.
void DMQGameManager::PlayerReconnect(int32_t seat, const std::vector<int32_t>& tiles, bool isAuto) {
  Catching("PlayerReconnect", [&] {
    DMQPlayerTemplate* p = SeatedAt(seat);
    DMQUIManager* view = with_.uiManager;
    if (!p || !view || seat < 0 || seat >= MAX_PLAYER) {
      Log::Error(kSeatsTitle, ".....ERROR: PlayerReconnect(" + std::to_string(seat) + ", " +
                                  std::to_string(tiles.size()) + "): player_not_found");
      return;
    }
    const auto s = static_cast<size_t>(seat);
    if (with_.loading) with_.loading->StopLoading();
    isAutoPlay = isAuto;
    isAuto ? view->AutoPlayOn() : view->AutoPlayOff();
    isSpectator = JoinDelayed = false;
    isPlaying = true;

    if (platform::ui::Node* spawn = view->localPlayerSpawn_[s]) {
      // The position is relative to the parent, so it is set to zero after the move to sit exactly
      // on the new node.
      p->GetNode().SetParent(*spawn);
      p->GetNode().rect.position = {0, 0};
    }
    p->IsLocal(true);
    for (int32_t tile : tiles) p->AddCard(tile);
    if (!tiles.empty())
      if (DMQOpenHand* open = with_.openHand_[s]) open->initCards(tiles, p->openCardPos);
    view->AvatarPicture(seat, true);
    if (with_.avatarLoad)
      with_.avatarLoad->LoadAvatar(true, p->PlayerAvatar(), view->playerProfilePicture_[s], p->oAuthID());

    for (DMQPlayerTemplate* other : players_) {
      other->FacedownActive(false, false);
      if (other == p) continue;
      other->FacedownActive(false, true);
      other->FacedownWhenReconnect();
    }
    p->FaceUpHand(false);
    p->FacedownLocalWhenReconnect();
    p->HandSeatIDInit();
    p->BetContainerAdjustPos();

    // Having tiles means the player is still in the round. The preselect panel is then shown
    // unless it is his turn, in which case SetCommandPanel follows below. Without tiles he merely
    // sits, and isPlaying, raised above, is taken back.
    if (!tiles.empty()) {
      p->ShowCardValue();
      if (RoomCurrentTurnSeatID != seat) view->ShowAutoCommandPanel();
    } else {
      p->HideCardValue();
      isPlaying = false;
    }
    if (with_.gameAssetLoad) platform::ui::SetShown(with_.gameAssetLoad->EmoticonButton, true);
    view->ShowSeatedControls(true);
    if (with_.betController) with_.betController->localPlayerSeatId = seat;
    for (int32_t free = 0; free < DMQUIManager::kSeats; ++free) view->HideSeatButton(free);
    // This must be set before the loop at the end, which measures the perspective of all seats
    // from it.
    LocalPlayerSeatID = seat;
    if (with_.menu) with_.menu->Sitting();
    if (with_.gameAssetLoad) with_.gameAssetLoad->IsSeated = true;
    if (CurrentState == GameState::PlayerTurn && RoomCurrentTurnSeatID == seat) SetCommandPanel(*p, seat);

    // The rotation goes to absolute places: once turns every seat.
    view->movePlayerSeat(seat);
    // The turning follows TurnEverySeat's formula: on a table of six with the local player in seat
    // 2, seat 0 moves to 4 and seat 2 to 0. The previous perspective is again saved before it is
    // replaced.
    for (DMQPlayerTemplate* other : players_) {
      other->PreviousSeatID(other->LocalPlayerPerspectiveSeatID());
      other->LocalPlayerPerspectiveSeatID(TurnedSeat(other->SeatID(), LocalPlayerSeatID, maxPlayer_));
      other->HandSeatIDInit();
      other->BetContainerAdjustPos();
      MoveBetContainer(other->SeatID());
    }
    view->HideSeatButton(seat);
    view->EnlargeAvatarSize(seat);
  });
}

void DMQGameManager::PlayerStatus(const std::vector<DMQSeatChip>& chips) {
  Catching("PlayerStatus", [&] {
    // More entries than the table can have seats means the message as a whole is not usable, so
    // none of it is applied.
    if (chips.size() > static_cast<size_t>(MAX_PLAYER)) {
      Log::Error(kSeatsTitle, "ERROR: player_exceed_PLAYER_MAX");
      return;
    }
    // An empty seat is logged and passed over: the rest still apply.
    for (const DMQSeatChip& c : chips) {
      DMQPlayerTemplate* p = SeatedAt(c.seatid);
      if (!p) {
        Log::Error(kSeatsTitle, "ERROR: player_not_found: seatid:" + std::to_string(c.seatid));
        continue;
      }
      // Payments still on their way are settled before the reported count is written, because that
      // count already includes them. With 1000 chips and a jackpot of 500 in flight, a report of
      // 1500 stays 1500 when the chips land.
      if (with_.betController) with_.betController->Settle(p);
      p->Chip(c.chip);
    }
  });
}

}  // namespace qiuqiu
