#include "poker/HandLabel.h"

#include <array>
#include <bit>

#include "poker/Cards.h"

namespace poker {
namespace {

// A hand as one 64-bit mask: suit s in bits 16s..16s+12, one bit per rank
// from the deuce (bit 0) to the ace (bit 12). Repeats fall together and
// every category is a few operations on the four suit masks.
constexpr std::array<std::uint64_t, kCardCount + 1> kCardBits = [] {
  std::array<std::uint64_t, kCardCount + 1> bits{};
  for (int c = 1; c <= kCardCount; ++c) bits[c] = std::uint64_t{1} << (16 * SuitIndex(c) + (c - 1) % 13);
  return bits;
}();

constexpr unsigned kRankBits = 0x1FFF;
constexpr std::uint64_t kLaneLow = 0x0001000100010001;

// Bit j set when five ranks in a row start there; bit 0 is the ace played
// low (ace to five), bit 9 the ten (ten to ace).
constexpr unsigned Runs(unsigned ranks) {
  const unsigned r = (ranks << 1) | (ranks >> 12);
  return r & (r >> 1) & (r >> 2) & (r >> 3) & (r >> 4);
}
constexpr unsigned kAceHighRun = 1u << 9;

// Power of the best card of rank index i (0 deuce .. 12 ace) in suit s.
constexpr int Power(int i, int s) { return 4 * i + s + 1; }

}  // namespace

std::string_view Label(HandCategory category) {
  switch (category) {
    case HandCategory::None: return "";
    case HandCategory::HighCard: return "High Card";
    case HandCategory::OnePair: return "One Pair";
    case HandCategory::TwoPair: return "Two Pair";
    case HandCategory::ThreeOfAKind: return "Three Of A Kind";
    case HandCategory::Straight: return "Straight";
    case HandCategory::Flush: return "Flush";
    case HandCategory::FullHouse: return "Full House";
    case HandCategory::FourOfAKind: return "Four of a Kind";
    case HandCategory::StraightFlush: return "Straight Flush";
    case HandCategory::RoyalFlush: return "Royal Flush";
  }
  return "";
}

HandValue EvaluateHand(std::span<const int> cards) {
  std::uint64_t mask = 0;
  for (const int c : cards) mask |= static_cast<unsigned>(c) <= unsigned{kCardCount} ? kCardBits[c] : 0;
  if (mask == 0) return {};

  // Cards per suit, all four at once in the 16-bit lanes; bit 4 of a lane
  // ends up set when its suit has five cards or more.
  std::uint64_t n = mask - ((mask >> 1) & 0x5555555555555555);
  n = (n & 0x3333333333333333) + ((n >> 2) & 0x3333333333333333);
  n = (n + (n >> 4)) & 0x0F0F0F0F0F0F0F0F;
  n = (n + (n >> 8)) & 0x00FF00FF00FF00FF;
  const std::uint64_t fiveOfASuit = (n + 11 * kLaneLow) & (kLaneLow << 4);

  int flushValue = 0;
  if (fiveOfASuit != 0) {
    bool straightFlush = false;
    for (int s = 0; s < 4; ++s) {
      if ((fiveOfASuit >> (16 * s + 4) & 1) == 0) continue;
      const unsigned suit = static_cast<unsigned>(mask >> (16 * s)) & kRankBits;
      const unsigned runs = Runs(suit);
      if (runs & kAceHighRun) return {HandCategory::RoyalFlush, 900};
      straightFlush = straightFlush || runs != 0;
      const int top = Power(std::bit_width(suit) - 1, s);
      if (500 + top > flushValue) flushValue = 500 + top;
    }
    if (straightFlush) return {HandCategory::StraightFlush, 800};
  }

  const unsigned m0 = static_cast<unsigned>(mask) & kRankBits;
  const unsigned m1 = static_cast<unsigned>(mask >> 16) & kRankBits;
  const unsigned m2 = static_cast<unsigned>(mask >> 32) & kRankBits;
  const unsigned m3 = static_cast<unsigned>(mask >> 48) & kRankBits;
  // Ranks held in two suits or more, in three or more, in all four.
  const unsigned pairs = (m0 & m1) | ((m0 | m1) & (m2 | m3)) | (m2 & m3);
  const unsigned sets = (m0 & m1 & (m2 | m3)) | (m2 & m3 & (m0 | m1));
  const unsigned ranks = m0 | m1 | m2 | m3;

  if (m0 & m1 & m2 & m3) return {HandCategory::FourOfAKind, 700};
  if (sets != 0 && ((sets & (sets - 1)) != 0 || (pairs & ~sets) != 0)) return {HandCategory::FullHouse, 600};
  if (flushValue != 0) return {HandCategory::Flush, flushValue};
  if (Runs(ranks) != 0) return {HandCategory::Straight, 400};
  if (sets != 0) return {HandCategory::ThreeOfAKind, 300};
  if ((pairs & (pairs - 1)) != 0) return {HandCategory::TwoPair, 200};
  if (pairs != 0) return {HandCategory::OnePair, 100};
  const int top = std::bit_width(ranks) - 1;
  const int suit = (std::bit_width((mask >> top) & kLaneLow) - 1) / 16;
  return {HandCategory::HighCard, Power(top, suit)};
}

}  // namespace poker
