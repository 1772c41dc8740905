#include "big_two/BGTFinder.h"

#include <algorithm>
#include <array>
#include <string>

#include "big_two/CardRules.h"
#include "platform/Log.h"

namespace big_two {

namespace {

constexpr int kRankJack = 8;
constexpr int kStraightFlushPower = 700;

using Held = std::array<bool, kCardCount + 1>;

Held HeldOf(std::span<const int> sscan) {
  Held held{};
  for (int id : sscan) held[static_cast<size_t>(id)] = true;
  return held;
}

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

// The five consecutive ids of one suit that end at `top`, when the hand holds
// them and the play check ranks them a straight flush (J-Q-K-A-2 it does not).
std::optional<Candidate> HeldStraightFlushTo(const Held& held, int top) {
  if (CardRank(top) < 4) return std::nullopt;
  Candidate five;
  for (int id = top - 4; id <= top; ++id) {
    if (!held[static_cast<size_t>(id)]) return std::nullopt;
    five.push_back(id);
  }
  if (CardCheck(five, 0).power < kStraightFlushPower) return std::nullopt;
  return five;
}

// A flush or straight step's candidate; the straight flush through its top
// card takes its place, so that what is offered is what the play check ranks.
std::optional<Candidate> Offer(Candidate built, const Held& held, int top, int fieldPower) {
  if (auto flush = HeldStraightFlushTo(held, top)) built = std::move(*flush);
  if (BeatsField(built, fieldPower)) return built;
  return std::nullopt;
}

// The straight search, fed rank by rank during the diamond pass: a run of
// the weakest held card of each rank, broken by a rank not held.
class StraightRun {
 public:
  StraightRun(const Held& held, int fieldPower) : held_(held), fieldPower_(fieldPower) {}

  std::optional<Candidate> AddRank(int rank) {
    std::vector<int> cards;
    for (int suit = 0; suit < 4; ++suit)
      if (held_[static_cast<size_t>(CardIdOf(rank, suit))]) cards.push_back(CardIdOf(rank, suit));
    if (cards.empty()) {
      run_.clear();
      return std::nullopt;
    }
    if (run_.empty() && rank > kRankJack) return std::nullopt;
    run_.push_back(cards.front());
    if (run_.size() < 5) return std::nullopt;
    // J-Q-K-A-2 is no straight.
    if (rank != kRankTwo) {
      for (int top : cards) {
        Candidate straight(run_.begin(), run_.begin() + 4);
        straight.push_back(top);
        if (auto found = Offer(std::move(straight), held_, top, fieldPower_)) return found;
      }
    }
    run_.erase(run_.begin());
    return std::nullopt;
  }

 private:
  const Held& held_;
  int fieldPower_;
  std::vector<int> run_;
};

std::optional<Candidate> FlushesAndStraights(const Held& held, int fieldPower) {
  StraightRun straights(held, fieldPower);
  for (int suit = 0; suit < 4; ++suit) {
    std::vector<int> ofSuit;
    for (int rank = 0; rank < 13; ++rank) {
      const int id = CardIdOf(rank, suit);
      if (held[static_cast<size_t>(id)]) {
        ofSuit.push_back(id);
        if (ofSuit.size() >= 5) {
          Candidate flush(ofSuit.begin(), ofSuit.begin() + 4);
          flush.push_back(id);
          if (auto found = Offer(std::move(flush), held, id, fieldPower)) return found;
        }
      }
      if (suit == 0)
        if (auto found = straights.AddRank(rank)) return found;
    }
  }
  return std::nullopt;
}

std::optional<Candidate> FullHouse(std::span<const int> sscan, int fieldPower) {
  for (size_t i = 0; i + 3 <= sscan.size(); ++i) {
    const auto three = sscan.subspan(i, 3);
    if (!OneRank(three)) continue;
    for (size_t j = 0; j + 2 <= sscan.size(); ++j) {
      const auto two = sscan.subspan(j, 2);
      if (CardRank(two[0]) == CardRank(three[0]) || !OneRank(two)) continue;
      Candidate house(three.begin(), three.end());
      house.insert(house.end(), two.begin(), two.end());
      if (BeatsField(house, fieldPower)) return house;
      break;  // the lowest pair completes it or nothing does
    }
  }
  return std::nullopt;
}

std::optional<Candidate> FourOfAKind(std::span<const int> sscan, int fieldPower) {
  if (sscan.size() < 5) return std::nullopt;
  for (size_t i = 0; i + 4 <= sscan.size(); ++i) {
    const auto four = sscan.subspan(i, 4);
    if (!OneRank(four)) continue;
    Candidate quad(four.begin(), four.end());
    quad.push_back(i == 0 ? sscan[4] : sscan[0]);
    if (BeatsField(quad, fieldPower)) return quad;
  }
  return std::nullopt;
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

std::optional<Candidate> AICheckFiveCards(std::span<const int> sscan, int fieldPower) {
  const Held held = HeldOf(sscan);
  if (auto found = FlushesAndStraights(held, fieldPower)) return found;
  if (auto found = FullHouse(sscan, fieldPower)) return found;
  return FourOfAKind(sscan, fieldPower);
}

std::optional<Candidate> CheckBoom(std::span<const int> sscan, int fieldPower) {
  if (auto found = FourOfAKind(sscan, fieldPower)) return found;
  const Held held = HeldOf(sscan);
  for (int suit = 0; suit < 4; ++suit) {
    // 3-7 up to 10-A.
    for (int low = 0; low <= 7; ++low) {
      Candidate run;
      for (int rank = low; rank < low + 5 && held[static_cast<size_t>(CardIdOf(rank, suit))]; ++rank)
        run.push_back(CardIdOf(rank, suit));
      if (run.size() == 5 && BeatsField(run, fieldPower)) return run;
    }
  }
  return std::nullopt;
}

}  // namespace big_two
