#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Node.h"
#include "table_browser/TableRecord.h"

namespace table_browser {

// The seat number a seat view stands for.
class PlayerSitId : public platform::ui::Part {
 public:
  int sitId = 0;
};

// One seat of a card: a copy of the card's seat template "user", whose
// second child holds the sit picture, the avatar mask (its first child the
// avatar), the avatar border, the seat button and the label.
struct SeatView {
  platform::ui::Node* node = nullptr;
  PlayerSitId* playerSitId = nullptr;
  platform::ui::Image* sit = nullptr;
  platform::ui::Image* mask = nullptr;
  platform::ui::Image* avatar = nullptr;
  platform::ui::Image* border = nullptr;
  platform::ui::Button* button = nullptr;
  platform::ui::Text* label = nullptr;
};

// A card's view record: the elements the card builder writes.
class TableCardView : public platform::ui::Part {
 public:
  platform::ui::Text* stakeLabel = nullptr;
  platform::ui::Text* minBuyLabel = nullptr;
  platform::ui::Text* speedLabel = nullptr;
  platform::ui::Text* nameLabel = nullptr;
  platform::ui::Node* full = nullptr;
  platform::ui::Button* quickPlay = nullptr;
  // Hidden on a full card.
  std::vector<platform::ui::Node*> details;
  std::vector<SeatView> seats;
  // The card's reception of touches, switched by the track.
  platform::ui::CanvasGroup* playerGroup = nullptr;
};
// Each game's record.
class GetTableValueTPK : public TableCardView {};
class GetTableIdValueDMQ : public TableCardView {};
class GetTableValueDMS : public TableCardView {};
class BetTableValue : public TableCardView {};

// A card on the track: its element (named by the table id), its own
// button and its view record.
struct TableCard {
  platform::ui::Node* node = nullptr;
  platform::ui::Button* button = nullptr;
  TableCardView* view = nullptr;
};

// Builds the cards of one game's carousel. A free seat hands its seat, the
// quick-play button seat 0; each with the table's values as they are when
// the card is built. A full card has no action.
class TableCardBuilder {
 public:
  struct Actions {
    std::function<void(const TableRecord&)> quickPlay;
    std::function<void(const TableRecord&, int seat)> seat;
  };
  TableCardBuilder(Game game, foundation::AvatarLoad* avatars) : game_(game), avatars_(avatars) {}

  // Card number `counter` (1 for the first of a fresh build) under `panel`.
  TableCard instanceDataTable(platform::ui::Node& panel, int counter, float gap, const TableRecord& table,
                              const Actions& actions, const std::weak_ptr<const void>& life) const;

 private:
  void instanceObj(SeatView& seat, int seatId, const TableRecord& table, const Actions& actions,
                   const std::weak_ptr<const void>& life) const;
  void instanceObjFull(SeatView& seat, int seatId, const TableRecord& table) const;
  const TablePlayer* Occupant(const TableRecord& table, int seat) const;
  void ShowOccupant(SeatView& seat, const TablePlayer& player) const;

  Game game_;
  foundation::AvatarLoad* avatars_;
};

}  // namespace table_browser
