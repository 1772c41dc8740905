/*
 * Writes cards as log text; numbers that are no card become empty text.
 */
#include "poker/Cards.h"

#include <array>

namespace poker {

std::string_view RankText(int c) {
  static constexpr std::array<std::string_view, 13> kRanks = {"A", "2", "3", "4",  "5", "6", "7",
                                                              "8", "9", "10", "J", "Q", "K"};
  // The table starts with the ace because its rank code is 0. The check comes first, as a negative
  // number would give a negative index.
  return IsCard(c) ? kRanks[RankCode(c)] : std::string_view();
}

std::string CardText(int c) {
  if (!IsCard(c)) return {};
  std::string text(RankText(c));
  text += "<sprite=";
  // One digit is enough, since suits run from 0 to 3: card 40 becomes "2<sprite=3>".
  text += static_cast<char>('0' + SuitIndex(c));
  text += '>';
  return text;
}

std::string ConvertCards(std::span<const int> cards) {
  std::string text;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) text += ", ";
    text += CardText(cards[i]);
  }
  return text;
}

}  // namespace poker
