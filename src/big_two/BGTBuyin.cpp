/*
 * Connects the shared buy-in panel to this table. AddHooks fills the panel's confirm and shop
 * slots, and a confirm runs Joining for the seat in SeatId. Balances from the login answer or the
 * server pass through UpdatePlayerChip, which sets the global value and the panel.
 */
#include "big_two/BGTBuyin.h"

#include <exception>

#include "big_two/BGTMessageReader.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/GlobalVariable.h"
#include "platform/Log.h"
#include "table_common/Buyin.h"
#include "table_common/TableComponents.h"

namespace big_two {

using platform::Log;

void BGTBuyin::AddHooks(table_common::TableComponents::Hooks& hooks) {
  hooks.buyin.BuyinFunction = Guard([this] { Joining(); });
  // Added to what the slot already holds.
  hooks.buyin.ExitToStoreFunction = Guard([this, before = std::move(hooks.buyin.ExitToStoreFunction)] {
    // The earlier handler was moved into this closure before the slot was overwritten, so it still
    // runs, ahead of the exit to the shop.
    if (before) before();
    ExitToStore();
  });
}

void BGTBuyin::Joining() {
  try {
    table_common::Buyin* buyin = Peers().ScriptBuyin;
    if (!ScriptSystem || !buyin) throw std::runtime_error("the table has no buy-in panel");
    buyin->OnClickBuyinPanel(false);
    ScriptSystem->JoiningGame(SeatId);
    // Reached when nothing above has thrown, so a failed attempt keeps the previously stored
    // amount.
    foundation::GlobalVariable::buyIn = buyin->BuyinValue;
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("Joining: ") + error.what());
  }
}

void BGTBuyin::ExitToStore() {
  if (ScriptSystem) ScriptSystem->ExitToShop();
}

platform::Decimal BGTBuyin::GetBuyinChip() const {
  const table_common::Buyin* buyin = Peers().ScriptBuyin;
  return buyin ? buyin->BuyinValue : platform::Decimal();
}

bool BGTBuyin::GetAutoBuyin() const {
  const table_common::Buyin* buyin = Peers().ScriptBuyin;
  return buyin && buyin->GetAutoBuyin();
}

void BGTBuyin::UpdatePlayerChip(const platform::Decimal& chip) {
  // Stored even when there is no panel to show it.
  foundation::GlobalVariable::playerChip = chip;
  if (table_common::Buyin* buyin = Peers().ScriptBuyin) buyin->SetPlayerChip(chip);
}

void BGTBuyin::GotUpdatePlayerChip(const foundation::SocketIOEvent& e) {
  if (const auto chip = ReadReceived(e, BGTMessageReader::ReadUpdatePlayerChip))
    UpdatePlayerChip(*chip);
}

void BGTBuyin::DeleteReference() {
  // Must come before the base call, which clears ScriptSystem; after that Peers() no longer gives
  // the panel whose hooks are to be released.
  table_common::TableComponents{.buyin = Peers().ScriptBuyin}.ReleaseHooks();
  BGTComponent::DeleteReference();
}

}  // namespace big_two
