#pragma once
// Susun round logs for the replay viewer's tests, built as the replay log
// server writes them.
#include <string>

#include <nlohmann/json.hpp>

namespace susun::test {

using nlohmann::json;

inline constexpr int kDeal = 9, kTile = 5, kPass = 6;

inline json StartPlayer(json uid, const std::string& name, json chip, int seat) {
  return {{"uid", uid}, {"username", name}, {"avatar", 2}, {"chip", chip}, {"seat", seat}};
}

inline json Start(json players, json timer = 15, json stake = 1000, int turn = 0) {
  return {{"name", "Bronze"}, {"stake", stake}, {"timer", timer}, {"turn", turn}, {"players", std::move(players)}};
}

inline json DealAct() { return {{"act", kDeal}, {"seat", -1}, {"passTo", -1}}; }
inline json TileAct(int seat, json tile, json pos) {
  return {{"act", kTile}, {"seat", seat}, {"passTo", -1}, {"card", json::array({tile})}, {"pos", pos}};
}
inline json PassAct(int seat, int passTo, json bet) {
  return {{"act", kPass}, {"seat", seat}, {"passTo", passTo}, {"bet", bet}};
}

inline json EndPlayer(int seat, int stat, json val, json fee = 0, json chip = 0, json total = 10,
                      json hand = json::array({0, 1})) {
  return {{"hand", hand}, {"seat", seat}, {"stat", stat}, {"val", val},
          {"fee", fee},   {"chip", chip}, {"type", stat == 1 ? 2 : 0}, {"total", total}};
}

inline json Reply(json start, json acts, json endPlayers) {
  return {{"log", {{"start", std::move(start)}, {"acts", std::move(acts)}, {"end", {{"players", std::move(endPlayers)}}}}}};
}

// The stand-in's logged round (susun_replay.js, round 68419): Andi (seat 0)
// passes on the empty line, Bima lays 3:3, Citra 2:3 on the left, Andi
// passes and pays Citra, Bima lays 3:6 on the right, Citra 2:2 on the left;
// Citra wins 2,000 less 100.
inline json LoggedRound() {
  return Reply(Start(json::array({StartPlayer(8102, "Bima", 15000, 1), StartPlayer(16777301, "Citra", 30000, 3),
                                  StartPlayer(8101, "Andi", 20000, 0)})),
               json::array({DealAct(), PassAct(0, 3, 1000), TileAct(1, 18, 0), TileAct(3, 14, 1), PassAct(0, 3, 1000),
                            TileAct(1, 21, 2), TileAct(3, 13, 1)}),
               json::array({EndPlayer(3, 1, 2000, 100, 30900, 8, {0, 1, 7, 8, 2}),
                            EndPlayer(0, 0, 1000, 0, 18000, 54, {25, 23, 22, 20, 16, 15, 11}),
                            EndPlayer(1, 0, 1000, 0, 14000, 48, {27, 26, 24, 12, 17})}));
}

}  // namespace susun::test
