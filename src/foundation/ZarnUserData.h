#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"

namespace foundation {

struct SocketIOEvent;

// The signed-in user, the session and the one lobby socket. Lives for the
// whole run and survives scene changes; main thread only.
struct ZarnUserData {
  static bool isLocalServer;
  static int userId;
  static std::string username;
  static std::string lang_code;  // "id" or "en" as the profile reports it
  static int avatar;
  static int gender;  // 1 male, 2 female
  static platform::Decimal chip;
  static platform::Decimal point;
  static platform::Decimal gold;
  static int userType;  // 1 account, 2 guest
  static std::string deviceId;
  static std::string deviceName;
  static int provider;  // 1 own account, 2 Facebook, 3 Google Play Games, 4 Apple
  static std::string providerId;
  static float experience;
  static float minExp;
  static float maxExp;
  static int level;
  static std::string rank;

  static int tpk_round, bgt_round, dmq_round, dms_round, dmb_round;
  static int tpk_win, bgt_win, dmq_win, dms_win, dmb_win;
  static platform::Decimal tpk_big_win, bgt_big_win, dmq_big_win, dms_big_win, dmb_big_win;
  static int tpk_fullhouse, tpk_four_kind, tpk_straight_flush, tpk_royal_flush;
  static int dmq_qq, dmq_big, dmq_small, dmq_twin, dmq_six;
  static int dms_triple, dms_quartet, dms_quintet;
  static int bgt_boom, bgt_dragon;

  static bool isChangeGenderAvailable;
  static bool isChangeUsernameAvailable;
  static std::string startedPlaying;
  static bool sTableToLobby;
  static bool newFriendRequest;
  static std::vector<nlohmann::json> listAllGame;
  static std::vector<nlohmann::json> listDailyReward;
  static bool rewardIsAvailable;
  static bool deviceRewardIsAvailable;
  static bool resetDailyReward;
  static int currentDayReward;
  static std::string todayReward;
  static bool isNewUser;
  static float rewardNewUser;
  static std::vector<nlohmann::json> requestedFriend;
  static std::map<int, std::string> AvatarsDictionary;
  static std::vector<nlohmann::json> userNotifData;
  static std::vector<nlohmann::json> paymentMethodList;
  static std::vector<nlohmann::json> paymentList;
  static bool isLoggedIn;
  // The one lobby socket; outlives scene changes.
  static std::shared_ptr<platform::SocketIO> socket;
  static int CurrenVersionStatus;  // 0 up to date, 1 update offered, 2 update required
  // The server's report of an unfinished game, kept until it is entered.
  static std::optional<SocketIOEvent> ResponseUserOnGame;

  // Restores every field to its value at app start (drops the socket
  // reference without closing it).
  static void Reset();
};

}  // namespace foundation
