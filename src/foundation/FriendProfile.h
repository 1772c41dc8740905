#pragma once
#include <optional>
#include <string>

#include "platform/data/Json.h"

namespace foundation {

// One friend as the game servers' "user_friends_ok" and the lobby's
// "user_friends" list them; a pending friend request or a found user is the
// same record without the table.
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
  // The keys every user entry has: "userId", "username", "avatar",
  // "isOnline" and "oauth_id" (no table; gameCode "" and tableId 0).
  static std::optional<FriendProfile> ReadUser(const platform::Json& entry, std::string* error);
};

}  // namespace foundation
