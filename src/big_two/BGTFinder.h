#pragma once
#include <optional>
#include <span>
#include <vector>

namespace big_two {

// The searches behind the turn check and the Hint button. Each works on the
// hand in ascending power order (SScan) and stops at its first find: the
// weakest combination of its kind, as the search walks, that the play check
// accepts on the field with a power above it.
using Candidate = std::vector<int>;

// The hand in ascending power: rank 3 up to 2, within a rank diamonds,
// clubs, hearts, spades. Ids outside 1 to 52 and repeats are dropped (and
// logged): the server's hand is outside input.
std::vector<int> SScanOf(std::span<const int> hand);

// Whether `cards` may be played on `fieldPower` and beat it: valid for the
// field's band and strictly above it.
bool BeatsField(std::span<const int> cards, int fieldPower);

std::optional<Candidate> AICheckSingle(std::span<const int> sscan, int fieldPower);
// Only neighbours in SScan pair up: of three 5s, the lower two and the upper two.
std::optional<Candidate> AICheckPairs(std::span<const int> sscan, int fieldPower);
std::optional<Candidate> AICheckTriples(std::span<const int> sscan, int fieldPower);
// The five-card plays that beat the field, from the weakest up by the play
// check's power, one for each power (made of the weakest cards that reach
// it). A full house lists its three first, four of a kind its four.
std::vector<Candidate> FiveCardPlays(std::span<const int> sscan, int fieldPower);
// The weakest of them.
std::optional<Candidate> AICheckFiveCards(std::span<const int> sscan, int fieldPower);
// On a single 2: the weakest bomb (four of a kind with a fifth card, or a
// straight flush; wrap-around runs are none).
std::optional<Candidate> CheckBoom(std::span<const int> sscan, int fieldPower);

}  // namespace big_two
