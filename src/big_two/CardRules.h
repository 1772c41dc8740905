#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace big_two {

// The card model the table shares with its server: ids 1 to 52 in suit
// blocks of 13 (diamonds, clubs, hearts, spades), each block in rank order
// 3, 4 .. K, A, 2; and one power per combination in bands of 100, the scale
// on which the server reports the field.
inline constexpr int kCardCount = 52;

inline bool IsCardId(int64_t id) { return id >= 1 && id <= kCardCount; }
// 0 diamonds, 1 clubs, 2 hearts, 3 spades.
inline int CardSuit(int id) { return (id - 1) / 13; }
// 0 for a 3 up to 12 for a 2.
inline int CardRank(int id) { return (id - 1) % 13; }
inline constexpr int kRankTwo = 12;
// The id of a rank (0 to 12) in a suit (0 to 3).
inline int CardIdOf(int rank, int suit) { return suit * 13 + rank + 1; }

// Entry 0 is 0; entry id is 4 x rank + suit + 1, so every single card has its
// own power, rank first and suit second.
const std::array<int, kCardCount + 1>& CardPowerTable();

// The picture of card index i (the id i + 1): its rank text and suit letter,
// "3D" for index 0, "QS" for index 48, "2S" for index 51. "" outside 0 to 51.
std::string CardFaceName(int index);

// A field of 49 to 52 is a single 2.
bool IsFieldCardSingleTwo(int fieldPower);

// The same ids by id mod 13 ascending (the 2s first, then 3 up to A), equal
// keys keeping their order: the order the play request sends.
std::vector<int> SortPlayCard(std::vector<int> cards);

// A card for the table log: its rank text and its suit's mark in the log's
// font ("<sprite=0>" diamonds .. "<sprite=3>" spades); "" for no card.
std::string CardtoDetail(int id);
// The cards' texts joined by ",".
std::string ConvertCards(std::span<const int> ids);

// What a selection is on a field: whether it may be played there (a kind
// that fits the field's band) and its power when it may.
struct CardCheckResult {
  bool valid = false;
  int power = 0;
  friend bool operator==(const CardCheckResult&, const CardCheckResult&) = default;
};
// Classifies the selected ids against the field's power (0 a free lead).
// Duplicate or unknown ids are never valid.
CardCheckResult CardCheck(std::span<const int> cards, int fieldPower);

// Whether the Play button plays the selection, tested in this order.
enum class PlayVerdict { NotPlayerTurn, NoSelectedCard, NotValid, Weak, Play };
PlayVerdict PlayDecision(bool myTurn, int totalSelected, bool cardValid, int selectedPower, int fieldPower);

// The notice of a refusal: its dictionary key and its default text; both
// empty for Play.
struct PlayNotice {
  const char* key;
  const char* defaultText;
};
PlayNotice NoticeOf(PlayVerdict verdict);

}  // namespace big_two
