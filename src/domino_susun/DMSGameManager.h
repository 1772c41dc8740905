#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "domino_susun/ChipFlight.h"
#include "domino_susun/DMSClients.h"
#include "domino_susun/DMSDeck.h"
#include "domino_susun/DMSGameState.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSPlayerStat.h"
#include "foundation/FoundationFwd.h"
#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "table_common/ExitRouting.h"
#include "table_common/TableComponents.h"

namespace platform::ui {
struct Sprite;
}  // namespace platform::ui

namespace susun {

class DMSAudioManager;
class DMSCardController;
class DMSDominoCounted;
class DMSDominoDisplay;
class DMSNotificationController;
class DMSOnTurnTimer;
class DMSPileController;
class DMSPing;
class DMSPlayerTemplate;
class DMSScoreBoardController;
class DMSUIManager;

// The Susun table's controller (scene "DMS"), one per table scene: the table
// state that the connection stores, the hand-over to the shared table
// components when the join reply comes, the notices and the scene change.
// The connection calls one operation per server message; the seats, rounds
// and results they drive come with the seat views.
class DMSGameManager : public platform::Component {
 public:
  using N = DMSNetworkManager;
  static constexpr const char* kObjectName = "DMSGameManager";
  static constexpr const char* kSceneKey = "DMS";
  static constexpr int32_t MAX_PLAYER = 4;
  static constexpr double kSeatLockSeconds = 1;
  static constexpr double kAutoplayLockSeconds = 0.5;
  static constexpr double kTurnStartDelay = 1;
  static constexpr float kAutoPassSeconds = 3;
  static constexpr float kAutoPassAfterAutoplaySeconds = 2;
  static constexpr double kHeldStandSeconds = 1.5;
  static constexpr int kProfileTries = 101;
  static constexpr double kProfileRetrySeconds = 1;
  static constexpr int kFlightChips = 7;
  static constexpr float kFlightChipPause = 0.1f;
  static constexpr float kMinChipPause = 0.05f;
  static constexpr float kChipRouteSpeed = 0.75f;
  static constexpr int kChipPoolSize = 10;

  struct Collaborators {
    DMSNetworkManager* networkManager_ = nullptr;
    DMSUIManager* uiManager_ = nullptr;
    DMSAudioManager* audioManager_ = nullptr;
    DMSPileController* pileController_ = nullptr;
    DMSPing* ping_ = nullptr;
    foundation::LoadingManager* loadingManager = nullptr;
    foundation::PopupNotification* notices = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    foundation::ReportUser* report = nullptr;
    table_common::Menu* menu = nullptr;
    table_common::Buyin* buyin = nullptr;
    table_common::ChatReceive* chatReceive = nullptr;
    table_common::FriendList* friendList = nullptr;
    table_common::GameAssetLoad* gameAssetLoad = nullptr;
    table_common::LoadProfile* profile = nullptr;
    DMSNotificationController* notificationController_ = nullptr;
    DMSScoreBoardController* scoreBoard_ = nullptr;
    DMSCardController* cardController_ = nullptr;
    DMSDominoCounted* dominoCounted_ = nullptr;
    // Chips fly under the first, rest under the second; the label template
    // is copied for each rising amount; a win starts at the prize pool.
    platform::ui::Node* chipMoveParent_ = nullptr;
    platform::ui::Node* chipContainer_ = nullptr;
    platform::ui::Node* stakePassTxt_ = nullptr;
    platform::ui::Node* winChipStart_ = nullptr;
    // The pass button and the blocker that swallows taps on the table.
    platform::ui::Node* passBtn_ = nullptr;
    platform::ui::Node* preventClick = nullptr;
    platform::ui::Text* roundIdTxt = nullptr;
    // The scene's canvases, destroyed before a scene change.
    std::vector<platform::ui::Node*> ParentCanvas;
  };

  DMSGameManager() = default;
  explicit DMSGameManager(Collaborators collaborators) : with_(std::move(collaborators)) {}
  // The scene builder hands over what exists before the manager and the rest
  // once it is made.
  void SetCollaborators(Collaborators collaborators) { with_ = std::move(collaborators); }
  const Collaborators& With() const { return with_; }
  DMSPileController* pileController() const { return with_.pileController_; }

  // ---- Connection --------------------------------------------------------------
  std::shared_ptr<platform::SocketIO> socket;
  // The socket reported a disconnect: nothing is sent until it opens again.
  bool socketError = false;
  // The table was left by force: no retry popup and no reload follow.
  bool isKicked = false;
  std::string sessionId;
  std::string userKey;

  // ---- The local player ------------------------------------------------------------
  int32_t LocalPlayerUID = 0;
  std::string LocalPlayerUsername;
  int32_t localPlayerSeatID_ = -1;  // -1: not seated
  bool isFindRoom = false;
  bool isSpectator = false;
  bool isExitingToStore = false;
  // An own play or pass is on its way for this turn.
  bool actionCheck = false;
  bool autoPass = false;
  bool isAutoPlay_ = false;
  bool isAfk = false;
  // The local player takes part in the running round.
  bool isPlaying = false;
  // An exit request went out.
  bool isExit = false;
  // The real time the last play went out.
  double httpstime = 0;

  // ---- The room ----------------------------------------------------------------
  DMSGameState CurrentState = DMSGameState::None;
  // The seat that starts the round as the server last named it; -1 none.
  int32_t FirstTurnSeatId = -1;
  int32_t roomCurrentTurnSeatID_ = -1;
  platform::Decimal RoomTotalBet;
  int32_t GameID = 0;
  int32_t RoomID = -1;
  std::string RoomName;
  std::string RoomCategory;
  platform::Decimal RoomStake;
  platform::Decimal RoomStakePass;
  platform::Decimal RoomMinBuy;
  platform::Decimal RoomMaxBuy;
  float RoomTimerMillis = 0;
  // The room was built from the join reply.
  bool hasJoinRoom_ = false;
  // The round's tiles are shown: turns, plays and passes are over.
  bool gameFinished = false;
  bool screenSizeChanged = false;

  // ---- Seats, watchers and the seat messages held until the room is built -------------
  // One seat view per seated player.
  std::vector<DMSPlayerTemplate*> players_;
  std::vector<DMSClients> clients_;
  // Seat messages before the room is built, joins and stands in one queue so
  // that they replay in arrival order.
  using HeldSeatMessage = std::variant<N::DMSFromServerPlayerJoinJSON, N::DMSFromServerPlayerStandJSON>;
  std::vector<HeldSeatMessage> heldSeatMessages_;
  int32_t chosenSeatId_ = -1;

  // ---- Locks -----------------------------------------------------------------------
  bool isOnDelay_ = false;
  bool delayAutoplay = false;
  bool delayChat = false;
  bool delayEmoticon = false;
  bool delayGift = false;
  bool delayStand = false;
  bool isLoadingScene = false;

  // ---- Motion ----------------------------------------------------------------------
  // The chips that fly; chip x of a flight is entry x, shared by overlapping flights.
  std::vector<platform::ui::Node*> chipPool_;
  // Cleared when a flight's chips have all landed.
  bool chipHasHitPlayer = false;
  // The chip counts the server has reported, and the report that last set
  // each player's balance (by uid): a landing adds nothing the server has
  // counted since its flight left.
  uint64_t chipReports_ = 0;
  std::map<int32_t, uint64_t> chipReportOf_;
  bool ChipReportedSince(int32_t uid, uint64_t report) const;
  DMSOnTurnTimer* turnTimer_ = nullptr;
  // The ring dies with its seat view (a stand): it is used only while alive.
  std::weak_ptr<const void> turnTimerLife_;
  DMSOnTurnTimer* TurnTimer() const { return turnTimerLife_.expired() ? nullptr : turnTimer_; }
  // Where the seat that laid the last tile stands.
  platform::ui::Vec2 passLoc_;
  // The pauses between a flight's chips.
  void Seed(uint32_t seed) { random_.seed(seed); }

  // ---- Called by the connection --------------------------------------------------
  // Hands the table socket to the shared table components and starts the ping.
  void GotSocket();
  void SetVersion(const std::string& version);
  void BuyInSetPlayerChip(const platform::Decimal& chip);
  void SetTableBuyIn(const platform::Decimal& min, const platform::Decimal& max);
  void ShowPopUpNotif(float seconds, const std::string& text);
  // Once per scene: the canvases go, the connection closes, the loading
  // overlay rises and `targetScene` loads.
  void ChangeScene(const std::string& targetScene);
  void ClearReference();
  void GotAvatarPath(const foundation::SocketIOEvent& e);
  // Unless the 1 s seat lock runs: remembers the seat and opens the buy-in panel.
  void SeatClickEvent(int32_t seatId);
  void ClientJoin(int32_t uid, const std::string& username);
  void PlayerExit(int32_t uid);
  // The room of the join reply: the state and turn, the local player's seat
  // when the reply seats the user, the laid line (deck indexes and sides in
  // order of play), the held seat messages; the overlay goes and the room
  // counts as joined.
  void InitRoom(const std::vector<DMSPlayerStat>& ps, int64_t roundId, const platform::Decimal& currentbetpool,
                int32_t firstTurnSeatid, DMSGameState currentState, int32_t currentturnseatid, float turnDuration,
                float currentTimerRemaining, const std::vector<int32_t>& dominoPileIndex,
                const std::vector<int32_t>& dominoPileSide);
  // Before the room is joined the seat messages wait, in arrival order.
  void ProcessPlayerJoin(const N::DMSFromServerPlayerJoinJSON& playerJoinJSON);
  void ProcessPlayerStand(const N::DMSFromServerPlayerStandJSON& playerStandJSON);
  void ProcessPendingSeatMessages();
  void PlayerJoin(int32_t uid, const std::string& username, int32_t avatar, const std::string& oauthid,
                  const platform::Decimal& chip, int32_t seatid, bool islocal);
  void PlayerStand(int32_t uid, int32_t seatid);
  // The buy-in panel's confirm: the sit request for the seat last clicked.
  void joiningTable();
  // Nothing while a local player sits; the chosen amount becomes the entering
  // amount of a reload.
  void LocalPlayerJoinTable(const platform::Decimal& chipSelected, int32_t seatSelected, bool autoBuyIn);
  // The screen place of a server seat: the local player's seat is place 0; a
  // watcher sees every seat at its own number.
  int32_t GetGameSeat(int32_t targetSeat) const;
  // Hands the seats' gift and emoticon places to the gift component.
  void initGift();
  void ProcessTurn(int32_t currentTurnSeatId, int32_t nextTurnSeatId, bool canPlayAny, int32_t pileSide,
                   const TilePair& card, int32_t index, int32_t payToSeatId);
  void SetNewround(int64_t roundId, const std::vector<int32_t>& seatids, int32_t firstTurnSeatid);
  void SetPlayerCard(int32_t seatid, const std::vector<int32_t>& cardsIndex);
  void PlayerReconnect(int32_t seatid, const std::vector<int32_t>& cardsIndex, bool isAuto);
  void PlayerStatus(const std::vector<int32_t>& seatids, const std::vector<platform::Decimal>& chips);
  void PlayerWin(int32_t seatid, const platform::Decimal& betwin, const platform::Decimal& fee,
                 const platform::Decimal& currentChip);
  void GameResult(const N::DMSFromServerGameResultJSON& result);
  void GameStateNone();
  void GamestateDrawCard();
  void GamestateShowCard();
  void GamestateDiscard();
  void Autoplay(bool isAutoplay, bool isAfk);
  void PlayerChat(int32_t uid, const std::string& msg);
  void PlayerEmote(int32_t uid, int32_t emoteIndex);
  void PlayerGift(int32_t uid, int32_t giftIndex, const std::vector<int32_t>& toUids, const platform::Decimal& price,
                  int32_t category);
  // "start_countdown": the line in the logs and the countdown.
  void StartTimer();

  // ---- Look-ups (the first match in seating order, or none) --------------------------
  DMSPlayerTemplate* PlayerBySeat(int32_t seat) const;
  DMSPlayerTemplate* PlayerByUid(int32_t uid) const;
  DMSPlayerTemplate* PlayerBySeatAndUid(int32_t seat, int32_t uid) const;
  // The local player's seat view at `seat`.
  DMSPlayerTemplate* LocalPlayerAt(int32_t seat) const;
  DMSPlayerTemplate* LocalPlayer() const;
  // A tile of `player`'s hand showing the pair, in either order.
  static DMSDominoDisplay* TileInHand(const DMSPlayerTemplate* player, const TilePair& card);
  const DMSClients* ClientByUid(int32_t uid) const;

  // ---- Turns and turn rings ----------------------------------------------------------
  // The turn of the seat view at `seatid`; `timeRemaining` in milliseconds,
  // -1 for the whole turn.
  void PlayerTurn(int32_t seatid, float timeRemaining, bool runAutoPass, bool canPlayAny);
  // The local turn with nothing to play: the automatic pass after 3 s
  // unless auto-play runs; the hand dims what cannot go on the line.
  void CheckAutoPass();
  // A reported pass: the pass mark and, when the line holds tiles and the
  // payer did not lay the last one, the payment's flight.
  void PlayerPass(int32_t seatid, const platform::Decimal& stakePass, int32_t payToSeatid);
  // A reported play: the tile goes to the line at its index, from the hand.
  void PlayerAction(int32_t seatid, int32_t pileSide, const TilePair& card, int32_t index);
  // The local hand's pairs as they lie.
  std::vector<TilePair> LocalHandPairs() const;
  // A new ring under the seat view for a turn of `millis`.
  void StartTimer(DMSPlayerTemplate* player, float millis);
  void SetTimerMillis(float millis);
  void DestroyTimer();

  // ---- Requests the local player makes ---------------------------------------------------
  void LocalPlayerPass(bool isauto);
  void LocalPlayerChat(const std::string& msg);
  void LocalPlayerEmoticon(int32_t emotId);
  void LocalPlayerGift(int32_t giftId, int32_t category, const std::vector<int32_t>& receivers);
  void InviteClickEvent(int32_t seatId);
  void AutoPlayClickEvent();
  // A stand request, 1.5 s late once the countdown has held stands back.
  void LocalPlayerStand();
  // "user_profile" as soon as the socket is connected, for about 100 s.
  void RequestProfileLater();

  // ---- Timed steps --------------------------------------------------------------------------
  // A pass payment: the payer's "-" label and loss at once, the payee's "+"
  // label and gain once the last chip has landed.
  void StartCurvedMovement(const platform::Decimal& stakePass, DMSPlayerTemplate* player,
                           DMSPlayerTemplate* payToPlayer, platform::ui::Vec2 startPos, platform::ui::Vec2 endPos,
                           int particleCounts, float maxCurvedThick, float maxDelayPerParticle);
  // A round win from the prize pool to the winner.
  void StartWinMovement(const platform::Decimal& stakePass, DMSPlayerTemplate* player, platform::ui::Vec2 startPos,
                        platform::ui::Vec2 endPos, int particleCounts, float maxCurvedThick, float maxDelayPerParticle);
  void BezierCurveRoute(const chip_flight::Curve& points, platform::ui::Node* gobj, float spd);
  void DelayTurnStart(int32_t nextTurnSeatId, bool canPlayAny);
  // An automatic pass after `t` seconds, one pending at a time.
  void NoPlayAvailable(float t);
  void DelayCommand(float s);
  void DelayAutoplay(float t);
  void DelayChat();
  void DelayEmoticon();
  void DelayGift();
  // A seat view's gift button aims the gift panel at its player and opens it.
  void OnGiftClickEvent(int32_t uid, platform::ui::Vec2 position, const std::string& username);
  void BindGiftButton(DMSPlayerTemplate& seat);
  // The countdown's two callbacks.
  void PreventStand() { delayStand = true; }
  void CloseResult();

  // ---- Called by the tile views ---------------------------------------------------
  // The turn runs on the local player's seat.
  bool IsLocalTurn() const { return localPlayerSeatID_ >= 0 && roomCurrentTurnSeatID_ == localPlayerSeatID_; }
  // The clues of a hand tile, on the own turn while no own play is on its way.
  void ShowClue(const TilePair& cardVal);
  // A clue was tapped or a hand tile dropped on it: the play goes out on the
  // own turn in the turn state, else it is logged and refused.
  void LocalPlayerAction(int32_t side, const TilePair& cardValue, bool isauto);


  // ---- Services, leaving and the developer panel ---------------------------------------
  // Where a confirmed exit goes: the friend's game when its content is
  // installed, else the shop, the table list or the sub-lobby.
  struct ExitFacts {
    bool isAutoJoin = false;
    std::string targetGameCode{};
    bool isExitingToStore = false;
    int32_t menuTableExit = 0;
  };
  using ExitRoute = table_common::ExitRoute;
  // `storedInt` reads the content flag "<code in lower case>_asset".
  static ExitRoute ExitTarget(const ExitFacts& facts, const std::function<int64_t(const std::string&)>& storedInt);

  // A stand or an exit asked while the round's tiles show waits for the
  // round end; the later request replaces the earlier one.
  enum class Leave { Stand, Exit };
  struct LeaveDeferral {
    bool standUntilNone = false;
    bool exitUntilNone = false;
    friend bool operator==(const LeaveDeferral&, const LeaveDeferral&) = default;
  };
  // Nullopt: the request goes now; else the waiting flags to hold.
  static std::optional<LeaveDeferral> DeferLeave(Leave what, bool gameFinished, bool isPlaying);
  // At the round end: what the waiting flags ask for (a stand first).
  static std::optional<Leave> DeferredLeave(const LeaveDeferral& waiting);

  bool delayStandUntilNone = false;
  bool delayExitUntilNone = false;
  int32_t clickedProfileSeatId = -1;
  // The developer panel's fields and the next index it lays a tile at.
  platform::ui::InputField* input1 = nullptr;
  platform::ui::InputField* input2 = nullptr;
  platform::ui::InputField* input3 = nullptr;
  platform::ui::Text* errorTxt_ = nullptr;
  int32_t index = 0;

  // The callbacks of the shared components, the table view's gift and chat
  // buttons, the change-table popup and the avatar loader.
  table_common::TableComponents::Hooks SharedHooks();
  void BindServices(foundation::PopupRedirect* redirect);
  void SendChat();
  void SendPreset(platform::ui::Button& button);
  void PlayerWhisper(int32_t fromuid, const std::string& msg, int32_t touid);
  void SendEmoticon();
  void SendGiftOne();
  void SendGiftAll();
  void GiftClickEvent(int32_t seat);
  void OpenGiftCanvas();
  void LocalPlayerGetProfile(int32_t seat);
  // The seated player's avatar into the seat's picture (the catalogue is
  // asked for when the avatar is not in it).
  void LoadSeatAvatar(const DMSPlayerTemplate& player);
  // The server refused the exit: the table is played on.
  void ExitRefused() { isExit = false; }
  // Every empty seat's invite button shown, every seated one's hidden.
  void ShowInvitesOnEmptySeats();
  // Every seat view goes, with the turn ring.
  void ClearSeats();
  void LocalPlayerInvite(int32_t seatId);
  void ResponseInvite(int64_t responseCode);
  void LoadAvatarPath();
  void GetPlayNow();
  void StandClickEvent();
  void LocalCancelPlayerStand();
  void ExitClickEvent();
  void NewTableClickEvent();
  void ExitToStore();
  void CancelExitToStoreEvent() { isExitingToStore = false; }
  void LocalPlayerExit();
  void LocalCancelPlayerExit();
  void RunDelayedStandExit();
  void checkAutoJoin();
  void SettingFunction();
  void ClosePopUp();
  // The server confirmed the own exit.
  void ExitConfirmed();
  void Update() override;

  void TestDealCard();
  void ShowClueTest();
  void PlayCardTest();
  void DisplayError(const std::string& text);
  void ReorganizePile();
  void ChangeSeat();
  void ClientAutoPlay(bool randomDomino);
  // The avatar picture shown at a server seat.
  std::shared_ptr<const platform::ui::Sprite> SeatAvatar(int32_t seat) const;

  // Back after more than 5 s in the background the table loads again and
  // the server resynchronises it; a kicked player is not brought back.
  static constexpr double kBackgroundReloadSeconds = 5;
  double timePaused = 0;
  void OnApplicationPause(bool paused) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The seat views of the join reply's players, each at its place.
  void SeatRoomPlayers(const std::vector<DMSPlayerStat>& ps, int32_t firstTurnSeatid);
  platform::Step Lock(bool* flag, double seconds);
  platform::Step FrameLock(bool* flag);
  platform::Step PassFlight(platform::Decimal stakePass, DMSPlayerTemplate* player, DMSPlayerTemplate* payToPlayer,
                            platform::ui::Vec2 startPos, platform::ui::Vec2 endPos, int particleCounts,
                            float maxDelayPerParticle);
  platform::Step WinFlight(platform::Decimal stakePass, DMSPlayerTemplate* player, platform::ui::Vec2 startPos,
                           platform::ui::Vec2 endPos, int particleCounts, float maxDelayPerParticle);
  // Sends the chips of one flight, then waits until none is in the air.
  platform::Step SendChips(platform::ui::Vec2 startPos, platform::ui::Vec2 endPos, int particleCounts,
                           float maxDelayPerParticle, chip_flight::Shape shape);
  platform::Step ChipRoute(chip_flight::Curve points, platform::ui::Node* gobj, float spd);
  platform::Step TurnStartLater(int32_t nextTurnSeatId, bool canPlayAny, uint64_t turnMessage);
  void ShowPassButton(bool shown);
  void ShowBlocker(bool shown);
  void ShowRoundId(int64_t roundId);
  bool BlockerShown() const;
  // The seat's hand takes taps unless the blocker shows.
  void FollowBlocker(DMSPlayerTemplate& seat) const;
  void LogBoth(const std::string& line);
  // The seat views placed for the local seat; opened hands when `openHands`.
  void PlaceSeats(bool openHands);
  // Counts the turn messages: a delayed turn start runs only if none came since.
  uint64_t turnMessages_ = 0;
  // The running turn lets any tile go down.
  bool turnCanPlayAny_ = false;
  platform::Step AutoPass(float t, uint64_t turn);
  // Any play, pass or turn start ends the waiting automatic pass: it belongs
  // to the turn that asked for it.
  void CancelAutoPass();
  uint64_t autoPassTurn_ = 0;
  platform::Step ProfileLater();
  platform::Step StandLater();
  platform::Step LeaveAfterNotice(double seconds, std::string scene);
  // A copy of the amount label at `player`'s gain point.
  void RisingLabel(DMSPlayerTemplate* player, const std::string& text, bool red);
  void MakeChipPool();
  Collaborators with_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace susun
