/*
 * Passes the jackpot total to the shared helper that writes comma-grouped whole amounts.
 */
#include "poker/JackpotText.h"

#include "foundation/ZarnHelperFunction.h"

namespace poker {

std::string JackpotTotalText(const platform::Decimal& total) {
  return foundation::ZarnHelperFunction::WholeWithCommas(total);
}

}  // namespace poker
