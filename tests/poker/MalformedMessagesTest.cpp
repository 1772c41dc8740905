// Every poker server message the table listens to, delivered in shapes the
// server never sends: the table logs and drops them, keeps running, and the
// next well-formed table state still seats the players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "poker/SeatingTable.h"
#include "support/MalformedBodies.h"

namespace poker::test {
namespace {

class MalformedMessagesTest : public SeatingTable {};

TEST_F(MalformedMessagesTest, EveryListenerDropsBodiesOfTheWrongShape) {
  Enter();
  DeliverTable();
  ASSERT_TRUE(SeatShown(2));
  const std::vector<std::string> events = Socket().HandlerNames();
  ASSERT_GE(events.size(), 30u);
  const auto bodies = ::test::MalformedBodies(
      {"seatid", "userid", "playerseat", "playerid", "player", "playerdata", "cardtable", "card", "players",
       "playerlist", "playersit", "pot", "bet", "raise", "credit", "dataTable", "tableInfo", "profile", "type",
       "winner", "jackpot", "code", "error", "isError", "turn", "timer", "action", "name", "msg", "emotId",
       "giftId", "sender", "receiver", "targetGameCode", "mysit", "sit", "isAutoplay"});
  for (const std::string& event : events) {
    SCOPED_TRACE(event);
    for (const auto& body : bodies) {
      // A forced leave (or a friend's table to join) ends the scene; the
      // sweep goes on at a fresh table.
      if (!rt->FindComponent<TPKNetworkManager>()) {
        Enter();
        DeliverTable();
      }
      Socket().Deliver(event, body);
      Frames(3);
    }
  }
  Frames(600);  // every step a message started runs out
  if (!rt->FindComponent<TPKNetworkManager>()) Enter();
  DeliverTable();
  EXPECT_TRUE(SeatShown(2));
  EXPECT_TRUE(SeatShown(7));
}

}  // namespace
}  // namespace poker::test
