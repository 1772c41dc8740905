#pragma once

#include "platform/data/Decimal.h"

namespace table_common {

// How the table is entered, from the lobby's hand-over `GlobalVariable.buyIn`:
// -1 opens the buy-in panel for the stored seat, -2 watches, any other value
// sits down at once with that amount.
enum class EnteringMode { FindRoom, Spectator, AutoSit };
EnteringMode ChooseEnteringMode(const platform::Decimal& buyIn);

}  // namespace table_common
