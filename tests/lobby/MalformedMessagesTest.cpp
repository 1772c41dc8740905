// Every lobby server message the lobby listens to, delivered in shapes the
// server never sends: the lobby logs and drops them, keeps running and still
// answers its next well-formed message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "platform/ui/Text.h"
#include "support/MalformedBodies.h"

namespace lobby::test {
namespace {

class MalformedMessagesTest : public LobbySceneTest {};

TEST_F(MalformedMessagesTest, EveryListenerDropsBodiesOfTheWrongShape) {
  Install("TPK");
  SignedIn();
  EnterLobby();
  ASSERT_NE(ZarnUILobby::Instance(), nullptr);
  const std::vector<std::string> events = Latest()->HandlerNames();
  ASSERT_GE(events.size(), 20u);
  const auto bodies = ::test::MalformedBodies(
      {"data", "code", "errCode", "isError", "error", "msg", "message", "userId", "userid", "username", "chip",
       "gold", "point", "exp", "level", "avatar", "gender", "profile", "list", "friends", "tables", "table",
       "tableId", "gameCode", "game", "notif", "notification", "type", "id", "itemId", "item", "items", "reward",
       "day", "status", "level_name", "online", "total", "page", "version"});
  for (const std::string& event : events) {
    SCOPED_TRACE(event);
    for (const auto& body : bodies) {
      // A message may take the player out of the lobby; the sweep goes on
      // in a fresh one.
      if (!ZarnUILobby::Instance()) EnterLobby();
      Latest()->Deliver(event, body);
      Frames(3);
    }
  }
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
