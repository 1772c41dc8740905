/*
 * Works out what a call puts in and builds the text that names a hand and announces a win. The
 * functions keep no state; the hand text that ReplayHandDescription returns has the form
 * ReplayWinLine takes as its last argument.
 */
#include "domino_qiuqiu/replay/ReplayRules.h"

#include <algorithm>

#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"

namespace qiuqiu {

platform::Decimal ReplayCallBet(const platform::Decimal& toMatch, const platform::Decimal& inFront,
                                const platform::Decimal& held) {
  // With 500 to match and 200 in front, 100 held is less than the missing 300, so the bet is 200 +
  // 100 = 300; with 400 held it is 500.
  const platform::Decimal bet = held < toMatch - inFront ? inFront + held : toMatch;
  // A seat with 300 in front against 200 to match keeps 300 instead of dropping to 200.
  return std::max(bet, inFront);
}

std::string ReplayHandDescription(HandValue value, int32_t left, int32_t right) {
  switch (value[0]) {
    case HandLevel::Q: return value[1] == 9 ? "QQ" : "9 : " + std::to_string(value[1]);
    case HandLevel::BIG_SERIES: return "big card";
    case HandLevel::SMALL_SERIES: return "small card";
    case HandLevel::TWIN: return "twin card";
    case HandLevel::SIX_DEVIL: return "six devil";
    default: return std::to_string(left) + " : " + std::to_string(right);
  }
}

std::string ReplayWinLine(const std::string& name, bool sidePot, const platform::Decimal& net,
                          const platform::Decimal& fee, const std::string& hand) {
  using foundation::StringShortcut;
  auto word = [](const char* key, const char* fallback) {
    return StringShortcut::GetText(key, fallback, StringShortcut::kLower);
  };
  // Both branches bring their own spaces, so no gap is doubled or lost.
  return name + " " + word("L_WIN", "win") + (sidePot ? " side pot " : " ") +
         foundation::ShortenValue::chipValue(net.ToFloat()) + " - " + word("L_FEE", "fee") + " " +
         foundation::ShortenValue::chipValue(fee.ToFloat()) + " " + word("L_WITH", "with") + " " + hand;
}

}  // namespace qiuqiu
