/*
 * Decides what a find-room carousel shows, as functions that work on their arguments and touch no
 * view; the one thing kept between calls is the table of variants, built on first use. The filter
 * and the slider's stake steps read a table's stake through the same accessor, so a step taken
 * from a list matches the tables it came from. Card position, scale and stepping then drive the
 * track, with the current card held in the caller's TrackTarget. Seat placement is worked out
 * separately for each card from the game, its table size and whether it is full.
 */
#include "table_browser/FindRoomRules.h"

#include <algorithm>
#include <cmath>

namespace table_browser {
using lobby::GlobalFindRoom;
using platform::Decimal;
using platform::ui::Vec2;

namespace {
// Rows run Novice, Intermediate, Pro. Within a row the unpressed pair comes before the pressed
// pair, each with _ID before _EN; the domino table below keeps the same order, so one indexing
// serves both.
constexpr std::array<std::array<const char*, 4>, 3> kPokerCategoryPictures = {{
    {"btnCategoryNoviceDefault_ID", "btnCategoryNoviceDefault_EN", "btnCategoryNoviceClicked_ID",
     "btnCategoryNoviceClicked_EN"},
    {"btnCategoryIntermediateDefault_ID", "btnCategoryIntermediateDefault_EN", "btnCategoryIntermediateClicked_ID",
     "btnCategoryIntermediateClicked_EN"},
    {"btnCategoryProDefault_ID", "btnCategoryProDefault_EN", "btnCategoryProClicked_ID", "btnCategoryProClicked_EN"},
}};
constexpr std::array<std::array<const char*, 4>, 3> kDominoCategoryPictures = {{
    {"unclickedPemula", "unclickedNovice", "clickedPemula", "clickedNovice"},
    {"unclickedMenengah", "unclickedIntermediate", "clickedMenengah", "clickedIntermediate"},
    {"unclickedAhli", "unclickedPro", "clickedAhli", "clickedPro"},
}};

// Sets only what differs from FindRoomVariant's own defaults, so a field a case leaves out keeps
// its default. Susun, for one, sets no player options.
FindRoomVariant MakeVariant(Game game) {
  FindRoomVariant v;
  v.game = game;
  v.gameCode = GameCode(game);
  v.categoryPictures = kDominoCategoryPictures;
  switch (game) {
    case Game::TPK:
      v.panelName = "FindroomTPK";
      v.players = &GlobalFindRoom::TPKPlayer;
      v.playerOptions = {"5", "9"};
      v.allPlayerKey = "L_ALL_SETTING_PLAYER_TPK";
      v.loneScale = 1.05f;
      v.categoryPictures = kPokerCategoryPictures;
      break;
    case Game::DMQ:
      v.panelName = "FindroomDMQ";
      v.players = &GlobalFindRoom::DMQPlayer;
      v.playerOptions = {"4", "7"};
      v.allPlayerKey = "L_ALL_SETTING_PLAYER_DMQ";
      v.minScale = 0.9f;
      break;
    case Game::DMS:
      v.panelName = "findroomDMS";
      v.gap = 1100;
      break;
    case Game::BGT:
      v.panelName = "FindroomBGT";
      v.players = &GlobalFindRoom::BGTPlayer;
      v.playerOptions = {"3", "4"};
      v.allPlayerKey = "L_ALL";
      v.snapStrength = 5;
      v.gap = 750;
      v.openingStake = 1000;
      v.blocker = true;
      break;
  }
  return v;
}
}  // namespace

const FindRoomVariant& FindRoomVariantOf(Game game) {
  // The enum value is the index, so this order must match the order of Game's enumerators. The
  // array lives until the program ends, which lets a controller hold a reference to its variant.
  static const std::array<FindRoomVariant, 4> variants = {MakeVariant(Game::TPK), MakeVariant(Game::DMQ),
                                                          MakeVariant(Game::DMS), MakeVariant(Game::BGT)};
  return variants[static_cast<size_t>(game)];
}

// The reference points into the record, so it is good only while that record lives and stays in
// place.
const Decimal& CarouselStake(const TableRecord& table, Game game) {
  return game == Game::TPK ? table.bigBlind : table.stake;
}

bool PassesFindRoomFilter(const TableRecord& t, const FindRoomFilter& f, Game game) {
  if (f.availableOnly && !t.Available()) return false;
  if (f.fixStake) {
    // A fixed stake overrides the category: with stake 1000 chosen, a Pro table at 1000 passes
    // even if the range says Novice.
    if (CarouselStake(t, game) != f.stake) return false;
  } else if (f.range != "All" && f.range != t.category) {
    return false;
  }
  // Susun has no table-size choice.
  if (game != Game::DMS && f.player != 2 && f.player != t.maxPlayer) return false;
  // 2 means any speed, as it means any size for the player filter, where no offered table size is
  // 2.
  return f.speed == 2 || f.speed == t.timer;
}

std::vector<TableRecord> FilterFindRoom(const std::vector<TableRecord>& tables, const FindRoomFilter& filter,
                                        Game game) {
  std::vector<TableRecord> out;
  for (const TableRecord& t : tables)
    if (PassesFindRoomFilter(t, filter, game)) out.push_back(t);
  return out;
}

// A null category takes in every table. The result always holds at least the 0 step, so a size of
// 1 means no positive stake was found. Stakes 500, 200, 500 give 0, 200, 500.
std::vector<Decimal> StakeSteps(const std::vector<TableRecord>& tables, const std::string* category, Game game) {
  std::vector<Decimal> steps{Decimal(0)};
  for (const TableRecord& t : tables) {
    if (category && t.category != *category) continue;
    const Decimal& stake = CarouselStake(t, game);
    // Step 0 stands for every stake: nothing may sort before it.
    if (stake.IsNegative()) continue;
    if (std::find(steps.begin(), steps.end(), stake) == steps.end()) steps.push_back(stake);
  }
  // Stable, so of equal values the first in list order gives the label.
  std::stable_sort(steps.begin(), steps.end());
  return steps;
}

bool AnyTableHasStake(const std::vector<TableRecord>& tables, const Decimal& stake, Game game) {
  return std::any_of(tables.begin(), tables.end(),
                     [&](const TableRecord& t) { return CarouselStake(t, game) == stake; });
}

Vec2 CardPosition(int k, float gap) { return {gap * static_cast<float>(k), 0}; }

// Shrinks a card with its distance d from the middle, which must not be negative. With middleScale
// 1 and spacing 1000, d = 0 gives 1 and d = 500 gives 1 / 1.5, about 0.67, unless minScale is
// larger. Zero spacing would divide by zero, so it returns the middle scale.
float CardScale(float d, int spacing, float minScale, float middleScale) {
  if (spacing == 0) return middleScale;
  return std::max(minScale, middleScale / (d / static_cast<float>(spacing) + 1));
}

void StepLeft(TrackTarget& t, int cards) {
  if (cards <= 0) return;
  // Wraps from the first card to the last: with 5 cards, 0 becomes 5 and the step below makes it
  // 4.
  if (t.currentIndex == 0) t.currentIndex = cards;
  t.targetNearestButton = false;
  t.currentIndex = t.minButtonNum = t.currentIndex - 1;
}

// Unlike StepLeft this does not wrap. On the last card the target stays put, and the result tells
// the caller whether records remain to be loaded.
bool StepRight(TrackTarget& t, int cards, bool recordsLeft) {
  if (cards <= 0) return false;
  if (t.currentIndex + 1 != cards) {
    t.targetNearestButton = false;
    t.currentIndex = t.minButtonNum = t.currentIndex + 1;
    return false;
  }
  return recordsLeft;
}

namespace {
// Pairs anchors, seats and positions by index, stopping at count or at the last anchor; seats and
// positions must reach that far, as nothing checks them. raised lists seat numbers, not indexes.
std::vector<SeatPlace> Places(std::initializer_list<const char*> anchors, std::vector<int> seats,
                              std::vector<Vec2> positions, std::initializer_list<int> raised, size_t count) {
  std::vector<SeatPlace> out;
  size_t i = 0;
  for (const char* anchor : anchors) {
    if (i >= count) break;
    const int seat = seats[i];
    out.push_back({anchor, seat, positions[i], std::find(raised.begin(), raised.end(), seat) != raised.end()});
    ++i;
  }
  return out;
}
size_t UpTo(int maxPlayer, size_t seats) {
  // The test comes before the cast because a negative size would turn into a huge unsigned one.
  return maxPlayer <= 0 ? 0 : std::min(static_cast<size_t>(maxPlayer), seats);
}
}  // namespace

std::vector<SeatPlace> SeatLayout(Game game, int maxPlayer, int playerCount, bool full) {
  const Vec2 down60{0, -60};
  switch (game) {
    case Game::TPK: {
      auto nine = [&] {
        return Places({"p9_1", "p9_2", "p9_3", "p9_4", "p9_5", "p9_6", "p9_7", "p9_8", "p9_9"},
                      {0, 1, 2, 3, 4, 5, 6, 7, 8}, std::vector<Vec2>(9, down60), {0, 8}, 9);
      };
      auto five = [&](size_t n) {
        // Five-seat poker uses the even seat numbers of the nine-seat table, so the second anchor
        // holds seat 2 and the last holds seat 8.
        return Places({"p5_1", "p5_2", "p5_3", "p5_4", "p5_5"}, {0, 2, 4, 6, 8}, std::vector<Vec2>(5, down60), {0, 8}, n);
      };
      if (maxPlayer == 9) return nine();
      // A full table of another size takes the first anchors: maxPlayer 3 gives seats 0, 2 and 4.
      // One that is not full gets no seats.
      if (full) return five(UpTo(maxPlayer, 5));
      return maxPlayer == 5 ? five(5) : std::vector<SeatPlace>{};
    }
    case Game::DMQ: {
      if (maxPlayer == 7)
        return Places({"p7_1", "p7_2", "p7_3", "p7_4", "p7_5", "p7_6", "p7_7"}, {0, 1, 2, 3, 4, 5, 6},
                      std::vector<Vec2>(7, down60), {3, 4}, 7);
      auto four = [&](size_t n) {
        return Places({"p4_1", "p4_2", "p4_3", "p4_4"}, {0, 1, 2, 3}, std::vector<Vec2>(4, down60), {1, 2}, n);
      };
      if (full) return four(UpTo(maxPlayer, 4));
      return maxPlayer == 4 ? four(4) : std::vector<SeatPlace>{};
    }
    case Game::DMS:
      return Places({"p1", "p2", "p3", "p4"}, {0, 1, 2, 3}, {{0, -50}, {0, -75}, {0, -60}, {0, -75}}, {2},
                    full ? UpTo(maxPlayer, 4) : 4);
    case Game::BGT: {
      // A full table is laid out by the players in it, any other by its limit; sizes other than 3
      // and 4 give no seats.
      const int size = full ? playerCount : maxPlayer;
      if (size == 4)
        return Places({"satu", "dua", "tiga", "empat"}, {0, 1, 2, 3},
                      {{0, -70}, {0, -80}, {0, -70}, {0, full ? -50.f : -80.f}}, {2}, 4);
      // The third seat's offset carries it across from the left anchor: (-310, 116) plus (330,
      // -260) lands at (20, -144), near the bottom middle.
      if (size == 3) return Places({"satu", "dua", "tiga"}, {0, 1, 2}, {{0, -80}, {0, -80}, {330, -260}}, {}, 3);
      return {};
    }
  }
  return {};
}

}  // namespace table_browser
