#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lobby/GlobalFindRoom.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_browser/TableRecord.h"

// The find-room carousel's rules that need no scene: what differs between
// the games, which tables pass the filters, the steps of the stake sliders,
// where the cards stand and how they scale, and the seat layouts of a card.
namespace table_browser {

// What one game's carousel does differently.
struct FindRoomVariant {
  Game game = Game::TPK;
  std::string gameCode;   // "TPK": the request's game and the scene key
  std::string panelName;  // "FindroomTPK"
  // The two table sizes of the player drop-down and the key of its "All"
  // text; no table-size filter when `players` is null (Susun).
  const lobby::GlobalFindRoom::Table<int>* players = nullptr;
  std::array<const char*, 2> playerOptions{};
  const char* allPlayerKey = "";
  float snapStrength = 20;
  float gap = 900;  // between neighbouring cards
  float minScale = 0.8f;  // the smallest card and the touch threshold
  float loneScale = 1;    // a lone card in the middle
  platform::Decimal openingStake = 500;
  bool blocker = false;  // Big Two covers the whole screen while loading
  // The category buttons' picture names, not pressed and pressed, each in
  // Indonesian then English, for Novice, Intermediate and Pro.
  std::array<std::array<const char*, 4>, 3> categoryPictures{};
};
const FindRoomVariant& FindRoomVariantOf(Game game);

// The stake a carousel shows and filters by: the big blind in poker.
const platform::Decimal& CarouselStake(const TableRecord& table, Game game);

// The carousel's filter choices.
struct FindRoomFilter {
  bool availableOnly = false;  // tempToggle
  bool fixStake = false;       // tempFixStake: the stake decides, not the category
  platform::Decimal stake;     // tempStake
  std::string range = "All";   // tempRange
  int player = 2;              // tempPlayer, 2 for every size
  int speed = 2;               // tempSpeed, 2 for every speed
};
bool PassesFindRoomFilter(const TableRecord& table, const FindRoomFilter& filter, Game game);
// The passing tables in list order.
std::vector<TableRecord> FilterFindRoom(const std::vector<TableRecord>& tables, const FindRoomFilter& filter, Game game);

// A slider's steps: 0 first (every stake), then each distinct stake of the
// tables of `category` (every table when it is null), ascending; equal
// values ("500", "500.00") make one step, a stake of 0 none, and a negative
// stake (no table's) none either.
std::vector<platform::Decimal> StakeSteps(const std::vector<TableRecord>& tables, const std::string* category, Game game);
// Whether any table of the list has this stake.
bool AnyTableHasStake(const std::vector<TableRecord>& tables, const platform::Decimal& stake, Game game);

// Card k (1 for the first card of a fresh build) stands at (gap * k, 0).
platform::ui::Vec2 CardPosition(int k, float gap);
// A card's scale at distance `d` from the middle, given the measured spacing
// (0 before any is measured: the middle's scale).
float CardScale(float d, int spacing, float minScale, float middleScale = 1);

// The track's target: the card it glides to and the index the arrows step
// from. An arrow on an empty track changes nothing.
struct TrackTarget {
  int minButtonNum = 0;
  int currentIndex = 0;
  bool targetNearestButton = false;
};
void StepLeft(TrackTarget& target, int cards);
// Steps right; true when the press should load the next batch instead (the
// last card with records left).
bool StepRight(TrackTarget& target, int cards, bool recordsLeft);

// One seat of a card: the anchor it sits in, its seat number, the seat
// view's place in the anchor, and whether its label moves to (0, 170).
struct SeatPlace {
  const char* anchor;
  int seat;
  platform::ui::Vec2 position;
  bool labelRaised;
};
// The seats of a card of `game`: open, or full (Big Two picks a full card's
// layout by its player count). None for a size without a layout.
std::vector<SeatPlace> SeatLayout(Game game, int maxPlayer, int playerCount, bool full);

}  // namespace table_browser
