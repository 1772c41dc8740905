#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace table_common {

using Picture = std::shared_ptr<const platform::ui::Sprite>;
// The frames of one item's animation, in playing order.
using SpriteSheet = std::vector<Picture>;

struct AnimationExtra {
  int32_t Id = 0;
  SpriteSheet SpriteArray;
};

// A sprite-sheet table, keyed by Id.
struct AnimationExtraGroup {
  std::vector<AnimationExtra> spriteList;
  // The sheet of the first entry with `id`; empty when there is none.
  const SpriteSheet& Find(int64_t id) const {
    static const SpriteSheet kNone;
    for (const AnimationExtra& e : spriteList)
      if (e.Id == id) return e.SpriteArray;
    return kNone;
  }
};

// The two sounds of one action gift (clip names; "" for none).
struct AnimationSound {
  int32_t Id = 0;
  std::string AudioMove;
  std::string AudioAction;
};

struct AnimationSoundGroup {
  std::vector<AnimationSound> audioList;
  const AnimationSound* Find(int64_t id) const {
    for (const AnimationSound& s : audioList)
      if (s.Id == id) return &s;
    return nullptr;
  }
};

}  // namespace table_common
