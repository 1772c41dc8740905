#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "big_two/BGTData.h"
#include "big_two/CardRules.h"
#include "big_two/PlayerData.h"
#include "foundation/FoundationFwd.h"
#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRecord.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace big_two {

class BGTAnimation;
class BGTAudioManager;
class BGTAuthentication;
class BGTBuyin;
class BGTChat;
class BGTDeck;
class BGTDestroy;
class BGTExtra;
class BGTFriend;
class BGTGame;
class BGTInitiationScript;
class BGTMenu;
class BGTNetwork;
class BGTPing;
class BGTPlayerTemplate;
class BGTPopupConflict;
class BGTPrepare;
class BGTProfile;
class BGTResult;
class BGTSeatPosition;
class BGTSystemGroup;
class BGTTable;
class BGTTranslate;
class BGTUIBottom;

// The Big Two table's controller, one per "BGT" scene: it owns the table
// state (the four seats, the own seat, the turn, the selection and the
// field), wakes and starts the table's components in their fixed order,
// hands the table socket to the shared components, sends every request
// through SocketEmit, shows notices, reads error codes, holds the per-action
// lock, and performs every departure from the table with the clean-up
// before it.
class BGTSystemSettings : public platform::Component {
 public:
  static constexpr const char* kObjectName = "BGTSystemSettings";
  static constexpr const char* kSceneKey = "BGT";
  static constexpr const char* kVersion = "0.29.2";
  static constexpr int kSeats = 4;
  static constexpr float kNoticeSeconds = 2;
  static constexpr float kSceneLockSeconds = 1;
  static constexpr double kResumeReloadSeconds = 5;

  // The components the controller starts and reaches, each the one instance
  // in the scene; the scene's builder sets them.
  struct Collaborators {
    BGTDestroy* ScriptGODestroyer = nullptr;
    BGTAudioManager* ScriptAudio = nullptr;
    BGTNetwork* ScriptNetwork = nullptr;
    BGTInitiationScript* ScriptInitiation = nullptr;
    BGTAuthentication* ScriptAuthentication = nullptr;
    BGTPing* ScriptPing = nullptr;
    table_common::ChatReceive* ScriptChat = nullptr;
    BGTChat* ScriptChatBGT = nullptr;
    BGTMenu* ScriptMenuBGT = nullptr;
    BGTGame* ScriptGame = nullptr;
    table_common::Menu* ScriptMenu = nullptr;
    BGTBuyin* ScriptBuyinBGT = nullptr;
    table_common::Buyin* ScriptBuyin = nullptr;
    table_common::LoadProfile* ScriptLoadProfile = nullptr;
    BGTFriend* ScriptFriendBGT = nullptr;
    table_common::FriendList* ScriptFriend = nullptr;
    foundation::LoadingManager* ScriptLoading = nullptr;
    foundation::PopupNotification* ScriptNotification = nullptr;
    table_common::Levelup* ScriptLevelup = nullptr;
    BGTProfile* ScriptProfile = nullptr;
    table_common::GameAssetLoad* ScriptGameAssetLoad = nullptr;
    foundation::Joining* ScriptJoining = nullptr;
    foundation::ReportUser* ScriptReport = nullptr;
    foundation::PopupConflict* ScriptPopupConflict = nullptr;
    BGTPopupConflict* ScriptPopupConflictBGT = nullptr;
    foundation::PopupRedirect* ScriptPopupRedirect = nullptr;
    foundation::AvatarLoad* ScriptAvatarLoad = nullptr;
    BGTResult* ScriptResult = nullptr;
    BGTResult* ScriptResultDragon = nullptr;
    BGTAnimation* ScriptAnimation = nullptr;
    BGTSeatPosition* ScriptSeat = nullptr;
    BGTTable* ScriptTable = nullptr;
    BGTPrepare* ScriptPrepare = nullptr;
    BGTDeck* ScriptDeck = nullptr;
    BGTTranslate* ScriptTranslate = nullptr;
    // The area of the four play fields; it moves up while the player sits.
    platform::ui::Node* PlayFieldParent = nullptr;
    // The own hand with its group panel, and the action bar under it.
    BGTSystemGroup* ScriptGroup = nullptr;
    BGTUIBottom* ScriptUIBottom = nullptr;
    // The status line the connection, login and skin steps write to.
    platform::ui::Text* TextProcess = nullptr;
    // The four seat views in seat order.
    std::array<BGTPlayerTemplate*, kSeats> PlayersTemplate{};
  };

  explicit BGTSystemSettings(Collaborators with);

  // A developer mode: no connection of its own, the admin login, no
  // content check. Only tests set it.
  bool WebMode = false;

  // ---- The table state.
  // The table socket; the connection sets it.
  std::shared_ptr<platform::SocketIO> SocketIO;
  void SetSocket(std::shared_ptr<platform::SocketIO> socket) { SocketIO = std::move(socket); }
  std::vector<PlayerData> Players;
  // The seats the running (or last) round dealt in: its result rows and loss
  // lines go to them, whatever their amounts.
  std::array<bool, 4> InRound{};
  int32_t mySeatID = -1;
  int32_t crSeatID = -1;
  float TurnTime = 0;
  float TurnTimeTable = 0;
  bool Play = false;
  bool IsAuto = false;
  bool IsAfk = false;
  bool JoinedRoom = false;
  std::vector<foundation::SocketIOEvent> QueueAfterJoinRoom;
  std::vector<int32_t> MyHands;
  // The own cards as dealt, in the order received; the deal lays them out.
  std::vector<int32_t> DealCards;
  // The hand in power order: rank 3 up to 2, diamonds to spades within a rank.
  std::vector<int32_t> SScan;
  std::vector<int32_t> PlayCard;
  int32_t TotalSelected = 0;
  bool CardValid = false;
  int32_t FieldCardPower = 0;
  int32_t SelectedCardPower = 0;
  const std::array<int, kCardCount + 1>& CardPower;
  bool FirstTurn = false;
  bool isDealCardsAnimating = false;
  float TimeTravelPlayCard = 0.3f;
  float TimeScaleBigPlayCard = 0.5f;
  // The per-action lock; empty once the table is torn down.
  std::optional<std::vector<std::string>> OnProcess;
  std::optional<std::vector<std::string>> OnProcessNotif;
  // No navigation starts while set: until the start has run, and from the
  // moment one begins.
  bool SceneLoading = true;
  bool GoToShop = false;
  // What the hint engine found for the local player.
  BGTData Data;
  // Real time at which the app last went to the background.
  double TimePause = 0;
  std::string Version = kVersion;

  // ---- Lifecycle. The scene's builder calls CallAwake once every object
  // is made and wired; Start runs the start sequence.
  void CallAwake();
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // ---- Navigation: 1 a game scene by code (its content installed), 2 the
  // Big Two sub-lobby, 3 the lobby then the shop, 4 the lobby then the Big Two
  // table list, 5 sign out. True when the scene load has begun.
  bool GoScene(int sceneTarget, const std::string& targetGameCode = {});
  // "got_leave": the server has carried the leave out.
  void GotLeave(const foundation::SocketIOEvent& e);
  void ExitToShop();
  void ClearReference();

  // ---- Common operations.
  // Sends one request on the table socket with one log line, secrets masked.
  void SocketEmit(const std::string& name, const platform::OrderedJson& data);
  void SocketEmit(const std::string& name, const std::string& data);
  template <class Record>
  void SocketEmitRecord(const std::string& name, const Record& record) {
    SocketEmit(name, platform::JsonRecord::ToJson(record));
  }
  void NewNotification(const std::string& message, float duration);
  // A reply's "code" (nullptr: absent): false for none or 0; otherwise its
  // error text as a 2 s notice and true. A code that is not a number is
  // logged and the reply dropped (true). HasError also leaves the table.
  bool HasError(const platform::Json* code);
  bool HasWarning(const platform::Json* code);
  static const platform::Json* CodeOf(const platform::Json& body);
  // The text of a value: non-empty text, a non-zero number's text, else
  // "Error String" (nullptr: absent, logged).
  static std::string GetString(const platform::Json* data);
  bool isWebMode(const std::string& actionName) const;
  // Whether the stored setting exists; a missing one is logged.
  static bool HasStoredSetting(std::string_view name);
  void SetVersion(const std::string& version);
  // Shows `go` 0.6 s after a sit if the player still sits; hides it at once
  // while watching.
  void DelayActive(platform::ui::Node* go);
  void DelayDeactive(platform::ui::Node* go, float time);
  // The per-action lock: true refuses `type` within `wait` seconds of the
  // last allowed one, with "L_SPAM" once per hold.
  bool CheckProcess(const std::string& type, float wait);
  // Writes the progress line.
  void ShowProcess(const std::string& text);
  // Closes every panel over the table; on a turn hand-over (`turn`) nothing
  // while the server plays for the player.
  void CloseAllPanel(bool turn);

  // ---- The selection against the field.
  void CardCheck();
  bool isFieldCardSingleTwo() const { return big_two::IsFieldCardSingleTwo(FieldCardPower); }
  bool IsMyTurn() const { return mySeatID >= 0 && crSeatID == mySeatID; }
  // The Play button's decision; a refusal logs and returns its verdict, the
  // caller shows RefusalText.
  PlayVerdict CheckPlayDecision();
  static std::string RefusalText(PlayVerdict verdict);

  // ---- Seats.
  static constexpr float kSeatLockSeconds = 1;
  // A seat outside 0 to 3 throws std::out_of_range.
  const PlayerData& GetPlayer(int SeatId) const;
  bool IsSeated(int SeatId) const;
  bool IsMySeat(int SeatId) const;
  // The local player holds a seat.
  bool Seated() const { return IsMySeat(mySeatID); }
  // The lowest free seat of the table's size; -1 when none or the size is
  // not known yet.
  int GetEmptySeat() const;
  int FindSeatbyId(int64_t userId) const;
  // A seat the server may name: 0 to 3, and below the table's size once known.
  bool SeatOnTable(int64_t seat) const;
  void ResetAvatar(int seat);

  // ---- The player's requests, each behind its lock.
  void JoiningGame(int seat);
  void Standing();
  void Leaving();
  void InitialSit();
  // "got_table" has set the table's size: an entry buy-in panel that waited
  // for it opens now.
  void TableDescribed();
  void OnClickAvatar(int seatid);
  void GetProfile(int SeatId);
  void GetGift(int receiver);

  // ---- Seating and table events.
  void GotJoinRoom(const foundation::SocketIOEvent& e);
  void GotJoinTable(const foundation::SocketIOEvent& e);
  void GotStand(const foundation::SocketIOEvent& e);
  void SyncTimer(const foundation::SocketIOEvent& e);
  void GotCards(const foundation::SocketIOEvent& e);
  void GotLevelup(const foundation::SocketIOEvent& e);
  void GotAutoPlay(const foundation::SocketIOEvent& e);
  void GotServerError(const foundation::SocketIOEvent& e);
  void GotTableFull(const foundation::SocketIOEvent& e);
  void GotPlayNow(const foundation::SocketIOEvent& e);

  // ---- The seat views through a round.
  void ResetTable();
  void ResetHandCardCount(bool StartRound);
  // Hands the turn to `SeatId` (negative: nobody); a `Delay` of -1 takes
  // TurnTime. The ring waits for the deal to end.
  void SetPlayerTurn(int SeatId, float Delay);
  void DestroyPlayfield(int seatid);
  void DestroyPlayfieldAll();
  // Every seat's balance (true) or waiting mark (false).
  void ResetStatus(bool status);
  // Clears the table after a round, the play fields once no play is in flight.
  void RoundEndRefresh();
  int LastTurnOf(int seat) const;
  // Greys the play fields of every seat but `lastSeat`, whose play counts.
  void CheckFieldCardHighlight(int lastSeat);
  void CloseSitPanel();
  void ResetFieldPosition();
  // One line in the game log and as the table log line; kind 2 and empty
  // texts are not written.
  void AddLog(int kind, const std::string& source, const std::string& text);

  // The own hand's, the group panel's and the action bar's refreshes, set
  // by those parts when they start; an unset one is skipped.
  struct HandHooks {
    std::function<void()> OperateMyObject;
    std::function<void()> AdjustInteractable;
    std::function<void()> CombinationCheck;
    std::function<void(int)> DestroyMyCard;
    std::function<void(bool)> sortClear;
    std::function<void(bool)> OperateGroupCanvas;
    std::function<void()> UpdateSScan;
    std::function<void()> CheckPlayable;
    std::function<void(bool)> SetAuto;
    std::function<void(bool)> SetAfk;
  };
  HandHooks Hand;

  // Table positions of the play field area.
  static constexpr platform::ui::Vec2 kFieldWatching{0, 25};
  static constexpr platform::ui::Vec2 kFieldSeated{0, 115};

  const Collaborators& With() const { return with_; }
  // The gift adapter on the controller's own object; none once left.
  BGTExtra* Extra() const { return ScriptExtra; }

 private:
  int StoredSeat() const;
  void OpenEntryPanel();
  bool entryPanelPending_ = false;
  struct NamedStep {
    const char* name;
    std::function<void()> run;
  };
  // Runs the steps in order; the first failure is logged and ends the run.
  static bool RunInOrder(const char* phase, const std::vector<NamedStep>& steps);
  void OwnStart();
  void HandSocketOver();
  platform::Step HoldProcess(std::string type, float wait);
  platform::Step ShowAfterSit(platform::ui::Node* go, std::weak_ptr<const void> life);
  platform::Step HideAfter(platform::ui::Node* go, std::weak_ptr<const void> life, float time);
  // A navigation refused on the way: its notice, SceneLoading cleared.
  bool RefuseScene(const char* key, const char* defaultText);
  void LeaveForFriendTable();
  // Runs one refresh of a handler; a failure is logged and the rest goes on.
  static void Guarded(const std::string& event, const char* step, const std::function<void()>& run);
  // The held seat events, in their order of arrival.
  void ReplayHeld();
  platform::Step TurnHandOver(int SeatId, float Delay);
  void RunHook(const std::function<void()>& hook) const {
    if (hook) hook();
  }
  platform::Step WaitAllAnimation();
  platform::StepHandle turnHandOver_;

  Collaborators with_;
  BGTExtra* ScriptExtra = nullptr;
};

}  // namespace big_two
