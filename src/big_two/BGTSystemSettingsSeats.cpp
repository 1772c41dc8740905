// The table controller's seating: the seats, the player's own requests and the
// join, stand, count-down and hand events of the table.
#include "big_two/BGTSystemSettings.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <utility>

#include "big_two/BGTAnimation.h"
#include "big_two/BGTAudioManager.h"
#include "big_two/BGTAuthentication.h"
#include "big_two/BGTBuyin.h"
#include "big_two/BGTChat.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTDestroy.h"
#include "big_two/BGTExtra.h"
#include "big_two/BGTFriend.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTInitiationScript.h"
#include "big_two/BGTMessageReader.h"
#include "big_two/BGTMenu.h"
#include "big_two/BGTNetwork.h"
#include "big_two/BGTPing.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTPopupConflict.h"
#include "big_two/BGTPrepare.h"
#include "big_two/BGTProfile.h"
#include "big_two/BGTResult.h"
#include "big_two/BGTRoundRules.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/CardRules.h"
#include "big_two/BGTRequests.h"
#include "big_two/BGTSeatPosition.h"
#include "big_two/BGTTable.h"
#include "big_two/BGTTimeCircle.h"
#include "big_two/BGTTranslate.h"
#include "big_two/ExitDecision.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/Joining.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/EnteringMode.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/Levelup.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"

namespace big_two {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::StringShortcut;
using platform::Json;
using platform::Log;
using platform::Services;
namespace ui = platform::ui;
// ---- Seats ---------------------------------------------------------------------------

const PlayerData& BGTSystemSettings::GetPlayer(int SeatId) const {
  // The bound is the current size of Players, so while it is empty even seat 0 throws. GetProfile
  // and GetGift rely on the throw to stop a request for a seat that does not exist.
  if (SeatId < 0 || static_cast<size_t>(SeatId) >= Players.size())
    throw std::out_of_range("no seat " + std::to_string(SeatId));
  return Players[static_cast<size_t>(SeatId)];
}

// Answers false for a seat out of range instead of throwing, so it can be asked about a mySeatID
// of -1.
bool BGTSystemSettings::IsSeated(int SeatId) const {
  return SeatId >= 0 && static_cast<size_t>(SeatId) < Players.size() && !Players[static_cast<size_t>(SeatId)].Free();
}

// The number alone is not enough. After GotJoinTable has set mySeatID, this stays false until the
// seat's player record is stored as well.
bool BGTSystemSettings::IsMySeat(int SeatId) const { return SeatId == mySeatID && IsSeated(SeatId); }

// With MaxPlayer 3 and seats 0 and 1 taken the answer is 2; with all three taken it is -1,
// although the fourth entry of Players is free.
int BGTSystemSettings::GetEmptySeat() const {
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  for (int seat = 0; seat < size && static_cast<size_t>(seat) < Players.size(); ++seat)
    if (Players[static_cast<size_t>(seat)].Free()) return seat;
  return -1;
}

int BGTSystemSettings::FindSeatbyId(int64_t userId) const {
  // Player ids are kept as decimal text, so the number is converted once and compared as text.
  const std::string id = std::to_string(userId);
  for (size_t seat = 0; seat < Players.size(); ++seat)
    if (Players[seat].Id == id) return static_cast<int>(seat);
  return -1;
}

bool BGTSystemSettings::SeatOnTable(int64_t seat) const {
  // A size of 0 means the table is not described yet, and then 0 to 3 all pass. With a size of 3,
  // seat 3 is refused. The parameter is 64 bits wide so that a large value is judged before it is
  // narrowed.
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  return seat >= 0 && seat < kSeats && (size == 0 || seat < size);
}

// Redraws the buttons of all four seats whatever `seat` is, because Sit or Invite depends on
// whether the local player is seated. `seat` only limits which picture is loaded; -1 loads them
// all.
void BGTSystemSettings::ResetAvatar(int seat) {
  try {
    for (size_t i = 0; i < with_.PlayersTemplate.size(); ++i) {
      BGTPlayerTemplate* view = with_.PlayersTemplate[i];
      if (!view) throw std::runtime_error("no seat view " + std::to_string(i));
      // All three are hidden first, so that a seat that changed hands never shows a button and an
      // avatar together.
      ui::SetShown(view->Sit ? &view->Sit->GetNode() : nullptr, false);
      ui::SetShown(view->Invite ? &view->Invite->GetNode() : nullptr, false);
      ui::SetShown(view->Avatar, false);
      const int s = static_cast<int>(i);
      if (!IsSeated(s)) {
        // The same choice OnClickAvatar makes for a free seat: someone watching may sit down,
        // someone seated may invite.
        ui::Button* shown = mySeatID < 0 ? view->Sit : view->Invite;
        ui::SetShown(shown ? &shown->GetNode() : nullptr, true);
        continue;
      }
      // Seats other than the one asked for show their avatar again without loading the picture
      // anew.
      if ((seat == -1 || seat == s) && with_.ScriptAvatarLoad) {
        const PlayerData& p = Players[i];
        with_.ScriptAvatarLoad->LoadAvatar(IsMySeat(s), p.Avatar, view->AvatarImage, p.OAuthid);
      }
      ui::SetShown(view->Avatar, true);
    }
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("ResetAvatar: ") + error.what());
  }
}

// ---- The player's requests --------------------------------------------------------------

void BGTSystemSettings::JoiningGame(int seat) {
  try {
    // Checked before the lock, so an attempt without a table id does not hold back the next one.
    if (!HasStoredSetting(SettingKeys::table_id)) {
      Log::Error(kObjectName, "Table id is empty");
      return;
    }
    if (CheckProcess("JoiningGame", kSeatLockSeconds)) return;
    JoinTableRequest request;
    request.tableid = Services::Prefs().GetInt(SettingKeys::table_id);
    request.seatid = seat;
    // The amount comes from the buy-in panel, so whoever joins without the panel must fill in
    // BuyinValue first, as InitialSit does. Without the component the request keeps its own
    // defaults.
    if (const table_common::Buyin* buyin = with_.ScriptBuyin) {
      request.buyin = buyin->BuyinValue;
      request.auto_buyin = buyin->GetAutoBuyin();
    }
    // This only asks. The player is seated once GotJoinTable brings `mysit`.
    SocketEmitRecord("get_join_table", request);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("JoiningGame: ") + error.what());
  }
}

void BGTSystemSettings::Standing() {
  // mySeatID and the seat's record stay as they are until GotStand arrives.
  if (!CheckProcess("Standing", kSeatLockSeconds)) SocketEmit("get_stand", platform::OrderedJson::object());
}

void BGTSystemSettings::Leaving() {
  // The lock has its own name, so a stand sent a moment earlier does not hold back the leave.
  if (!CheckProcess("Leaving", kSeatLockSeconds)) SocketEmit("get_leave", platform::OrderedJson::object());
}

// Runs from GotJoinRoom for a player the server does not report as seated. It reads
// GlobalVariable::buyIn, so it has to come before GotJoinRoom overwrites that amount.
void BGTSystemSettings::InitialSit() {
  if (isWebMode("InitialSit")) return;
  const int seat = StoredSeat();
  switch (table_common::ChooseEnteringMode(GlobalVariable::buyIn)) {
    case table_common::EnteringMode::AutoSit:
      // No amount to sit down with: the table is watched.
      if (GlobalVariable::buyIn <= platform::Decimal(0)) return;
      // Has to precede JoiningGame, which takes the amount from the panel.
      if (with_.ScriptBuyin) with_.ScriptBuyin->BuyinValue = GlobalVariable::buyIn;
      JoiningGame(seat);
      return;
    case table_common::EnteringMode::FindRoom:
      // Set before the possible wait, so the seat is already in place when TableDescribed opens
      // the panel later.
      if (with_.ScriptBuyinBGT) with_.ScriptBuyinBGT->SeatId = seat;
      // Which seats are free is known once the table is described; the
      // server may describe it after the join reply.
      if (!with_.ScriptTable || with_.ScriptTable->MaxPlayer == 0) {
        entryPanelPending_ = true;
        return;
      }
      OpenEntryPanel();
      return;
    case table_common::EnteringMode::Spectator:
      return;
  }
}

int BGTSystemSettings::StoredSeat() const {
  const int64_t stored = Services::Prefs().GetInt(SettingKeys::seat_id);
  // A stored number that does not fit an int becomes -1. A plain cast could turn it into a real
  // seat: with a 32-bit int, 4294967296 would become 0.
  return std::in_range<int>(stored) ? static_cast<int>(stored) : -1;
}

void BGTSystemSettings::OpenEntryPanel() {
  // Cleared even when the table turns out to be full, so the wait is over either way.
  entryPanelPending_ = false;
  if (GetEmptySeat() != -1 && with_.ScriptBuyin) with_.ScriptBuyin->OnClickBuyinPanel(true);
}

void BGTSystemSettings::TableDescribed() {
  // The player may have been seated while the description was on its way; the waiting panel is
  // then dropped. Clearing the flag afterwards keeps a later "got_table" from opening it.
  if (entryPanelPending_ && mySeatID < 0) OpenEntryPanel();
  entryPanelPending_ = false;
}

// A taken seat opens its profile, in web mode too, since that branch comes first. A free seat
// opens the buy-in panel for someone watching and the friend list for someone seated.
void BGTSystemSettings::OnClickAvatar(int seatid) {
  if (IsSeated(seatid)) {
    GetProfile(seatid);
    return;
  }
  if (isWebMode("OnClickAvatar")) return;
  if (mySeatID < 0) {
    // Locked under its own name, separate from the "JoiningGame" lock, so confirming the panel
    // quickly is not refused because of this click.
    if (CheckProcess("OnClickBuyinPanel", kSeatLockSeconds)) return;
    if (with_.ScriptBuyinBGT) with_.ScriptBuyinBGT->SeatId = seatid;
    if (with_.ScriptBuyin) with_.ScriptBuyin->OnClickBuyinPanel(true);
    return;
  }
  if (CheckProcess("OpenFriendList", kSeatLockSeconds)) return;
  if (with_.ScriptFriend) with_.ScriptFriend->OpenFriendList();
}

void BGTSystemSettings::GetProfile(int SeatId) {
  try {
    // Throws for a seat without a record, which ends the method before a panel opens or a request
    // is sent.
    const PlayerData& p = GetPlayer(SeatId);
    BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(SeatId)];
    // Stays 0 when the text does not start with a number or the number overflows; one too large
    // for an int is also passed to the panel as 0. The request below carries the id as text and
    // loses nothing.
    int64_t id = 0;
    std::from_chars(p.Id.data(), p.Id.data() + p.Id.size(), id);
    if (with_.ScriptLoadProfile)
      with_.ScriptLoadProfile->OpenPlayerProfile(IsMySeat(SeatId), view ? view->AvatarImage : nullptr,
                                                 std::in_range<int>(id) ? static_cast<int>(id) : 0);
    // The profile answer goes to the profile component; no emit log.
    if (SocketIO) SocketIO->Emit("request_profile", platform::JsonRecord::ToJson(ProfileRequest{p.Id}));
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("GetProfile: ") + error.what());
  }
}

void BGTSystemSettings::GetGift(int receiver) {
  try {
    if (mySeatID < 0 || !with_.ScriptGameAssetLoad) return;
    // The receiver is looked up and assigned before the panel opens; a bad seat throws here, so
    // the panel never opens without a receiver.
    with_.ScriptGameAssetLoad->AssignReceiver(receiver, GetPlayer(receiver).Name, false);
    with_.ScriptGameAssetLoad->OpenGift();
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("GetGift: ") + error.what());
  }
}

// ---- Seating and table events ----------------------------------------------------------

void BGTSystemSettings::Guarded(const std::string& event, const char* step, const std::function<void()>& run) {
  // Catches std::exception only; anything else passes through to the caller.
  try {
    run();
  } catch (const std::exception& error) {
    Log::Error(event + " Error", std::string(step) + ": " + error.what());
  }
}

// Works in three stages: the reply is checked whole, then the seats and the turn are stored, then
// each view is refreshed under its own guard. Only after that is JoinedRoom set and the held seat
// events applied.
void BGTSystemSettings::GotJoinRoom(const SocketIOEvent& e) {
  const auto hideLoading = [this] {
    if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
  };
  if (HasError(CodeOf(e.data))) {
    hideLoading();
    return;
  }
  // The reply is checked whole: one that fails stores nothing and the
  // table is left, as an error code leaves it.
  auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadJoinRoom);
  // A negative turn means nobody is to play and is accepted. Resetting `m` sends a bad seat down
  // the same path as an unreadable reply.
  if (m && m->turn >= 0 && !SeatOnTable(m->turn)) {
    BGTMessageReader::LogDropped(e.name, "turn: seat " + std::to_string(m->turn) + " beyond the table");
    m.reset();
  }
  // Every seat is checked before the first is stored, because the seats are used below as indexes
  // into Players and the seat views.
  if (m)
    for (const JoinRoomPlayer& p : m->players)
      if (!SeatOnTable(p.seat)) {
        BGTMessageReader::LogDropped(e.name, "players: seat " + std::to_string(p.seat) + " beyond the table");
        m.reset();
        break;
      }
  if (!m) {
    hideLoading();
    GoScene(2);
    return;
  }
  // The own seat is not taken from this reply, even when it reports the player as seated; it is
  // set when GotJoinTable brings `mysit`.
  mySeatID = -1;
  crSeatID = m->turn;
  // Both start with the full turn time; SyncTimer later replaces TurnTime alone with what remains.
  TurnTimeTable = TurnTime = m->turn_time;
  if (Players.size() != kSeats) Players.assign(kSeats, PlayerData());
  for (const JoinRoomPlayer& p : m->players)
    Players[static_cast<size_t>(p.seat)] =
        PlayerData(std::to_string(p.id), p.name, p.credit, p.card_remain, p.avatar, p.oauth);
  // From here on the reply always ends joined, its held events replayed; a
  // refresh that fails is logged.
  Guarded(e.name, "DestroyMyCard", [this] {
    if (Hand.DestroyMyCard) Hand.DestroyMyCard(0);
  });
  Guarded(e.name, "SetStatus", [&] {
    for (const JoinRoomPlayer& p : m->players) {
      BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(p.seat)];
      if (!view) throw std::runtime_error("no seat view " + std::to_string(p.seat));
      // Someone still holding cards is in the round and shows a balance; someone with 0 cards
      // shows the waiting mark.
      view->SetStatus(p.card_remain != 0);
    }
  });
  Guarded(e.name, "ResetTable", [this] { ResetTable(); });
  Guarded(e.name, "ResetAvatar", [this] { ResetAvatar(-1); });
  Guarded(e.name, "SetGiftEmoticonPos", [this] {
    if (ScriptExtra) ScriptExtra->SetGiftEmoticonPos();
  });
  Guarded(e.name, "GotSendGiftSelf", [&] {
    if (ScriptExtra)
      for (const JoinRoomPlayer& p : m->players) ScriptExtra->GotSendGiftSelf(p.seat, p.gift);
  });
  // Passing false lets missing cards be added: on arrival in a running round the hands must grow
  // to the counts just stored.
  Guarded(e.name, "ResetHandCardCount", [this] { ResetHandCardCount(false); });
  Guarded(e.name, "OperateMyObject", [this] { RunHook(Hand.OperateMyObject); });
  Guarded(e.name, "AdjustInteractable", [this] { RunHook(Hand.AdjustInteractable); });
  hideLoading();
  if (!m->seated) Guarded(e.name, "InitialSit", [this] { InitialSit(); });
  // The ring gets the full TurnTime here; a later SyncTimer restarts it with the time that
  // remains.
  Guarded(e.name, "SetPlayerTurn", [this] { SetPlayerTurn(crSeatID, -1); });
  // Overwritten only after InitialSit has used it. InitialSit sits down automatically only with an
  // amount above 0, so a negative one cannot trigger that.
  GlobalVariable::buyIn = -2;
  // Must be set before ReplayHeld, or the two handlers would put the held events back into the
  // queue.
  JoinedRoom = true;
  // The start-up's status line has said its last: the table is in.
  ShowProcess("");
  ReplayHeld();
  hideLoading();
}

void BGTSystemSettings::ReplayHeld() {
  std::vector<SocketIOEvent> held;
  // The queue is emptied by the swap before any handler runs, so an event queued during the replay
  // cannot disturb this loop.
  held.swap(QueueAfterJoinRoom);
  for (const SocketIOEvent& event : held)
    Guarded(event.name, "replay", [this, &event] {
      // Held events are told apart by name and others are passed over, so a further handler that
      // queues events needs a branch here.
      if (event.name == "GotJoinTable") GotJoinTable(event);
      else if (event.name == "GotStand") GotStand(event);
    });
}

// Serves two messages: the own reply, which names the seat in `mysit`, and the broadcast about a
// player who sat down. One message may carry both parts, and they are applied in that order.
void BGTSystemSettings::GotJoinTable(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadJoinTable);
  if (!m) return;
  // Applied any earlier, the broadcast would be undone in part by GotJoinRoom, which sets mySeatID
  // back to -1 and writes the seats. The own reply without the broadcast field is not held.
  if (m->broadcastPresent && !JoinedRoom) {
    QueueAfterJoinRoom.push_back(e);
    return;
  }
  // The field being present and being true are different things: a broadcast of false is held and
  // logged like any other, but stores no player.
  const bool newPlayer = m->broadcast.value_or(false);
  // All the seats are checked before anything changes, so a refused message leaves the table as it
  // was. A turn of -1 is valid and means nobody's.
  if ((m->mysit && !SeatOnTable(*m->mysit)) || (newPlayer && !SeatOnTable(m->seatid)) ||
      (m->turn && *m->turn != -1 && !SeatOnTable(*m->turn))) {
    BGTMessageReader::LogDropped(e.name, "seat beyond the table");
    return;
  }
  try {
    if (m->broadcastPresent)
      AddLog(0, e.name,
             m->username.value_or("") + " " + StringShortcut::GetText("L_SIT_WAIT", "duduk & menunggu permainan", 2));
    if (m->mysit) {
      mySeatID = *m->mysit;
      Services::Prefs().SetInt(SettingKeys::seat_id, mySeatID);
      if (with_.ScriptSeat) with_.ScriptSeat->DiffSeat();
      if (table_common::GameAssetLoad* gifts = with_.ScriptGameAssetLoad) {
        gifts->EmptySeat(mySeatID);
        gifts->IsSeated = true;
      }
      if (Hand.DestroyMyCard) Hand.DestroyMyCard(0);
      if (with_.ScriptMenu) with_.ScriptMenu->Sitting();
      ResetFieldPosition();
      // The own record may arrive only with the broadcast. In that case the ResetAvatar call
      // further down redraws all the seats' buttons once it is stored.
      if (IsSeated(mySeatID)) ResetAvatar(-1);
      GlobalVariable::buyIn = -1;
      GlobalVariable::dataTable.clear();
    }
    if (m->turn && *m->turn != -1) {
      // Read without a check, so ReadJoinTable has to supply field_power whenever it supplies a
      // turn.
      FieldCardPower = *m->field_power;
      crSeatID = *m->turn;
      // The seat whose cards lie on top holds the trick: when the others pass
      // back to it the field clears, as for a player who never left.
      int onTop = -1;
      // The position in field_card is the seat number, so there may be no more rows than seat
      // views.
      for (size_t p = 0; p < m->field_card.size(); ++p) {
        for (int32_t card : m->field_card[p]) {
          BGTPlayerTemplate* view = with_.PlayersTemplate[p];
          if (with_.ScriptDeck && view) with_.ScriptDeck->InstantiateCard(card, view->PlayField, -1);
        }
        const std::vector<int> cards(m->field_card[p].begin(), m->field_card[p].end());
        // The row whose power equals the field's is the play to beat: with a field power of 40 and
        // rows worth 25 and 40, onTop becomes 1. The namespace is spelled out because the member
        // CardCheck would otherwise hide the free function.
        if (FieldCardPower > 0 && !cards.empty() && big_two::CardCheck(cards, 0).power == FieldCardPower) onTop = static_cast<int>(p);
      }
      // On an empty field the seat to play leads the trick. When there is a field but no row
      // matches it, -1 is stored and the mismatch is logged.
      if (with_.ScriptGame) with_.ScriptGame->SeatDominator = FieldCardPower > 0 ? onTop : crSeatID;
      if (FieldCardPower > 0 && onTop < 0) Log::Error(e.name, "no seat's field cards reach field_power");
      if (onTop >= 0) CheckFieldCardHighlight(onTop);
    }
    // With cards left of 6, 0, 9 and a free fourth seat, InRound becomes true, false, true, false.
    if (m->turn && *m->turn != -1 && m->mysit)
      // Seated into a running round: its seats are those still holding cards.
      for (size_t i = 0; i < InRound.size() && i < Players.size(); ++i) InRound[i] = !Players[i].Free() && Players[i].CardLeft > 0;
    if (newPlayer) {
      Players[static_cast<size_t>(m->seatid)] = PlayerData(std::to_string(m->userid), m->username.value_or(""),
                                                           m->chip, m->card_remain, m->avatar, m->oauth);
      ResetAvatar(m->seatid);
    }
    // Comes after the new record is stored, and waits for it: an own seat without a player record
    // does not move the positions yet.
    if (ScriptExtra && ((m->mysit && IsSeated(mySeatID)) || newPlayer)) ScriptExtra->SetGiftEmoticonPos();
    ResetTable();
    RunHook(Hand.OperateMyObject);
    RunHook(Hand.CombinationCheck);
    RunHook(Hand.AdjustInteractable);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
  }
}

// Every stand is held until the room is joined, as Players may not be filled before then. For the
// own seat the personal state is undone first, then the seat is freed and redrawn as for anyone
// else.
void BGTSystemSettings::GotStand(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadStand);
  if (!m) return;
  if (!JoinedRoom) {
    QueueAfterJoinRoom.push_back(e);
    return;
  }
  // No seat is named, so there is nothing to free; only the loading screen is closed.
  if (m->seatid == -1) {
    if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
    return;
  }
  if (!SeatOnTable(m->seatid)) {
    BGTMessageReader::LogDropped(e.name, "seatid: seat " + std::to_string(m->seatid) + " beyond the table");
    return;
  }
  const int seat = m->seatid;
  try {
    // The name and the IsMySeat test below both need the old record, so they must come before it
    // is replaced.
    AddLog(0, e.name, Players[static_cast<size_t>(seat)].Name + " " + StringShortcut::GetText("L_STAND", "berdiri", 2));
    if (IsMySeat(seat)) {
      mySeatID = -1;
      Services::Prefs().SetInt(SettingKeys::seat_id, -1);
      // An automatic join keeps its amount for the next InitialSit; otherwise a negative one
      // prevents sitting down again unasked.
      if (!GlobalVariable::isAutoJoin) GlobalVariable::buyIn = -2;
      if (with_.ScriptMenu) with_.ScriptMenu->Standing();
      RunHook(Hand.OperateMyObject);
      CloseSitPanel();
      if (with_.ScriptGameAssetLoad) with_.ScriptGameAssetLoad->IsSeated = false;
      if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
    }
    if (with_.ScriptSeat) with_.ScriptSeat->DiffSeat();
    if (ScriptExtra) ScriptExtra->PlayerStand(seat);
    // From here the seat counts as free. The refreshes below depend on that to reset its view and
    // show a button in place of the avatar.
    Players[static_cast<size_t>(seat)] = PlayerData();
    ResetTable();
    // No picture is loaded, since the seat is free, but the buttons of all seats are redrawn;
    // after the own stand, Invite turns back into Sit.
    ResetAvatar(seat);
    if (ScriptExtra) ScriptExtra->SetGiftEmoticonPos();
    ResetFieldPosition();
    if (BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(seat)]) view->SetStatus(false);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
  }
}

// Sets the turn and the time left from the server, then takes one of three ways: start the
// count-down to a round, hand the turn over, or ask for the table's state when the values do not
// fit together.
void BGTSystemSettings::SyncTimer(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadSyncTime);
  if (!m) return;
  if (m->turnaction >= 0 && !SeatOnTable(m->turnaction)) {
    BGTMessageReader::LogDropped(e.name, "turnaction: seat beyond the table");
    return;
  }
  crSeatID = m->turnaction;
  Log::Game(kObjectName, "crSeatID : " + std::to_string(crSeatID));
  TurnTime = m->timeremain;
  // With 0 or a negative time Play keeps its value, so `isplay` counts only in messages that carry
  // time.
  if (TurnTime > 0) Play = m->isplay == 1;
  // Nobody's turn. During play that needs no action. Otherwise 5 seconds start the count-down, a
  // negative time asks the server for the table, and 0 means more players are awaited.
  if (crSeatID < 0) {
    if (Play) return;
    if (TurnTime > 0 && with_.ScriptPrepare) with_.ScriptPrepare->StartTimer(TurnTime);
    else if (TurnTime < 0) SocketEmit("get_debug_table", platform::OrderedJson::object());
    else if (TurnTime == 0) Log::Game(kObjectName, "Wait other player to join");
    return;
  }
  if (Play) {
    // Passing -1 takes the TurnTime just stored, so the ring shows what is left of the turn and
    // not its full length.
    SetPlayerTurn(crSeatID, -1);
    RunHook(Hand.AdjustInteractable);
  } else {
    // A turn without a running round is contradictory, so the server is asked instead of starting
    // a ring.
    SocketEmit("get_debug_table", platform::OrderedJson::object());
  }
}

void BGTSystemSettings::GotCards(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  // The three fields are required even when empty; without one of them neither the counts nor the
  // hand change.
  if (!e.data.is_object() || !e.data.contains("cards") || !e.data.contains("cardremain") ||
      !e.data.contains("last_action")) {
    Log::Error(e.name + " Error", "Event not right");
    return;
  }
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadCards);
  if (!m) return;
  for (size_t i = 0; i < m->cardremain.size() && i < Players.size(); ++i) {
    // Counts below 0 are stored as 0, so 5, 0, 8, -1 becomes 5, 0, 8, 0.
    Players[i].CardLeft = std::max(0, m->cardremain[i]);
    BGTPlayerTemplate* view = with_.PlayersTemplate[i];
    // A last action of 0 is a pass. Other values leave the mark as it is; it is removed when the
    // seat gets the turn or the round ends.
    if (view && i < m->last_action.size() && m->last_action[i] == 0) view->Pass(true);
  }
  // The hand is replaced before any hook runs, and an empty one does not open the group panel.
  MyHands.assign(m->cards.begin(), m->cards.end());
  if (!MyHands.empty() && Hand.OperateGroupCanvas) Hand.OperateGroupCanvas(true);
  if (Hand.sortClear) Hand.sortClear(false);
  ResetHandCardCount(false);
  // Hints are worked out only when the player can act on them: on the own turn, with time set.
  if (IsMySeat(crSeatID) && TurnTime != 0) {
    RunHook(Hand.UpdateSScan);
    RunHook(Hand.CheckPlayable);
  }
}

void BGTSystemSettings::GotLevelup(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  if (with_.ScriptAudio) with_.ScriptAudio->PlayLevelup();
  if (with_.ScriptLevelup) with_.ScriptLevelup->Operative(true);
}

void BGTSystemSettings::GotAutoPlay(const SocketIOEvent& e) {
  try {
    const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadAutoPlay);
    if (!m) return;
    // Both hooks run before IsAuto and IsAfk change, so a hook that reads them still finds the
    // previous state.
    if (Hand.SetAuto) Hand.SetAuto(m->autoPlay);
    if (Hand.SetAfk) Hand.SetAfk(m->idle);
    IsAuto = m->autoPlay;
    IsAfk = m->idle;
    // The menu is operated only when the server has auto-play on while the stored setting is 0;
    // auto-play going off leaves the menu alone.
    if (IsAuto && Services::Prefs().GetInt(SettingKeys::auto_play) == 0 && with_.ScriptMenu)
      with_.ScriptMenu->OnSettingSliderClick(4);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

void BGTSystemSettings::GotServerError(const SocketIOEvent& e) {
  try {
    if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
    // GetString supplies a fallback text when the code is absent, so there is something to show in
    // every case.
    const std::string code = GetString(CodeOf(e.data));
    NewNotification(StringShortcut::GetTextError(code, code, 0), kNoticeSeconds);
    GoScene(2);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

void BGTSystemSettings::GotTableFull(const SocketIOEvent& e) {
  try {
    const std::string code = GetString(CodeOf(e.data));
    // Unlike GotServerError this does not leave the table itself; it only raises the redirect
    // popup.
    if (with_.ScriptPopupRedirect) with_.ScriptPopupRedirect->Operate(StringShortcut::GetTextError(code, code, 0));
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

void BGTSystemSettings::GotPlayNow(const SocketIOEvent& e) {
  try {
    if (HasWarning(CodeOf(e.data))) return;
    const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadPlayNow);
    if (!m) return;
    if (with_.ScriptPopupRedirect) with_.ScriptPopupRedirect->Operate("");
    // The amount and the table id must be stored before the scene changes: the table scene reads
    // them again, the id in JoiningGame and the amount in InitialSit.
    GlobalVariable::buyIn = m->buyin;
    Services::Prefs().SetInt(SettingKeys::table_id, m->tableid);
    GoScene(1, kSceneKey);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

}  // namespace big_two
