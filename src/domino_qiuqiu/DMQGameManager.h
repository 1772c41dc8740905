#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "domino_qiuqiu/DMQMessages.h"
#include "domino_qiuqiu/GameState.h"
#include "foundation/FoundationFwd.h"
#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace qiuqiu {

class DMQAudioManager;
class DMQBetController;
class DMQDealerAnimation;
class DMQNetworkManager;
class DMQOnTurnTimer;
class DMQOpenHand;
class DMQPing;
class DMQPlayerTemplate;
class DMQUIManager;

// The QiuQiu table's controller (scene "DMQ"): the table state, the scene's
// start and the room set-up from the join reply in the mode the lobby chose.
// The connection (DMQNetworkManager) stores what the server reports in the
// fields below and calls one operation here; requests go out through the
// connection's send helper.
class DMQGameManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "DMQGameManager";
  static constexpr const char* kSceneKey = "DMQ";
  static constexpr int32_t MAX_PLAYER = 7;

  struct Collaborators {
    DMQNetworkManager* network = nullptr;
    DMQUIManager* uiManager = nullptr;
    DMQAudioManager* audio = nullptr;
    DMQDealerAnimation* dealer = nullptr;
    DMQBetController* betController = nullptr;
    std::array<DMQOpenHand*, MAX_PLAYER> openHand_{};
    // Where dealt tiles come from and thrown hands go.
    platform::ui::Node* dealerPosition = nullptr;
    foundation::LoadingManager* loading = nullptr;
    foundation::PopupNotification* notices = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    foundation::PopupRedirect* popupRedirect = nullptr;
    table_common::Menu* menu = nullptr;
    table_common::Buyin* buyin = nullptr;
    table_common::GameAssetLoad* gameAssetLoad = nullptr;
    table_common::GiftEmoticonController* giftEmoticon = nullptr;
    // The chat panel's chat log and table log.
    table_common::ChatReceive* chatReceive = nullptr;
    // The scene's canvases, destroyed before a scene change.
    std::vector<platform::ui::Node*> ParentCanvas;
  };

  DMQGameManager() = default;
  // The scene builder hands over what exists before the manager (the loading
  // overlay among them) and the rest once it is made.
  explicit DMQGameManager(Collaborators collaborators) : with_(std::move(collaborators)) {}
  void SetCollaborators(Collaborators collaborators) { with_ = std::move(collaborators); }
  const Collaborators& With() const { return with_; }

  // ---- State ------------------------------------------------------------------
  GameState CurrentState = GameState::None;
  int32_t RoomID = -1;
  int32_t RoomCurrentTurnSeatID = -1;
  platform::Decimal RoomStake;
  int32_t FirstTurnSeatid = -1;
  platform::Decimal RoomTotalBet;
  platform::Decimal RoomCurrentBet;
  float RoomTimer = 0;  // the turn time in milliseconds
  bool roomIsPhase2_ = false;
  int32_t maxPlayer_ = MAX_PLAYER;
  int32_t LocalPlayerSeatID = -1;
  int32_t SelectedSeatID = -1;
  int32_t chosenSeatid_ = -1;
  int32_t clickedProfileSeatId_ = -1;
  platform::Decimal BuyInAmount;
  bool IsRaise = false;
  std::string sessionId;
  std::string userKey;
  // The seat widgets, owned by their seat anchors.
  std::vector<DMQPlayerTemplate*> players_;
  std::vector<DMQPlayerTemplate*> playersPlaying_;
  std::vector<DMQPlayerClient> clients_;
  std::vector<FromServerPlayerJoinJSON> playerJoin_;
  std::vector<FromServerPlayerStandJSON> playerStand_;
  bool isFindRoom = false;
  bool isSpectator = false;
  bool hasSetUpTable = false;
  bool JoinDelayed = false;
  bool isPlaying = false;
  bool gameFinished = false;
  bool isAutoPlay = false;
  bool isAutoCheck = false;
  bool isAutoCall = false;
  bool isAutoFold = false;
  bool isExitRoom = false;
  bool isExitingToStore = false;
  bool processExit = false;
  bool socketError = false;
  bool isKicked = false;
  bool isLoadingScene = false;
  float timePaused = 0;
  // A seat move runs: joins and stands wait.
  bool DelayingJoinStand = false;
  // Called by the view when every seat move has ended: the joins and stands
  // that came meanwhile, in arrival order.
  void ApplyHeldSeatChanges();

  // ---- Called by the connection --------------------------------------------------
  void GotSocket();
  void SetVersion(const std::string& version);
  void BuyInSetPlayerChip(const platform::Decimal& chip);
  void SetTableBuyIn(const platform::Decimal& min, const platform::Decimal& max);
  void InitializeRoom(const std::vector<DMQPlayerStat>& ps, int64_t roundId, GameState state,
                      const platform::Decimal& currentTotalBet, const std::vector<platform::Decimal>& currentPool,
                      const platform::Decimal& currentBet, const platform::Decimal& jackpot, int32_t firstTurn,
                      int32_t currentTurnSeatId = -1, float currentTimerRemaining = 0, int32_t lastAction = 0,
                      int32_t maxPlayer = MAX_PLAYER);
  void ShowPopUpNotif(float seconds, const std::string& text);
  void StopLoading();
  void StopLoadingScene();
  // Once per scene: the canvases go, the connection closes, the loading
  // overlay rises and `scene` loads.
  void ChangeScene(const std::string& scene);
  void ClearReference();

  // Seats and watchers.
  void ClientJoin(int32_t uid, const std::string& username);
  void PlayerExit(int32_t uid);
  // Before the room is set up joins and stands wait, in arrival order.
  void ProcessPlayerJoin(const FromServerPlayerJoinJSON& join);
  void ProcessPlayerStand(const FromServerPlayerStandJSON& stand);
  void PlayerJoin(const FromServerPlayerJoinJSON& join, bool local);
  void PlayerStand(int32_t uid, int32_t seat);
  void PlayerReconnect(int32_t seat, const std::vector<int32_t>& tiles, bool isAuto);
  void PlayerStatus(const std::vector<DMQSeatChip>& chips);
  // Opens the buy-in panel for `seat` (-1: the server chooses).
  void LocalPlayerChooseChipAmount(int32_t seat);
  // Sends "player_join" for `seat` with `amount` (0 or less: the hand-over's).
  void LocalPlayerJoinTable(int32_t seat, const platform::Decimal& amount, bool autoBuy);
  // The buy-in panel's confirm: its amount and re-buy toggle for the chosen
  // seat, then the panel closes.
  void joiningTable();

  // The round as the server reports it.
  void StateNone();
  void NewRound(int64_t roundId, const std::vector<int32_t>& uids, const std::vector<int32_t>& seatids,
                int32_t firstTurn);
  void DrawCard();
  // `millis` < 0: the whole turn time.
  void PlayerTurn(int32_t seat, float millis);
  void StatePhase2();
  void StateActionDone();
  void StateShowCard();
  void StateDiscard();
  void PlayerCard(int32_t uid, int32_t seat, const std::vector<int32_t>& tiles, bool animate);
  void PlayerCheck(int32_t seat, const platform::Decimal& chip);
  void PlayerCall(int32_t seat, const platform::Decimal& chip);
  void PlayerRaise(int32_t seat, const platform::Decimal& raise, const platform::Decimal& chip);
  void PlayerFold(int32_t seat, const platform::Decimal& chip);
  void PlayerAllIn(int32_t seat, const platform::Decimal& raise, const platform::Decimal& chip);
  void PlayerWin(const std::vector<DMQWinner>& winners);
  void PlayerJackpot(int32_t seat, const platform::Decimal& win, const platform::Decimal& jackpot);
  void Autoplay(bool on);

  // Table services.
  void PlayerChat(int32_t uid, const std::string& msg);
  void PlayerGift(int32_t sender, int32_t giftId, const std::vector<int32_t>& receivers, int32_t price,
                  int32_t category);
  void PlayEmoticonClip();
  void GotAvatarPath(const foundation::SocketIOEvent& e);

  // ---- The local player's betting -------------------------------------------------
  // The seat buttons, the buy-in panel's confirm and the command panel's
  // presses become these (set when the scene starts).
  void BindSeatsAndBetting();
  // The panel for the local player's turn: check or call, the raise limits,
  // all-in and whether call may be pressed.
  void SetCommandPanel(DMQPlayerTemplate& widget, int32_t seat);
  // Sends action `code` (0 check, 1 call, 3 fold, 4 all-in) with raisebet 0.
  void LocalPlayerAction(int32_t code);
  void LocalPlayerRaise();
  void ConfirmRaiseClickEvent();
  void RaiseXTimesEvent(int32_t x);
  void LocalPlayerAutoCheck();
  void LocalPlayerAutoCallAny();
  void LocalPlayerAutoCheckFold();
  void AutoPlayClickEvent();
  // The turn timer: at most one runs.
  void StartTimer(DMQPlayerTemplate& widget, float millis);
  void SetTimerMillis(float millis);
  void DestroyTimer();
  // The running turn timer; nullptr when none.
  DMQOnTurnTimer* Timer() const;
  bool isOnDelayAutoplay_ = false;
  // The server refused the action sent this turn: the panel comes back for
  // the turn that still runs.
  void LocalActionRefused();

  // Called by the view's seat moves.
  // Every seated player's gift and emoticon anchors and open hand re-placed.
  void ForceMove();
  // That seat's open hand to its widget's open-tile places.
  void MoveOpenCard(int32_t seat);
  // That seat's bet pile to its widget's bet place, redrawn there when it
  // holds a bet.
  void MoveBetContainer(int32_t seat);

  // The dealer icon's spot for the first-turn seat, and a seat's perspective.
  int32_t AdjustDIconPos(int32_t firstTurn) const;
  int32_t GetGameSeat(int32_t seat) const;
  // Destroys whatever hangs under a seat's two spawn anchors.
  void ClearPlayer(int32_t seat);
  // Reloads the avatars the view reports missing.
  void CheckProfilePicture();
  // Hands the gift component every seated player's anchors, in list order.
  void initGift();

  // The seated player with this uid or seat; nullptr when none.
  DMQPlayerTemplate* SeatedByUid(int32_t uid) const;
  DMQPlayerTemplate* SeatedAt(int32_t seat) const;
  bool LocalSeated() const;


  // ---- results and table services ------------------------------------------------
  // The shared components the table hands its socket to and sends for.
  struct TableServices {
    table_common::FriendList* friends = nullptr;
    table_common::LoadProfile* profile = nullptr;
    foundation::ReportUser* report = nullptr;
    DMQPing* ping = nullptr;
  };
  void SetTableServices(const TableServices& services) { services_ = services; }
  const TableServices& GetTableServices() const { return services_; }
  // Every callback of the shared components, the view's seat, invite and
  // profile buttons, the notices, the change-table popup and the avatar
  // loader, each guarded by this controller's life.
  void BindTableComponents(const table_common::TableComponents& shared);

  // Send locks, each cleared 1 s after it was set.
  bool isOnDelayChat_ = false;
  bool isOnDelayEmoticon_ = false;
  bool isOnDelayGift_ = false;
  static constexpr double kSendLockSeconds = 1;
  static constexpr double kBackgroundReloadSeconds = 5;
  // Rows enough for the longest line the table writes, a win's, whole.
  static constexpr int kTableLogRows = 6;
  static constexpr int kTableLogWidth = 160;
  static constexpr float kTableLogFontSize = 16;
  // A join the server leaves unanswered this long frees the seats again.
  static constexpr double kJoinAnswerSeconds = 10;

  // The jackpot shower: `count` chips on curved paths from `from` to `to`,
  // at most `maxDelay` s apart, then the rising "+amount" at the winner,
  // whose count then shows the amount on top of the server's count.
  platform::Step JackpotAnimation(platform::Decimal amount, DMQPlayerTemplate* winner, platform::ui::Vec2 from,
                                  platform::ui::Vec2 to, int32_t count = 10, float maxDelay = 0.1f);
  platform::Step JackpotShower(platform::Decimal amount, DMQPlayerTemplate* winner, platform::ui::Vec2 from,
                               platform::ui::Vec2 to, int32_t count, float maxDelay, uint64_t owed);
  platform::Step BezierCurveRoute(std::array<platform::ui::Vec2, 4> points, platform::ui::Node* element,
                                  float speed = 0.5f, bool destroy = true);

  void SendChat();
  void SendPreset(platform::ui::Button& button);
  void LocalPlayerChat(const std::string& text);
  void SendEmoticon();
  void SendGiftOne();
  void SendGiftAll();
  void LocalPlayerGift(int32_t giftId, int32_t category, const std::vector<int32_t>& receivers);
  void OnGiftClickEvent(int32_t uid, int32_t seat, const std::string& username);
  void OpenGiftCanvas();
  void OpenChatCanvas();
  void PlayerGiftFail();
  void PlayerProfileClick(int32_t seat);
  void LocalPlayerInvite(int32_t seat);
  void ResponseInvite(int64_t code);
  void SettingFunction();
  void LoadAvatarPath();
  void GetPlayNow();
  void CloseAllPopup();
  void LocalPlayerStand();
  void CancelStand();
  void CancelExit();
  // Sends "exit_room" once per exit.
  void LocalPlayerExit();
  void ExitToStore();
  void CancelExitToStoreEvent();
  void checkAutoJoin();
  // Each seated player's gift button opens the gift panel for that player.
  // The shared components, the probe and the popups drop their references.
  void ClearTableServices();
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // An action went out this turn: no second one until the server's next
  // turn or its refusal.
  bool actionSent_ = false;
  void ApplyEntering();
  void ReplayQueuedSeats();
  // One seat of the join reply: its widget, badges, bet, tiles and avatar.
  DMQPlayerTemplate* SeatPlayer(const DMQPlayerStat& p);
  void DrawRoomPot(GameState state, const platform::Decimal& total, const std::vector<platform::Decimal>& pool);
  void ClearSeats();

  // Rounds, seats and betting. Each operation runs through Catching: a
  // failure is logged and the operation stops where it was.
  void Catching(const char* what, const std::function<void()>& body);
  void ChatAndTableLog(const std::string& line);
  void StopDealer();
  // No seated player: logged.
  bool EmptyRoom() const;
  platform::Step Deal(int32_t count);
  platform::Step FaceUpWhenDealt(DMQPlayerTemplate* widget, bool animate);
  // The seated local player at `LocalPlayerSeatID`, or nullptr with the
  // line `what` names logged.
  DMQPlayerTemplate* ActingLocal(const char* what);
  void SendAction(int32_t code, const platform::Decimal& raisebet);
  void LocalPlayerAllIn();
  // The reported action's player, or nullptr (logged) when the seat is
  // empty or the hands are shown.
  DMQPlayerTemplate* ReportedActor(const char* what, int32_t seat);
  void EndReportedAction(DMQPlayerTemplate& p, const std::string& line);
  // After a raise or all-in: everyone else acts again.
  void OthersNotDone(const DMQPlayerTemplate& raiser);
  void PanelsAfterBet(DMQPlayerTemplate& p, bool allIn);
  void GrowBet(DMQPlayerTemplate& p, const platform::Decimal& prev);
  void SeatLocalJoiner(int32_t seat);
  void TurnEverySeat();
  DMQOnTurnTimer* timer_ = nullptr;
  std::weak_ptr<const void> timerLife_;
  platform::StepHandle dealing_{};
  Collaborators with_;
  // results and table services
  platform::Step Unlock(bool* lock);
  platform::Step JoinAnswerWait(uint64_t join);
  uint64_t joinsSent_ = 0;
  using HeldSeatChange = std::variant<FromServerPlayerJoinJSON, FromServerPlayerStandJSON>;
  std::vector<HeldSeatChange> heldSeatChanges_;
  void Lock(bool& lock);
  bool CanSendService(const bool& lock) const;
  TableServices services_;
};

}  // namespace qiuqiu
