#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "domino/Domino.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

using domino::Domino;
using domino::Tile;

// One tile on screen: its tile index turned into pip values and a face-up
// picture, shown face up or face down. Pictures are sprite names: the face
// down "domino_back", face up "domino_<a>_<b>" by the tile's pips, the
// smaller first ("domino_3_6").
class DMQDominoDisplay : public platform::Component {
 public:
  static constexpr const char* kFaceDownSprite = "domino_back";
  static std::string FaceUpSprite(int32_t index) {
    const Tile tile = Domino::TileOf(index);
    return "domino_" + std::to_string(tile.Value1) + "_" + std::to_string(tile.Value2);
  }

  // A face-down tile `name` under `parent`, of `size`, with the 28 face-up
  // pictures in tile-index order.
  static DMQDominoDisplay& Create(platform::ui::Node& parent, std::string name, platform::ui::Vec2 size);

  platform::ui::Image* image = nullptr;
  std::string facedownSprite_;
  std::string faceupSprite_;
  int32_t value1_ = 0;
  int32_t value2_ = 0;
  std::vector<std::string> cards;

  int32_t Value1() const { return value1_; }
  int32_t Value2() const { return value2_; }
  int32_t TotalValue() const { return value1_ + value2_; }
  bool IsBallak() const { return value1_ == value2_; }
  Tile AsTile() const { return {value1_, value2_}; }
  // The tile index of its pips; -1 for a tile not set or set from -1.
  int32_t Index() const { return Domino::IndexOf(value1_, value2_); }

  // 0 to 27 sets the pips and picks the face-up picture (shown by FaceUp);
  // a negative index sets both pips to -1; 28 or more changes nothing.
  void InitDomino(int32_t index);
  void FaceUp();
  void FaceDown();
  void Darken();
  void Reset();
  void DestroySelf();
  void ClearReference();

  // Takes the picture the tile carries now as its face-down picture.
  void Awake() override;
  void OnDestroy() override { ClearReference(); }
};

}  // namespace qiuqiu
