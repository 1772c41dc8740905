#pragma once
#include <optional>
#include <span>
#include <vector>

#include "big_two/BGTComponent.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/Step.h"
#include "platform/ui/Geometry.h"

namespace big_two {

class BGTSimpleAnimator;
class BGTSimpleEffect;

// One seat's last animated play, kept so that it can be stopped and its
// cards taken back.
struct PlayCardAnimation {
  explicit PlayCardAnimation(std::vector<int> lastCard = {}) : LastCard(std::move(lastCard)) {}
  std::vector<int> LastCard;
  platform::StepHandle MovePlayCard;
  platform::StepHandle ScalePlayCard;
  platform::StepHandle InstantiatePlayCard;
  void Reset() { *this = PlayCardAnimation{}; }
};

// Moves cards: the deal, the flight of a play into its seat's field and the
// effects of a five-card play or a bomb. Card objects stay the deck's; they
// are only moved, scaled and re-parented here.
class BGTAnimation : public BGTComponent {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "BGTAnimation";
  static constexpr int kDealtCards = 13;
  static constexpr double kDealInterval = 0.1;
  static constexpr double kDealTravel = 0.2;

  BGTAnimation() : BGTComponent(kObjectName) {}

  Node* DealerTransform = nullptr;
  Node* PlayTransform = nullptr;
  BGTSimpleEffect* EffectSmackCard = nullptr;
  BGTSimpleAnimator* EffectBoomCard = nullptr;
  // The five-card banner and the stars it ends with.
  Node* CenterCombination = nullptr;
  Node* CenterCombinationText = nullptr;
  platform::ui::ParticleSystem* EffectStar = nullptr;
  bool OnInstantiateCard = false;
  std::vector<PlayCardAnimation> LastCardAnimation;

  // Where card `index` of an `count`-card play lands, relative to its field.
  static float LandingOffset(int index, int count);
  // The scale of a played card `t` seconds into a flight of `travel`, growing
  // for `grow` from `start` to 1 + `overshoot`, then shrinking back; below 1
  // the shrink ends (nullopt).
  static std::optional<float> PlayScale(double t, double travel, double grow, float start, float overshoot);

  void MaxPlayer();
  void AnimateDealCards();
  void AnimatePlayCard(int previousturn, std::span<const int> cards, bool boom);
  void StopAnimate(int seat);
  // The banner grows in once the play has landed (`delay`), its picture
  // shrinks onto it from far, then the stars play.
  void AnimationFieldCombinationScaling(float delay);
  void ResetAnimate();
  void ClearDealer();
  // Moves the node's pivot in world units, linearly.
  platform::Step MoveOverTime(Node* objectTransform, platform::ui::Vec2 toPosition, double time);
  void DeleteReference() override;

 private:
  platform::Step DealSequence();
  platform::Step BannerScaling(float delay);
  platform::StepHandle banner_{};
  platform::Step DealSeat(int seat);
  platform::Step GrowDealt(Node* back);
  platform::Step AddBackLater(Node* hand);
  platform::Step ScaleCard(Node* card, float overshoot);
  platform::Step HandOver(int seat, std::vector<int> cards);
};

}  // namespace big_two
