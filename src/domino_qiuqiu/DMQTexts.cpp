/*
 * Composes the lines players read about results, errors and pending moves. The public functions
 * build their text from small helpers: Lower and Title fetch dictionary words in a set letter
 * case, HandLabel names a hand from its evaluated value, and ShortChips shortens amounts.
 * HandLabel takes the special hands' names as a parameter, which lets ResultLine show dictionary
 * names while WinnerHandLabel passes fixed English ones. Nothing is kept between calls.
 */
#include "domino_qiuqiu/DMQTexts.h"

#include "domino_qiuqiu/HandRules.h"
#include "domino_qiuqiu/HandValue.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"

namespace qiuqiu {

namespace {

using foundation::StringShortcut;

constexpr int32_t kQiuQiuValue = 9;
constexpr size_t kThreeTiles = 3;

std::string PairValues(const CardValueLook& look) {
  return std::to_string(look.leftValue) + " : " + std::to_string(look.rightValue);
}

std::string Lower(const char* key, const char* fallback) { return StringShortcut::GetText(key, fallback, StringShortcut::kLower); }

// Relies on the numeric order of GameState: PlayerTurn and all higher values count as a round
// under way, so where a new state is placed in the enum decides which pending text is shown for
// it.
bool RoundUnderWay(GameState state) { return state >= GameState::PlayerTurn; }

}  // namespace

std::string ErrorText(const std::string& code) { return StringShortcut::GetTextError(code, code, 0); }

std::string PendingExitText(GameState state) {
  return RoundUnderWay(state)
             ? StringShortcut::GetText("L_AUTO_EXIT_OVER", "You will automatically exit room when the round is over", 0)
             : StringShortcut::GetText("L_AUTO_EXIT_START", "You will automatically exit room when the round starts",
                                       0);
}

std::string PendingStandText(GameState state) {
  return RoundUnderWay(state)
             ? StringShortcut::GetText("L_AUTO_STAND_OVER", "You will automatically stand when the round is over", 0)
             : StringShortcut::GetText("L_AUTO_STAND_START", "You will automatically stand when the round starts", 0);
}

namespace {

// The special hands' names: the log's fixed words, or the dictionary's.
struct SpecialNames {
  // Both callers fill these by position, so a changed member order would silently swap the names.
  std::string big, small, twin, sixDevil;
};

std::string HandLabel(std::span<const Tile> tiles, const SpecialNames& names) {
  const HandValue value = ValueOfHand(tiles);
  switch (value[0]) {
    case HandLevel::Q:
      // At level Q the left 9 is literal and only value[1] varies: 9 gives "QQ", 4 gives "9 : 4".
      return value[1] == kQiuQiuValue ? "QQ" : "9 : " + std::to_string(value[1]);
    case HandLevel::BIG_SERIES:
      return names.big;
    case HandLevel::SMALL_SERIES:
      return names.small;
    case HandLevel::TWIN:
      return names.twin;
    case HandLevel::SIX_DEVIL:
      return names.sixDevil;
    default:
      // Levels without a name of their own, LOW among them, show their two pair values.
      return PairValues(CardValueOf(tiles));
  }
}

// A lone winner's three tiles or low hand are a normal card.
bool NormalCard(std::span<const Tile> tiles) {
  // The size test comes first, so three tiles count as normal without being evaluated.
  return tiles.size() == kThreeTiles || ValueOfHand(tiles)[0] == HandLevel::LOW;
}

std::string Title(const char* key, const char* fallback) {
  return StringShortcut::GetText(key, fallback, StringShortcut::kTitle);
}

}  // namespace

std::string WinnerHandLabel(std::span<const Tile> tiles) {
  return HandLabel(tiles, {"big card", "small card", "twin card", "six devil"});
}

std::string LoneWinnerHandLabel(std::span<const Tile> tiles) {
  if (!NormalCard(tiles)) return WinnerHandLabel(tiles);
  return Lower("L_NORMAL_CARD_WIN", "Normal card with") + " " + PairValues(CardValueOf(tiles));
}

std::string ResultLine(const std::string& username, bool sidePot, bool lone, const platform::Decimal& net,
                       std::span<const Tile> tiles) {
  std::string line = username + " " + Lower("L_WIN", "wins") + (sidePot ? " " + Lower("L_SIDE_POT", "side pot") : "") +
                     " " + ShortChips(net);
  // Without tiles there is no hand to name, and returning here keeps the empty span away from the
  // hand evaluation below.
  if (tiles.empty()) return line;
  // When lone is false, a low hand goes on to HandLabel and reads "with 8 : 5" instead of "normal
  // card with 8 : 5".
  if (lone && NormalCard(tiles))
    return line + " " + Lower("L_NORMAL_CARD_WIN", "normal card with") + " " + PairValues(CardValueOf(tiles));
  const SpecialNames names{Title("L_BIG_CARD", "Big Card"), Title("L_SMALL_CARD", "Small Card"),
                           Title("L_TWIN_CARD", "Twin Card"), Title("L_SIX_DEVIL", "Six Devil")};
  return line + " " + Lower("L_WITH", "with") + " " + HandLabel(tiles, names);
}

// The amount passes through a floating-point number, so the result is for display and not for
// further sums.
std::string ShortChips(const platform::Decimal& amount) { return foundation::ShortenValue::chipValue(amount.ToFloat()); }

std::string WinLine(const std::string& username, bool sidePot, const platform::Decimal& net,
                    const platform::Decimal& fee, const std::string& label) {
  // Each branch of the side pot choice carries its own spaces, so a main pot reads "Rina win 24K -
  // fee 3K" with single spaces.
  std::string line = username + " " + Lower("L_WIN", "win") + (sidePot ? " side pot " : " ") + ShortChips(net) + " - " +
                     Lower("L_FEE", "fee") + " " + ShortChips(fee);
  if (!label.empty()) line += " " + Lower("L_WITH", "with") + " " + label;
  return line;
}

std::string JackpotLine(const std::string& username, const platform::Decimal& won) {
  return username + " " + Lower("L_WIN_JACKPOT", "win jackpot") + " " + ShortChips(won);
}

}  // namespace qiuqiu
