#include "big_two/BGTBuyin.h"

#include "foundation/GlobalVariable.h"
#include "table_common/Buyin.h"

namespace big_two {

void BGTBuyin::UpdatePlayerChip(const platform::Decimal& chip) {
  foundation::GlobalVariable::playerChip = chip;
  if (table_common::Buyin* buyin = Peers().ScriptBuyin) buyin->SetPlayerChip(chip);
}

}  // namespace big_two
