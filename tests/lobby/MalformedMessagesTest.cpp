// Every lobby server message the lobby listens to, delivered in shapes the
// server never sends: the lobby's readers log each as an error and drop it
// with the stored state as it was, the lobby keeps running and still
// answers its next well-formed message.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "platform/ui/Text.h"
#include "support/MalformedBodies.h"

namespace lobby::test {
namespace {

// Listeners on the lobby socket that do not read their body, or hand it to
// a screen that is not the lobby's (the shop and the purchase manager have
// stand-ins here; friend-table joining, invitations and the player report
// are the foundation's), or to a list that drops it with a debug line while
// its tab is not shown.
const std::set<std::string> kNotLobbyReaders = {
    "login_from_game", "add_friend_fail", "auth_fail", "delete_ok", "change_password_ok", "block_spam",
    "get_promo", "user_notif_fail", "verify_purchase_fail",
    "item_gold", "item_point", "purchase_gold", "cancel_purchase_gold", "purchase_item_ok", "purchase_item_fail",
    "purchase_chip_ok", "purchase_chip_fail", "chip_history", "gold_history", "point_history", "get_province",
    "get_city", "pre_purchase", "purchase_verified", "item_cash",
    "join_room_friend", "user_invite", "invite_player", "report_player",
    "user_friends", "found_user"};

// Bodies of these shapes are well formed for their event: the pushed friend
// request keeps any object as the user record it is, an empty array is an
// empty avatar catalogue, an integer error code is a password failure.
bool WellFormed(const std::string& event, const Json& body) {
  if (event == "friend_request") return body.is_object();
  if (event == "get_list_avatar") return body == Json::array();
  if (event == "change_password_fail") return body.is_object() && body.value("errCode", Json()).is_number_integer();
  return false;
}

// What a dropped message must leave as it was.
struct Stored {
  std::string chip, gold, point, session, userKey, guid, username;
  int64_t tableId = 0;
  std::string buyIn;
  size_t requests = 0;
  size_t sceneLoads = 0;
  bool operator==(const Stored&) const = default;
};

class MalformedMessagesTest : public LobbySceneTest {
 protected:
  Stored Now() {
    return {ZarnUserData::chip.ToString(),
            ZarnUserData::gold.ToString(),
            ZarnUserData::point.ToString(),
            prefs->GetString(SettingKeys::session_id),
            prefs->GetString(SettingKeys::user_key),
            prefs->GetString(SettingKeys::guid),
            ZarnUserData::username,
            prefs->GetInt(SettingKeys::table_id),
            GlobalVariable::buyIn.ToString(),
            ZarnUserData::requestedFriend.size(),
            static_cast<size_t>(rt->SceneLoadCount())};
  }
};

TEST_F(MalformedMessagesTest, EveryListenerDropsBodiesOfTheWrongShape) {
  Install("TPK");
  ZarnUserData::requestedFriend = {Json{{"userId", 1002}, {"username", "siti"}}};
  prefs->SetInt(SettingKeys::table_id, 9);
  SignedIn();
  EnterLobby();
  ASSERT_NE(ZarnUILobby::Instance(), nullptr);
  const std::vector<std::string> events = Latest()->HandlerNames();
  ASSERT_GE(events.size(), 46u);
  const auto bodies = ::test::MalformedBodies(
      {"data", "code", "errCode", "isError", "error", "msg", "message", "userId", "userid", "username", "chip",
       "gold", "point", "exp", "level", "avatar", "gender", "profile", "list", "friends", "tables", "table",
       "tableId", "gameCode", "game", "notif", "notification", "type", "id", "itemId", "item", "items", "reward",
       "day", "status", "level_name", "online", "total", "page", "version"});
  size_t checked = 0;
  for (const std::string& event : events) {
    SCOPED_TRACE(event);
    const bool reader = !kNotLobbyReaders.count(event);
    for (const auto& body : bodies) {
      SCOPED_TRACE(body.dump());
      // A message may take the player out of the lobby; the sweep goes on
      // in a fresh one.
      if (!ZarnUILobby::Instance()) EnterLobby();
      const Stored before = Now();
      const size_t errorsBefore = errors.size();
      Latest()->Deliver(event, body);
      Frames(3);
      if (!reader || WellFormed(event, body)) continue;
      ++checked;
      EXPECT_GT(errors.size(), errorsBefore) << "dropped without an error line";
      // The reconnect reply keeps what it read before the bad member, as
      // that reply is specified; here that is at most the balances.
      Stored after = Now();
      if (event == "user_reconnect_ok") after.chip = before.chip, after.gold = before.gold, after.point = before.point;
      EXPECT_TRUE(after == before) << "the stored state changed";
    }
  }
  EXPECT_GT(checked, 300u);
  Frames(600);
  if (!ZarnUILobby::Instance()) EnterLobby();
  ASSERT_NE(ZarnUILobby::Instance(), nullptr);
  // The profile refresh still rewrites the balance.
  Latest()->Deliver("update_user_profile",
                    ProfileRefresh({{"chip", "98765"}, {"point", "7"}, {"gold", "3"}, {"exp", 250}, {"tpk_round", 1},
                                    {"min", 200}, {"max", 400}, {"rank_name", "Bintang"}, {"level", 7}},
                                   0, "0"));
  Frames(1, 10);
  EXPECT_EQ(ZarnUserData::chip, platform::Decimal(98765));
  EXPECT_EQ(Lobby().layout.txtChip->text, ZarnHelperFunction::convertChip(platform::Decimal(98765)));
}

}  // namespace
}  // namespace lobby::test
