#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/ui/Geometry.h"
#include "table_common/AnimationExtra.h"

namespace table_common {

class GameAssetLoad;

// One picture area that plays a sprite sheet frame by frame: a picker item,
// a thrown element, or a seat's gift, emoticon or action slot. It can be
// selected in a picker, fly from one seat to another and clear itself after
// a while. Its timed steps stop when it is reset or hidden, and none starts
// while it is hidden.
class AnimationCustom : public platform::Component {
 public:
  using Vec2 = platform::ui::Vec2;
  using Node = platform::ui::Node;

  static constexpr float kGiftFrameTime = 0.07f;
  static constexpr float kEmoticonFrameTime = 0.15f;
  static constexpr double kButtonPauseSeconds = 10;
  static constexpr double kStopDelaySeconds = 0.5;
  static constexpr float kThrowSpeed = 750;  // units per second
  static constexpr float kLandingDistance = 0.1f;
  static constexpr platform::ui::Color kGrey{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1};

  // A child `name` of `parent` with an image and this component; a picker
  // item also gets its price tag "BgChip".
  static AnimationCustom& Create(Node& parent, std::string name, bool isButton, bool withPriceTag = false);

  bool OwnedByPlayer = false;
  bool IsButton = false;
  std::string ImageId;
  std::string Type;
  float Price = 0;
  int32_t CurrentClip = 0;
  float TimeLapse = 0;
  float TimePerFrame = kGiftFrameTime;
  SpriteSheet AnimationClip;
  bool IsMoving = false;
  bool IsAnimating = false;
  bool isLocal = false;
  GameAssetLoad* gameAssetLoad = nullptr;
  int32_t MoveSpeed = 40;  // units per frame
  float RemoveTime = 10;
  bool Selected = false;
  Vec2 GiftDisplaySize{320, 320};
  Vec2 LocalEmoticonDisplaySize{250, 250};
  Vec2 OtherEmoticonDisplaySize{225, 225};
  Node* BgChip = nullptr;
  std::string AudioMove;
  std::string AudioAction;

  platform::ui::Image& Picture() const { return *image_; }
  AnimationCustom* Target() const;

  void Assign(const std::string& type, const std::string& id, int32_t price, bool persistent, bool selected,
              bool owned, float timePerFrame, AnimationCustom* target);
  void AssignAudio(std::string audioMove, std::string audioAction);
  void SetSprite(const SpriteSheet& spritesheet, bool local);
  void Move(Vec2 senderPos, Vec2 receiverPos);
  void MoveAction(Vec2 senderPos, Node& receiver, int32_t frameHit);
  void OnSelect(bool selected, bool animateOnce);
  void SlightReset(bool isGift);
  void Reset();
  void DeleteReference();
  void AnimateGift();
  void StartAnimateHit(int32_t frameHit, const SpriteSheet& spritesheet, bool local);

  void Awake() override;
  // Hiding stops the frame loop, so it is no longer running: the next
  // selection or gift starts a new one.
  void OnDisable() override {
    StopAllSteps();
    IsAnimating = false;
  }

 private:
  void Run(platform::Step step);
  void ShowFrame(int32_t index);
  void ApplySize();
  void UnselectSiblings();
  platform::Step Animating(bool animateOnce);
  platform::Step RemoveAfter(double seconds);
  platform::Step Flight(Vec2 receiverPos);
  platform::Step Throw(std::weak_ptr<const void> receiverLife, Node* receiver, int32_t frameHit);
  platform::Step AnimatingRepeating(int32_t frameHit);
  platform::Step AnimateHit(int32_t frameHit, SpriteSheet spritesheet, bool local);
  void ReturnToPool();

  platform::ui::Image* image_ = nullptr;
  AnimationCustom* target_ = nullptr;
  std::weak_ptr<const void> targetLife_;
};

}  // namespace table_common
