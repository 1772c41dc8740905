// Money labels and parsing.
#include "foundation/ZarnHelperFunction.h"

#include <cstdint>
#include <stdexcept>

namespace foundation {
namespace {

using platform::Decimal;

// Plain money text; blanks around it are allowed so a label's number parses.
std::optional<Decimal> ParseMoney(std::string_view text) {
  // Empty or all-blank text stops at the check below. Otherwise the outer blanks go, so " 1.5 " is
  // parsed as "1.5".
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  return Decimal::ParsePlain(text.substr(first, last - first + 1));
}

struct Unit {
  int64_t amount;
  const char* suffix;
};
// Ordered from largest to smallest because both label methods take the first unit that fits; with
// K first, 2500000 would become a K label.
constexpr Unit kUnits[] = {
    {1'000'000'000'000, " T"}, {1'000'000'000, " B"}, {1'000'000, " M"}, {1'000, " K"}};

// The quotient's plain text with its fraction cut after two digits; a cut
// fraction of "00" is dropped.
std::string CutLabel(const Decimal& q, const char* suffix) {
  const std::string text = q.ToString();
  const auto dot = text.find('.');
  if (dot == std::string::npos) return text + suffix;
  // Cuts and does not round: 1999 over 1000 is 1.999 and gives "1.99 K".
  const std::string kept = text.substr(dot + 1, 2);
  if (kept == "00") return text.substr(0, dot) + suffix;
  return text.substr(0, dot) + "." + kept + suffix;
}

}  // namespace

// An amount below 1000, negative ones included, matches no unit and is labelled without a suffix.
std::string ZarnHelperFunction::convertChip(const Decimal& chip) {
  for (const Unit& u : kUnits)
    if (chip >= Decimal(u.amount)) return CutLabel(chip / Decimal(u.amount), u.suffix);
  return CutLabel(chip, "");
}

std::string ZarnHelperFunction::convertMinusChip(const Decimal& chip) {
  // The tests are mirrored: -2500 is above -1000000 but not above -1000, so the magnitude 2500 is
  // divided by 1000 and gives "-2.5 K".
  for (const Unit& u : kUnits)
    if (chip <= -Decimal(u.amount)) return "-" + CutLabel(-chip / Decimal(u.amount), u.suffix);
  return "-" + CutLabel(-chip, "");
}

std::optional<std::string> ZarnHelperFunction::convertStringToChip(const std::string& chip) {
  if (chip.empty()) return std::nullopt;
  int64_t unit = 0;
  switch (chip.back()) {
    case 'K': unit = 1'000; break;
    case 'M': unit = 1'000'000; break;
    case 'B': unit = 1'000'000'000; break;
    default: return chip;
  }
  // Drops the unit letter; ParseMoney trims the space that a label such as "1.5 K" leaves behind.
  const auto number = ParseMoney(std::string_view(chip).substr(0, chip.size() - 1));
  if (!number) return std::nullopt;
  try {
    return (*number * Decimal(unit)).ToString();
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

std::optional<Decimal> ZarnHelperFunction::ConvertStringToDecimal(const std::string& number) {
  return ParseMoney(number);
}

std::string ZarnHelperFunction::CurrencyFormat(const Decimal& value) {
  // Rounding comes first so that the cut in WholeWithCommas loses nothing: 1234.5 becomes 1235 and
  // then "1,235".
  return WholeWithCommas(value.RoundAwayFromZero(0));
}

std::string ZarnHelperFunction::WholeWithCommas(const Decimal& value) {
  std::string digits = value.ToString();
  std::string sign;
  if (!digits.empty() && digits[0] == '-') {
    sign = "-";
    digits.erase(0, 1);
  }
  digits = digits.substr(0, digits.find('.'));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits from here on are a multiple of three: "1234567" gets one at
    // i = 1 (six left) and i = 4 (three left). The test on i keeps "123" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return sign + out;
}

float ZarnHelperFunction::levelBarPercentage(float exp, float minExp, float maxExp) {
  const float span = maxExp - minExp;
  if (span == 0) return 0;
  return (exp - minExp) / span;
}

}  // namespace foundation
