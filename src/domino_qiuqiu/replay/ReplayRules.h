#pragma once
#include <cstdint>
#include <string>

#include "domino_qiuqiu/HandValue.h"
#include "platform/data/Decimal.h"

namespace qiuqiu {

// A call's bet in the betting round: the bet to match, or everything the
// seat holds added to what it has in when that falls short. Never below
// what it has in.
platform::Decimal ReplayCallBet(const platform::Decimal& toMatch, const platform::Decimal& inFront,
                                const platform::Decimal& held);

// How a win line names a hand: "QQ", "9 : 7", "big card", "small card",
// "twin card", "six devil", or the two pair values "4 : 2".
std::string ReplayHandDescription(HandValue value, int32_t left, int32_t right);

// "<name> win 1.9K - fee 100 with QQ" for the main pot, "... win side pot ..."
// for a side pot; the words in the language's lower case.
std::string ReplayWinLine(const std::string& name, bool sidePot, const platform::Decimal& net,
                          const platform::Decimal& fee, const std::string& hand);

}  // namespace qiuqiu
