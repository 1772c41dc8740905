#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "domino_qiuqiu/GameState.h"
#include "domino_qiuqiu/replay/DMQReplayLog.h"
#include "domino_qiuqiu/replay/DMQReplaySchedule.h"
#include "foundation/FoundationFwd.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"
#include "platform/net/SocketListeners.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

class DMQAudioManager;
class DMQBetController;
class DMQDealerAnimation;
class DMQOnTurnTimer;
class DMQOpenHand;
class DMQPlayerTemplate;
class DMQUIManager;

// The developer viewer of one logged QiuQiu round: on its own connection to
// the replay log server it asks once for the round's log, sets the table view
// up from the start record and plays the acts, the reveal, the pots and the
// jackpots on a fixed schedule. It only watches: it takes no input, sends
// nothing else and keeps nothing after its scene.
class DMQReplayManager : public platform::Component {
 public:
  using Decimal = platform::Decimal;
  static constexpr const char* kObjectName = "DMQReplayManager";
  static constexpr int32_t kSeats = 7;
  static constexpr int64_t kDefaultRoundId = 178663;
  static constexpr double kConnectTimeoutSeconds = 40;
  static constexpr int kJackpotChips = 10;
  static constexpr double kJackpotChipPause = 0.1;
  static constexpr float kJackpotChipSpeed = 0.75f;

  struct Settings {
    int64_t replayRoundId = kDefaultRoundId;
    // As ReplayServerAddress reads it.
    std::string server;
  };

  struct Collaborators {
    DMQUIManager* view = nullptr;
    DMQBetController* bets = nullptr;
    DMQAudioManager* audio = nullptr;
    DMQDealerAnimation* dealer = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    std::array<DMQOpenHand*, kSeats> openHands{};
    // Where dealt tiles come from, where jackpot chips start and under which
    // they fly.
    platform::ui::Node* dealerPosition = nullptr;
    platform::ui::Node* jackpotSpawn = nullptr;
    platform::ui::Node* chipFlightParent = nullptr;
  };

  // The replay log server's port unless the server setting names one.
  static constexpr const char* kDefaultPort = "2053";

  // An empty or partial server setting is completed here.
  DMQReplayManager(Settings settings, Collaborators with);

  // ---- State --------------------------------------------------------------------
  bool logRequested = false;
  Decimal RoomStake;
  float RoomTimer = 0;
  int32_t FirstTurnSeatid = 0;
  Decimal roomJackpot;
  Decimal RoomCurrentBet;
  bool RoomIsPhase2 = false;
  int32_t maxPlayer = 0;
  int32_t LocalPlayerSeatID = -1;
  int32_t LocalPlayerUID = -1;
  std::vector<DMQPlayerTemplate*> players_;
  DMQOnTurnTimer* onTurnTimer_ = nullptr;
  platform::Event<bool> OnPlayerRaise;
  platform::Event<GameState> OnGameStateChanged;

  bool IsRaise() const { return isRaise_; }
  void IsRaise(bool raised);
  GameState CurrentState() const { return currentState_; }
  const Settings& GetSettings() const { return settings_; }
  // When the playback started on the game clock (negative: not yet).
  double PlaybackStartedAt() const { return playbackStartedAt_; }
  bool PlaybackFinished() const { return playbackFinished_; }

  // ---- Loading ----------------------------------------------------------------------
  void ConnectSocket();
  void OnSocketOpen();
  void OnGetLog(const platform::Json& reply);
  void InitializeRoom(const Decimal& jackpot, int32_t seats);
  void PlayerJoin(const ReplayStartPlayer& player);

  // ---- Round steps --------------------------------------------------------------------
  void NewRound(const std::vector<int32_t>& uids, const std::vector<int32_t>& seatids, int32_t firstTurn);
  void DrawCard();
  void StatePhase2();
  void StateActionDone();
  void StateShowCard();
  void StateDiscard();

  // ---- One seat's acts ------------------------------------------------------------------
  void PlayerTurn(int32_t seat, float seconds, float millisLeft);
  void StartTimer(DMQPlayerTemplate& player, float millis);
  void DestroyTimer();
  void SetTimerMillis(float millis);
  void PlayerCheck(int32_t seat, const Decimal& chips);
  void PlayerCall(int32_t seat, const Decimal& chips);
  void PlayerRaise(int32_t seat, const Decimal& amount, const Decimal& chips);
  void PlayerAllIn(int32_t seat, const Decimal& amount, const Decimal& chips);
  void PlayerFold(int32_t seat, const Decimal& chips);
  void PlayerCard(int32_t uid, int32_t seat, const std::vector<int32_t>& tiles);
  void PlayerWin(const std::vector<ReplayEndPlayer>& winners);
  void PlayerJackpot(int32_t seat, const Decimal& won, const Decimal& total);

  DMQPlayerTemplate* SeatedAt(int32_t seat) const;

  void Start() override { ConnectSocket(); }

 private:
  void Load(const DMQReplayLog& log);
  void Run(const ReplayStep& step);
  void RunAct(const ReplayAct& act);
  // The bet moved from `from` to `to` in front of the seat and into the pot.
  // The bets in front of the seats to the pot.
  void GatherBets();
  void MoveBet(DMQPlayerTemplate& player, const Decimal& from, const Decimal& to);
  // A raise's or an all in's bet: the others have to act again.
  void BetTo(DMQPlayerTemplate& player, const Decimal& amount, const Decimal& chips);
  // The all-in look when the seat has nothing left, else `look`; with its sound.
  void ShowBetLook(DMQPlayerTemplate& player, bool allIn, void (DMQPlayerTemplate::*look)());
  // Runs `act` on the seated player at `seat`, logging what it throws.
  template <class Act>
  void ForSeat(const char* what, int32_t seat, Act act);
  DMQOpenHand* OpenHandOf(int32_t seat) const;
  platform::Step ReplayController(std::vector<ReplayStep> schedule);
  platform::Step DrawCardAnimation(int32_t count);
  platform::Step StartWinMovement(Decimal amount, DMQPlayerTemplate* player, platform::ui::Vec2 start,
                                  platform::ui::Vec2 end, int count, double longestPause);
  platform::Step BezierCurveRoute(std::array<platform::ui::Vec2, 4> points, platform::ui::Node* chip, float speed);

  Settings settings_;
  Collaborators with_;
  std::shared_ptr<platform::SocketIO> socket_;
  platform::SocketListeners listeners_{*this};
  DMQReplayLog log_;
  bool loaded_ = false;
  bool isRaise_ = false;
  GameState currentState_ = GameState::None;
  double playbackStartedAt_ = -1;
  bool playbackFinished_ = false;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace qiuqiu
