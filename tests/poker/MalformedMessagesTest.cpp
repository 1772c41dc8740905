// Every poker server message the table listens to, delivered in shapes the
// server never sends: each one the table reads is logged with its event and
// dropped, the table as it was; the next well-formed table state still seats
// the players.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "poker/SeatingTable.h"
#include "support/MalformedBodies.h"

namespace poker::test {
namespace {

using platform::Json;

// What a person sees of the table and what the table keeps of the hand.
std::string Digest(TPKGameManager& g, TPKUIManager& ui, TPKNetworkManager& n) {
  std::string d;
  const auto add = [&d](const std::string& name, const std::string& value) { d += name + "=" + value + " "; };
  for (size_t s = 0; s < TPKUIManager::kSeats; ++s) {
    const TPKPlayer& p = *ui.scriptPlayerPanel[s];
    add("seat" + std::to_string(s), std::to_string(ui.playerPanel[s]->ActiveSelf()) + "/" + std::to_string(p.uid) +
                                        "/" + p.username + "/" + p.chip.ToString() + "/" + std::to_string(p.action) +
                                        "/" + std::to_string(p.isplay) + "/" + std::to_string(p.isFold));
  }
  add("hand", std::to_string(g.hand));
  add("mySeatID", std::to_string(g.mySeatID));
  add("clickSit", std::to_string(g.clickSit));
  add("buyInActive", g.buyInActive.ToString());
  for (const platform::Decimal* v : {&g.myPot, &g.tableBet, &g.playerBet, &g.tablePot, &g.raise, &g.mraise, &g.maxraise})
    add("amount", v->ToString());
  add("move", std::to_string(g.move));
  add("dealer", std::to_string(g.dealer));
  add("streets", std::to_string(g.dealtFlop) + std::to_string(g.dealtTurn) + std::to_string(g.dealtRiver));
  add("activePlayer", std::to_string(n.activePlayer));
  add("tableCards", std::to_string(n.listCardTable.size()));
  add("autoplay", std::to_string(n.isAutoplay));
  add("kicked", std::to_string(n.isPlayerKicked));
  add("playerChip", foundation::GlobalVariable::playerChip.ToString());
  return d;
}

class MalformedMessagesTest : public SeatingTable {
 protected:
  void Open() {
    Enter();
    DeliverTable();
  }
  std::string Digest() { return poker::test::Digest(Game(), View(), *Network()); }
};

TEST_F(MalformedMessagesTest, EveryListenerLogsAndDropsBodiesOfTheWrongShape) {
  Open();
  ASSERT_TRUE(SeatShown(2));
  const std::vector<std::string> events = Socket().HandlerNames();
  ASSERT_GE(events.size(), 30u);
  std::vector<std::string> ownEvents = TPKNetworkManager::ListenedEvents();
  // These act alike whatever they carry (their reason at most, or nothing):
  // no shape of theirs is a wrong one.
  const std::set<std::string> unread = {
      "ping",          "prepare_game",   "cancel_player_stand", "cancel_exit_room",   "spam_chat",
      "block_spam",    "level_up",       "room_unavailable",    "get_auth_fail",      "get_not_valid",
      "got_user_conflict", "player_banned", "get_problem_server", "get_table_full", "kick_player_fail",
      "get_list_avatar", "join_room_friend"};
  const auto bodies = ::test::MalformedBodies(
      {"seatid", "userid", "playerseat", "playerid", "player", "playerdata", "cardtable", "card", "players",
       "playerlist", "playersit", "pot", "bet", "raise", "credit", "dataTable", "tableInfo", "profile", "type",
       "winner", "jackpot", "code", "error", "isError", "turn", "timer", "action", "name", "msg", "emotId",
       "giftId", "sender", "receiver", "targetGameCode", "mysit", "sit", "isAutoplay"});
  for (const std::string& event : events) {
    const bool own = std::find(ownEvents.begin(), ownEvents.end(), event) != ownEvents.end();
    if (unread.count(event)) continue;
    for (const Json& body : bodies) {
      SCOPED_TRACE(event + " " + body.dump().substr(0, 80));
      // A forced leave (or a friend's table to join) ends the scene; the
      // sweep goes on at a fresh table.
      if (!rt->FindComponent<TPKNetworkManager>() || !InScene("TPK")) Open();
      // A body with a code is the server's error, not a wrong shape: shown
      // as a notice and dropped; "exit_room" leaves even then.
      const bool errorCode = body.is_object() && body.contains("code") && !body["code"].is_null() && body["code"] != 0;
      const std::string before = Digest();
      const size_t errorsBefore = errors.size();
      Socket().Deliver(event, body);
      Frames(3);
      if (event == "exit_room" && errorCode) {
        EXPECT_TRUE(InScene("LobbyScene"));
        continue;
      }
      ASSERT_TRUE(InScene("TPK"));
      EXPECT_EQ(Digest(), before);
      if (!own || errorCode) continue;
      const bool logged = std::any_of(errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errors.end(),
                                      [&](const std::string& line) { return line.find(" Error ] " + event + ": ") != std::string::npos; });
      EXPECT_TRUE(logged) << LogText().substr(LogText().size() > 2000 ? LogText().size() - 2000 : 0);
    }
  }
  Frames(600);  // every step a message started runs out
  if (!rt->FindComponent<TPKNetworkManager>() || !InScene("TPK")) Enter();
  DeliverTable();
  EXPECT_TRUE(SeatShown(2));
  EXPECT_TRUE(SeatShown(7));
}

}  // namespace
}  // namespace poker::test
