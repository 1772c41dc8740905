#pragma once
#include <optional>
#include <string>

#include "platform/data/Json.h"

namespace table_common {

// One friend as the game servers' "user_friends_ok" lists them.
struct FriendProfile {
  int userID = 0;
  std::string username;
  bool isOnline = false;
  std::string gameCode;  // "" when the friend's table is in no game
  int tableId = 0;       // 0: at no table
  int avatar = 0;
  std::string oauthId;

  FriendProfile() = default;
  FriendProfile(int userID, std::string username, bool isOnline, std::string gameCode, int tableId, int avatar,
                std::string oauthId);
  void UpdateProfile(int userID, std::string username, bool isOnline, std::string gameCode, int tableId, int avatar,
                     std::string oauthId);

  // One entry of "friends"; nullopt with the reason in `error` when a key is
  // missing or of the wrong kind. Ids are read exactly.
  static std::optional<FriendProfile> Read(const platform::Json& entry, std::string* error);
};

}  // namespace table_common
