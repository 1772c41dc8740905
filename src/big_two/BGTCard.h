#pragma once
#include "platform/Component.h"

namespace platform::ui {
class Button;
class Image;
class Node;
}  // namespace platform::ui

namespace big_two {

class BGTCard;
class BGTSystemGroup;
class BGTSystemSettings;

// Where the hand takes its card objects from and gives them back: the
// table's deck, which holds each face card once and moves it between rows.
class BGTCardStore {
 public:
  virtual ~BGTCardStore() = default;
  // Face card `card` shown in `parent` at sibling `index` (-1: last).
  virtual BGTCard* InstantiateCard(int card, platform::ui::Node& parent, int index) = 0;
  // Face card `card` back in the store; another object is destroyed.
  virtual void DestroyCard(int card, platform::ui::Node* go) = 0;
  // The look of a card in the own hand: white, big, pressable.
  virtual void ThisMyCard(int card) = 0;
};

// One card object: its picture, its press button, and its part in the
// selection and the groups of the own hand.
class BGTCard : public platform::Component {
 public:
  static constexpr float kLift = 20;
  static constexpr float kGrey = 0.66f;

  // The face card `card` (its picture named by CardFaceName) under `parent`;
  // -1 makes an object that is never selected.
  static BGTCard& Create(platform::ui::Node& parent, int card);

  int CardValue = -1;
  bool Highlighted = false;
  // 0 outside any group, else the group's number.
  int inGroup = 0;
  BGTSystemSettings* ScriptSystem = nullptr;
  // The hand the card lies in; none while it lies elsewhere.
  BGTSystemGroup* ScriptGroup = nullptr;
  platform::ui::Image* Picture = nullptr;
  platform::ui::Button* Press = nullptr;

  // The tap: a grouped card acts for its whole group, and never more than
  // five cards end up selected.
  void Selected();
  // Selects or unselects `card`, or this card when none is given.
  void SelectCard(BGTCard* card = nullptr);
  void UnselectCard(BGTCard* card = nullptr);
  void SetGroup(int groupvalue) { inGroup = groupvalue; }
  void ResetGroup() { inGroup = 0; }

  // A card shown again comes back unselected.
  void OnEnable() override { Highlighted = false; }
  void OnDestroy() override;
};

}  // namespace big_two
