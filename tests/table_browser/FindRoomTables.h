#pragma once
// Table records as the lobby server sends them, for the find-room tests.
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "table_browser/TableRecord.h"

namespace table_browser::test {

using platform::Json;

struct TableSpec {
  int id = 1;
  int playerCount = 0;
  int maxPlayer = 9;
  int timer = 0;
  std::string category = "Novice";
  std::string stake = "500";  // the big blind in poker
  std::string minBuy = "1000";
  Json players = Json::array();
};

inline Json TableJson(Game game, const TableSpec& s) {
  Json t = {{"id", s.id},         {"name", "Meja " + std::to_string(s.id)},
            {"playerCount", s.playerCount}, {"maxPlayer", s.maxPlayer},
            {"timer", s.timer},   {"minBuy", s.minBuy},
            {"maxBuy", "100000"}, {"category", s.category},
            {"players", s.players}};
  if (game == Game::TPK) {
    t["smallBlind"] = "250";
    t["bigBlind"] = s.stake;
  } else {
    t["stake"] = s.stake;
  }
  return t;
}

inline TableRecord Table(Game game, const TableSpec& s) { return *ReadTableRecord(TableJson(game, s), game); }

inline std::vector<TableRecord> Tables(Game game, const std::vector<TableSpec>& specs) {
  std::vector<TableRecord> out;
  for (const TableSpec& s : specs) out.push_back(Table(game, s));
  return out;
}

// A poker player element.
inline Json PokerPlayer(int seat, const std::string& name) {
  return {{"seatid", seat}, {"username", name}, {"avatar", 3}, {"oauth_id", ""}};
}
// A player element of the other games (found by its index).
inline Json Player(const std::string& name) { return {{"username", name}, {"avatar", 3}, {"oauth_id", ""}}; }

}  // namespace table_browser::test
