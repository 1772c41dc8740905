#include "domino_qiuqiu/DMQGameManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQMessageReader.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/EnteringMode.h"
#include "domino_qiuqiu/SeatRules.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "table_common/Buyin.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/Menu.h"
#include "table_common/TableSceneChange.h"

namespace qiuqiu {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kManagerTitle = "DMQ";
constexpr const char* kClientVersion = "C.Ver.0.21.6 - ";
constexpr int kBuyInSteps = 10;
constexpr float kJoinPendingSeconds = 2;

}  // namespace

// ---- Scene load and start ---------------------------------------------------------

void DMQGameManager::Awake() {
  GlobalVariable::gameCode = kSceneKey;
  Services::Prefs().SetString(SettingKeys::GameCode, kSceneKey);
  sessionId = Services::Prefs().GetString(SettingKeys::session_id);
  userKey = Services::Prefs().GetString(SettingKeys::user_key);
  if (with_.loading) with_.loading->StartLoadingScene(true);
  BuyInAmount = GlobalVariable::buyIn;
  switch (ChooseEnteringMode(BuyInAmount)) {
    case EnteringMode::FindRoom:
      isFindRoom = true;
      break;
    case EnteringMode::Spectator:
      isSpectator = true;
      break;
    case EnteringMode::AutoSit:
      break;
  }
}

void DMQGameManager::Start() {
  players_.clear();
  playersPlaying_.clear();
  clients_.clear();
  playerJoin_.clear();
  playerStand_.clear();
  if (with_.uiManager) with_.uiManager->HideRoomCaptions();
  GlobalVariable::isAutoJoin = false;
  timePaused = static_cast<float>(GetRuntime().GetClock().RealTime());
  if (with_.menu) with_.menu->Standing();
}

void DMQGameManager::OnDestroy() {
  // The other components may be gone already: only the references go.
  with_ = Collaborators{};
  players_.clear();
  playersPlaying_.clear();
}

// ---- Called by the connection -----------------------------------------------------

void DMQGameManager::GotSocket() {
  const std::shared_ptr<platform::SocketIO> socket = with_.network ? with_.network->socket : nullptr;
  if (!socket) return;
  if (with_.gameAssetLoad) with_.gameAssetLoad->StartSocket(socket);
  if (with_.notices) with_.notices->StartSocket(socket);
}

void DMQGameManager::SetVersion(const std::string& version) {
  if (with_.menu) with_.menu->SetVersion(kClientVersion + version);
}

void DMQGameManager::BuyInSetPlayerChip(const Decimal& chip) {
  GlobalVariable::playerChip = chip;
  if (with_.buyin) with_.buyin->SetPlayerChip(chip);
}

void DMQGameManager::SetTableBuyIn(const Decimal& min, const Decimal& max) {
  if (with_.buyin) with_.buyin->SetTableChip(min, max, kBuyInSteps);
}

void DMQGameManager::InitializeRoom(const std::vector<DMQPlayerStat>& ps, int64_t roundId, GameState state,
                                    const Decimal& currentTotalBet, const std::vector<Decimal>& currentPool,
                                    const Decimal& currentBet, const Decimal& jackpot, int32_t firstTurn,
                                    int32_t currentTurnSeatId, float currentTimerRemaining, int32_t lastAction,
                                    int32_t maxPlayer) {
  Log::Game(kManagerTitle, "InitializeRoom: round " + std::to_string(roundId) + ", " + std::to_string(ps.size()) +
                               " players, " + std::to_string(currentPool.size()) + " pots, total " +
                               currentTotalBet.ToString() + ", first turn " + std::to_string(firstTurn));
  CurrentState = state;
  RoomCurrentBet = currentBet;
  RoomCurrentTurnSeatID = currentTurnSeatId;
  IsRaise = currentBet > 0 || lastAction == 2;
  maxPlayer_ = maxPlayer;
  if (with_.uiManager) with_.uiManager->InitUI(RoomStake, jackpot);
  if (with_.audio) {
    with_.audio->playBgm = true;
    with_.audio->ToogleBgMusic(Services::Prefs().GetInt(SettingKeys::music) == 1);
  }

  // The reply holds the whole room: a second one replaces the seats.
  players_.clear();
  playersPlaying_.clear();
  for (const DMQPlayerStat& p : ps) {
    DMQPlayerState player;
    player.UID = p.uid;
    player.Username = p.username;
    player.Chip = p.chip;
    player.SeatID = p.seatid;
    player.LocalPlayerPerspectiveSeatID = p.seatid;
    player.PreviousPerspectiveSeatID = p.seatid;
    player.IsLocal = p.uid == ZarnUserData::userId;
    player.IsFold = p.isfold;
    player.LastAction = p.lastaction;
    player.CurrentBet = p.currentBet;
    player.Tiles = p.playerCard;
    player.CardCount = p.cardCount;
    player.Avatar = p.avatar;
    player.OAuthID = p.oauthid;
    player.ItemGift = p.itemGift;
    if (player.CurrentBet > 0 && with_.audio) with_.audio->PlayChipFromPlayerClip();
    players_.push_back(player);
    if (!player.IsFold) playersPlaying_.push_back(player);
  }

  if (const auto millis = ResumedTurnMillis(state, currentTimerRemaining, currentTurnSeatId,
                                            SeatedAt(currentTurnSeatId) != nullptr, RoomTimer))
    PlayerTurn(RoomCurrentTurnSeatID, *millis);

  ApplyEntering();
  ReplayQueuedSeats();
  StopLoadingScene();
  if (with_.dealer) with_.dealer->AnimateDealer(false);
  GlobalVariable::buyIn = -2;
  hasSetUpTable = true;
}

void DMQGameManager::ApplyEntering() {
  const int64_t stored = Services::Prefs().GetInt(SettingKeys::seat_id, -1);
  const int32_t seat = stored >= 0 && stored < maxPlayer_ ? static_cast<int32_t>(stored) : -1;
  DMQUIManager* view = with_.uiManager;
  if (isFindRoom) {
    if (!LocalSeated()) LocalPlayerChooseChipAmount(seat);
    if (view) view->HasJoinRoom = true;
    isFindRoom = false;
  } else if (isSpectator) {
    if (view) view->HasJoinRoom = true;
    isSpectator = false;
  } else if (!LocalSeated()) {
    LocalPlayerJoinTable(seat, GlobalVariable::buyIn, false);
  }
}

void DMQGameManager::ShowPopUpNotif(float seconds, const std::string& text) {
  if (with_.notices) with_.notices->ShowPopUpNotif(seconds, text);
}

void DMQGameManager::StopLoading() {
  if (with_.loading) with_.loading->StopLoading();
}

void DMQGameManager::StopLoadingScene() {
  if (with_.loading) with_.loading->StopLoadingScene();
}

void DMQGameManager::ChangeScene(const std::string& scene) {
  if (isLoadingScene) return;
  isLoadingScene = true;
  // The overlay is taken before the references go.
  foundation::LoadingManager* loading = with_.loading;
  table_common::ChangeTableScene(
      GetRuntime(), with_.ParentCanvas, loading, [this] { ClearReference(); }, scene);
}

void DMQGameManager::ClearReference() {
  if (DMQNetworkManager* network = with_.network) {
    network->DisconnectSocket();
    network->ClearReference();
  }
  if (with_.audio) with_.audio->ClearReference();
  if (with_.dealer) with_.dealer->ClearReference();
  with_ = Collaborators{};
}

// ---- Seats and watchers -------------------------------------------------------------

const DMQPlayerState* DMQGameManager::SeatedByUid(int32_t uid) const {
  auto it = std::find_if(players_.begin(), players_.end(), [uid](const DMQPlayerState& p) { return p.UID == uid; });
  return it == players_.end() ? nullptr : &*it;
}

const DMQPlayerState* DMQGameManager::SeatedAt(int32_t seat) const {
  auto it =
      std::find_if(players_.begin(), players_.end(), [seat](const DMQPlayerState& p) { return p.SeatID == seat; });
  return it == players_.end() ? nullptr : &*it;
}

bool DMQGameManager::LocalSeated() const {
  return std::any_of(players_.begin(), players_.end(), [](const DMQPlayerState& p) { return p.IsLocal; });
}

void DMQGameManager::ClientJoin(int32_t uid, const std::string& username) {
  PlayerExit(uid);
  clients_.push_back({uid, username});
  std::stable_sort(clients_.begin(), clients_.end(),
                   [](const DMQPlayerClient& a, const DMQPlayerClient& b) { return a.UID < b.UID; });
}

void DMQGameManager::PlayerExit(int32_t uid) {
  std::erase_if(clients_, [uid](const DMQPlayerClient& c) { return c.UID == uid; });
}

void DMQGameManager::ProcessPlayerJoin(const FromServerPlayerJoinJSON& join) {
  if (!hasSetUpTable) {
    playerJoin_.push_back(join);
    return;
  }
  const bool local = join.uid == ZarnUserData::userId && LocalPlayerSeatID == -1;
  if (local) LocalPlayerSeatID = join.seatid;
  PlayerJoin(join, local);
}

void DMQGameManager::ProcessPlayerStand(const FromServerPlayerStandJSON& stand) {
  if (!hasSetUpTable) {
    playerStand_.push_back(stand);
    return;
  }
  PlayerStand(stand.uid, stand.seatid);
}

void DMQGameManager::ReplayQueuedSeats() {
  const std::vector<FromServerPlayerJoinJSON> joins = std::exchange(playerJoin_, {});
  const std::vector<FromServerPlayerStandJSON> stands = std::exchange(playerStand_, {});
  for (const FromServerPlayerJoinJSON& join : joins) PlayerJoin(join, false);
  for (const FromServerPlayerStandJSON& stand : stands) PlayerStand(stand.uid, stand.seatid);
}

void DMQGameManager::LocalPlayerChooseChipAmount(int32_t seat) {
  const bool joined = with_.uiManager && with_.uiManager->HasJoinRoom;
  if (!joined && !isFindRoom) return;
  chosenSeatid_ = seat;
  if (with_.buyin) with_.buyin->OnClickBuyinPanel(true);
}

void DMQGameManager::LocalPlayerJoinTable(int32_t seat, const Decimal& amount, bool autoBuy) {
  if (RoomID == -1 || ZarnUserData::userId == -1) {
    Log::Game(kManagerTitle, "LocalPlayerJoinTable: no room or user yet; nothing sent");
    return;
  }
  if (JoinDelayed) {
    ShowPopUpNotif(kJoinPendingSeconds,
                   foundation::StringShortcut::GetText("L_JOIN_PENDING", "You will join the game shortly", 0));
    return;
  }
  SelectedSeatID = seat;
  JoinDelayed = true;
  const Decimal chip = amount <= 0 ? GlobalVariable::buyIn : amount;
  GlobalVariable::buyIn = chip;
  if (socketError || !with_.network) return;
  PlayerJoinJSON body;
  body.chip = chip;
  body.uid = ZarnUserData::userId;
  body.seatid = seat;
  body.autoBuy = autoBuy;
  body.sessionId = sessionId;
  body.userKey = userKey;
  with_.network->SendRecord("player_join", body);
}

// ---- Table services -------------------------------------------------------------------

void DMQGameManager::PlayEmoticonClip() {
  if (with_.audio) with_.audio->PlayEmoticonClip();
}

void DMQGameManager::GotAvatarPath(const foundation::SocketIOEvent& e) {
  if (with_.avatarLoad) with_.avatarLoad->GotAvatars(e);
}

}  // namespace qiuqiu
