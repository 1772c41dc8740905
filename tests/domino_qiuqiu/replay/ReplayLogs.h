/*
 * Builds replies from the inside out: player records go into Start, acts into an array, end
 * players into Reply, which nests all three under "log". Nothing is checked here, and amounts are
 * plain json, so a test can pass a fraction, a string or an impossible value and leave the verdict
 * to the reader.
 */
#pragma once
// Round logs for the replay viewer's tests, built as the replay log server
// writes them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qiuqiu::test {

using nlohmann::json;

inline constexpr int kDeal = 9, kCheck = 2, kCall = 1, kRaise = 3, kAllIn = 10, kFold = 4;

inline json StartPlayer(int uid, const std::string& name, json chip, int seat, json hand = {0, 1, 2, 3}) {
  return {{"uid", uid}, {"username", name}, {"chip", chip}, {"seat", seat}, {"avatar", 1}, {"hand", hand}};
}

inline json Start(json players, json timer = 10, int maxPlayer = 7, json jp = 1000) {
  return {{"jp", jp},     {"maxPlayer", maxPlayer}, {"stake", 100},          {"name", "Ruby"},
          {"timer", timer}, {"turn", 0},              {"players", std::move(players)}};
}

inline json Act(int code) { return {{"act", code}}; }
// The overloads leave out keys and do not write null, so a raise built with this one really lacks
// its bet.
inline json Act(int code, int seat, json chip) { return {{"act", code}, {"seat", seat}, {"chip", chip}}; }
inline json Act(int code, int seat, json chip, json bet) {
  return {{"act", code}, {"seat", seat}, {"chip", chip}, {"bet", bet}};
}

// val is the pot before the fee: 4,000 with a fee of 200 is logged as a win of 3.8K.
inline json EndPlayer(int seat, int stat, json val = 0, json fee = 0, json chip = 0, json jp = 0) {
  return {{"seat", seat}, {"stat", stat}, {"val", val}, {"fee", fee}, {"chip", chip}, {"jp", jp}};
}

inline json Reply(json start, json acts, json endPlayers) {
  return {{"log", {{"start", std::move(start)}, {"acts", std::move(acts)}, {"end", {{"players", std::move(endPlayers)}}}}}};
}

// Four players at seats 0 to 3.
inline json FourPlayers() {
  return json::array({StartPlayer(11, "Ana", 5000, 0, {0, 1, 2, 3}), StartPlayer(12, "Bea", 5000, 1, {4, 5, 6, 7}),
                      StartPlayer(13, "Cai", 5000, 2, {8, 9, 10, 11}), StartPlayer(14, "Dan", 5000, 3, {12, 13, 14, 15})});
}

// The four-player round of the acts 9 four times, 2 four times, twice over.
inline json ChecksActs() {
  // Sixteen acts: deals at 0 to 3 and 8 to 11, checks at 4 to 7 and 12 to 15. Tests address them
  // by these indices.
  json acts = json::array();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4; ++i) acts.push_back(Act(kDeal));
    for (int seat = 0; seat < 4; ++seat) acts.push_back(Act(kCheck, seat, 4900));
  }
  return acts;
}

inline json ChecksReply() {
  return Reply(Start(FourPlayers()), ChecksActs(), json::array({EndPlayer(0, 1, 400, 20, 4900)}));
}

}  // namespace qiuqiu::test
