/*
 * Maps table seats to drawing places, and works out the dealing order and the time of a resumed
 * turn. Seats are first turned relative to the local player; a 4-seat table then borrows places
 * from the 7-seat drawing through kFourSeatPlaces. The functions share no changing state.
 */
#include "domino_qiuqiu/SeatRules.h"

#include <algorithm>
#include <array>

namespace qiuqiu {

namespace {

constexpr int32_t kFourSeats = 4;
constexpr int32_t kSevenSeats = 7;
constexpr std::array<int32_t, kFourSeats> kFourSeatPlaces = {1, 3, 4, 6};

}  // namespace

int32_t GetGameSeat(int32_t seat, int32_t localSeat, int32_t seats) {
  if (seats <= 0) return seat;
  // C++ keeps the sign of the dividend in %, so seats is added before the second modulo. Seat 1
  // seen from seat 3 of 7 gives -2, then 5.
  return ((seat - std::max(localSeat, 0)) % seats + seats) % seats;
}

int32_t AdjustSeatID(int32_t x, int32_t maxPlayer, bool local) {
  if (maxPlayer != kFourSeats) return x;
  if (x == 0) return local ? 0 : 1;
  if (x > 0 && x < kFourSeats) return kFourSeatPlaces[static_cast<size_t>(x)];
  return x;
}

int32_t AdjustDIconPos(int32_t firstTurn, int32_t localSeat, int32_t seats) {
  if (seats != kFourSeats) return firstTurn;
  // First turn 1 seen from seat 2 gives k = 3, drawn at 6. The local player's own seat gives place
  // 1 here, not the 0 that AdjustSeatID uses.
  const int32_t k = (firstTurn + kFourSeats - std::max(localSeat, 0)) % kFourSeats;
  if (k < 0) return firstTurn;
  return kFourSeatPlaces[static_cast<size_t>(k)];
}

std::optional<float> ResumedTurnMillis(GameState state, float remainingSeconds, int32_t turnSeat, bool seatTaken,
                                       float turnMillis) {
  if (state != GameState::PlayerTurn || turnSeat == -1 || !seatTaken) return std::nullopt;
  if (remainingSeconds < 0) return turnMillis > 0 ? std::optional<float>(turnMillis) : std::nullopt;
  if (remainingSeconds > 0) return remainingSeconds * 1000;
  return std::nullopt;
}

std::optional<SeatAnchorPlaces> SeatAnchorsOf(int32_t adjustedSeat) {
  if (adjustedSeat < 0 || adjustedSeat >= kSevenSeats) return std::nullopt;
  const float emoticonY = adjustedSeat == 3 || adjustedSeat == 4 ? 50.f : 0.f;
  const float giftX = adjustedSeat <= 3 ? -75.f : 75.f;
  return SeatAnchorPlaces{{0, emoticonY}, {giftX, 20}};
}

std::vector<size_t> DealingOrder(const std::vector<int32_t>& seats, int32_t firstTurn, int32_t maxPlayer) {
  std::vector<std::optional<size_t>> slots(maxPlayer > 0 ? static_cast<size_t>(maxPlayer) : 0);
  for (size_t i = 0; i < seats.size(); ++i) {
    if (seats[i] < 0 || seats[i] >= maxPlayer) continue;
    const auto slot = static_cast<size_t>(((seats[i] - firstTurn) % maxPlayer + maxPlayer) % maxPlayer);
    // The first entry for a seat keeps its slot and later duplicates are dropped. Seats {5, 0, 2}
    // with first turn 2 at 7 seats fill slots 3, 5 and 0, so the order is {2, 0, 1}.
    if (!slots[slot]) slots[slot] = i;
  }
  std::vector<size_t> order;
  for (const auto& s : slots)
    if (s) order.push_back(*s);
  return order;
}

}  // namespace qiuqiu
