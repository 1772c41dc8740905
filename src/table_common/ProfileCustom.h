#pragma once
#include <optional>
#include <string>

#include "platform/data/Json.h"

namespace table_common {

// One player's profile as a game server's "request_profile_ok" gives it:
// balances, level, the rounds of every game and the running game's
// statistics and achievements.
struct ProfileCustom {
  std::string username;
  int gender = 0;  // 1 male, anything else female
  int uid = 0;
  float chip = 0;
  float koin = 0;
  float point = 0;
  int gamePlayed = 0;
  std::string startPlaying;
  float exp = 0;
  float minExp = 0;
  float maxExp = 0;
  std::string levelName;
  int level = 0;
  int winning = 0;  // never filled
  float biggestWin = 0;
  int winGame = 0;
  int totalGame = 0;
  // The running game's counters; slots a game does not use stay 0.
  int achievement1 = 0;
  int achievement2 = 0;
  int achievement3 = 0;
  int achievement4 = 0;
  int achievement5 = 0;

  ProfileCustom() = default;
  ProfileCustom(std::string username, int gender, int uid, float chip, float koin, float point, int gamePlayed,
                std::string startPlaying, float exp, float minExp, float maxExp, std::string levelName, int level,
                float biggestWin, int winGame, int totalGame, int achievement1, int achievement2, int achievement3,
                int achievement4, int achievement5);

  // The whole reply for `gameCode` ("TPK", "DMQ", "DMS" or "BGT", upper
  // case), or nullopt with the reason in `error`: a missing or mistyped key,
  // a balance that is not decimal text, a counter outside 32 bits, another
  // game code. Keys of the other games may be absent.
  static std::optional<ProfileCustom> Read(const platform::Json& body, const std::string& gameCode,
                                           std::string* error);
};

}  // namespace table_common
