#pragma once
#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace big_two {

class BGTSystemGroup;
class BGTSystemSettings;

// What a card object does in the own hand: its part in the selection and
// in the groups.
class BGTCard : public platform::Component {
 public:
  static constexpr float kLift = 20;

  // The card behaviour on the deck's object of face card `card` (its picture
  // and press button); another id makes an object that is never selected.
  static BGTCard& Attach(platform::ui::Node& go, int card);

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
