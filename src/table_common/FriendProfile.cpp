/*
 * Turns one JSON entry of a friends reply into a checked record, or into an error text naming the
 * field at fault. Read tests the fields in turn and stops at the first failure, so the caller gets
 * a complete record or none. Construction and later refreshes both go through UpdateProfile.
 */
#include "table_common/FriendProfile.h"

#include <cmath>
#include <utility>

namespace table_common {
namespace json = platform::json;

FriendProfile::FriendProfile(int userID_, std::string username_, bool isOnline_, std::string gameCode_, int tableId_,
                             int avatar_, std::string oauthId_) {
  UpdateProfile(userID_, std::move(username_), isOnline_, std::move(gameCode_), tableId_, avatar_,
                std::move(oauthId_));
}

void FriendProfile::UpdateProfile(int userID_, std::string username_, bool isOnline_, std::string gameCode_,
                                  int tableId_, int avatar_, std::string oauthId_) {
  userID = userID_;
  username = std::move(username_);
  isOnline = isOnline_;
  gameCode = std::move(gameCode_);
  tableId = tableId_;
  avatar = avatar_;
  oauthId = std::move(oauthId_);
}

std::optional<FriendProfile> FriendProfile::Read(const platform::Json& entry, std::string* error) {
  // A null `error` is allowed: the caller then learns only that reading failed.
  const auto fail = [error](const char* key, const char* what) -> std::optional<FriendProfile> {
    if (error) *error = std::string("\"") + key + "\" " + what;
    return std::nullopt;
  };
  if (!entry.is_object()) {
    if (error) *error = "a friend is not an object";
    return std::nullopt;
  }
  const std::optional<int32_t> id = json::GetInt32(entry, "userId");
  if (!id) return fail("userId", "is not a 32-bit integer");
  const std::optional<std::string> name = json::GetString(entry, "username");
  if (!name) return fail("username", "is not a string");
  const std::optional<float> online = json::GetFloat(entry, "isOnline");
  // NaN and infinities are refused too, so the truncation below works on a finite number.
  if (!online || !std::isfinite(*online)) return fail("isOnline", "is not a number");
  std::string gameCode;
  // The key must be present but may be null, which reads as an empty code;
  // FriendList::InviteAddress sends that to the lobby server.
  if (!entry.contains("gameCode")) return fail("gameCode", "is missing");
  if (const platform::Json& g = entry.at("gameCode"); !g.is_null()) {
    if (!g.is_string()) return fail("gameCode", "is neither a string nor null");
    gameCode = g.get<std::string>();
  }
  const std::optional<int32_t> table = json::GetInt32(entry, "tableid");
  if (!table) return fail("tableid", "is not a 32-bit integer");
  const std::optional<int32_t> avatar = json::GetInt32(entry, "avatar");
  if (!avatar) return fail("avatar", "is not a 32-bit integer");
  const std::optional<std::string> oauth = json::GetString(entry, "oauth_id");
  if (!oauth) return fail("oauth_id", "is not a string");
  // The fraction is cut off before comparing: 1 and 1.9 count as online, while 0.9, 2 and -1 do
  // not.
  return FriendProfile(*id, *name, std::trunc(*online) == 1.f, gameCode, *table, *avatar, *oauth);
}

}  // namespace table_common
