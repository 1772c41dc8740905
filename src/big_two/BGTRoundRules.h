#pragma once
#include <span>

namespace big_two {

// The nearest earlier seat (going back round the table) that still holds
// cards; the seat itself when it alone does. -1 for no seat (or one outside
// the table) and, logged, when nobody holds cards.
int LastTurn(int seat, std::span<const int> cardLeft);

}  // namespace big_two
