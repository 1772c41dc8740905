#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Sprite.h"

namespace poker {

// The dealer figure: a strip of frames cut from one sheet, played from the
// first frame for every card dealt.
class TPKDealerAnimation : public platform::Component {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;

  SpritePtr dealerSpriteSheet;
  std::vector<SpritePtr> AnimationClip;
  platform::ui::Image* dealerImg = nullptr;
  int32_t texWidth = 200;
  int32_t texHeight = 300;
  int32_t spriteCount = 0;
  int32_t CurrentClip = 0;
  float delayTimePerFrame = 0.005f;
  platform::ui::Vec2 DisplaySize{200, 300};

  // The frames of a sheet `texWidth` × `texHeight` each, left to right; the
  // pixels are cut when the sheet carries them. Empty, with `error` set,
  // when the sheet cannot be cut.
  static std::vector<SpritePtr> CutFrames(const platform::ui::Sprite& sheet, int32_t texWidth, int32_t texHeight,
                                          std::string& error);

  void AnimateDealer();
  void CreateSpriteSheet();
  void SetSprite();
  void DeleteReference();

  void Start() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  platform::Step Gesture();
  void Show(size_t frame);
  platform::StepHandle gesture_;
};

}  // namespace poker
