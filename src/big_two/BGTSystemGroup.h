#pragma once
#include <array>
#include <utility>
#include <vector>

#include "big_two/CombinationCheck.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace big_two {

class BGTCard;
class BGTDeck;
class BGTGroupPreset;
class BGTSystemSettings;
class BGTUIBottom;

// The own hand and its group panel: the row of ungrouped cards in power
// order, the group columns left of it, the group and ungroup buttons over
// the selection, and the preset buttons that pick the hand's five-card
// combinations. The selection itself (PlayCard, TotalSelected) and the
// hand's ids (MyHands, SScan) are the controller's.
class BGTSystemGroup : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "BGTSystemGroup";
  static constexpr int kMaxSelected = 5;
  // Where the group columns stand: the first at -150, each further one 65
  // further left per card before it and 85 per column before it.
  static constexpr float kFirstGroupX = -150, kGroupCardStep = 65, kGroupColumnGap = 85;
  // The group button's height over the selection, in world units.
  static constexpr float kGroupButtonY = -79;

  struct Collaborators {
    BGTSystemSettings* ScriptSystem = nullptr;
    BGTUIBottom* ScriptUIBottom = nullptr;
    BGTDeck* ScriptDeck = nullptr;
  };

  // The hand area and the group panel under `canvas`.
  static BGTSystemGroup& Create(Node& canvas);
  void SetUp(const Collaborators& with) { with_ = with; }

  // ---- The hand's nodes.
  Node* MyCardObjectParent = nullptr;
  Node* MyCardObjectBase = nullptr;
  Node* MyCardObjectGroup = nullptr;
  Node* MyCardObjectBaseUnsorted = nullptr;
  Node* MyInteractiveObject = nullptr;
  // The spacing of the sorted row's cards, and the span of the hand area
  // (in its own units) that the row and the columns are centred in.
  float RowCardStep = kGroupCardStep;
  float HandLeft = -400, HandRight = 787;

  // ---- The groups: (card id, group number) in order of creation; a
  // group's number is the id of its first card in SortPlayCard order.
  std::vector<std::pair<int, int>> CardGroup;
  std::vector<Node*> CardGroupParent;
  Node* ButtonGroupParent = nullptr;
  std::array<platform::ui::Button*, 2> ButtonGroup{};
  platform::ui::Text* TextGroup = nullptr;
  platform::ui::Text* TextUngroup = nullptr;

  // ---- The presets.
  std::vector<std::array<int, 5>> Straight, Flush, FullHouse, FourofaKind, StraightFlush;
  int CombinationType = 0;
  int CombinationValue = 0;
  Node* CombinationGroupList = nullptr;
  Node* CombinationGroupListText = nullptr;
  platform::ui::Text* TextNoCombination = nullptr;

  // ---- The hand (operations of the table that live with its rows).
  // Sorts the hand by power into MyHands and SScan and lays it out; at the
  // round start (`StartRound`) no card object is taken yet.
  void sortClear(bool StartRound);
  void ResetPositionMyCard();
  // Gives card objects back to the deck: the unsorted row always; type 0 or
  // 1 the sorted row; type 0 or 2 the group columns.
  void DestroyMyCard(int type);
  // Card `card` onto the play field of seat `player`, at its end.
  BGTCard* InstantiateCard(int card, int player);
  void ResetCard();
  // Shows the hand and its controls after a sit (hidden while watching),
  // and the bar's buttons only while seated.
  void OperateMyObject();

  // ---- The selection and the groups.
  void ClearSelect();
  void OnChangePlayCard();
  void ResetButtonGroupPosition();
  void AddGroup();
  void RemoveGroup();
  void ResetGroup();
  void OperateCanvas(bool active);
  // Shows the panel once the deal animation is over.
  void WaitActiveSystemGroup();
  // The cards of the group column at `column`.
  std::vector<BGTCard*> ColumnCards(size_t column) const;
  // The column of group number `group`, counting the group changes along
  // CardGroup; CardGroupParent.size() when there is none.
  size_t ColumnOf(int group) const;

  // ---- The presets.
  void CombinationCheck();
  void ResetCombination();
  void SetData(int combinationType, const std::array<int, 5>& combinationCard);
  const std::vector<std::array<int, 5>>& GetCombinationList(int combinationType) const;
  void OperateCombinationMessage(int Count);
  void SelectCombination(int combinationType);

  void DeleteReference();
  void OnDestroy() override { DeleteReference(); }

  BGTSystemSettings* System() const { return with_.ScriptSystem; }
  BGTUIBottom* Bar() const { return with_.ScriptUIBottom; }

 private:
  std::vector<std::array<int, 5>>* ListOf(int combinationType);
  // The cards of the sorted row, left to right.
  std::vector<BGTCard*> RowCards() const;
  std::vector<BGTCard*> GroupedCards() const;
  BGTCard* TakeCard(int card, Node& parent);
  void PlaceRow();
  // Moves the row and the columns together to the middle of the hand's span.
  void CentreHand();
  void TellBarSelected();
  platform::Step ShowAfterDeal();
  platform::Step RelayoutNextFrame();

  Collaborators with_;
  platform::StepHandle relayout_{};
  platform::StepHandle waitDeal_{};
};

}  // namespace big_two

namespace big_two {

// Hands the hand, its panel and the bar their collaborators, gives the
// deck's face cards their behaviour in the hand, sets the controller's hand
// hooks and gives the captions to the table's translation.
void ConnectHand(BGTSystemSettings& system);
// The places of the hand, the panel and the bar below the scene's root.
void ApplyHandLayout(platform::ui::Node& root);

}  // namespace big_two
