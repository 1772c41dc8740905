/*
 * Turns a selection of card ids into one power number and decides whether it may be played on the
 * field. CardCheck refuses unknown ids and repeats first, then sends pairs, triples and five cards
 * to helpers that test whether the kind fits the field's band and add the strength inside that
 * band. It does not compare strength: that is left to PlayDecision, which takes the power as an
 * argument, and NoticeOf gives the words for its refusals. The helpers index the power table
 * without a range check, so they depend on CardCheck's id test coming first.
 */
#include "big_two/CardRules.h"

#include <algorithm>
#include <map>

namespace big_two {

namespace {

constexpr std::array<const char*, 13> kRankTexts = {"3", "4", "5", "6", "7", "8", "9",
                                                    "10", "J", "Q", "K", "A", "2"};
constexpr std::array<const char*, 4> kSuitLetters = {"D", "C", "H", "S"};

// A card adds at most 52 to its base, so the bands never overlap and a higher kind outranks a
// lower one by plain number: the weakest pair, 3D with 3C, is 100 + 2 = 102, above a single 2S at
// 52.
constexpr int kPairBase = 100, kTripleBase = 200, kStraightBase = 300, kFlushBase = 400, kFullHouseBase = 500,
              kFourBase = 600, kStraightFlushBase = 700;

int Power(int id) { return CardPowerTable()[static_cast<size_t>(id)]; }

// The five ids grouped by rank (id mod 13): how many of each, and the
// strongest card of each rank.
struct RankGroups {
  std::map<int, int> count;
  std::map<int, int> highest;
};
RankGroups GroupByRank(std::span<const int> cards) {
  RankGroups g;
  for (int id : cards) {
    const int key = id % 13;
    ++g.count[key];
    // Within one rank the larger id has the higher suit, so the largest id is also the strongest
    // card.
    g.highest[key] = std::max(g.highest[key], id);
  }
  return g;
}

// Two ranks of which one holds `size` cards: the power of that rank's
// strongest card, else 0.
int TwoRanksHolding(const RankGroups& g, int size) {
  if (g.count.size() != 2) return 0;
  for (const auto& [key, n] : g.count)
    if (n == size) return Power(g.highest.at(key));
  return 0;
}

// A key is the rank + 1, wrapped at 13: 0 is the 2 and 11 the K. Five consecutive ranks that hold
// both can only be J-Q-K-A-2.
bool HoldsKingAndTwo(const RankGroups& g) { return g.count.count(0) && g.count.count(11); }

// Five consecutive ids from a 3 up to a J within one suit, J-Q-K-A-2 left out.
bool IsStraightFlush(std::span<const int> cards, const RankGroups& g) {
  const auto [low, high] = std::minmax_element(cards.begin(), cards.end());
  const int lowKey = *low % 13;
  // With distinct ids, a spread of 4 means five in a row. A low key above 9 would run into the
  // next suit: from QD, id 10, up to 3C, id 14.
  return *high == *low + 4 && lowKey >= 1 && lowKey <= 9 && !HoldsKingAndTwo(g);
}

CardCheckResult FiveCards(std::span<const int> cards, int fieldPower) {
  const RankGroups g = GroupByRank(cards);
  const int highestId = *std::max_element(cards.begin(), cards.end());
  CardCheckResult r;
  if (IsFieldCardSingleTwo(fieldPower)) {
    // Only the bombs beat a single 2.
    if (const int four = TwoRanksHolding(g, 4)) r = {true, kFourBase + four};
    if (IsStraightFlush(cards, g)) r = {true, kStraightFlushBase + Power(highestId)};
    return r;
  }
  // A single, pair or triple on the field refuses five cards; past this line the lead is free or
  // the field is a five-card kind.
  if (fieldPower != 0 && fieldPower <= kStraightBase) return r;

  // Each test that holds overwrites the ones before it.
  int lowRank = 12, highRank = 0, highestPower = 0;
  for (int id : cards) {
    lowRank = std::min(lowRank, CardRank(id));
    highRank = std::max(highRank, CardRank(id));
    highestPower = std::max(highestPower, Power(id));
  }
  if (g.count.size() == 5 && highRank - lowRank == 4 && !HoldsKingAndTwo(g))
    r = {true, kStraightBase + highestPower};
  const bool oneSuit =
      std::all_of(cards.begin(), cards.end(), [&](int id) { return CardSuit(id) == CardSuit(cards[0]); });
  // A flush adds the id and not the power, so suit weighs before rank: clubs topped by an 8 (id
  // 19) give 419, above diamonds topped by a 2 (id 13) at 413.
  if (oneSuit) r = {true, kFlushBase + highestId};
  if (const int three = TwoRanksHolding(g, 3)) {
    // The pair adds nothing: 7D, 7C and 7H with any pair give 500 + 19 = 519.
    r = {true, kFullHouseBase + three};
  } else if (const int four = TwoRanksHolding(g, 4)) {
    r = {true, kFourBase + four};
  }
  if (IsStraightFlush(cards, g)) r = {true, kStraightFlushBase + Power(highestId)};
  return r;
}

// A pair or triple of one rank, on a free lead or a field of its own band.
CardCheckResult SameRank(std::span<const int> cards, int fieldPower, int base) {
  if (fieldPower != 0 && (fieldPower <= base || fieldPower >= base + 100)) return {};
  const int key = cards[0] % 13;
  if (!std::all_of(cards.begin(), cards.end(), [key](int id) { return id % 13 == key; })) return {};
  return {true, base + Power(*std::max_element(cards.begin(), cards.end()))};
}

}  // namespace

const std::array<int, kCardCount + 1>& CardPowerTable() {
  static const auto table = [] {
    std::array<int, kCardCount + 1> t{};
    // 3D (id 1) gets 1 and 2S (id 52) gets 4 x 12 + 3 + 1 = 52.
    for (int id = 1; id <= kCardCount; ++id) t[static_cast<size_t>(id)] = 4 * CardRank(id) + CardSuit(id) + 1;
    return t;
  }();
  return table;
}

std::string CardFaceName(int index) {
  if (index < 0 || index >= kCardCount) return {};
  return std::string(kRankTexts[static_cast<size_t>(index % 13)]) + kSuitLetters[static_cast<size_t>(index / 13)];
}

bool IsFieldCardSingleTwo(int fieldPower) { return fieldPower >= 49 && fieldPower <= 52; }

std::vector<int> SortPlayCard(std::vector<int> cards) {
  // Ids 1, 26, 13 have the keys 1, 0, 0 and come out as 26, 13, 1.
  std::stable_sort(cards.begin(), cards.end(), [](int a, int b) { return a % 13 < b % 13; });
  return cards;
}

std::string CardtoDetail(int id) {
  if (!IsCardId(id)) return {};
  return std::string(kRankTexts[static_cast<size_t>(CardRank(id))]) + "<sprite=" + std::to_string(CardSuit(id)) +
         ">";
}

std::string ConvertCards(std::span<const int> ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ",";
    text += CardtoDetail(ids[i]);
  }
  return text;
}

CardCheckResult CardCheck(std::span<const int> cards, int fieldPower) {
  if (!std::all_of(cards.begin(), cards.end(), [](int id) { return IsCardId(id); })) return {};
  std::vector<int> sorted(cards.begin(), cards.end());
  std::sort(sorted.begin(), sorted.end());
  // Sorting a copy brings repeats together; a repeated id would otherwise raise its rank's count
  // and pass as a pair.
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return {};
  switch (cards.size()) {
    case 1:
      if (fieldPower > 99) return {};
      return {true, Power(cards[0])};
    case 2:
      return SameRank(cards, fieldPower, kPairBase);
    case 3:
      return SameRank(cards, fieldPower, kTripleBase);
    case 5:
      return FiveCards(cards, fieldPower);
    // An empty selection passes the checks above and ends here, as do four cards or more than
    // five.
    default:
      return {};
  }
}

PlayVerdict PlayDecision(bool myTurn, int totalSelected, bool cardValid, int selectedPower, int fieldPower) {
  if (!myTurn) return PlayVerdict::NotPlayerTurn;
  if (totalSelected <= 0) return PlayVerdict::NoSelectedCard;
  // Validity is tested before strength because a failed CardCheck has power 0, which would read as
  // Weak on a taken field.
  if (!cardValid) return PlayVerdict::NotValid;
  // An equal power is played; only a lower one is refused.
  if (selectedPower < fieldPower) return PlayVerdict::Weak;
  return PlayVerdict::Play;
}

PlayNotice NoticeOf(PlayVerdict verdict) {
  switch (verdict) {
    case PlayVerdict::NotPlayerTurn:
      return {"L_NOT_PLAYER_TURN", "Giliran pemain lain sedang berlangsung"};
    case PlayVerdict::NoSelectedCard:
      return {"L_NO_SELECTED_CARD", "Tidak ada kartu yang terpilih"};
    case PlayVerdict::NotValid:
      return {"L_SELECTED_CARD_NOT_VALID", "Kartu tidak tepat dimainkan"};
    case PlayVerdict::Weak:
      return {"L_SELECTED_CARD_WEAK", "Kartu tidak dapat melawan"};
    case PlayVerdict::Play:
      break;
  }
  return {"", ""};
}

}  // namespace big_two
