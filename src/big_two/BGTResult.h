#pragma once
#include <array>
#include <span>
#include <vector>

#include "big_two/BGTComponent.h"
#include "big_two/PlayerData.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/Step.h"

namespace big_two {

class BGTPlayerTemplate;

// A result screen: one row per seat of the round in falling order of credit,
// the amounts counting up and the fee taken off the winner's. The table has
// two: the round's and the one of a 13-card win, which also lays out the
// winner's cards.
class BGTResult : public BGTComponent {
 public:
  using Node = platform::ui::Node;
  using Text = platform::ui::Text;
  using Image = platform::ui::Image;
  static constexpr const char* kObjectName = "BGTResult";
  static constexpr int kRows = 4;
  static constexpr float kFeeDrop = 50;
  static constexpr float kFeeFade = 0.02f;
  static constexpr double kFeeHoldSeconds = 1;
  static constexpr double kDragonCardSeconds = 0.1;
  static constexpr double kDragonDelaySeconds = 0.3;
  static constexpr float kDragonStartScale = 5;

  BGTResult() : BGTComponent(kObjectName) {}

  // The screen with its rows under `parent`, hidden.
  static BGTResult& Create(Node& parent, const std::string& name);

  Node* ResultCanvas = nullptr;
  Image* TextResult = nullptr;
  Image* TextWinner = nullptr;
  Node* CardParent = nullptr;
  std::array<Node*, kRows> Player{};
  std::array<Image*, kRows> Avatar{};
  std::array<Text*, kRows> TextChip{};
  std::array<Text*, kRows> TextName{};
  Text* TextFee = nullptr;
  // The screen's own pictures, which the table's skin dresses, and its close
  // control.
  Image* Panel = nullptr;
  Image* Light = nullptr;
  std::array<Image*, kRows> Rank{};
  std::array<Image*, kRows> Mask{};
  std::array<Image*, kRows> Border{};
  std::array<Image*, kRows> ChipBg{};
  std::array<Image*, kRows> ChipIcon{};
  platform::ui::Button* ResultButton = nullptr;
  float TimeScaling = 0.5f;

  void CallStart() override;
  void NewResult(std::span<const platform::Decimal> chip, std::span<const bool> inRound,
                 const std::vector<PlayerData>& player,
                 std::span<BGTPlayerTemplate* const> players, int64_t fee);
  void DragonCard(std::span<const int> cardArray);
  // The 13 cards in rank order, 3s first, diamonds to spades within a rank;
  // ids outside 1 to 52 are left out.
  static std::vector<int> DragonOrder(std::span<const int> cardArray);
  void DeactiveAllPlayer();
  void SetLanguage();
  void Operate(bool active);
  bool Shown() const;
  void DeleteReference() override;

 private:
  platform::Step AnimateChip(Text* label, platform::Decimal start, platform::Decimal finish);
  platform::Step AnimateFee(platform::Decimal winner, int64_t fee);
  platform::Step ZoomingOutIn();
  platform::Step LayCards(std::vector<int> cards);
};

}  // namespace big_two
