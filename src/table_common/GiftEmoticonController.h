#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace table_common {

class AnimationCustom;
class GameAssetLoad;

// The seats' gift and emoticon slots: per seat a gift button holding the
// gift slot, an emoticon slot and an action slot, handed to the panel and
// placed, moved and hidden as the game reports players sitting, moving and
// leaving. A tap on a seat's gift button opens the panel's picker for it.
class GiftEmoticonController : public platform::Component {
 public:
  using Vec2 = platform::ui::Vec2;
  using Node = platform::ui::Node;

  static constexpr const char* kObjectName = "GiftEmoticonController";
  static constexpr int32_t kMaxSeats = 64;
  static constexpr Vec2 kGiftSlotPosition{0, 25};

  // The scene object "GiftEmoticonController", working with `panel`.
  static GiftEmoticonController& Create(platform::Scene& scene, GameAssetLoad& panel);

  Node* giftContainer = nullptr;
  Node* emoticonContainer = nullptr;
  Node* actionContainer = nullptr;
  std::vector<Node*> giftObj;
  std::vector<AnimationCustom*> giftAnim;
  std::vector<AnimationCustom*> emoticonAnim;
  std::vector<AnimationCustom*> actionAnim;
  std::vector<std::string> username;
  std::vector<bool> isLocal;
  GameAssetLoad* gameAssetLoad = nullptr;

  void InitGiftEmoticon(int32_t maxPlayer);
  void OpenGiftPanel(int32_t x);
  // Entry i describes one player; the arrays must be as long as `seatid`.
  void PlayerSit(const std::vector<Vec2>& giftPos, const std::vector<Vec2>& emoticonPos,
                 const std::vector<std::string>& _username, const std::vector<int32_t>& seatid,
                 const std::vector<bool>& local);
  void PlayerMove(Vec2 giftPos, Vec2 emoticonPos, int32_t seatid);
  void PlayerStand(int32_t seat);
  void HideGiftButton(int32_t seat);

  void Awake() override;

 private:
  bool ValidSeat(int32_t seat, const char* what) const;
};

}  // namespace table_common
