#pragma once
#include <array>
#include <deque>
#include <functional>

#include "big_two/BGTComponent.h"
#include "big_two/CardRules.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace big_two {

// Every card object on the table: the 52 face cards, each made once and
// moved between the hand, the play fields, the result screen and a hidden
// store, and a pool of face-down cards that grows by ten when it runs dry.
// Nothing is made per deal or per play.
class BGTDeck : public BGTComponent {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "BGTDeck";
  static constexpr int kPoolBatch = 10;
  static constexpr platform::ui::Vec2 kSizeSmall{76, 105};
  static constexpr platform::ui::Vec2 kSizeMedium{96, 144};
  static constexpr platform::ui::Vec2 kSizeBig{125, 182};
  static constexpr const char* kFaceDownSprite = "facedown";

  BGTDeck() : BGTComponent(kObjectName) {}

  Node* DeckParent = nullptr;
  Node* QueueDeckParent = nullptr;
  // Entry id is the face card of that id; entry 0 the face-down model.
  std::array<Node*, kCardCount + 1> Decks{};
  std::deque<Node*> QueueDecks;
  platform::ui::Vec2 SizeSmall = kSizeSmall, SizeMedium = kSizeMedium, SizeBig = kSizeBig;
  // Clears a face card's group mark when it goes back to the store; the
  // hand sets it.
  std::function<void(int card)> ResetGroup;

  // Makes the 52 face cards and the face-down model in the two stores.
  void Build(Node& deckParent, Node& queueParent);

  Node* InstantiateCard(int card, Node* parent, int index);
  void DestroyCard(int card, Node* go);
  Node* InstantiateOtherCard(Node* parent);
  void DestroyOtherCard(Node* go);
  void ThisMyCard(int card);
  void ThisOtherCard(int card);
  void ThisResultCard(int card);
  void ResetDeck();
  // The face card's id of a card object; 0 for a face-down one.
  int CardIdOf(const Node& go) const;
  void DeleteReference() override;

 private:
  void Look(int card, platform::ui::Vec2 size, bool pressable);
};

}  // namespace big_two
