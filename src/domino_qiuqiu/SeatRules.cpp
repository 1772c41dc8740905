#include "domino_qiuqiu/SeatRules.h"

#include <algorithm>
#include <array>

namespace qiuqiu {

namespace {

constexpr int32_t kFourSeats = 4;
constexpr std::array<int32_t, kFourSeats> kFourSeatPlaces = {1, 3, 4, 6};

}  // namespace

int32_t GetGameSeat(int32_t seat, int32_t localSeat, int32_t seats) {
  if (seats <= 0) return seat;
  return ((seat - std::max(localSeat, 0)) % seats + seats) % seats;
}

int32_t AdjustDIconPos(int32_t firstTurn, int32_t localSeat, int32_t seats) {
  if (seats != kFourSeats) return firstTurn;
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

}  // namespace qiuqiu
