/*
 * Manages the local player's hand: the sorted row, the groups made by the player and the list of
 * five-card combinations found in it. sortClear is the centre; it rebuilds the cards on screen
 * from the system's MyHands and from CardGroup, and AddGroup and RemoveGroup just edit CardGroup
 * and call it. The selection is kept in the system's PlayCard and TotalSelected, and
 * OnChangePlayCard turns it into the group or ungroup button. ConnectHand has to link the panel
 * with the system, bottom bar and deck before these methods have an effect.
 */
#include "big_two/BGTSystemGroup.h"

#include <algorithm>
#include <set>
#include <string>

#include "big_two/BGTCard.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTGroupPreset.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTSystemSettings.h"
#include "big_two/BGTTranslate.h"
#include "big_two/BGTUIBottom.h"
#include "big_two/CardRules.h"
#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace big_two {

namespace ui = platform::ui;
using platform::Log;

namespace {

constexpr const char* kGroupTitle = "BGTSystemGroup";

// Out of finds and the layout at once; a node of the same name may be made
// again before the frame's end removes this one.
void Discard(ui::Node& node) {
  node.SetActive(false);
  node.SetName("");
  node.Destroy();
}

bool Contains(const std::vector<int32_t>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::vector<BGTCard*> CardsIn(const ui::Node* holder) {
  std::vector<BGTCard*> cards;
  // A missing holder counts as empty. Destroyed nodes can still be among the children, so those
  // pending are left out; the order is that of the children, which PlaceRow turns into positions.
  if (!holder) return cards;
  for (const auto& child : holder->Children())
    if (BGTCard* card = child->GetComponent<BGTCard>(); card && !child->PendingDestroy()) cards.push_back(card);
  return cards;
}

}  // namespace

// Builds the nodes and buttons only. The collaborators come later through SetUp, and the returned
// reference belongs to the panel node.
BGTSystemGroup& BGTSystemGroup::Create(Node& canvas) {
  Node& hand = canvas.AddChild("MyCardObjectParent");
  Node& controls = canvas.AddChild("MyInteractiveObject");
  Node& panel = controls.AddChild("SystemGroup");
  auto& g = panel.AddComponent<BGTSystemGroup>();
  g.MyCardObjectParent = &hand;
  g.MyCardObjectGroup = &hand.AddChild("MyCardObjectGroup");
  g.MyCardObjectBase = &hand.AddChild("MyCardObjectBase");
  g.MyCardObjectBaseUnsorted = &hand.AddChild("MyCardObjectBaseUnsorted");
  g.MyInteractiveObject = &controls;
  // The table starts with nobody seated: both show after a sit.
  hand.SetActive(false);
  controls.SetActive(false);

  g.ButtonGroupParent = &panel.AddChild("ButtonGroupParent");
  g.ButtonGroup[0] = &ui::AddCaptionButton(*g.ButtonGroupParent, "BtnGroup", "TextGroup", "bgt_button_group");
  g.ButtonGroup[1] = &ui::AddCaptionButton(*g.ButtonGroupParent, "BtnUngroup", "TextUngroup", "bgt_button_ungroup");
  g.TextGroup = ui::Caption(g.ButtonGroup[0]);
  g.TextUngroup = ui::Caption(g.ButtonGroup[1]);
  for (ui::Text* caption : {g.TextGroup, g.TextUngroup}) caption->align = ui::TextAlign::Center;
  g.TextGroup->text = "Group";
  g.TextUngroup->text = "Ungroup";
  // Neither button shows until OnChangePlayCard finds at least two selected cards.
  for (ui::Button* b : g.ButtonGroup) b->GetNode().SetActive(false);
  g.ButtonGroup[0]->onClick.Add(g.LifeToken(), [&g] { g.AddGroup(); });
  g.ButtonGroup[1]->onClick.Add(g.LifeToken(), [&g] { g.RemoveGroup(); });

  g.CombinationGroupList = &panel.AddChild("CombinationGroupList");
  g.TextNoCombination = &ui::AddText(panel, "CombinationGroupListText", "Tidak Ada Kombinasi");
  g.TextNoCombination->align = ui::TextAlign::Center;
  g.CombinationGroupListText = &g.TextNoCombination->GetNode();
  return g;
}

// ---- The hand -------------------------------------------------------------------------

void BGTSystemGroup::sortClear(bool StartRound) {
  // Drops the selection and rebuilds the hand in sorted order. With StartRound the ids are sorted
  // into MyHands and SScan, but no cards are taken for the row.
  BGTSystemSettings* sys = System();
  if (!sys) return;
  Log::Game(kGroupTitle, "sortClear");
  sys->TotalSelected = 0;
  sys->SScan.clear();
  sys->PlayCard.clear();
  OnChangePlayCard();

  // A copy, because MyHands is emptied and refilled below. DestroyMyCard(1) clears the row and the
  // unsorted holder; cards in group columns are left to ResetGroup.
  const std::vector<int32_t> hand = sys->MyHands;
  DestroyMyCard(1);
  sys->MyHands.clear();
  // Rank by rank from the 3 up to the 2, diamonds to spades within a rank.
  for (int rank = 0; rank < 13; ++rank)
    for (int suit = 0; suit < 4; ++suit) {
      // Ids run suit by suit, 13 to a suit: rank 0 of suit 0 is 1, the 3 of diamonds, and rank 12
      // of suit 3 is 39 + 12 + 1 = 52, the 2 of spades.
      const int id = suit * 13 + rank + 1;
      if (!Contains(hand, id)) continue;
      sys->MyHands.push_back(id);
      sys->SScan.push_back(id);
      if (StartRound || !MyCardObjectBase) continue;
      // Grouped cards are put in the row too at first; ResetGroup then takes them out and into
      // their columns.
      if (BGTCard* card = TakeCard(id, *MyCardObjectBase)) {
        if (with_.ScriptDeck) with_.ScriptDeck->ThisMyCard(id);
        card->inGroup = 0;
      }
    }
  // The loops take each id from 1 to 52 at most once, so a shorter result means the old hand had
  // others: 13 ids with one repeated leave 12 and log 1.
  if (sys->MyHands.size() != hand.size())
    Log::Error(kGroupTitle, "sortClear: " + std::to_string(hand.size() - sys->MyHands.size()) +
                                " ids outside 1 to 52 or repeated left out of the hand");
  // This order matters: ResetGroup takes the grouped cards out of the row, PlaceRow then spaces
  // the rest without gaps, and CentreHand measures the positions both have set.
  ResetGroup();
  PlaceRow();
  CentreHand();
  Log::Game(kGroupTitle, "SScan.Count: " + std::to_string(sys->SScan.size()));
  CombinationCheck();
  ResetPositionMyCard();
}

void BGTSystemGroup::ResetPositionMyCard() {
  // Replaces a relayout still waiting, so several calls in one frame lead to a single one.
  StopStep(relayout_);
  relayout_ = StartStep(RelayoutNextFrame());
}

platform::Step BGTSystemGroup::RelayoutNextFrame() {
  co_await platform::NextFrame();
  // A hand that is hidden by now must stay so; the switching below would show it.
  if (!MyCardObjectParent || !MyCardObjectParent->ActiveSelf()) co_return;
  MyCardObjectParent->SetActive(false);
  MyCardObjectParent->SetActive(true);
}

// Gives cards back to the deck: type 1 the row, 2 the group columns, 0 both. The unsorted holder
// is emptied whatever the type.
void BGTSystemGroup::DestroyMyCard(int type) {
  BGTDeck* deck = with_.ScriptDeck;
  if (!deck) return;
  // The cards are collected before the first one is given back, so no list of children is walked
  // while DestroyCard works on it.
  std::vector<BGTCard*> cards = CardsIn(MyCardObjectBaseUnsorted);
  if (type == 0 || type == 1)
    for (BGTCard* card : RowCards()) cards.push_back(card);
  if (type == 0 || type == 2)
    for (BGTCard* card : GroupedCards()) cards.push_back(card);
  for (BGTCard* card : cards) {
    card->ScriptGroup = nullptr;
    deck->DestroyCard(card->CardValue, &card->GetNode());
  }
}

// Puts a card on a seat's play field, not in the hand, so unlike TakeCard it does not tie the card
// to this group. A bad card id, a seat out of range or a missing play field gives null.
BGTCard* BGTSystemGroup::InstantiateCard(int card, int player) {
  BGTSystemSettings* sys = System();
  if (!sys || !with_.ScriptDeck || player < 0 || player >= BGTSystemSettings::kSeats || !IsCardId(card)) {
    Log::Error(kGroupTitle, "InstantiateCard: no card " + std::to_string(card) + " for seat " + std::to_string(player));
    return nullptr;
  }
  BGTPlayerTemplate* seat = sys->With().PlayersTemplate[static_cast<size_t>(player)];
  if (!seat || !seat->PlayField) return nullptr;
  Node* go = with_.ScriptDeck->InstantiateCard(card, seat->PlayField, -1);
  return go ? go->GetComponent<BGTCard>() : nullptr;
}

// Empties the id lists only; the card nodes stay where they are until DestroyMyCard or sortClear.
void BGTSystemGroup::ResetCard() {
  if (BGTSystemSettings* sys = System()) {
    sys->MyHands.clear();
    sys->SScan.clear();
  }
}

void BGTSystemGroup::OperateMyObject() {
  BGTSystemSettings* sys = System();
  if (!sys) return;
  sys->DelayActive(MyCardObjectParent);
  sys->DelayActive(MyInteractiveObject);
  if (Bar()) Bar()->OperateUIButtonParent(sys->mySeatID >= 0);
}

// Brings a card from the deck under `parent` and sets its links to this group and the system.
// Returns null without a deck or card, which callers have to test.
BGTCard* BGTSystemGroup::TakeCard(int card, Node& parent) {
  Node* go = with_.ScriptDeck ? with_.ScriptDeck->InstantiateCard(card, &parent, -1) : nullptr;
  BGTCard* taken = go ? go->GetComponent<BGTCard>() : nullptr;
  if (!taken) return nullptr;
  taken->ScriptGroup = this;
  taken->ScriptSystem = System();
  return taken;
}

std::vector<BGTCard*> BGTSystemGroup::RowCards() const { return CardsIn(MyCardObjectBase); }

std::vector<BGTCard*> BGTSystemGroup::GroupedCards() const {
  std::vector<BGTCard*> cards;
  for (const Node* column : CardGroupParent)
    for (BGTCard* card : CardsIn(column)) cards.push_back(card);
  return cards;
}

void BGTSystemGroup::PlaceRow() {
  const std::vector<BGTCard*> row = RowCards();
  for (size_t i = 0; i < row.size(); ++i) row[i]->GetNode().rect.position = {RowCardStep * static_cast<float>(i), 0};
}

// Shifts the three holders by one common offset, so the row and the columns keep their distance
// from each other. Run it after the cards are placed, since it measures their current positions.
void BGTSystemGroup::CentreHand() {
  float left = 1e9f, right = -1e9f;
  const auto widen = [&left, &right](const Node& card, float x) {
    const float half = card.rect.size.x * card.rect.scale.x / 2;
    left = std::min(left, x - half);
    right = std::max(right, x + half);
  };
  for (const BGTCard* card : RowCards()) widen(card->GetNode(), card->GetNode().rect.position.x);
  // A grouped card's position is relative to its column, so the column's own x is added.
  for (const Node* column : CardGroupParent)
    for (const BGTCard* card : CardsIn(column)) widen(card->GetNode(), column->rect.position.x + card->GetNode().rect.position.x);
  // The start values are still in place, so there are no cards and the holders stay where they
  // are.
  if (left > right) return;
  // Centred while it fits; a hand wider than the span keeps its right end in it.
  float offset = (HandLeft + HandRight) / 2 - (left + right) / 2;
  // For a span of -500 to 500, a hand from 0 to 1200 gets the offset -600 and would end at 600; it
  // is moved to -700 instead, ending at 500 and running out on the left.
  if (right + offset > HandRight) offset = HandRight - right;
  for (Node* holder : {MyCardObjectGroup, MyCardObjectBase, MyCardObjectBaseUnsorted})
    if (holder) holder->rect.position.x = offset;
}

// ---- The selection and the groups ---------------------------------------------------

void BGTSystemGroup::ClearSelect() {
  BGTSystemSettings* sys = System();
  if (!sys) return;
  for (BGTCard* card : GroupedCards()) card->UnselectCard();
  for (BGTCard* card : RowCards()) {
    // Only a lifted card is lowered. The flag is cleared after this test, so calling twice does
    // not push the row down.
    if (card->Highlighted) card->GetNode().rect.position.y -= BGTCard::kLift;
    if (card->Picture) card->Picture->color = {1, 1, 1, 1};
    card->Highlighted = false;
  }
  sys->PlayCard.clear();
  sys->TotalSelected = 0;
  sys->CardCheck();
  OnChangePlayCard();
}

void BGTSystemGroup::OnChangePlayCard() {
  // Shows one button at most: none for fewer than two selected cards, ungroup as soon as one
  // highlighted card is in a group, otherwise group. It reads TotalSelected and the cards'
  // Highlighted flags, so call it after both are up to date.
  BGTSystemSettings* sys = System();
  if (!sys || !ButtonGroupParent) return;
  ui::SetShown(ButtonGroup[0], false);
  ui::SetShown(ButtonGroup[1], false);
  if (sys->TotalSelected < 2) {
    ButtonGroupParent->rect.position.x = 0;
    return;
  }
  const std::vector<BGTCard*> grouped = GroupedCards();
  if (std::any_of(grouped.begin(), grouped.end(), [](const BGTCard* c) { return c->Highlighted; })) {
    ui::SetShown(ButtonGroup[1], true);
    return;
  }
  ui::SetShown(ButtonGroup[0], true);
  ResetButtonGroupPosition();
}

void BGTSystemGroup::ResetButtonGroupPosition() {
  if (!ButtonGroupParent) return;
  // Start values beyond the range expected for the cards. Highlighted cards at x 300 and 500 put
  // the buttons at 400; with none highlighted the two values cancel out to 0.
  float left = 2000, right = -2000;
  for (const BGTCard* card : RowCards()) {
    if (!card->Highlighted) continue;
    const float x = card->GetNode().WorldPosition().x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  ButtonGroupParent->SetWorldPosition({(left + right) / 2, kGroupButtonY});
}

void BGTSystemGroup::TellBarSelected() {
  if (Bar()) Bar()->IsSelectCard(0);
}

// Turns the selection into a new group. A card can be in one group only, so a selection that
// touches an existing group is refused.
void BGTSystemGroup::AddGroup() {
  BGTSystemSettings* sys = System();
  if (!sys || sys->TotalSelected < 2) return;
  const std::vector<BGTCard*> grouped = GroupedCards();
  if (std::any_of(grouped.begin(), grouped.end(), [](const BGTCard* c) { return c->Highlighted; })) {
    Log::Game(kGroupTitle, "The Card is already in group");
    return;
  }
  // The ids are copied out before sortClear empties PlayCard. The first sorted id serves as the
  // group's number, which is unique because no card is in two groups: cards 4 and 17, sorted in
  // that order, become the pairs (4, 4) and (17, 4).
  const std::vector<int> ids = SortPlayCard({sys->PlayCard.begin(), sys->PlayCard.end()});
  for (int id : ids) CardGroup.emplace_back(id, ids.front());
  sortClear(false);
  ResetPositionMyCard();
  TellBarSelected();
}

// Dissolves every group that has a selected card, whole groups at a time. With the pairs (4, 4),
// (17, 4), (9, 9), (22, 9) and only 17 selected, both pairs of group 4 go and group 9 stays.
void BGTSystemGroup::RemoveGroup() {
  BGTSystemSettings* sys = System();
  if (!sys || sys->TotalSelected < 1) return;
  std::set<int> groups;
  for (const auto& [id, group] : CardGroup)
    if (Contains(sys->PlayCard, id)) groups.insert(group);
  std::erase_if(CardGroup, [&groups](const std::pair<int, int>& pair) { return groups.count(pair.second) > 0; });
  sortClear(false);
  ResetPositionMyCard();
  TellBarSelected();
}

// Rebuilds the columns from CardGroup, which is the lasting record; CardGroupParent and the nodes
// are only its picture.
void BGTSystemGroup::ResetGroup() {
  BGTDeck* deck = with_.ScriptDeck;
  if (deck) {
    // The deck keeps one node per card id, so a grouped card standing in the row is handed back
    // before TakeCard puts it in a column.
    for (BGTCard* card : RowCards())
      if (std::any_of(CardGroup.begin(), CardGroup.end(), [card](const auto& p) { return p.first == card->CardValue; }))
        deck->DestroyCard(card->CardValue, &card->GetNode());
    // The cards are the deck's: out of the columns before the columns go.
    for (BGTCard* card : GroupedCards()) deck->DestroyCard(card->CardValue, &card->GetNode());
  }
  for (Node* column : CardGroupParent) Discard(*column);
  CardGroupParent.clear();
  if (!MyCardObjectGroup) return;

  // Columns are laid out from right to left. After a group of two, the next column is at
  // kFirstGroupX - 2 * kGroupCardStep - kGroupColumnGap: runningX falls by a step per card, and
  // the gap is counted once per column already made.
  float runningX = kFirstGroupX;
  Node* column = nullptr;
  std::vector<BGTCard*> inColumn;
  const auto placeColumn = [&inColumn] {
    // A column's cards read left to right and end at its place.
    for (size_t k = 0; k < inColumn.size(); ++k)
      inColumn[k]->GetNode().rect.position = {-kGroupCardStep * static_cast<float>(inColumn.size() - 1 - k), 0};
  };
  int current = 0;
  for (const auto& [id, group] : CardGroup) {
    // A new column begins whenever the number changes, so the pairs of one group must be adjacent
    // in CardGroup. AddGroup appends a group in one go, and RemoveGroup keeps the order of the
    // rest.
    if (!column || group != current) {
      placeColumn();
      inColumn.clear();
      current = group;
      column = &MyCardObjectGroup->AddChild("Group-" + std::to_string(group));
      column->rect.position = {runningX - kGroupColumnGap * static_cast<float>(CardGroupParent.size()), 0};
      CardGroupParent.push_back(column);
    }
    if (BGTCard* card = TakeCard(id, *column)) {
      if (card->Picture) card->Picture->color = {1, 1, 1, 1};
      card->inGroup = group;
      inColumn.push_back(card);
    }
    runningX -= kGroupCardStep;
  }
  // No change of number follows the last group, so its cards are placed here.
  placeColumn();
}

std::vector<BGTCard*> BGTSystemGroup::ColumnCards(size_t column) const {
  return column < CardGroupParent.size() ? CardsIn(CardGroupParent[column]) : std::vector<BGTCard*>{};
}

// Counts the changes of number just as ResetGroup does, so the result is an index into
// CardGroupParent: for the numbers 4, 4, 9, 9, group 9 is in column 1. An unknown group gives the
// number of columns, for which ColumnCards returns an empty list.
size_t BGTSystemGroup::ColumnOf(int group) const {
  size_t column = 0;
  int current = 0;
  bool started = false;
  for (const auto& [id, number] : CardGroup) {
    if (started && number != current) ++column;
    started = true;
    current = number;
    if (number == group) return column;
  }
  return CardGroupParent.size();
}

void BGTSystemGroup::OperateCanvas(bool active) { GetNode().SetActive(active); }

void BGTSystemGroup::WaitActiveSystemGroup() {
  // A new call replaces the wait still running, so the panel is shown by one step only.
  StopStep(waitDeal_);
  waitDeal_ = StartStep(ShowAfterDeal());
}

platform::Step BGTSystemGroup::ShowAfterDeal() {
  while (System() && System()->isDealCardsAnimating) co_await platform::NextFrame();
  OperateCanvas(true);
}

// ---- The presets -------------------------------------------------------------------------

void BGTSystemGroup::CombinationCheck() {
  // Lists anew what the hand can form, so it has to run after MyHands changes. Presets and lists
  // of the old hand go first; the text for no combination shows if nothing is found.
  BGTSystemSettings* sys = System();
  if (!sys) return;
  Log::Game(kGroupTitle, "CombinationCheck");
  ResetCombination();
  // The qualified name is needed: inside the class the plain name means this method, not the rule
  // function.
  const std::vector<PresetCombination> found = big_two::CombinationCheck(sys->MyHands);
  for (const PresetCombination& c : found) {
    SetData(c.kind, c.cards);
    if (c.kind == kStraightFlush) Log::Game(kGroupTitle, "Straight Flush : " + ConvertCards(c.cards));
  }
  OperateCombinationMessage(static_cast<int>(found.size()));
}

void BGTSystemGroup::ResetCombination() {
  // No list belongs to kind 0, so the next SelectCombination sees a change of kind and starts with
  // the first entry.
  CombinationType = 0;
  CombinationValue = 0;
  // The result is used without a null test: a kind added to kCombinationKinds needs its case in
  // ListOf as well.
  for (int kind = 1; kind <= kCombinationKinds; ++kind) ListOf(kind)->clear();
  if (!CombinationGroupList) return;
  for (const auto& child : CombinationGroupList->Children())
    if (!child->PendingDestroy()) Discard(*child);
}

std::vector<std::array<int, 5>>* BGTSystemGroup::ListOf(int combinationType) {
  switch (combinationType) {
    case kStraight:
      return &Straight;
    case kFlush:
      return &Flush;
    case kFullHouse:
      return &FullHouse;
    case kFourofaKind:
      return &FourofaKind;
    case kStraightFlush:
      return &StraightFlush;
    default:
      return nullptr;
  }
}

void BGTSystemGroup::SetData(int combinationType, const std::array<int, 5>& combinationCard) {
  std::vector<std::array<int, 5>>* list = ListOf(combinationType);
  // A 0 among the five ids marks an incomplete set, which is not listed.
  if (!list || std::find(combinationCard.begin(), combinationCard.end(), 0) != combinationCard.end()) return;
  // One preset is made per kind, with its first entry; the test therefore has to come before the
  // push.
  if (list->empty() && CombinationGroupList) BGTGroupPreset::Create(*CombinationGroupList, combinationType, *this);
  list->push_back(combinationCard);
}

const std::vector<std::array<int, 5>>& BGTSystemGroup::GetCombinationList(int combinationType) const {
  // Static, so the reference returned for an unknown kind stays valid after the call.
  static const std::vector<std::array<int, 5>> kNone;
  const auto* list = const_cast<BGTSystemGroup*>(this)->ListOf(combinationType);
  return list ? *list : kNone;
}

void BGTSystemGroup::OperateCombinationMessage(int Count) { ui::SetShown(CombinationGroupListText, Count <= 0); }

// Selects the five cards of one listed combination. Repeated calls with the same kind go through
// its list and wrap round, so three straights come as 0, 1, 2, 0; another kind starts at 0.
void BGTSystemGroup::SelectCombination(int combinationType) {
  BGTSystemSettings* sys = System();
  if (!sys) return;
  Log::Game(kGroupTitle, "SelectCombination");
  const std::vector<std::array<int, 5>>& list = GetCombinationList(combinationType);
  if (list.empty()) {
    Log::Game(kGroupTitle, "No Combination With this type");
    return;
  }
  if (combinationType != CombinationType) {
    CombinationValue = 0;
  } else if (++CombinationValue >= static_cast<int>(list.size())) {
    CombinationValue = 0;
  }
  CombinationType = combinationType;
  ClearSelect();

  const std::array<int, 5>& chosen = list[static_cast<size_t>(CombinationValue)];
  // All five ids are checked before the first card is picked, so a stale combination leaves
  // nothing selected instead of a part of it.
  for (int id : chosen) {
    if (Contains(sys->MyHands, id)) continue;
    Log::Game(kGroupTitle, "Card \"" + std::to_string(id) + "\" not found in MyHands");
    std::string ids;
    for (int each : chosen) ids += "," + std::to_string(each);
    Log::Game(kGroupTitle, "DebugCombination");
    Log::Game(kGroupTitle, ids);
    return;
  }
  const std::vector<BGTCard*> row = RowCards(), grouped = GroupedCards();
  for (int id : chosen) {
    const auto is = [id](const BGTCard* c) { return c->CardValue == id; };
    BGTCard* card = nullptr;
    if (auto it = std::find_if(row.begin(), row.end(), is); it != row.end()) card = *it;
    else if (auto at = std::find_if(grouped.begin(), grouped.end(), is); at != grouped.end()) card = *at;
    // A grouped card is picked alone here, not with its group.
    if (card) card->SelectCard();
  }
  // Run once after the last pick, so the check and the buttons see all the cards together.
  sys->CardCheck();
  OnChangePlayCard();
}

void BGTSystemGroup::DeleteReference() {
  // The steps are stopped before the links are dropped; after that, the methods that need a
  // collaborator find null and return.
  StopAllSteps();
  with_ = {};
}

}  // namespace big_two

namespace big_two {

// Links the panel, bottom bar, deck and texts through the system, whose With() must already hold
// them. Each is optional: a missing one leaves its hooks and texts as they were.
void ConnectHand(BGTSystemSettings& system) {
  const BGTSystemSettings::Collaborators& w = system.With();
  BGTSystemGroup* group = w.ScriptGroup;
  BGTUIBottom* bar = w.ScriptUIBottom;
  BGTDeck* deck = w.ScriptDeck;
  if (group) group->SetUp({.ScriptSystem = &system, .ScriptUIBottom = bar, .ScriptDeck = deck});
  if (bar) bar->SetUp({.ScriptSystem = &system, .ScriptGroup = group, .ScriptAudio = w.ScriptAudio, .ScriptChat = w.ScriptChat});
  if (deck) {
    // Decks is indexed by card id, so the count starts at 1. A node that has its BGTCard already
    // is skipped and does not get a second one.
    for (int id = 1; id <= kCardCount; ++id)
      if (ui::Node* go = deck->Decks[static_cast<size_t>(id)]; go && !go->GetComponent<BGTCard>()) BGTCard::Attach(*go, id);
    // Lets the deck reset a card's group state without knowing BGTCard. An invalid id or an empty
    // place is ignored.
    deck->ResetGroup = [deck](int card) {
      if (ui::Node* go = IsCardId(card) ? deck->Decks[static_cast<size_t>(card)] : nullptr)
        if (BGTCard* c = go->GetComponent<BGTCard>()) c->ResetGroup();
    };
  }
  // Through these hooks the system drives the hand and the bar without calling their classes
  // directly.
  BGTSystemSettings::HandHooks& hooks = system.Hand;
  if (group) {
    hooks.OperateMyObject = group->Guard([group] { group->OperateMyObject(); });
    hooks.CombinationCheck = group->Guard([group] { group->CombinationCheck(); });
    hooks.DestroyMyCard = group->Guard([group](int type) { group->DestroyMyCard(type); });
    hooks.sortClear = group->Guard([group](bool startRound) { group->sortClear(startRound); });
    hooks.OperateGroupCanvas = group->Guard([group](bool active) { group->OperateCanvas(active); });
  }
  if (bar) {
    hooks.AdjustInteractable = bar->Guard([bar] { bar->AdjustInteractable(); });
    hooks.SetAuto = bar->Guard([bar](bool active) { bar->SetAuto(active); });
    hooks.SetAfk = bar->Guard([bar](bool idle) { bar->SetAfk(idle); });
  }
  BGTTranslate* texts = w.ScriptTranslate;
  if (!texts) return;
  if (bar) {
    // Pass is a list and is added to, while each of the other captions has a single place that is
    // overwritten.
    texts->Pass.push_back(bar->UITextPass);
    texts->Play = bar->UITextPlay;
    texts->Clear = bar->UITextClear;
    texts->Hint = bar->UITextHint;
    texts->Auto = bar->UITextAutoCaption;
    texts->NotifIdle = bar->UITextNotifAfk;
    texts->NotifPass = bar->UITextNotifPass;
  }
  if (group) {
    texts->NoCombination = group->TextNoCombination;
    texts->Group = group->TextGroup;
    texts->Ungroup = group->TextUngroup;
  }
}

}  // namespace big_two
