/*
 * Builds the table's face cards once and moves them about instead of creating new ones. Decks
 * holds the face-down model at 0 and one object per face card from 1 to kCardCount;
 * InstantiateCard puts that object under a new parent and DestroyCard brings it back hidden.
 * Face-down cards are interchangeable, so they come from the QueueDecks pool and return to it
 * through DestroyOtherCard. Build must run before any of this.
 */
#include "big_two/BGTDeck.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace big_two {

namespace ui = platform::ui;
using platform::Log;

void BGTDeck::Build(Node& deckParent, Node& queueParent) {
  DeckParent = &deckParent;
  QueueDeckParent = &queueParent;
  ui::Image& model = ui::AddImage(queueParent, "CardFaceDown", kFaceDownSprite);
  model.raycastTarget = false;
  model.GetNode().rect.size = SizeSmall;
  model.GetNode().SetActive(false);
  // The model stays hidden and is not lent out; the pool's cards take their size from it.
  Decks[0] = &model.GetNode();
  for (int id = 1; id <= kCardCount; ++id) {
    // Ids start at 1 and face names at 0, so "Card1" shows the face named by CardFaceName(0).
    ui::Button& card = ui::AddButton(deckParent, "Card" + std::to_string(id), CardFaceName(id - 1));
    card.GetNode().rect.size = SizeBig;
    card.GetNode().SetActive(false);
    Decks[static_cast<size_t>(id)] = &card.GetNode();
  }
}

// There is one object per face card, so asking for a card already on the table moves it from where
// it lies. An id outside the deck is logged and gives null.
BGTDeck::Node* BGTDeck::InstantiateCard(int card, Node* parent, int index) {
  Node* go = IsCardId(card) ? Decks[static_cast<size_t>(card)] : nullptr;
  try {
    if (!go) throw std::out_of_range("no card " + std::to_string(card));
    if (!parent) throw std::invalid_argument("no parent for card " + std::to_string(card));
    go->SetParent(*parent);
    // An index of -1 leaves the card at the place SetParent gave it.
    if (index != -1) go->SetSiblingIndex(static_cast<size_t>(index));
    // The object is reused, so what its last place changed is put back, such as a button switched
    // off by ThisOtherCard.
    go->rect.scale = {1, 1};
    if (ui::Image* image = go->Get<ui::Image>()) image->enabled = true;
    if (ui::Button* button = go->Get<ui::Button>()) button->interactable = true;
    go->SetActive(true);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("InstantiateCard: ") + error.what());
  }
  return go;
}

void BGTDeck::DestroyCard(int card, Node* go) {
  try {
    // For a face card `go` is ignored and the deck's own object is put away; with another id there
    // is no slot to return to, so the node itself is destroyed.
    if (!IsCardId(card)) {
      if (go) go->Destroy();
      return;
    }
    // Called while the card still lies under its old parent, before it moves back to the deck.
    if (ResetGroup) ResetGroup(card);
    Node* face = Decks[static_cast<size_t>(card)];
    if (!face || !DeckParent) throw std::runtime_error("the deck is not built");
    face->SetParent(*DeckParent);
    face->SetActive(false);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("DestroyCard: ") + error.what());
  }
}

BGTDeck::Node* BGTDeck::InstantiateOtherCard(Node* parent) {
  try {
    if (!QueueDeckParent || !Decks[0]) throw std::runtime_error("the deck is not built");
    if (!parent) throw std::invalid_argument("no parent for a face-down card");
    // The pool grows by a batch when it has run dry, so most calls just take a waiting card.
    if (QueueDecks.empty())
      for (int i = 0; i < kPoolBatch; ++i) {
        ui::Image& copy = ui::AddImage(*QueueDeckParent, "CardBack", kFaceDownSprite);
        copy.raycastTarget = false;
        copy.GetNode().rect.size = Decks[0]->rect.size;
        copy.GetNode().SetActive(false);
        QueueDecks.push_back(&copy.GetNode());
      }
    Node* go = QueueDecks.front();
    QueueDecks.pop_front();
    go->SetActive(true);
    go->SetParent(*parent);
    go->rect.scale = {1, 1};
    // Centred afresh, since a pooled card may still have the anchors and offset of its last place.
    go->rect.anchorMin = go->rect.anchorMax = {0.5f, 0.5f};
    go->rect.position = {0, 0};
    return go;
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("InstantiateOtherCard: ") + error.what());
    return nullptr;
  }
}

// A card must be given back once per loan: a node queued twice would later be lent to two places.
void BGTDeck::DestroyOtherCard(Node* go) {
  try {
    if (!go || !QueueDeckParent) throw std::invalid_argument("no card or no pool");
    go->SetActive(false);
    go->SetParent(*QueueDeckParent);
    QueueDecks.push_back(go);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("DestroyOtherCard: ") + error.what());
  }
}

void BGTDeck::Look(int card, ui::Vec2 size, bool pressable) {
  if (!IsCardId(card) || !Decks[static_cast<size_t>(card)]) {
    Log::Error(kObjectName, "ThisMyCard: This card is not valid " + std::to_string(card));
    return;
  }
  Node& go = *Decks[static_cast<size_t>(card)];
  // White shows the picture untinted, which removes any dimming left on the card.
  if (ui::Image* image = go.Get<ui::Image>()) image->color = {1, 1, 1, 1};
  go.rect.size = size;
  if (ui::Button* button = go.Get<ui::Button>()) button->interactable = pressable;
}

void BGTDeck::ThisMyCard(int card) { Look(card, SizeBig, true); }
void BGTDeck::ThisOtherCard(int card) { Look(card, SizeSmall, false); }
void BGTDeck::ThisResultCard(int card) { Look(card, SizeBig, false); }

void BGTDeck::ResetDeck() {
  // Goes through DestroyCard, so the group of each card is reset too. Face-down cards on loan are
  // not collected here.
  for (int id = 1; id <= kCardCount; ++id) DestroyCard(id, nullptr);
}

int BGTDeck::CardIdOf(const Node& go) const {
  // The search starts at 1, so the face-down model gives 0, just like a node that is not in the
  // deck.
  for (int id = 1; id <= kCardCount; ++id)
    if (Decks[static_cast<size_t>(id)] == &go) return id;
  return 0;
}

void BGTDeck::DeleteReference() {
  BGTComponent::DeleteReference();
  DeckParent = QueueDeckParent = nullptr;
  // Drops the pointers without destroying the nodes; a new Build is needed before cards can be
  // dealt again.
  Decks.fill(nullptr);
  QueueDecks.clear();
  ResetGroup = nullptr;
  // Sizes changed during the table's life go back to the defaults, ready for the next Build.
  SizeSmall = kSizeSmall;
  SizeMedium = kSizeMedium;
  SizeBig = kSizeBig;
}

}  // namespace big_two
