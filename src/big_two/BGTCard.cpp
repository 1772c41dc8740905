/*
 * Turns taps on a card of the own hand into the selection. Attach wires the button to Selected,
 * which picks the single card or its whole column and hands it to SelectCard or UnselectCard.
 * Those two change PlayCard, TotalSelected, Highlighted and the card's height together, so the
 * four must stay in step.
 */
#include "big_two/BGTCard.h"

#include <algorithm>

#include "big_two/BGTAudioManager.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTSystemSettings.h"
#include "big_two/BGTUIBottom.h"
#include "big_two/CardRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace big_two {

namespace ui = platform::ui;

BGTCard& BGTCard::Attach(ui::Node& go, int card) {
  auto& c = go.AddComponent<BGTCard>();
  // Any other id is stored as -1, which SelectCard refuses.
  c.CardValue = IsCardId(card) ? card : -1;
  c.Press = go.Get<ui::Button>();
  c.Picture = go.Get<ui::Image>();
  if (c.Press) c.Press->onClick.Add(c.LifeToken(), [&c] { c.Selected(); });
  return c;
}

void BGTCard::OnDestroy() {
  ScriptSystem = nullptr;
  ScriptGroup = nullptr;
}

void BGTCard::Selected() {
  BGTSystemGroup* group = ScriptGroup;
  BGTSystemSettings* system = ScriptSystem;
  if (!group || !system) return;
  if (BGTAudioManager* audio = system->With().ScriptAudio) audio->PlayClick();
  if (inGroup != 0) {
    // A grouped card acts for its whole column.
    const std::vector<BGTCard*> column = group->ColumnCards(group->ColumnOf(inGroup));
    if (!Highlighted) {
      // A column goes in whole or not at all. With the limit of five, a column of three fits when
      // two cards are selected (2 + 3 = 5) but not when three are (3 + 3 = 6).
      if (system->TotalSelected + static_cast<int>(column.size()) <= BGTSystemGroup::kMaxSelected)
        for (BGTCard* card : column) SelectCard(card);
    } else {
      for (BGTCard* card : column) UnselectCard(card);
    }
  } else if (Highlighted) {
    UnselectCard();
  } else if (system->TotalSelected < BGTSystemGroup::kMaxSelected) {
    SelectCard();
  }
  // Runs even when the limit kept the tap from changing anything.
  system->CardCheck();
  group->OnChangePlayCard();
}

void BGTCard::SelectCard(BGTCard* card) {
  BGTCard& target = card ? *card : *this;
  BGTSystemSettings* system = ScriptSystem;
  // The Highlighted test keeps a card from being added to PlayCard, lifted and counted twice, for
  // example when part of its column is already selected.
  if (!system || target.Highlighted || target.CardValue == -1) return;
  // Only a card of the hand can be chosen: one already played lies on a field.
  if (std::find(system->MyHands.begin(), system->MyHands.end(), target.CardValue) == system->MyHands.end()) return;
  system->PlayCard.push_back(target.CardValue);
  // Raised, in full colour: a dimmed card reads as one that cannot be played.
  target.GetNode().rect.position.y += kLift;
  target.Highlighted = true;
  ++system->TotalSelected;
  if (ScriptGroup && ScriptGroup->Bar()) ScriptGroup->Bar()->IsSelectCard(system->TotalSelected);
}

void BGTCard::UnselectCard(BGTCard* card) {
  BGTCard& target = card ? *card : *this;
  BGTSystemSettings* system = ScriptSystem;
  if (!system || !target.Highlighted) return;
  std::erase(system->PlayCard, target.CardValue);
  // Takes back exactly the lift given on selection; the test above keeps an unselected card from
  // sinking below its place.
  target.GetNode().rect.position.y -= kLift;
  if (target.Picture) target.Picture->color = {1, 1, 1, 1};
  target.Highlighted = false;
  --system->TotalSelected;
  if (ScriptGroup && ScriptGroup->Bar()) ScriptGroup->Bar()->IsSelectCard(system->TotalSelected);
}

}  // namespace big_two
