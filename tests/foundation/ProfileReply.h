/*
 * Gives tests one fixed profile in which the language alone varies. The ten round and win counters
 * hold the distinct values 1 to 10, so a reader that mixes up two of them is caught. Chips,
 * points, gold and big wins are strings, while the counters are numbers.
 */
#pragma once
// A complete "profile_ok" reply for user "budi", as the lobby server sends it
// after a sign-in; `langCode` is the profile's language.
#include <string>

#include "platform/data/Json.h"

namespace foundation::profile_test {

// Returns a new object on each call, so a test may change its copy freely.
inline platform::Json ProfileReply(const std::string& langCode = "id") {
  platform::Json p = platform::Json::parse(R"({
    "userId": 1001, "username": "budi", "avatar": 3, "gender": 1,
    "chip": "25000", "point": "120", "gold": "15", "userType": 1, "provider": 1,
    "providerId": "", "exp": 150, "min": 100, "max": 300, "level": 3, "rank_name": "Pemula",
    "tpk_round": 1, "bgt_round": 2, "dmq_round": 3, "dms_round": 4, "dmb_round": 5,
    "tpk_win": 6, "bgt_win": 7, "dmq_win": 8, "dms_win": 9, "dmb_win": 10,
    "tpk_big_win": "100", "bgt_big_win": "200", "dmq_big_win": "300", "dms_big_win": "400", "dmb_big_win": "0",
    "tpk_fullhouse": 0, "tpk_four_kind": 0, "tpk_straight_flush": 0, "tpk_royal_flush": 0,
    "dmq_qq": 0, "dmq_big": 0, "dmq_small": 0, "dmq_twin": 0, "dmq_six": 0,
    "dms_triple": 0, "dms_quartet": 0, "dms_quintet": 0, "bgt_boom": 0, "bgt_dragon": 0,
    "isChangeGenderAvailable": true, "isChangeUsernameAvailable": false, "joinDate": "2024-01-15"
  })");
  // The literal has no `lang_code`, so this assignment adds the member.
  p["lang_code"] = langCode;
  return p;
}

}  // namespace foundation::profile_test
