#pragma once
#include <span>
#include <string>
#include <string_view>

namespace poker {

// A poker card is an integer: 1 to 52 are the cards, 0 the card back. Each
// suit holds 13 consecutive numbers, deuce first and ace last: 1..13 are suit
// 0, 14..26 suit 1, 27..39 suit 2, 40..52 suit 3.
constexpr int kCardBack = 0;
constexpr int kCardCount = 52;

constexpr bool IsCard(int c) { return c >= 1 && c <= kCardCount; }

// The rank code c mod 13: 1 is a deuce, 12 a king, 0 an ace.
constexpr int RankCode(int c) { return c % 13; }
// The rank as the hands order it: 1 (deuce) to 13 (ace).
constexpr int RankValue(int c) { return RankCode(c) == 0 ? 13 : RankCode(c); }
constexpr int SuitIndex(int c) { return (c - 1) / 13; }

// The tie-break order: by rank first (deuce lowest), by suit second; 1 is
// the deuce of suit 0 and 52 the ace of suit 3. The card back is 0.
constexpr int CardPower(int c) { return IsCard(c) ? 4 * ((c - 1) % 13) + (c - 1) / 13 + 1 : 0; }

// Ascending rank, equal ranks by card number (that is, by suit).
constexpr bool RankOrderLess(int a, int b) {
  return RankCode(a) == RankCode(b) ? a < b : RankValue(a) < RankValue(b);
}

// "2" .. "10", "J", "Q", "K", "A" for a card 1 to 52; "" for anything else.
std::string_view RankText(int c);
// The log's form of a card: its rank text and the inline picture tag of its
// suit, "A<sprite=3>" for 52; "" for anything but a card 1 to 52.
std::string CardText(int c);
// Cards in the log's form joined with ", ".
std::string ConvertCards(std::span<const int> cards);

}  // namespace poker
