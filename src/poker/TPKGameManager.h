#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "platform/Component.h"
#include "platform/Step.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "poker/FromServerPlayerJoin.h"
#include "poker/PlayerServer.h"
#include "poker/TPKPlayerState.h"
#include "poker/TPKNetworkManager.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKAnimation;
class TPKAudioManager;
class TPKAutoPlay;
class TPKBetController;
class TPKChatAndLogController;
class TPKEmotGifController;
class TPKNetworkManager;
class TPKPanelHelp;
class TPKSeatPosition;
class TPKUIManager;
class TpkBet;

// The poker scene's state record: what the client knows of the table. The
// table's parts read and write these fields directly; the network handlers
// turn the server's messages into its operations. It registers no listener
// and sends its requests on the network manager's socket.
//
// Amounts are exact decimals (money never goes through a 32-bit float); the
// turn time is seconds as a float.
class TPKGameManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TPKGameManager";

  // The table's parts, handed over by the scene builder; any may be absent.
  struct Collaborators {
    TPKSeatPosition* seatPosition = nullptr;
    TPKChatAndLogController* chatAndLog = nullptr;
    TPKUIManager* uiManager = nullptr;
    TPKNetworkManager* network = nullptr;
    TPKBetController* betController = nullptr;
    TpkBet* tpkBet = nullptr;
    TPKEmotGifController* emotGif = nullptr;
    TPKPanelHelp* panelHelp = nullptr;
    TPKAudioManager* audio = nullptr;
    TPKAnimation* animation = nullptr;
    table_common::FriendList* friendList = nullptr;
    table_common::ChatReceive* chatReceive = nullptr;
    table_common::GameAssetLoad* gameAssetLoad = nullptr;
    table_common::GiftEmoticonController* giftEmoticon = nullptr;
    foundation::ReportUser* report = nullptr;
    foundation::PopupNotification* notices = nullptr;
    foundation::LoadingManager* loading = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    foundation::PopupRedirect* popupRedirect = nullptr;
    table_common::Menu* menu = nullptr;
    table_common::Buyin* buyin = nullptr;
    table_common::LoadProfile* profile = nullptr;
  };

  TPKGameManager() = default;
  explicit TPKGameManager(Collaborators collaborators) : with_(collaborators) {}

  // ---- State, in declaration order -----------------------------------------
  int32_t myId = 0;
  // -1 while the local player neither sits nor has a join in flight.
  int32_t clickSit = -1;
  // Phase of the current hand, 1 to 14.
  int32_t hand = 0;
  // The local player's bank.
  platform::Decimal myPot;
  int32_t activePlay = 0;
  int32_t maxplayer = 0;
  platform::Decimal minbuy;
  platform::Decimal maxbuy;
  float turnTime = 0;
  platform::Decimal raise;
  platform::Decimal mraise;
  platform::Decimal maxraise;
  platform::Decimal smallBlind;
  platform::Decimal bigBlind;
  platform::Decimal tableBet;
  platform::Decimal playerBet;
  platform::Decimal tablePot;
  platform::Decimal myBetAmount;
  int32_t dealer = -1;
  bool startTurnTimer = false;
  bool Play = false;
  // The next chip-balance reply opens the buy-in step instead of syncing.
  bool actPnlBuyin = false;
  bool isExitRoom = false;
  bool isNewBB = false;
  bool isNewSB = false;
  bool isLocalJoin = false;
  bool dealtFlop = false;
  bool dealtTurn = false;
  bool dealtRiver = false;
  // The table state has been applied; before it joins and stand-ups queue.
  bool isJoinRoom = false;
  bool cardAnimation = false;
  bool isOpenCard = false;
  bool isChipToDealer = false;
  bool isControlChipDealer = false;
  bool chipDealerAnim = false;
  bool isDelayProcess = false;
  bool isDelayHandCard = false;
  // The scene is being torn down; running timed steps end at their next check.
  bool isStopCoroutine = false;
  // The local seat 0 to 8, -1 while watching.
  int32_t mySeatID = -1;
  // The seat in turn.
  int32_t move = 0;
  // Entering mode and pending buy-in: an amount (> 0), -1 normal, -2 watch.
  platform::Decimal buyInActive = -1;
  int32_t mePlay = -1;
  int32_t meFold = -1;
  int32_t action = -1;
  std::string sameArray;
  std::string chipArray;
  // Stand-ups (user ids) and seat joins that came before the table state.
  std::vector<int32_t> seatPlayerStand;
  std::vector<FromServerPlayerJoin> playerJoin;
  // Real time at which the app last went to the background.
  float startPause = 0;

  // ---- Operations ----------------------------------------------------------

  // The connection opened (the user's id) or a chip balance came: opens the
  // buy-in step when one is pending, else sends "room_sync".
  void ProcessProfile(int32_t userid);
  // The table state: stakes, limits, the seated players (in key order).
  struct SyncData {
    std::string version;
    float timer = 0;
    float millis = 0;
    platform::Decimal minbuy, maxbuy;
    int32_t maxplayer = 0, dealer = -1, playersb = -1, playerbb = -1, hand = 0, turn = -1;
    platform::Decimal tablepot, tablebet, raise, mraise, maxraise, sb, bb;
    std::vector<TPKPlayerState> ps;
  };
  void ProcessSyncData(const SyncData& data);
  // The join answer confirms the local player's own seat.
  void LocalJoinTable(int32_t mysit);
  // A seat join; queued before the table state.
  void ProcessJoinTable(const std::string& name, int32_t avatar, const std::string& oauthid, int32_t tSeat,
                        int32_t playerid, const platform::Decimal& credit);
  // A stand-up; queued before the table state.
  void PlayerGetStand(int32_t userid);
  // The shared components get the table's socket.
  void GotSocket();
  // The gift layout learns the shown seats of `list` (emptied when used).
  void InitGift(std::vector<PlayerServer>& list);
  // A chat line for the seat of `userid`; watchers' lines show nothing.
  void PlayerGetChat(int32_t userid, const std::string& msg);
  // Timed step: the send lock of chat, emoticons and gifts until the end of
  // the frame. The argument is unused.
  platform::Step DelayProcess(float timer);

  // A sit button; the chip-balance request of a free seat.
  void BtnSit(int32_t pos);
  void ClickBtnSit(int32_t pos);
  // "playerjoin_listener" went out: no second one until its answer.
  void JoinSent() { joinInFlight_ = true; }
  // The server refused the join (an error code, a full table): the player
  // may choose a seat again. A seated player keeps the seat.
  void JoinRefused();
  // The exit a pending friend-table join waits for: sent once, by whichever
  // road comes first (the join itself, the own fold, the hand's end).
  void SendFriendTableExit();
  // "cancel_exit_room": the exit asked for is withdrawn.
  void ExitWithdrawn();
  // Callbacks set when the scene starts.
  void CheckAutoJoin();
  void ResponseInvite(int64_t responseCode);
  void PlayNow();
  void LoadAvatar();
  // A timed notice.
  void PopUpNotif(float seconds, const std::string& text);
  void closeAllPopUp();
  // Stops the timed steps of the seat layout, the network manager and this.
  void StopAllCoroutine();

  // ---- The hand, phase by phase (TPKGameManagerHand.cpp) -------------------
  using NM = TPKNetworkManager;
  // Between hands: cards, badges, bets, pot stacks and the hand label cleared.
  void CleanGame();
  void StartGame(int32_t actplayer, const std::string& roundid);
  void SetStakePlayer(int32_t dealer, const std::vector<NM::FromServerPlayerBetSyncJSON>& records);
  void SetHandCardPlayer();
  void GameStateAction(const platform::Decimal& tableBet, const platform::Decimal& tablePot,
                       const platform::Decimal& raise, const platform::Decimal& mraise,
                       const platform::Decimal& maxraise, int32_t move, int32_t actplayer, int32_t hand);
  void PlayerGetAction(int32_t seatid, const platform::Decimal& credit, const platform::Decimal& raise,
                       int32_t action);
  void GameStateWinCard(const std::vector<NM::FromServerPlayerCardWinJSON>& records);
  // Timed step: the pots paid from the last to the main pot.
  platform::Step GameStateWinChip(std::string msgWin, std::vector<NM::PlayerBetWin> pots,
                                  std::vector<NM::FromServerPlayerWinChipJSON> records);
  void GameFinalState(const std::vector<NM::FromServerFinalPlayerJSON>& records);
  // Timed steps of a round's close: the bets fly in, then the pot stacks.
  platform::Step ToDealer();
  platform::Step ControlChipDealer(std::vector<platform::Decimal> spreadChip, int32_t messageHand);
  platform::Step SetWinner();
  void ResetWinner();
  void SetWinnerCard(int32_t seatid, const std::vector<int32_t>& wincard, const std::string& type);
  // Teardown from the network manager: drops the table's parts.
  void ClearReference();
  void DeleteReference();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  const Collaborators& With() const { return with_; }
  void SetCollaborators(Collaborators collaborators) { with_ = collaborators; }

 private:
  // The chat, emoticon and auto-play buttons, the seated flags and the
  // menu's stand state, for the local player sitting or not.
  void ShowSeatedControls(bool seated);
  void DownloadGameNotice();
  void LeaveFor(const std::string& scene);
  void Emit(const std::string& event, const platform::OrderedJson& body);
  TPKAutoPlay* AutoPlayButton() const;

  Collaborators with_;
  bool joinInFlight_ = false;
  bool friendExitSent_ = false;
};

}  // namespace poker
