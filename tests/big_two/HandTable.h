#pragma once
// The Big Two table with a hand of cards: the own seat, the turn and a round
// in play, as the seating and round events leave them.
#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "big_two/BGTCard.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTUIBottom.h"
#include "big_two/CardRules.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace big_two::test {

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
    Restart();
    OpenTable();
  }
  void OpenTable() {
    // Enters watching: no entry sit and no buy-in panel; the sit comes from the server.
    foundation::GlobalVariable::buyIn = -2;
    AutoPlaySwitchOn();
    WriteBundles();
    Enter();
  }

  // The side menu's automatic-play switch, without which the bar hides Auto.
  void AutoPlaySwitchOn() { prefs->SetInt("auto_play", 1); }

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

  // Seated on seat 0 of four, Rina on seat 1, holding `faces` as the server
  // deals them; the turn (or not) and the field as the round flow leaves
  // them. The hand shows once the sit's delay is over.
  void SitWithHand(const std::vector<std::string>& faces, bool myTurn = true, int field = 0) {
    if (!Controller().JoinedRoom) {
      Deliver("got_player", {{"player", {{"chip", "900000"}}}});
      Deliver("got_table", {{"version", "1.0.0"},
                            {"table",
                             {{"name", "Pemula"}, {"stake", 1000}, {"timer", 15}, {"max_player", 4},
                              {"min_buy", 10000}, {"max_buy", 1000000}, {"roundid", 0}}}});
      const platform::Json rina = {{"seat", 1},       {"id", 7001},    {"name", "Rina"}, {"credit", 250000},
                                   {"card_remain", 13}, {"avatar", 3}, {"oauth", ""},    {"gift", -1}};
      Deliver("got_join_room", {{"turn", -1}, {"turn_time", 15}, {"seated", false}, {"players", {rina}}});
      Deliver("got_join_table", {{"broadcast", true}, {"seatid", 0},      {"userid", kUserId}, {"username", "Saya"},
                                 {"chip", 50000},     {"card_remain", 0}, {"avatar", 2},       {"oauth", ""},
                                 {"mysit", 0}});
    }
    BGTSystemSettings& c = Controller();
    c.crSeatID = myTurn ? 0 : 1;
    c.Play = true;
    c.FieldCardPower = field;
    Deliver("got_cards", {{"cards", Ids(faces)},
                          {"cardremain", {static_cast<int>(faces.size()), 13, 0, 0}},
                          {"last_action", {1, 1, 1, 1}}});
    Bar().AdjustInteractable();
    Frames(40);
  }
  // The deck's object of card `id`.
  BGTCard& Card(int id) { return *Controller().With().ScriptDeck->Decks[static_cast<size_t>(id)]->GetComponent<BGTCard>(); }
  BGTSystemGroup& Group() { return *Controller().With().ScriptGroup; }
  BGTUIBottom& Bar() { return *Controller().With().ScriptUIBottom; }
  // A press on the card as a person makes it.
  void Tap(const std::string& face) {
    EXPECT_TRUE(rt->Press(Card(Id(face)).Press->GetNode())) << face << " could not be pressed";
    Frames();
  }
  void Press(const std::string& path) {
    EXPECT_TRUE(rt->Press(path)) << path << " could not be pressed";
    Frames();
  }
  void PressBar(const std::string& button) { Press(std::string(kBar) + "/" + button); }
  // A press that may find the button off (not the player's turn, say).
  bool TryPressBar(const std::string& button) {
    const bool pressed = rt->Press(std::string(kBar) + "/" + button);
    Frames();
    return pressed;
  }
  // The face names of the sorted row, left to right.
  std::vector<std::string> Row() {
    std::vector<std::string> faces;
    for (const auto& child : rt->Find(kRow)->Children())
      faces.push_back(CardFaceName(child->GetComponent<BGTCard>()->CardValue - 1));
    return faces;
  }
  std::vector<int> Selected() { return {Controller().PlayCard.begin(), Controller().PlayCard.end()}; }
  bool Lifted(const std::string& face) { return Card(Id(face)).GetNode().rect.position.y > 0; }
  std::string BarNotice() { return TextAt("BGTCanvas/UIBottom/UIBgNotif/UITextNotif"); }

};

}  // namespace big_two::test
