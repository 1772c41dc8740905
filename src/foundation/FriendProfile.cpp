/*
 * Builds friend records from JSON, refusing an entry at its first bad field. ReadUser checks the
 * fields that every user entry must have, and Read extends its result with the game code and
 * table. Failures return nullopt and put the reason into the optional error text, which these
 * functions leave alone on success.
 */
#include "foundation/FriendProfile.h"

#include <cmath>
#include <utility>

namespace foundation {
namespace json = platform::json;

FriendProfile::FriendProfile(int userID_, std::string username_, bool isOnline_, std::string gameCode_, int tableId_,
                             int avatar_, std::string oauthId_) {
  UpdateProfile(userID_, std::move(username_), isOnline_, std::move(gameCode_), tableId_, avatar_,
                std::move(oauthId_));
}

// Overwrites every field, so nothing of the former profile survives; the constructor uses it too.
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

namespace {

// The caller may pass a null error pointer when it does not want the reason.
std::optional<FriendProfile> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}
std::optional<FriendProfile> Fail(std::string* error, const char* key, const char* what) {
  return Fail(error, std::string("\"") + key + "\" " + what);
}

}  // namespace

std::optional<FriendProfile> FriendProfile::ReadUser(const platform::Json& entry, std::string* error) {
  if (!entry.is_object()) return Fail(error, "a user entry is not an object");
  const std::optional<int32_t> id = json::GetInt32(entry, "userId");
  if (!id) return Fail(error, "userId", "is not a 32-bit integer");
  const std::optional<std::string> name = json::GetString(entry, "username");
  if (!name) return Fail(error, "username", "is not a string");
  const std::optional<float> online = json::GetFloat(entry, "isOnline");
  // Infinity and NaN are refused here, so the cut below works on a real number.
  if (!online || !std::isfinite(*online)) return Fail(error, "isOnline", "is not a number");
  const std::optional<int32_t> avatar = json::GetInt32(entry, "avatar");
  if (!avatar) return Fail(error, "avatar", "is not a 32-bit integer");
  const std::optional<std::string> oauth = json::GetString(entry, "oauth_id");
  if (!oauth) return Fail(error, "oauth_id", "is not a string");
  // The online value is cut toward zero before the comparison: 1.9 counts as online, 0.9 and 2 do
  // not. The empty game code and table 0 stand until Read fills them.
  return FriendProfile(*id, *name, std::trunc(*online) == 1.f, "", 0, *avatar, *oauth);
}

// ReadUser goes first, which also proves that the entry is an object before its keys are looked
// up.
std::optional<FriendProfile> FriendProfile::Read(const platform::Json& entry, std::string* error) {
  std::optional<FriendProfile> user = ReadUser(entry, error);
  if (!user) return std::nullopt;
  // The key must be present, but its value may be null; the game code then stays "" as ReadUser
  // left it.
  if (!entry.contains("gameCode")) return Fail(error, "gameCode", "is missing");
  if (const platform::Json& g = entry.at("gameCode"); !g.is_null()) {
    if (!g.is_string()) return Fail(error, "gameCode", "is neither a string nor null");
    user->gameCode = g.get<std::string>();
  }
  const std::optional<int32_t> table = json::GetInt32(entry, "tableid");
  if (!table) return Fail(error, "tableid", "is not a 32-bit integer");
  user->tableId = *table;
  return user;
}

}  // namespace foundation
