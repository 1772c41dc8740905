/*
 * Holds the table's state on the client and turns server events into changes of seats, buttons and
 * shared panels. ProcessProfile asks for the table state, ProcessSyncData rebuilds the table from
 * the answer, and joins and stand-ups that come earlier wait in two lists until then. `mySeatID`
 * and `clickSit` say where the local player sits, while `buyInActive` and `joinInFlight_` cover
 * the way to a seat. The rest serves moves to a friend's table, chat and teardown, where
 * ClearReference must use the collaborators before it drops them.
 */
#include "poker/TPKGameManager.h"

#include <optional>
#include <stdexcept>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "poker/TPKEnteringMode.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKAutoPlay.h"
#include "poker/TPKBetController.h"
#include "poker/TPKCardTable.h"
#include "poker/TPKChatAndLogController.h"
#include "poker/TPKEmotGifController.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPanelHelp.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKSeatPosition.h"
#include "poker/TPKUIManager.h"
#include "poker/TpkBet.h"
#include "table_common/Buyin.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/ChatLogLine.h"
#include "table_common/ChatReceive.h"
#include "table_common/ExitRouting.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/GiftSeats.h"
#include "table_common/InviteNotice.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "table_common/SharedPopups.h"
#include "table_common/SocketHandOver.h"
#include "table_common/TableEntry.h"

namespace poker {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::StringShortcut;
using platform::Decimal;
using platform::Services;

namespace {

constexpr double kBackgroundReloadSeconds = 5;

// The installed-content flag of the friend's game, or nullopt with a log
// line when the target is not a game this client knows.
std::optional<bool> TargetInstalled(const char* where) {
  const table_common::FriendGame game = table_common::FriendGameOf(
      GlobalVariable::targetGameCode, [](const std::string& key) { return Services::Prefs().GetInt(key); });
  if (game == table_common::FriendGame::Unknown) {
    TPKLog::TextLogError(std::string(where) + ": unknown game code \"" + GlobalVariable::targetGameCode + "\"");
    return std::nullopt;
  }
  // Callers must test the optional before its value: false is a known game that still has to be
  // downloaded, not an unknown one.
  return game == table_common::FriendGame::Installed;
}

// Seat `s`'s view; a seat outside the nine stops the caller (its handler logs it).
TPKPlayer& SeatView(TPKUIManager& ui, int32_t s) {
  // Throwing lets callers use the reference without a null test, but whatever they changed before
  // the call stays changed.
  if (s < 0 || s >= TPKUIManager::kSeats || !ui.scriptPlayerPanel[static_cast<size_t>(s)])
    throw std::out_of_range("seat " + std::to_string(s) + " outside the table");
  return *ui.scriptPlayerPanel[static_cast<size_t>(s)];
}

}  // namespace

// ---- Lifecycle ------------------------------------------------------------------

void TPKGameManager::Awake() {
  table_common::MarkGameInPlay("TPK");
  GlobalVariable::goToLobbyGame = "TPK";
}

void TPKGameManager::Start() {
  if (with_.chatReceive) with_.chatReceive->initLog(TPKUIManager::kTableLogRows, TPKUIManager::kTableLogWidth);

  const int64_t storedSeat = Services::Prefs().GetInt(SettingKeys::seat_id);
  const TPKEnteringMode mode = ChooseEnteringMode(GlobalVariable::buyIn, storedSeat);
  buyInActive = mode.buyInActive;
  // Only a hand-over of -1 passes the stored seat on. With an amount such as 5000, `buyInActive`
  // becomes 5000 and the help panel keeps the seat it has.
  if (GlobalVariable::buyIn == -1 && with_.panelHelp) with_.panelHelp->buyInPos = mode.buyInPos;
  TPKLog::TextLog("buy in: " + GlobalVariable::buyIn.ToString() + " buyInActive: " + buyInActive.ToString() +
                  " buyInPos: " + std::to_string(with_.panelHelp ? with_.panelHelp->buyInPos : -1));

  if (with_.menu) with_.menu->Standing();
  if (with_.giftEmoticon) with_.giftEmoticon->InitGiftEmoticon(TPKUIManager::kSeats);
  if (with_.seatPosition) with_.seatPosition->MovePosition(mySeatID);

  // These start hidden; ShowSeatedControls brings back chat and, if the setting allows it, auto
  // play once a seat is taken.
  if (TPKUIManager* ui = with_.uiManager) {
    platform::ui::SetShown(ui->btnChat, false);
    platform::ui::SetShown(ui->autoPlay, false);
    platform::ui::SetShown(ui->bgStatusCard, false);
  }
  if (with_.emotGif) platform::ui::SetShown(with_.emotGif->btnEmot, false);

  if (with_.notices) with_.notices->AssignAutoJoin(Guard([this] { CheckAutoJoin(); }));
  if (with_.popupRedirect) with_.popupRedirect->ChangeTableDelegateMethod = Guard([this] { PlayNow(); });
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatarPathFunction = Guard([this] { LoadAvatar(); });
  // Cleared so that a move begun at the previous table is not carried out here: PlayerGetStand
  // changes scene on this flag.
  GlobalVariable::isAutoJoin = false;
}

void TPKGameManager::Update() {
  // The Back key closes popups, the buy-in panel and the menu together; it does not leave the
  // table.
  if (!GetRuntime().GetInput().GetKeyDown(platform::Key::Back)) return;
  closeAllPopUp();
  if (with_.buyin) with_.buyin->OnClickBuyinPanel(false);
  if (with_.menu) with_.menu->CloseMenu();
}

void TPKGameManager::OnApplicationPause(bool paused) {
  const double now = GetRuntime().GetClock().RealTime();
  if (paused) {
    startPause = static_cast<float>(now);
    TPKLog::TextLog("to the background at " + std::to_string(startPause));
    return;
  }
  const double away = now - startPause;
  TPKLog::TextLog("back from the background after " + std::to_string(away) + " s");
  TPKNetworkManager* nwk = with_.network;
  // After 6 s away the scene is loaded again, while after 3 s play carries on. The step runs on
  // the network manager, and a kicked player is not brought back.
  if (away > kBackgroundReloadSeconds && nwk && !nwk->isPlayerKicked) nwk->StartStep(nwk->ChangeScene("TPK", 0));
}

// ---- The conversation's opening and the table state -------------------------------

void TPKGameManager::ProcessProfile(int32_t userid) {
  // Two kinds of answer arrive here, told apart by `actPnlBuyin`. With the flag set by ClickBtnSit
  // it is the balance for a chosen seat; otherwise it opens the conversation and room_sync goes
  // out. The flag is cleared on use, so it covers one answer.
  myId = userid;
  if (actPnlBuyin) {
    // A chip balance for the sit button: the buy-in step, nothing sent.
    actPnlBuyin = false;
    if (with_.panelHelp) with_.panelHelp->SetActiveBuyIn(minbuy, maxbuy);
    return;
  }
  TPKNetworkManager* nwk = with_.network;
  if (!nwk) {
    TPKLog::TextLogError("room_sync: no connection");
    return;
  }
  TPKNetworkManager::DataSyncJSON body;
  body.sessionid = nwk->session_id;
  body.userkey = nwk->user_key;
  body.tableid = nwk->getTableId;
  body.userid = userid;
  body.guid = nwk->getGuid;
  body.deviceId = nwk->getDeviceId;
  body.deviceName = nwk->getDeviceName;
  body.langCode = foundation::ZarnUserData::lang_code;
  nwk->SendRecord("room_sync", body);
}

// Works in a fixed order: table values, seats, gifts, the action shown at each seat, then the
// waiting joins and stand-ups. The seat loop has to precede the later steps because it finds the
// local player's seat, on which the betting controls, the buy-in step and the turning of the seats
// depend.
void TPKGameManager::ProcessSyncData(const SyncData& d) {
  if (with_.menu) with_.menu->SetVersion("C.0.6.26~" + d.version);
  minbuy = d.minbuy;
  maxbuy = d.maxbuy;
  bigBlind = d.bb;
  tableBet = d.tablebet;
  turnTime = d.timer;
  raise = d.raise;
  maxplayer = d.maxplayer;
  hand = d.hand;
  mraise = d.mraise;
  maxraise = d.maxraise;
  move = d.turn;
  tablePot = d.tablepot;
  smallBlind = d.sb;
  dealer = d.dealer;
  // From here on joins and stand-ups are applied at once. It must be set before the queued ones
  // are replayed below, or they would go straight back into the lists.
  isJoinRoom = true;

  TPKUIManager* ui = with_.uiManager;
  if (!ui) return;
  ui->AdjustChip(d.bb);
  // A table for five uses the even places 0, 2, 4, 6 and 8, so the odd ones are hidden.
  for (int32_t place : {1, 3, 5, 7}) platform::ui::SetShown(ui->posPlayer[static_cast<size_t>(place)], maxplayer != 5);

  std::vector<PlayerServer> seats;
  for (const TPKPlayerState& p : d.ps) {
    const int32_t s = p.seatid;
    TPKPlayer& view = SeatView(*ui, s);
    const auto i = static_cast<size_t>(s);
    platform::ui::SetShown(ui->playerPanel[i], true);
    // A taken seat cannot be pressed; PlayerGetStand makes the button usable again.
    if (ui->buttonSit[i]) ui->buttonSit[i]->interactable = false;
    view.SetName(p.name, p.userid, s);
    view.setBank(p.credit);
    view.avatar = p.avatar;
    view.isplay = p.isplay;
    platform::ui::SetShown(ui->pCard[i], false);
    const bool me = p.userid == myId;
    if (me) {
      // The state shows the local player already seated, so the pending buy-in and the waiting
      // join are settled. With `clickSit` set below, no buy-in step follows either.
      buyInActive = -1;
      joinInFlight_ = false;
      myPot = p.credit;
      mySeatID = clickSit = s;
      playerBet = p.raise;
      mePlay = p.isplay;
      meFold = p.isfold;
      if (with_.network) with_.network->isAutoplay = p.isautoplay;
      ShowSeatedControls(true);
      view.isLocal = true;
      if (p.isautoplay && AutoPlayButton()) AutoPlayButton()->AutoPlay(true);
    }
    if (with_.avatarLoad) with_.avatarLoad->LoadAvatar(me, p.avatar, ui->imgPlayerAvatar[i], p.oauthid);
    seats.emplace_back(s, std::to_string(p.userid), p.name, "", "", "", "", p.credit.ToFloat(), 0.0f, 0.0f, 0.0f);
    // Provisional: the second loop switches this off again for seats that are not in the hand.
    view.WaitingProcess(hand >= 2);
    if (s == dealer) view.ShowDealerButton(dealer == d.playersb);
    // Only the seat to move gets a timer, and values of 0 and -1 give none. The flag is set before
    // the timer starts because the ring's step empties itself when it finds the flag off.
    if (d.millis != 0 && d.millis > -1 && s == move) {
      startTurnTimer = true;
      view.SetTimerMillis(turnTime, d.millis);
    }
  }

  const int32_t seated = with_.network ? with_.network->activePlayer : 0;
  // Needs a seat, a hand from 4 to 11 and two active players. At hand 3, or while watching,
  // neither set of controls is touched.
  if (mySeatID != -1 && hand >= 4 && hand <= 11 && seated >= 2 && with_.tpkBet)
    move == mySeatID ? with_.tpkBet->ControlAction() : with_.tpkBet->ControlWaitAction();
  // A join entered with an amount leaves `clickSit` at -1 while it waits for
  // its answer: a later table state must not send it again.
  if (clickSit == -1 && joinInFlight_)
    TPKLog::TextLog("a join is waiting for its answer: no buy-in step");
  else if (clickSit == -1 && with_.panelHelp)
    with_.panelHelp->SetActiveBuyIn(minbuy, maxbuy);
  // The hand-over is used up. A reload of this scene would now enter as a watcher, as Start reads
  // this value, until LocalJoinTable sets it to -1.
  GlobalVariable::buyIn = -2;
  GotSocket();
  InitGift(seats);
  if (hand >= 3 && hand <= 11 && with_.animation) StartStep(with_.animation->AnimCard());

  for (const TPKPlayerState& p : d.ps) {
    TPKPlayer& view = SeatView(*ui, p.seatid);
    TPKObjPosition::SetRelativePos(view.tarPos);
    if (p.isplay == 1 && hand >= 3 && hand <= 11) {
      action = -1;
      bool show = true;
      if (p.isfold == 1) {
        action = TPKPlayer::kFold;
        if (p.action == -1) view.isFold = true;
      } else if (hand == 5 || hand == 7 || hand == 9) {
        // At 5, 7 and 9 no action is shown except a fold, which the branch above has already
        // caught.
        show = false;
      } else {
        action = p.action;
        // A raise without a reported action gets its label from the hand and the seat. At hand 4
        // the seat in `d.playersb` shows a small blind and the one in `d.playerbb` a big blind; at
        // hand 6 either would show a raise. Another seat at hand 4 keeps -1.
        if (p.action == -1 && p.raise > 0) {
          if (hand > 4)
            action = TPKPlayer::kRaise;
          else if (p.seatid == d.playersb)
            action = TPKPlayer::kSmallBlind;
          else if (p.seatid == d.playerbb)
            action = TPKPlayer::kBigBlind;
        }
      }
      if (show) view.AnimationAction(action, p.raise, p.credit);
    }
    if (p.isplay != 1) view.WaitingProcess(false);
    // A gift already lying at a seat is shown again with that seat as both sender and receiver,
    // since the state does not say who gave it.
    if (p.itemgift >= 1) {
      if (with_.giftEmoticon) with_.giftEmoticon->HideGiftButton(p.seatid);
      if (with_.gameAssetLoad)
        with_.gameAssetLoad->GotSendGift(
            mySeatID, table_common::GiftEmoticonCustom(p.seatid, {p.seatid}, std::to_string(p.itemgift), 0, 0, 0, 0, 0),
            false);
    }
  }

  // What came before the state, in arrival order: joins, then stand-ups.
  std::vector<FromServerPlayerJoin> joins = std::move(playerJoin);
  std::vector<int32_t> stands = std::move(seatPlayerStand);
  // A moved-from vector has unspecified contents, so both lists are cleared outright before the
  // replay.
  playerJoin.clear();
  seatPlayerStand.clear();
  // Joins go first, so a player who sat down and left again while the state was awaited ends up
  // standing.
  for (const FromServerPlayerJoin& j : joins) ProcessJoinTable(j.name, j.avatar, j.oauthid, j.tSeat, j.playerid, j.credit);
  for (int32_t userid : stands) PlayerGetStand(userid);

  // A pending amount keeps the loading screen up until LocalJoinTable closes it; with -1 or -2
  // there is no such join to wait for.
  if (buyInActive < 0 && with_.loading) with_.loading->StopLoadingScene();
  if (hand >= 12) isDelayHandCard = true;
}

void TPKGameManager::ShowSeatedControls(bool seated) {
  if (TPKUIManager* ui = with_.uiManager) {
    platform::ui::SetShown(ui->btnChat, seated);
    // Auto play needs the player's own setting as well as a seat; the other controls follow the
    // seat alone.
    platform::ui::SetShown(ui->autoPlay, seated && Services::Prefs().GetInt(SettingKeys::auto_play) == 1);
  }
  if (with_.chatAndLog) with_.chatAndLog->ChatAndLogEnabled(seated);
  if (with_.emotGif) platform::ui::SetShown(with_.emotGif->btnEmot, seated);
  if (with_.gameAssetLoad) with_.gameAssetLoad->IsSeated = seated;
  if (with_.menu) seated ? with_.menu->Sitting() : with_.menu->Standing();
}

void TPKGameManager::GotSocket() {
  std::shared_ptr<platform::SocketIO> socket = with_.network ? with_.network->socket : nullptr;
  table_common::StartSocketListeners(socket, with_.chatReceive, with_.friendList, with_.gameAssetLoad, with_.profile,
                                     with_.notices, with_.report);
}

// Places gifts for the seats whose panel is shown. If there are none, it returns with `list`
// untouched and the seats unturned; otherwise it empties the caller's list, so nothing may be read
// from it afterwards.
void TPKGameManager::InitGift(std::vector<PlayerServer>& list) {
  TPKUIManager* ui = with_.uiManager;
  if (!ui) return;
  std::vector<table_common::GiftSeat> seated;
  for (const PlayerServer& p : list) {
    const TPKPlayer& view = SeatView(*ui, p.sid);
    const auto i = static_cast<size_t>(p.sid);
    if (!platform::ui::ShownSelf(ui->playerPanel[i])) continue;
    // A seat without an anchor node falls back to a default position instead of being left out.
    seated.push_back({ui->playerPosGift[i] ? ui->playerPosGift[i]->WorldPosition() : platform::ui::Vec2{},
                      ui->playerPosEmoticon[i] ? ui->playerPosEmoticon[i]->WorldPosition() : platform::ui::Vec2{},
                      p.name, p.sid, view.isLocal});
  }
  if (seated.empty()) return;
  if (with_.giftEmoticon) table_common::SeatGiftPlayers(*with_.giftEmoticon, seated);
  list.clear();
  if (with_.seatPosition) with_.seatPosition->StartStep(with_.seatPosition->MovingPosition(mySeatID));
}

// ---- Joins and stand-ups ------------------------------------------------------------

void TPKGameManager::LocalJoinTable(int32_t mysit) {
  if (with_.loading) with_.loading->StopLoadingScene();
  GlobalVariable::buyIn = -1;
  // Both change together: BtnSit goes by `clickSit`, while the turn timer and the betting controls
  // go by `mySeatID`.
  mySeatID = clickSit = mysit;
  buyInActive = -1;
  joinInFlight_ = false;
  isLocalJoin = true;
  ShowSeatedControls(true);
}

void TPKGameManager::ProcessJoinTable(const std::string& name, int32_t avatar, const std::string& oauthid,
                                      int32_t tSeat, int32_t playerid, const Decimal& credit) {
  // Ahead of the table state the join is kept with all its arguments for ProcessSyncData to
  // replay, since `myId`'s seat and `hand` are not settled before then.
  if (!isJoinRoom) {
    playerJoin.push_back({name, avatar, oauthid, tSeat, playerid, credit});
    return;
  }
  TPKUIManager* ui = with_.uiManager;
  if (!ui) return;
  TPKPlayer& view = SeatView(*ui, tSeat);
  const auto i = static_cast<size_t>(tSeat);
  platform::ui::SetShown(ui->playerPanel[i], true);
  if (ui->buttonSit[i]) ui->buttonSit[i]->interactable = false;
  view.setBank(credit);
  if (hand <= 11) platform::ui::SetShown(ui->pCard[i], false);
  view.SetName(name, playerid, tSeat);
  view.avatar = avatar;
  const bool me = playerid == myId;
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatar(me, avatar, ui->imgPlayerAvatar[i], oauthid);
  // Only the balance and the view are set here; the seat numbers and seated controls come from
  // LocalJoinTable.
  if (me) {
    myPot = credit;
    view.isLocal = true;
    view.WaitingProcess(false);
  } else {
    table_common::AddChatAndTableLog(
        with_.chatReceive, name + " " + StringShortcut::GetText("L_SIT_WAIT", "duduk dan menunggu permainan", 2));
  }
  // Until the local player has joined, this also switches WaitingProcess off for others who are
  // not in the hand; afterwards their views are left as they are.
  if (view.isplay == 0 && !isLocalJoin) view.WaitingProcess(false);
}

// Undoes a join by user id: first the local player's own state if it is theirs, then each view
// showing that user, and last the move to a friend's game if one is pending. Like a join, it is
// queued until the table state is in.
void TPKGameManager::PlayerGetStand(int32_t userid) {
  if (!isJoinRoom) {
    seatPlayerStand.push_back(userid);
    return;
  }
  if (userid == myId) {
    myPot = 0;
    mySeatID = clickSit = -1;
    GlobalVariable::currentTableId = -1;
    ShowSeatedControls(false);
    if (TPKUIManager* ui = with_.uiManager) platform::ui::SetShown(ui->autoPlay, false);
    // Auto play ends with the seat, or it would still be switched on when the player sits down
    // again.
    if (TPKAutoPlay* autoPlay = AutoPlayButton()) {
      autoPlay->DefaultButtonAuto();
      autoPlay->isClickAutoPlay = false;
    }
    closeAllPopUp();
    // During a move to a friend's table the hand-over and stored seat are kept for the next scene.
    // Otherwise they are reset, so that the next entry watches and no old seat is asked for.
    if (!GlobalVariable::isAutoJoin) {
      GlobalVariable::buyIn = -2;
      Services::Prefs().SetInt(SettingKeys::seat_id, -1);
    }
  }
  // `mySeatID` is already -1 here if the local player stood up, so the seats are laid out for a
  // watcher.
  if (!isExitRoom && with_.seatPosition) with_.seatPosition->StartStep(with_.seatPosition->MovingPosition(mySeatID));

  TPKUIManager* ui = with_.uiManager;
  if (!ui) return;
  for (int32_t s = 0; s < TPKUIManager::kSeats; ++s) {
    const auto i = static_cast<size_t>(s);
    // The loop does not stop at the first match, so a user shown at two seats is removed from
    // both.
    TPKPlayer* view = ui->ShownViewOf(s, userid);
    if (!view) continue;
    // Written before cleanPlayer, while the view still carries the name of the player who leaves.
    table_common::AddChatAndTableLog(with_.chatReceive,
                                     view->username + " " + StringShortcut::GetText("L_STAND", "berdiri", 2));
    if (ui->pCardScript[i]) ui->pCardScript[i]->SetDefaultCardPosition(view->tarPos);
    view->cleanPlayer();
    view->SetInactiveTimer();
    if (with_.gameAssetLoad) with_.gameAssetLoad->EmptySeat(s);
    if (with_.giftEmoticon) with_.giftEmoticon->PlayerStand(s);
    ui->playerPanel[i]->rect.position = {0, 0};
    view->CleanDealCard();
    platform::ui::SetShown(ui->playerPanel[i], false);
    if (ui->buttonSit[i]) ui->buttonSit[i]->interactable = true;
    if (platform::ui::ShownSelf(ui->playerAction[i])) platform::ui::SetShown(ui->playerAction[i], false);
    if (platform::ui::Node* bubbles = ui->Bubble[i])
      for (const auto& child : bubbles->Children())
        if (auto* bubble = child->GetComponent<table_common::ChatBubblePlayer>()) bubble->CloseChat();
  }

  const int32_t seated = with_.network ? with_.network->activePlayer : 0;
  for (int32_t s = 0; s < TPKUIManager::kSeats; ++s) {
    const auto i = static_cast<size_t>(s);
    TPKPlayer* view = ui->scriptPlayerPanel[i];
    if (!view) continue;
    // With one active player left there is no turn to time. The flag is shared by the seats, and a
    // ring still running sees it and empties itself.
    if (seated == 1 && platform::ui::ShownSelf(ui->playerPanel[i])) {
      startTurnTimer = false;
      view->WaitingProcess(false);
    }
    if (seated == 0 && platform::ui::ShownSelf(view->playerDealer)) platform::ui::SetShown(view->playerDealer, false);
  }

  // Second half of the move begun in CheckAutoJoin: the exit was requested there, and the scene
  // changes once our own stand-up is reported. An unknown game leads to the lobby, and one not
  // installed only brings the download notice. It comes last so that the seat is already cleared.
  if (GlobalVariable::isAutoJoin && !isExitRoom && userid == myId) {
    const std::optional<bool> installed = TargetInstalled("player_stand");
    if (!installed) {
      LeaveFor("LobbyScene");
    } else if (*installed) {
      // Stored before the scene change starts, so that the target table is in the settings when
      // the next scene runs.
      Services::Prefs().SetInt(SettingKeys::table_id, GlobalVariable::tableId);
      LeaveFor(GlobalVariable::targetGameCode);
    } else {
      DownloadGameNotice();
    }
  }
}

// ---- Choosing a seat -------------------------------------------------------------------

void TPKGameManager::BtnSit(int32_t pos) {
  // Both tests hold back a second request: `clickSit` is set once the player sits, and
  // `buyInActive` differs from -1 while an amount is pending or the player only watches. For a
  // seated player the tap opens the friend list instead.
  if (clickSit == -1 && buyInActive == -1) ClickBtnSit(pos);
  if (mySeatID >= 0 && with_.friendList) with_.friendList->OpenFriendList();
}

void TPKGameManager::ClickBtnSit(int32_t pos) {
  if (with_.panelHelp) with_.panelHelp->buyInPos = pos;
  TPKNetworkManager* nwk = with_.network;
  if (!nwk) return;
  TPKNetworkManager::DataStartJSON body;
  body.sessionId = nwk->session_id;
  body.userKey = nwk->user_key;
  body.uid = 0;
  body.tableId = nwk->getTableId;
  // Set only when the request has gone out, or the next profile would be taken for a chip balance
  // and no room_sync sent.
  if (nwk->SendRecord("user_chip", body)) actPnlBuyin = true;
}

// Makes the seat buttons work again after a refusal, as BtnSit needs both values at -1. A player
// who already sits keeps `clickSit`, which has to match the seat.
void TPKGameManager::JoinRefused() {
  buyInActive = -1;
  joinInFlight_ = false;
  if (mySeatID < 0) clickSit = -1;
}

// ---- Friends, table change, avatars, notices ----------------------------------------------

void TPKGameManager::CheckAutoJoin() {
  if (with_.menu) with_.menu->OnClickAutoJoin();
  const std::optional<bool> installed = TargetInstalled("auto join");
  if (!installed) {
    LeaveFor("LobbyScene");
    return;
  }
  if (!*installed) {
    DownloadGameNotice();
    return;
  }
  const int32_t seated = with_.network ? with_.network->activePlayer : 0;
  TPKUIManager* ui = with_.uiManager;
  // The hand is over at its final banks, though the seat still says it played.
  if (seated > 1 && mySeatID >= 0 && ui && hand < 14) {
    const TPKPlayer& view = SeatView(*ui, mySeatID);
    // A player still in a running hand gets only the notice, and no exit is sent here. At hand 8
    // with cards in play that means waiting; after a fold, or from hand 14 on, the exit goes out
    // at once.
    if (view.isplay == 1 && !view.isFold) {
      PopUpNotif(2, StringShortcut::GetText("L_AUTOMATICLY_JOIN_GAME_LOG",
                                            "Anda akan otomatis bergabung ketika permainan anda selesai", 0));
      return;
    }
  }
  SendFriendTableExit();
}

// Sends the exit once: the flag is set after a successful send and holds until ExitWithdrawn
// clears it. A failed send leaves it unset, so a later call tries again.
void TPKGameManager::SendFriendTableExit() {
  if (friendExitSent_) return;
  if (with_.network && with_.network->SendRecord("exit_game", NM::LeaveGameJSON{mySeatID})) friendExitSent_ = true;
}

void TPKGameManager::ExitWithdrawn() {
  isExitRoom = false;
  friendExitSent_ = false;
}

void TPKGameManager::ResponseInvite(int64_t responseCode) {
  PopUpNotif(2, table_common::InviteNotice(responseCode));
}

void TPKGameManager::PlayNow() {
  // This is a JSON null, so with no tables listed the event goes out with a null body, not an
  // empty array.
  platform::OrderedJson body = nullptr;
  if (!GlobalVariable::dataTable.empty()) {
    body = platform::OrderedJson::array();
    // The round trip through text turns each table from the one JSON type into the ordered one.
    for (const platform::Json& table : GlobalVariable::dataTable) body.push_back(platform::OrderedJson::parse(table.dump()));
  }
  Emit("play_now", body);
}

void TPKGameManager::LoadAvatar() { Emit("get_avatars", nullptr); }

void TPKGameManager::PopUpNotif(float seconds, const std::string& text) {
  if (with_.notices) with_.notices->ShowPopUpNotif(seconds, text);
}

void TPKGameManager::closeAllPopUp() {
  table_common::CloseSharedPopups(with_.gameAssetLoad, with_.profile, with_.chatReceive, with_.friendList,
                                  with_.report);
}

void TPKGameManager::DownloadGameNotice() {
  // Unlike the other notices this one has no fallback text, so a missing entry is logged and
  // nothing is shown.
  const auto found = GlobalVariable::dictionaryLanguage.find("L_DOWNLOAD_GAME");
  if (found == GlobalVariable::dictionaryLanguage.end()) {
    TPKLog::TextLogError("L_DOWNLOAD_GAME: not in the dictionary");
    return;
  }
  PopUpNotif(2, found->second);
}

void TPKGameManager::LeaveFor(const std::string& scene) {
  // Runs on the network manager, so this component's own StopAllSteps does not end the change,
  // though StopAllCoroutine does.
  if (TPKNetworkManager* nwk = with_.network) nwk->StartStep(nwk->ChangeScene(scene, 0));
}

TPKAutoPlay* TPKGameManager::AutoPlayButton() const { return with_.network ? with_.network->_autoPlay : nullptr; }

void TPKGameManager::Emit(const std::string& event, const platform::OrderedJson& body) {
  if (with_.network) with_.network->SendBody(event, body);
}

// ---- Chat ---------------------------------------------------------------------------

void TPKGameManager::PlayerGetChat(int32_t userid, const std::string& msg) {
  TPKUIManager* ui = with_.uiManager;
  if (!ui) return;
  // Goes by shown seats, so a message from a user without one makes no sound or bubble here.
  for (int32_t s = 0; s < TPKUIManager::kSeats; ++s) {
    TPKPlayer* view = ui->ShownViewOf(s, userid);
    if (!view) continue;
    if (with_.audio) with_.audio->PlayChatClip();
    if (with_.chatReceive) with_.chatReceive->AddChatBubble(view->username, msg, userid == myId);
    view->AddChatBubbleOnPlayer(msg);
  }
}

platform::Step TPKGameManager::DelayProcess(float) {
  // The flag holds until the next frame whatever time is passed; the gift and emoticon senders
  // test it before they send.
  isDelayProcess = true;
  co_await platform::NextFrame();
  isDelayProcess = false;
}

// ---- Teardown -----------------------------------------------------------------------

void TPKGameManager::StopAllCoroutine() {
  // This class also starts steps on the seat and network components, which its own StopAllSteps
  // would not reach.
  if (with_.seatPosition) with_.seatPosition->StopAllSteps();
  if (with_.network) with_.network->StopAllSteps();
  StopAllSteps();
}

// Lets the collaborators go while `with_` still holds them, then drops its own pointers through
// DeleteReference, which must stay last. The table cards are reached through the UI manager and so
// have to go before it.
void TPKGameManager::ClearReference() {
  if (with_.animation) with_.animation->DeleteReference();
  if (with_.audio) with_.audio->DeleteReference();
  if (with_.tpkBet) with_.tpkBet->DeleteReference();
  if (with_.betController) {
    with_.betController->StopAllSteps();
    with_.betController->DeleteReference();
  }
  if (TPKCardTable* tableCards = with_.uiManager ? with_.uiManager->scriptTableCard : nullptr)
    tableCards->DeleteReference();
  if (with_.emotGif) with_.emotGif->DeleteReference();
  if (with_.panelHelp) with_.panelHelp->DeleteReference();
  if (with_.seatPosition) with_.seatPosition->DeleteReference();
  if (with_.uiManager) with_.uiManager->DeleteReference();
  if (with_.friendList) with_.friendList->DeleteReference();
  if (with_.notices) with_.notices->DeleteReference();
  if (with_.chatReceive) with_.chatReceive->DeleteReference();
  if (with_.avatarLoad) with_.avatarLoad->DeleteReference();
  if (with_.gameAssetLoad) with_.gameAssetLoad->DeleteReference();
  if (with_.popupRedirect) with_.popupRedirect->DeleteReference();
  DeleteReference();
}

void TPKGameManager::DeleteReference() {
  // Steps are stopped before `with_` is emptied, so that none resumes without its collaborators.
  StopAllSteps();
  isStopCoroutine = true;
  with_ = Collaborators{};
  playerJoin.clear();
}

void TPKGameManager::OnDestroy() {
  // Only drops the pointers and calls nothing through them, as the objects may already be gone
  // while a scene is taken down.
  with_ = Collaborators{};
  playerJoin.clear();
}

}  // namespace poker
