#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "domino_susun/ChipFlight.h"
#include "domino_susun/DMSDeck.h"
#include "domino_susun/DMSGameState.h"
#include "domino_susun/replay/DMSReplayLog.h"
#include "domino_susun/replay/ReplayResults.h"
#include "domino_susun/replay/DMSReplaySchedule.h"
#include "foundation/FoundationFwd.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"
#include "platform/net/SocketListeners.h"
#include "platform/ui/Geometry.h"

namespace susun {

class DMSAudioManager;
class DMSCardController;
class DMSDominoCounted;
class DMSNotificationController;
class DMSOnTurnTimer;
class DMSPileController;
class DMSPlayerTemplate;
class DMSScoreBoardController;
class DMSUIManager;

// The developer viewer of one logged Susun round: on its own connection to
// the replay log server it asks once for the round's log, sets the table
// view up from the start record and plays the acts, the reveal, the payout
// and the results board on a fixed schedule. Nobody in a replayed round is
// the local player. It only watches: it takes no input, sends nothing else
// and keeps nothing after its scene.
class DMSReplayManager : public platform::Component {
 public:
  using Decimal = platform::Decimal;
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr const char* kObjectName = "DMSReplayManager";
  static constexpr int64_t kDefaultRoundId = 68419;
  static constexpr const char* kDefaultPort = "2083";
  static constexpr double kConnectTimeoutSeconds = 40;
  static constexpr int kChipPoolSize = 10;
  static constexpr int kFlightChips = 7;
  static constexpr float kFlightChipPause = 0.1f;
  static constexpr float kMinChipPause = 0.05f;
  static constexpr float kChipRouteSpeed = 0.75f;
  static constexpr int kChipFrameSide = 54;
  // Above this turn time the speed caption reads "Normal".
  static constexpr float kNormalSpeedMillis = 10000;

  struct Settings {
    int64_t replayRoundId = kDefaultRoundId;
    // As ReplayServerAddress reads it, with port 2083 unless it names one.
    std::string server;
  };

  // The chip picture: a strip of square frames, kept as one picture per
  // frame named `framePrefix` and the frame's number.
  struct ChipPicture {
    std::string framePrefix = "dms_chip_";
    int width = 4 * kChipFrameSide;
  };

  struct Collaborators {
    DMSUIManager* view = nullptr;
    DMSAudioManager* audio = nullptr;
    DMSPileController* line = nullptr;
    DMSNotificationController* countdown = nullptr;
    DMSScoreBoardController* scoreBoard = nullptr;
    DMSDominoCounted* pipCounter = nullptr;
    DMSCardController* cards = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    ChipPicture chipTexture_;
    // Chips fly under the first and rest under the second; the label
    // template is copied for each rising amount; a payout starts at the
    // fourth.
    Node* chipMoveParent_ = nullptr;
    Node* chipContainer_ = nullptr;
    Node* stakePassTxt_ = nullptr;
    Node* winChipStart_ = nullptr;
    Node* preventClick = nullptr;
    platform::ui::Text* roundIdTxt = nullptr;
  };

  // The frames of a chip picture `width` wide: one per whole 54 px.
  static std::vector<std::string> ChipFrames(const ChipPicture& picture);

  DMSReplayManager(Settings settings, Collaborators with);

  // ---- State ------------------------------------------------------------------------
  bool logRequested = false;
  Decimal RoomStake;
  float roomSpeed = 0;  // milliseconds
  int32_t FirstTurnSeatId = 0;
  Decimal RoomTotalBet;
  int32_t LocalPlayerSeatID = -1;
  int32_t LocalPlayerUID = -1;
  std::vector<DMSPlayerTemplate*> players;
  std::vector<Node*> chipPool;
  Vec2 passLoc_;
  DMSOnTurnTimer* onTurnTimer_ = nullptr;
  DMSGameState CurrentState = DMSGameState::None;
  bool isPlaying = false;
  bool readyCard = true;
  bool delayStand = false;

  const Settings& GetSettings() const { return settings_; }
  // When the playback's first frame ran on the game clock (negative: not yet).
  double PlaybackStartedAt() const { return playbackStartedAt_; }
  bool PlaybackFinished() const { return playbackFinished_; }
  DMSPlayerTemplate* SeatedAt(int32_t seat) const;

  // ---- Loading ----------------------------------------------------------------------
  void ConnectSocket();
  void OnSocketOpen();
  void OnGetLog(const platform::Json& reply);
  void PlayerJoin(const ReplayStartPlayer& player);
  void CreateChipSpriteSheet();

  // ---- The round's steps --------------------------------------------------------------
  void SetNewround(int64_t roundId, const std::vector<int32_t>& seatids, int32_t firstSeat);
  void GamestateDrawCard();
  void GamestateShowCard();
  void PlayerTurn(int32_t seat, float timeRemaining);
  void PlayerAction(int32_t seat, int32_t side, const TilePair& pair, int32_t play);
  void PlayerPass(int32_t seat, const Decimal& bet, int32_t payTo);
  void PlayerWin(int32_t seat, const Decimal& betwin, const Decimal& fee, const Decimal& currentChip);
  void SetPlayerCard(int32_t seat, const std::vector<int32_t>& indexes);
  void GameResult(const ReplayResults& results);
  void StartTimer(DMSPlayerTemplate& player, float millis);
  void SetTimerMillis(float millis);
  void DestroyTimer();

  void Start() override;
  void OnDestroy() override;

 private:
  void Load(const DMSReplayLog& log);
  void Run(const ReplayStep& step);
  // Runs `step` on the seated player at `seat`, logging what it throws.
  template <class Step>
  void ForSeat(const char* what, int32_t seat, Step step);
  platform::Step ReplayController(std::vector<ReplayStep> schedule);
  platform::Step PassFlight(Decimal bet, DMSPlayerTemplate* payer, DMSPlayerTemplate* payee, Vec2 start, Vec2 end);
  platform::Step WinFlight(Decimal won, DMSPlayerTemplate* player, Vec2 start, Vec2 end);
  platform::Step SendChips(Vec2 start, Vec2 end, chip_flight::Shape shape);
  platform::Step BezierCurveRoute(chip_flight::Curve points, Node* chip, float speed);
  void RisingLabel(DMSPlayerTemplate& player, const std::string& text, bool red);

  Settings settings_;
  Collaborators with_;
  std::shared_ptr<platform::SocketIO> socket_;
  platform::SocketListeners listeners_{*this};
  DMSReplayLog log_;
  ReplayResults results_;
  bool loaded_ = false;
  double playbackStartedAt_ = -1;
  bool playbackFinished_ = false;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace susun
