#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKGameManager;
class TPKUIManager;

// Places the seats on the table's nine screen places: seat k on place k
// while the local player watches; turned so that the local seat is at the
// bottom centre (place 4) while the player sits. Each seat glides to its new
// place in 0.3 s.
class TPKSeatPosition : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr const char* kObjectName = "TPKSeatPosition";
  static constexpr int32_t kLocalPlace = 4;
  static constexpr float kGlideSeconds = 0.3f;

  struct SeatPlace {
    int32_t seat = 0;
    int32_t place = 0;
    friend bool operator==(const SeatPlace&, const SeatPlace&) = default;
  };
  // Which seat goes to which place, in the order they are placed. A
  // five-seat table uses seats and places 0, 2, 4, 6, 8 only, turned among
  // themselves so the local seat still lands on place 4. A local seat the
  // table does not have places the seats as for watching.
  static std::vector<SeatPlace> SeatPlaces(int32_t posSit, int32_t maxplayer);

  static TPKSeatPosition& Create(platform::Scene& scene, TPKGameManager* game, TPKUIManager* view,
                                 table_common::GiftEmoticonController* giftSeats);

  TPKGameManager* _gameManager = nullptr;
  TPKUIManager* _uiManager = nullptr;
  table_common::GiftEmoticonController* _geController = nullptr;

  void MovePosition(int32_t posSit);
  platform::Step MovingPosition(int32_t posSit);
  platform::Step MoveOverTime(int32_t seatid, Node* objectTransform, Vec2 toPosition, float time, bool isdefault);
  void ForceMove(int32_t seatid, Node* objectTransform, Vec2 toPosition, bool isdefault);
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }

 private:
  void Place(int32_t seat, int32_t place, bool watching);
  void FollowGifts(int32_t seat);
  void KeepLocalCards(int32_t seat, bool isdefault);
};

}  // namespace poker
