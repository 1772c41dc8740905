#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"

namespace poker {

class TPKGameManager;
class TPKUIManager;

// The pot area in the middle of the table: the pot as one stack, or the
// main pot and the side pots as one stack each in the server's pot order,
// each with its amount label. Redraws and cleanups run one after another.
class TPKBetController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "TPKBetController";
  // More pots than seats cannot come from a table of nine.
  static constexpr int32_t kMaxPots = 9;
  static constexpr float kStackSpacing = 220;

  // The object "TPKBetController" with the stack templates, drawing into the
  // view manager's pot area.
  static TPKBetController& Create(platform::Scene& scene, TPKGameManager* gm, TPKUIManager* ui);

  Node* spreadBetContainer = nullptr;
  Node* betContainer = nullptr;
  Node* textBetContainer = nullptr;
  std::vector<Node*> ChipContainer;
  std::vector<Node*> textChipContainer;
  TPKGameManager* gm = nullptr;
  TPKUIManager* ui = nullptr;
  bool inProcess = false;

  // The pot stacks now in the pot area, in pot order (those being removed
  // are left out).
  std::vector<Node*> Stacks() const;

  void DefaultOneBet();
  platform::Step OneStackBet(platform::Decimal _totalBet);
  platform::Step SpreadBet(int32_t _countbet, std::vector<platform::Decimal> _betchip);
  platform::Step CleanSpreadBetContainer();
  void CleanChipContainer(int32_t x);
  void SetBet(const platform::Decimal& _bet, platform::ui::Text* _txtBetTotal, Node* _betContainer);
  platform::Decimal BetToChip(const platform::Decimal& bet) const;
  void DeleteReference();

  void Start() override { DefaultOneBet(); }
  void OnDestroy() override;

 private:
  // Waits for the pot area to be free, then empties it a stack a frame.
  platform::Step TakeAndEmpty();
  // A stack and its label holder from the templates, as pot `i` of `count`.
  Node& AddStack(int32_t i, int32_t count);
  void Release();
};

}  // namespace poker
