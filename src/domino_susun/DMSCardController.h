#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domino_susun/ChipFlight.h"
#include "platform/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NodePool.h"

namespace susun {

class DMSAudioManager;
class DMSPlayerTemplate;

// The deal at the start of a round: seven tile backs per playing seat drop
// into one column each in the middle of the table, then fly one by one to
// the hands of the round's seats in turn. The backs come from a pool and go
// back to it when the round is cleared.
class DMSCardController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr const char* kObjectName = "DMSCardController";
  static constexpr int32_t kTilesPerSeat = 7;
  static constexpr int32_t kPoolStart = 28;
  static constexpr float kColumnGap = 85;
  static constexpr float kDropHeight = 500;
  static constexpr float kStackGap = 5;
  static constexpr float kDropSpeed = 5;
  static constexpr Vec2 kBackSize{80, 160};
  static constexpr float kToHandSpeed = 7500;
  static constexpr float kToHandGrowth = 1500;
  static constexpr float kArrived = 0.1f;

  // Where back `x` of the deal starts and lands in the middle container:
  // each group of seven is a column of its own.
  struct Drop {
    int32_t column = 0;
    Vec2 start;
    Vec2 end;
  };
  static Drop StackDrop(int32_t x);
  // The drop's curve: sideways a quarter and three quarters of the way.
  static chip_flight::Curve DropCurve(Vec2 s, Vec2 e);

  // The controller under `parent` with its middle container "cardMidTable",
  // the pool "cardPool", seven local slots and four places' targets.
  static DMSCardController& Create(Node& parent, DMSAudioManager* audio);

  std::string cardPrefab_ = "domino_back";
  Node* cardMidTableRT_ = nullptr;
  std::array<Node*, 4> otherPlayerCardPos_{};
  std::array<Node*, kTilesPerSeat> localPlayerCardPos_{};
  Node* cardPoolContainer_ = nullptr;
  platform::ui::NodePool cardPool;
  std::vector<Node*> cardOnTable;
  int32_t cardMoving_ = 0;
  // The controller's seat views, kept as its list changes.
  const std::vector<DMSPlayerTemplate*>* players_ = nullptr;
  DMSAudioManager* audioManager = nullptr;
  int32_t playerQty = 0;
  std::vector<int32_t> isPlaySeatid;

  void InitPlayers(const std::vector<DMSPlayerTemplate*>& players) { players_ = &players; }
  void CardToMidTable(const std::vector<int32_t>& seatids);
  void DealCardToPlayer();
  void ClearCard();
  Node* GetCardFromPool();
  void ReturnCardToPool(Node& tile);
  void AddCardPool(int32_t quantity);
  void ClearReference();

  void Start() override;
  void OnDestroy() override { ClearReference(); }

 private:
  platform::Step ToMidTable();
  platform::Step CurveFlight(Node* tile, chip_flight::Curve points, float speed);
  platform::Step WaitAndDeal();
  platform::Step ToPlayers();
  DMSPlayerTemplate* PlayerAt(int32_t seat) const;
  bool started_ = false;
};

}  // namespace susun
