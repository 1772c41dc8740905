#pragma once
// The Big Two table with a hand of cards: a stand-in deck that holds each
// face card once and moves it where the hand asks, the own seat, the turn
// and a round in play, as the seating and round events leave them.
#include <array>
#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "big_two/BGTCard.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTUIBottom.h"
#include "big_two/CardRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace big_two::test {

class TestDeck : public BGTCardStore {
 public:
  explicit TestDeck(platform::ui::Node& holder) : store_(holder.AddChild("DeckParent")) {
    for (int id = 1; id <= kCardCount; ++id) {
      cards_[static_cast<size_t>(id)] = &BGTCard::Create(store_, id);
      cards_[static_cast<size_t>(id)]->GetNode().SetActive(false);
    }
  }
  BGTCard* InstantiateCard(int card, platform::ui::Node& parent, int index) override {
    if (!IsCardId(card)) return nullptr;
    BGTCard* c = cards_[static_cast<size_t>(card)];
    c->GetNode().SetParent(parent);
    if (index >= 0) c->GetNode().SetSiblingIndex(static_cast<size_t>(index));
    c->GetNode().rect.scale = {1, 1};
    c->GetNode().SetActive(true);
    return c;
  }
  void DestroyCard(int card, platform::ui::Node* go) override {
    if (!IsCardId(card)) {
      if (go) go->Destroy();
      return;
    }
    BGTCard* c = cards_[static_cast<size_t>(card)];
    c->inGroup = 0;
    c->GetNode().SetParent(store_);
    c->GetNode().SetActive(false);
  }
  void ThisMyCard(int card) override {
    BGTCard* c = cards_[static_cast<size_t>(card)];
    c->Picture->color = {1, 1, 1, 1};
    c->GetNode().rect.size = {125, 182};
    c->Press->interactable = true;
  }
  BGTCard& Card(int id) { return *cards_[static_cast<size_t>(id)]; }
  platform::ui::Node& Store() { return store_; }

 private:
  platform::ui::Node& store_;
  std::array<BGTCard*, kCardCount + 1> cards_{};
};

class HandTable : public BigTwoTable {
 protected:
  static constexpr const char* kRow = "BGTCanvas/MyCardObjectParent/MyCardObjectBase";
  static constexpr const char* kGroups = "BGTCanvas/MyCardObjectParent/MyCardObjectGroup";
  static constexpr const char* kPanel = "BGTCanvas/MyInteractiveObject/SystemGroup";
  static constexpr const char* kBar = "BGTCanvas/UIBottom/UIButtonParent";

  void SetUp() override {
    BigTwoTable::SetUp();
    OpenTable();
  }
  // A fresh table for the next case of a table of cases.
  void Again() {
    deck.reset();
    Restart();
    OpenTable();
  }
  void OpenTable() {
    WriteBundles();
    Enter();
    deck = std::make_unique<TestDeck>(rt->CurrentScene().Root().AddChild("Deck"));
    ConnectHand(Controller(), deck.get());
  }

  // The card id of a face name ("10H", "2S").
  static int Id(const std::string& face) {
    for (int i = 0; i < kCardCount; ++i)
      if (CardFaceName(i) == face) return i + 1;
    ADD_FAILURE() << "no card " << face;
    return 0;
  }
  static std::vector<int> Ids(const std::vector<std::string>& faces) {
    std::vector<int> ids;
    for (const std::string& f : faces) ids.push_back(Id(f));
    return ids;
  }

  // Seated on seat 0 with the turn (or not) in a running round, holding
  // `faces`, as the sit, the deal and the turn leave the table; the hand is
  // shown once the sit's delay is over.
  void SitWithHand(const std::vector<std::string>& faces, bool myTurn = true, int field = 0) {
    BGTSystemSettings& c = Controller();
    c.mySeatID = 0;
    c.crSeatID = myTurn ? 0 : 1;
    c.Play = true;
    c.FieldCardPower = field;
    c.MyHands.clear();
    for (int id : Ids(faces)) c.MyHands.push_back(id);
    Group().sortClear(false);
    Group().OperateMyObject();
    Bar().AdjustInteractable();
    Frames(40);
  }

  BGTSystemGroup& Group() { return *Controller().With().ScriptGroup; }
  BGTUIBottom& Bar() { return *Controller().With().ScriptUIBottom; }
  // A press on the card as a person makes it.
  void Tap(const std::string& face) {
    EXPECT_TRUE(deck->Card(Id(face)).Press->Click()) << face << " could not be pressed";
    Frames();
  }
  void Press(const std::string& path) {
    platform::ui::Node* node = rt->Find(path);
    ASSERT_NE(node, nullptr) << path;
    EXPECT_TRUE(node->Get<platform::ui::Button>()->Click()) << path << " could not be pressed";
    Frames();
  }
  void PressBar(const std::string& button) { Press(std::string(kBar) + "/" + button); }
  // The face names of the sorted row, left to right.
  std::vector<std::string> Row() {
    std::vector<std::string> faces;
    for (const auto& child : rt->Find(kRow)->Children()) faces.push_back(child->Name());
    return faces;
  }
  std::vector<int> Selected() { return {Controller().PlayCard.begin(), Controller().PlayCard.end()}; }
  bool Lifted(const std::string& face) { return deck->Card(Id(face)).GetNode().rect.position.y > 0; }
  std::string BarNotice() { return TextAt("BGTCanvas/UIBottom/UIBgNotif/UITextNotif"); }

  std::unique_ptr<TestDeck> deck;
};

}  // namespace big_two::test
