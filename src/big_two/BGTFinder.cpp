#include "big_two/BGTFinder.h"

#include <algorithm>
#include <array>
#include <string>

#include "big_two/CardRules.h"
#include "platform/Log.h"

namespace big_two {

namespace {

// Four of a kind and straight flushes, the bombs that beat a single 2.
constexpr int kFourOfAKindPower = 600;

using Held = std::array<bool, kCardCount + 1>;

bool OneRank(std::span<const int> cards) {
  return std::all_of(cards.begin(), cards.end(), [&](int id) { return CardRank(id) == CardRank(cards[0]); });
}

// The first `size` neighbours of one rank going up SScan that beat the field.
std::optional<Candidate> FirstOfOneRank(std::span<const int> sscan, int fieldPower, size_t size) {
  for (size_t i = 0; i + size <= sscan.size(); ++i) {
    const auto group = sscan.subspan(i, size);
    if (OneRank(group) && BeatsField(group, fieldPower)) return Candidate(group.begin(), group.end());
  }
  return std::nullopt;
}

// Every five-card play of the hand that beats the field, one for each power
// from the weakest up; of plays with one power, the one of the weakest cards
// (subsets come in SScan order). A full house lists its three before its
// pair, four of a kind its four before the fifth card.
std::vector<Candidate> FivesFromWeakest(std::span<const int> sscan, int fieldPower, int minPower) {
  std::vector<std::pair<int, Candidate>> found;
  const size_t n = sscan.size();
  if (n < 5) return {};
  size_t i[5];
  for (i[0] = 0; i[0] < n; ++i[0])
    for (i[1] = i[0] + 1; i[1] < n; ++i[1])
      for (i[2] = i[1] + 1; i[2] < n; ++i[2])
        for (i[3] = i[2] + 1; i[3] < n; ++i[3])
          for (i[4] = i[3] + 1; i[4] < n; ++i[4]) {
            const Candidate five = {sscan[i[0]], sscan[i[1]], sscan[i[2]], sscan[i[3]], sscan[i[4]]};
            const CardCheckResult check = CardCheck(five, fieldPower);
            if (!check.valid || check.power <= fieldPower || check.power < minPower) continue;
            const bool seen = std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.first == check.power; });
            if (!seen) found.emplace_back(check.power, five);
          }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Candidate> plays;
  for (auto& [power, five] : found) {
    // The rank held most often goes first: the three of a full house, the four.
    const Candidate cards = five;
    const auto count = [&cards](int id) {
      return std::count_if(cards.begin(), cards.end(), [id](int c) { return CardRank(c) == CardRank(id); });
    };
    std::stable_sort(five.begin(), five.end(), [&count](int a, int b) { return count(a) > count(b); });
    plays.push_back(std::move(five));
  }
  return plays;
}

}  // namespace

std::vector<int> SScanOf(std::span<const int> hand) {
  std::vector<int> sscan;
  Held seen{};
  for (int id : hand) {
    if (!IsCardId(id) || seen[static_cast<size_t>(id)]) {
      platform::Log::Error("BGTSystemSettings", "UpdateSScan: card " + std::to_string(id) + " dropped");
      continue;
    }
    seen[static_cast<size_t>(id)] = true;
    sscan.push_back(id);
  }
  const auto& power = CardPowerTable();
  std::sort(sscan.begin(), sscan.end(),
            [&](int a, int b) { return power[static_cast<size_t>(a)] < power[static_cast<size_t>(b)]; });
  return sscan;
}

bool BeatsField(std::span<const int> cards, int fieldPower) {
  const CardCheckResult check = CardCheck(cards, fieldPower);
  return check.valid && check.power > fieldPower;
}

std::optional<Candidate> AICheckSingle(std::span<const int> sscan, int fieldPower) {
  return FirstOfOneRank(sscan, fieldPower, 1);
}

std::optional<Candidate> AICheckPairs(std::span<const int> sscan, int fieldPower) {
  return FirstOfOneRank(sscan, fieldPower, 2);
}

std::optional<Candidate> AICheckTriples(std::span<const int> sscan, int fieldPower) {
  return FirstOfOneRank(sscan, fieldPower, 3);
}

std::vector<Candidate> FiveCardPlays(std::span<const int> sscan, int fieldPower) {
  return FivesFromWeakest(sscan, fieldPower, 0);
}

std::optional<Candidate> AICheckFiveCards(std::span<const int> sscan, int fieldPower) {
  std::vector<Candidate> plays = FiveCardPlays(sscan, fieldPower);
  if (plays.empty()) return std::nullopt;
  return std::move(plays.front());
}

std::optional<Candidate> CheckBoom(std::span<const int> sscan, int fieldPower) {
  std::vector<Candidate> bombs = FivesFromWeakest(sscan, fieldPower, kFourOfAKindPower);
  if (bombs.empty()) return std::nullopt;
  return std::move(bombs.front());
}

}  // namespace big_two
