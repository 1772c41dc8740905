/*
 * Cuts a sprite sheet into equal frames and plays them once on the dealer picture. Start fills
 * AnimationClip and then shows its first frame, an order that matters because SetSprite does
 * nothing while the clip is empty. AnimateDealer replaces a running gesture with a new one that
 * steps through the same clip and settles back on frame 0.
 */
#include "poker/TPKDealerAnimation.h"

#include <algorithm>
#include <string>

#include "platform/ui/Image.h"
#include "poker/TPKLog.h"

namespace poker {

namespace ui = platform::ui;

std::vector<TPKDealerAnimation::SpritePtr> TPKDealerAnimation::CutFrames(const ui::Sprite& sheet, int32_t texWidth,
                                                                         int32_t texHeight, std::string& error) {
  std::vector<SpritePtr> frames;
  if (texWidth <= 0 || texHeight <= 0) {
    error = "frame size " + std::to_string(texWidth) + " x " + std::to_string(texHeight) + " is not positive";
    return frames;
  }
  // Whole frames only: a sheet 1050 pixels wide cut at 200 gives 5 frames and leaves out the last
  // 50 pixels. A sheet narrower than one frame gives none, without an error.
  const int32_t count = sheet.width > 0 ? sheet.width / texWidth : 0;
  const auto sheetW = static_cast<size_t>(sheet.width > 0 ? sheet.width : 0);
  const auto sheetH = static_cast<size_t>(sheet.height > 0 ? sheet.height : 0);
  const auto frameW = static_cast<size_t>(texWidth), frameH = static_cast<size_t>(texHeight);
  // Both tests keep the row copies below inside the buffer: one frame's height and four bytes a
  // pixel are needed. A sheet without pixels skips them, and its frames carry just a name and a
  // size.
  if (sheet.pixels && (sheetH < frameH || sheet.pixels->size() < sheetW * sheetH * 4)) {
    error = "sheet \"" + sheet.name + "\" is smaller than its frames";
    return frames;
  }
  for (int32_t n = 0; n < count; ++n) {
    ui::Sprite frame{sheet.name + "#" + std::to_string(n), texWidth, texHeight, {}};
    if (sheet.pixels) {
      auto pixels = std::make_shared<std::vector<uint8_t>>(frameW * frameH * 4);
      const size_t x0 = static_cast<size_t>(n) * frameW;
      // A frame's rows are not adjacent in the sheet: with a 1000-pixel sheet and 200-pixel
      // frames, row 1 of frame 2 starts at pixel 1400.
      for (size_t y = 0; y < frameH; ++y)
        std::copy_n(sheet.pixels->begin() + static_cast<std::ptrdiff_t>((y * sheetW + x0) * 4), frameW * 4,
                    pixels->begin() + static_cast<std::ptrdiff_t>(y * frameW * 4));
      frame.pixels = std::move(pixels);
    }
    frames.push_back(std::make_shared<const ui::Sprite>(std::move(frame)));
  }
  return frames;
}

void TPKDealerAnimation::Start() {
  CreateSpriteSheet();
  SetSprite();
}

void TPKDealerAnimation::CreateSpriteSheet() {
  if (!dealerSpriteSheet) {
    TPKLog::TextLogError("dealer figure: no sprite sheet");
    return;
  }
  std::string error;
  std::vector<SpritePtr> frames = CutFrames(*dealerSpriteSheet, texWidth, texHeight, error);
  if (!error.empty()) {
    TPKLog::TextLogError("dealer figure: " + error);
    return;
  }
  spriteCount = static_cast<int32_t>(frames.size());
  AnimationClip = std::move(frames);
}

void TPKDealerAnimation::SetSprite() {
  if (AnimationClip.empty()) return;
  if (!dealerImg) {
    TPKLog::TextLogError("dealer figure: no picture");
    return;
  }
  Show(0);
  dealerImg->preserveAspect = true;
  dealerImg->color = {1, 1, 1, 1};
  dealerImg->enabled = true;
  dealerImg->GetNode().rect.size = DisplaySize;
}

void TPKDealerAnimation::Show(size_t frame) {
  if (dealerImg && frame < AnimationClip.size()) dealerImg->sprite = AnimationClip[frame];
}

void TPKDealerAnimation::AnimateDealer() {
  // Without this, two gestures would advance CurrentClip together when cards come faster than the
  // clip plays.
  StopStep(gesture_);
  gesture_ = StartStep(Gesture());
}

platform::Step TPKDealerAnimation::Gesture() {
  CurrentClip = 0;
  // One frame is a still figure: nothing to play.
  while (AnimationClip.size() > 1) {
    if (static_cast<size_t>(CurrentClip) >= AnimationClip.size()) {
      Show(0);
      co_return;
    }
    Show(static_cast<size_t>(CurrentClip));
    ++CurrentClip;
    co_await platform::WaitSeconds(delayTimePerFrame);
  }
}

void TPKDealerAnimation::DeleteReference() {
  // The steps go first, since a running gesture reads the clip and picture cleared below.
  StopAllSteps();
  dealerSpriteSheet.reset();
  AnimationClip.clear();
  dealerImg = nullptr;
}

}  // namespace poker
