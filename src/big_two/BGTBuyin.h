#pragma once
#include <cstdint>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/data/Decimal.h"
#include "table_common/TableComponents.h"

namespace big_two {

// The buy-in panel at the Big Two table: its confirm sits the player down,
// its shop button leaves for the shop, and the player's chip balance in it
// is kept up to date.
class BGTBuyin : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTBuyin";
  BGTBuyin() : BGTComponent(kObjectName) {}

  // The seat the buy-in panel's confirm sits at.
  int32_t SeatId = -1;

  // The panel's two slots.
  void AddHooks(table_common::TableComponents::Hooks& hooks);
  void DeleteReference() override;

  void Joining();
  void ExitToStore();
  platform::Decimal GetBuyinChip() const;
  bool GetAutoBuyin() const;
  // The balance outside the table, as the login answer or the server reports it.
  void UpdatePlayerChip(const platform::Decimal& chip);
  // "got_update_player_chip".
  void GotUpdatePlayerChip(const foundation::SocketIOEvent& e);
};

}  // namespace big_two
