#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NodePool.h"

namespace poker {

class TPKDealerAnimation;
class TPKGameManager;
class TPKPlayer;
class TPKPlayerCard;
class TPKUIManager;

// The deal of the hole cards: two rounds from the dealer's seat round the
// table, the local player's own cards flying into its card holder and every
// other seat in the hand getting face-down dealer cards from a pool.
class TPKAnimation : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr const char* kObjectName = "TPKAnimation";
  static constexpr int32_t kPoolStart = 18;
  static constexpr float kFlySpeed = 1600;   // units a second
  static constexpr float kSpinSpeed = 800;   // degrees a second
  static constexpr float kGrowSpeed = 280;   // units a second
  static constexpr Vec2 kDealtSize{50, 65};

  struct Collaborators {
    TPKGameManager* gameManager = nullptr;
    TPKUIManager* uiManager = nullptr;
  };

  // The scene object with the dealer-card pool, its template and the dealer
  // figure (showing `sheet` when it has one).
  static TPKAnimation& Create(platform::Scene& scene, const Collaborators& with);

  // The seats one round of the deal visits from `dealer`, in order: the
  // dealer's own first, then by increasing seat number round the table; a
  // five-seat table has only the even seats.
  static std::vector<int32_t> DealOrder(int32_t dealer, int32_t maxplayer);

  TPKGameManager* _gameManager = nullptr;
  TPKUIManager* _uiManager = nullptr;
  TPKDealerAnimation* _DealerAnim = nullptr;
  platform::ui::NodePool dCPool;
  Node* dC = nullptr;
  Vec2 cardPos{};
  Vec2 newSize{};
  float delayMultipleZero = 0.00001f;
  float delay = 0.005f;

  // Timed step, run as one of the game manager's.
  platform::Step AnimCard();
  Node* GetDealerCardFromPool();
  void ReturnDealerCardToPool(Node& dealerCard);
  void AddDealerCardPool(int32_t quantity);
  void DeleteReference();

  void Start() override;
  void OnDestroy() override;

 private:
  TPKPlayerCard* CardViewOf(int32_t seat) const;
  platform::Step DealTo(int32_t seat, int32_t i);
  platform::Step DealLocal(TPKPlayerCard& view, int32_t seat, int32_t i);
  platform::Step DealOther(TPKPlayer& player, int32_t i);
  void PlayDeal();
  float FrameTime() const;
};

}  // namespace poker
