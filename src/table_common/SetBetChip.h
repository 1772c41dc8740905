#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Sprite.h"
#include "table_common/ChipValue.h"

namespace table_common {

// The older chip widget: splits a whole-number bet into chip pictures and
// stacks them in its chip area. The games draw their own stacks; this one is
// kept for layouts that still hold it.
class SetBetChip : public platform::Component {
 public:
  using ChipValue = table_common::ChipValue;
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  static constexpr float kChipSize = 54;

  // A chip made, which ResetBet may since have destroyed.
  struct Chip {
    platform::ui::Node* node = nullptr;
    std::weak_ptr<const void> life;
    platform::ui::Node* Get() const { return life.expired() ? nullptr : node; }
  };

  // The area that holds the chips; a child "containerRT_" of this node
  // unless the layout sets another before the first bet.
  platform::ui::Node* containerRT_ = nullptr;
  // Makes one chip inside the area (the chip template).
  std::function<platform::ui::Image&(platform::ui::Node& area)> chipTemplate;
  platform::ui::Text* betTxt_ = nullptr;  // optional amount label
  std::vector<SpritePtr> chipTexs_;       // one per denomination, in CHIP_VALUE order
  platform::ui::Vec2 chipOriginSize;      // kept by layouts, not read
  std::vector<Chip> chips;
  bool isSetBet = false;

  // Setting a texture appends it.
  void SetChipTexs(SpritePtr texture) { chipTexs_.push_back(std::move(texture)); }
  float TotalBet() const { return totalBet_; }
  void SetTotalBet(float bet) { totalBet_ = bet; }

  // Chips in columns of ten, 3 units apart, at x = 0, 40, -40, 80, -80 ...;
  // the first column 15 units higher. Starts a new chip list.
  void SetBet(int bet);
  // Chips appended to the list in loosely shifted piles, one per denomination.
  void SetBetPlayer(int bet);
  // Chips scattered, each near the one before. Starts a new chip list.
  void SetBetSpread(int bet);
  // Destroys every object in the chip area (the list keeps its entries).
  void ResetBet();
  void Seed(uint32_t seed) { random_.seed(seed); }

  // The first denomination v for which bet % v < bet: for a positive bet the
  // largest not above it; 5,000,000 when none qualifies.
  static int BetToChip(int bet);
  // The chips a bet makes, in order: the bet cut down to a multiple of 5,
  // split greedily into denominations.
  static std::vector<int> Split(int bet);
  // Where SetBet puts the chips 0 .. count-1.
  static std::vector<platform::ui::Vec2> StackPositions(size_t count);
  // The amount label: below 1,000 the whole number, else two decimals (cut,
  // not rounded) and K, M or B (1,234,567 shows 1.23M).
  static std::string BetLabel(int bet);

  void Awake() override;

 private:
  enum class Placing { Stack, Piles, Spread };
  void Place(int bet, Placing placing);
  platform::ui::Node& MakeChip(int denomination);
  float totalBet_ = 0;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace table_common
