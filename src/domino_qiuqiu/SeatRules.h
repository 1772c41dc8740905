#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "domino_qiuqiu/GameState.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

// The drawing position of seat `seat`, turned so that the local player sits
// at position 0: (seat - max(localSeat, 0) + seats) mod seats. While the
// player only watches (localSeat -1) it is the seat itself.
int32_t GetGameSeat(int32_t seat, int32_t localSeat, int32_t seats);

// The place in the 7-seat drawing numbering of perspective seat `x`: at a
// 7-seat table x itself; at a 4-seat table 0 -> 0 for the local player's
// widget and 1 for any other, 1 -> 3, 2 -> 4, 3 -> 6; any other x stays x.
int32_t AdjustSeatID(int32_t x, int32_t maxPlayer, bool local);

// The dealer icon's place in the 7-seat drawing numbering for the first-turn
// seat: the seat itself on a 7-seat table; on a 4-seat table the turned seat
// 0, 1, 2, 3 is drawn at 1, 3, 4, 6.
int32_t AdjustDIconPos(int32_t firstTurn, int32_t localSeat, int32_t seats);

// The turn a room state resumes, in milliseconds: only in PlayerTurn with
// time left at a seat that holds a player. A negative remaining time means
// the whole turn (`turnMillis`).
std::optional<float> ResumedTurnMillis(GameState state, float remainingSeconds, int32_t turnSeat, bool seatTaken,
                                       float turnMillis);

// Where a seat's emoticon and gift anchors lie inside the seat, by adjusted
// seat; nullopt outside 0 to 6 (the anchors stay where they are).
struct SeatAnchorPlaces {
  platform::ui::Vec2 emoticon;
  platform::ui::Vec2 gift;
};
std::optional<SeatAnchorPlaces> SeatAnchorsOf(int32_t adjustedSeat);

// The dealing order of the round's players, by their seats in `seats`: the
// first-turn seat first, then round the table in seat order. Returns indices
// into `seats`; a seat outside the table is left out.
std::vector<size_t> DealingOrder(const std::vector<int32_t>& seats, int32_t firstTurn, int32_t maxPlayer);

}  // namespace qiuqiu
