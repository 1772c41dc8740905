// The wire format: every server body read whole into its record or refused
// with the key named, ids and money exact; the requests' bodies in the key
// order the server expects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "big_two/BGTMessageReader.h"
#include "big_two/BGTRequests.h"
#include "platform/data/Json.h"
#include "support/RefusedBodies.h"

namespace big_two {
namespace {

using platform::Json;
using Reader = BGTMessageReader;
using ::test::Reads;

// Hand-written JSON bodies go through the static readers of Reader, and each test checks either
// the record that comes back or the error text left in its place. Many refusal cases take a
// complete body and break one thing in it, so the named key can be put down to that one change.
// JoinRoom returns a fresh value at each call, which lets a case alter its copy without touching
// the next. The last test goes the other way, from request structs to exact text.
Json JoinRoom() {
  // 16777217 is 2 to the 24th plus 1, the first whole number a 32-bit float cannot hold; passed
  // through one it would come back as 16777216. The seats 1 and 3 differ from the array positions
  // 0 and 1, so mixing up the two shows.
  return Json::parse(R"({"turn": -1, "turn_time": 15.7, "seated": false, "players": [
      {"seat": 1, "id": 7001, "name": "Rina", "credit": 250000, "card_remain": 0, "avatar": 3, "oauth": "",
       "gift": -1},
      {"seat": 3, "id": 16777217, "name": "<b>Budi</b>", "credit": 16777217, "card_remain": 13, "avatar": 4,
       "oauth": "fb1", "gift": 2}]})");
}

TEST(ProtocolTest, TheJoinReplyKeepsIdsAndCreditsExact) {
  std::string error;
  const auto room = Reader::ReadJoinRoom(JoinRoom(), error);
  ASSERT_TRUE(room) << error;
  EXPECT_EQ(room->turn, -1);
  // The fraction is cut, not rounded: 15.7 gives 15, where rounding would give 16.
  EXPECT_EQ(room->turn_time, 15);
  ASSERT_EQ(room->players.size(), 2u);
  const JoinRoomPlayer& budi = room->players[1];
  EXPECT_EQ(budi.seat, 3);
  EXPECT_EQ(budi.id, 16777217);
  EXPECT_EQ(budi.credit.ToString(), "16777217");
  EXPECT_EQ(budi.name, "<b>Budi</b>");
  EXPECT_EQ(budi.card_remain, 13);
}

// Each row gives a label, the reader, the body and the text looked for in the error. Some rows
// hold the message with its reason, others just the key, as with timeremain.
TEST(ProtocolTest, ABodyWithAMissingOrMistypedKeyOrOutOfRangeValueIsRefusedNamingIt) {
  // Changes one key of the first player, who sits at seat 1. Giving that player seat 3 makes a
  // clash with the second one, which is how the duplicate case is built.
  const auto withPlayer = [](const char* key, Json value) {
    Json body = JoinRoom();
    body["players"][0][key] = std::move(value);
    return body;
  };
  // The body comes in by value, so erasing a key leaves the shared turn below as it was.
  const auto without = [](Json body, const char* key) {
    body.erase(key);
    return body;
  };
  // A play with two cards, so its power must be there; the pass in a later test has no cards and
  // may leave the power out.
  const Json turn = Json::parse(R"({"sit": 0, "next_turn": 1, "win": false, "card_action": [1, 14],
                                    "last_action": [1, 1, 0, 1], "boom": false, "card_power": 102})");
  ::test::ExpectRefused({
      {"not an object", Reads(Reader::ReadJoinRoom), Json::array(), "body: expected an object"},
      {"no players", Reads(Reader::ReadJoinRoom), without(JoinRoom(), "players"), "players: missing"},
      {"a player without its gift", Reads(Reader::ReadJoinRoom), [&] {
         Json b = JoinRoom();
         b["players"][0].erase("gift");
         return b;
       }(),
       "players[0].gift: missing"},
      {"a seat outside 0 to 3", Reads(Reader::ReadJoinRoom), withPlayer("seat", 4), "seat 4 outside 0 to 3"},
      {"a seat listed twice", Reads(Reader::ReadJoinRoom), withPlayer("seat", 3), "listed twice"},
      {"an id through a float", Reads(Reader::ReadJoinRoom), withPlayer("id", 7001.5), "players[0].id"},
      {"a credit as a word", Reads(Reader::ReadJoinRoom), withPlayer("credit", "many"), "players[0].credit"},
      {"a turn outside the table", Reads(Reader::ReadJoinRoom), [] {
         // Seat 7 is refused, while the -1 of the unchanged reply is accepted, so the check cannot
         // be a plain 0 to 3.
         Json b = JoinRoom();
         b["turn"] = 7;
         return b;
       }(),
       "turn: seat 7"},
      {"a play without its power", Reads(Reader::ReadTurnAction), without(turn, "card_power"), "card_power: missing"},
      {"a card outside 1 to 52", Reads(Reader::ReadTurnAction), [&] {
         // The bad card stands second, and the error gives its position counted from 0:
         // card_action[1].
         Json b = turn;
         b["card_action"] = {1, 53};
         return b;
       }(),
       "card_action[1]: card 53 outside 1 to 52"},
      {"a sit into seat 5", Reads(Reader::ReadJoinTable), Json{{"mysit", 5}}, "mysit: seat 5"},
      {"a broadcast without its player", Reads(Reader::ReadJoinTable),
       Json{{"broadcast", true}, {"username", "Rina"}}, "seatid: missing"},
      {"a running round without its field", Reads(Reader::ReadJoinTable), Json{{"turn", 2}},
       "field_power: missing"},
      {"a login answer's chip as a number", Reads(Reader::ReadPlayerChip), Json{{"player", {{"chip", 5000}}}},
       "player.chip: expected decimal text"},
      {"a chat without text", Reads(Reader::ReadChat), Json{{"sit", 1}, {"newchat", ""}}, "newchat: empty"},
      {"a gift to seat 9", Reads(Reader::ReadSendGift),
       Json::parse(R"({"sender": 0, "receiver": [1, 9], "gift": {"id": 3, "category_id": 4, "image_version": 1}})"),
       "receiver[1]: seat 9"},
      {"a table of five", Reads(Reader::ReadTable),
       Json::parse(R"({"version": "1", "table": {"name": "A", "stake": 100, "timer": 7, "max_player": 5,
                       "min_buy": 1000, "max_buy": 5000, "roundid": 0}})"),
       "table.max_player: 5 seats"},
      {"five seats of chips", Reads(Reader::ReadUpdateChipTable), Json{{"chip", {1, 2, 3, 4, 5}}},
       "chip: 5 entries"},
      {"an avatar without its path", Reads(Reader::ReadAvatars), Json::parse(R"([{"id": 1, "path": "a.jpg"},
                                                                                  {"id": 2}])"),
       "[1].path: missing"},
      {"a hand of 14", Reads(Reader::ReadRoundStart),
       Json{{"hands", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}}, "hands: 14 cards"},
      {"a count-down of a day", Reads(Reader::ReadSyncTime), Json{{"turnaction", -1}, {"timeremain", 86400}},
       "timeremain"},
  });
}

// Chips, stakes and buy-ins are never below zero: a body with one is refused
// naming the amount. A round end's credits are wins and losses: they may be.
TEST(ProtocolTest, ANegativeChipStakeOrBuyInIsRefusedNamingIt) {
  // The debt is put on the second player, so the error must give position 1 and not the first
  // entry's.
  Json owing = JoinRoom();
  owing["players"][1]["credit"] = -1;
  const auto table = [](const char* key, Json value) {
    // Apart from the replaced key the body stays within bounds, with four seats at most, so the
    // refusal comes from the negative amount.
    Json body = Json::parse(R"({"version": "1", "table": {"name": "A", "stake": 100, "timer": 7, "max_player": 4,
                                "min_buy": 1000, "max_buy": 5000, "roundid": 0}})");
    body["table"][key] = std::move(value);
    return body;
  };
  ::test::ExpectRefused({
      {"a seat's chips on joining", Reads(Reader::ReadJoinRoom), owing, "players[1].credit: -1 is negative"},
      {"a new seat's chips", Reads(Reader::ReadJoinTable),
       Json{{"broadcast", true}, {"username", "Rina"}, {"seatid", 1}, {"userid", 7001}, {"chip", -5},
            {"card_remain", 0}, {"avatar", 3}, {"oauth", ""}},
       "chip: -5 is negative"},
      {"the balance at the login", Reads(Reader::ReadPlayerChip), Json{{"player", {{"chip", "-5"}}}},
       "player.chip: -5 is negative"},
      {"the balance outside the table", Reads(Reader::ReadUpdatePlayerChip), Json{{"player_chip", "-0.50"}},
       "player_chip: -0.50 is negative"},
      {"a play-now buy-in", Reads(Reader::ReadPlayNow), Json{{"buyin", -20000}, {"tableid", 31}},
       "buyin: -20000 is negative"},
      {"the stake", Reads(Reader::ReadTable), table("stake", -100), "table.stake: -100 is negative"},
      {"the lowest buy-in", Reads(Reader::ReadTable), table("min_buy", -1000), "table.min_buy: -1000 is negative"},
      {"the highest buy-in", Reads(Reader::ReadTable), table("max_buy", -5000), "table.max_buy: -5000 is negative"},
      {"a seat's chips at the table", Reads(Reader::ReadUpdateChipTable), Json{{"chip", {0, -1500, 0, 0}}},
       "chip[1]: -1500 is negative"},
  });
}

TEST(ProtocolTest, OptionalKeysReadAsTheServerMeansThem) {
  std::string error;
  // A pass carries no power; a chat without a seat is the table's own line.
  const auto pass = Reader::ReadTurnAction(
      Json::parse(R"({"sit": 2, "next_turn": 3, "win": false, "card_action": [], "last_action": [1, 1, 0, 1],
                      "boom": false, "card_power": "x"})"),
      error);
  ASSERT_FALSE(pass) << "a mistyped key is refused even where it is not read";
  // The same pass without card_power is accepted, and the record then holds 0; an empty
  // last_action is accepted as well.
  const auto plainPass = Reader::ReadTurnAction(
      Json::parse(R"({"sit": 2, "next_turn": 3, "win": false, "card_action": [], "last_action": [], "boom": false})"),
      error);
  ASSERT_TRUE(plainPass) << error;
  EXPECT_EQ(plainPass->card_power, 0);
  const auto chat = Reader::ReadChat(Json{{"newchat", "hi"}}, error);
  ASSERT_TRUE(chat) << error;
  // -1 marks the missing seat; 0 could not, being a real seat.
  EXPECT_EQ(chat->sit, -1);
  // "broadcast" counts by its presence, whatever its value.
  const auto watcher = Reader::ReadJoinTable(Json{{"broadcast", false}, {"username", "Rina"}}, error);
  ASSERT_TRUE(watcher) << error;
  // Presence and value are kept apart: the key is there with false, so the flag is true while the
  // value is false.
  EXPECT_TRUE(watcher->broadcastPresent);
  EXPECT_FALSE(*watcher->broadcast);
  const auto chip = Reader::ReadUpdatePlayerChip(Json{{"player_chip", "16777217.50"}}, error);
  ASSERT_TRUE(chip) << error;
  // Text goes in and comes out digit for digit, the closing zero included.
  EXPECT_EQ(chip->ToString(), "16777217.50");
  const auto end = Reader::ReadRoundEnd(Json::parse(R"({"credits": [16777217, -1, "-5000.25", -1],
                                                        "total_fee": 0.1, "winner_cards": [1, 2, 3]})"),
                                        error);
  ASSERT_TRUE(end) << error;
  EXPECT_EQ(end->credits[0].ToString(), "16777217");
  EXPECT_EQ(end->credits[2].ToString(), "-5000.25");
  // The fee arrives as a JSON number; it must print as 0.1, without the tail a binary fraction
  // could bring in.
  EXPECT_EQ(end->total_fee.ToString(), "0.1");
}

TEST(ProtocolTest, RequestsGoOutWithTheirKeysInTheServersOrder) {
  using platform::JsonRecord;
  // Fields left unset still go out, with their defaults: type 1, admin false and empty sessionid
  // and userkey.
  JoinRoomRequest join;
  join.userid = 16777217;
  join.deviceId = "dev";
  join.guid = "g";
  join.lang_code = "id";
  JoinTableRequest sit;
  sit.tableid = 31;
  sit.seatid = 2;
  // A Decimal leaves as quoted text, so 5000.50 keeps both its decimals on the wire.
  sit.buyin = platform::Decimal::FromText("5000.50");
  sit.auto_buyin = true;
  TurnActionRequest play;
  // Both lists take the same cards in the order given: 52 before 13 stays that way, unsorted.
  play.sendcardaction = play.cards = {52, 13};
  // Texts are compared rather than parsed values, because two JSON objects with their keys in
  // another order could compare equal.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {JsonRecord::ToText(join),
       R"({"type":1,"admin":false,"userid":16777217,"sessionid":"","userkey":"","deviceId":"dev","guid":"g",)"
       R"("lang_code":"id"})"},
      {JsonRecord::ToText(ConnectAdminRequest{"admin", "pw", 31}),
       R"({"username":"admin","password":"pw","tableid":31})"},
      {JsonRecord::ToText(sit), R"({"tableid":31,"seatid":2,"buyin":"5000.50","auto_buyin":true})"},
      {JsonRecord::ToText(play), R"({"sendcardaction":[52,13],"cards":[52,13],"idle":false})"},
      {JsonRecord::ToText(TurnActionRequest{}), R"({"sendcardaction":[],"cards":[],"idle":false})"},
      {JsonRecord::ToText(AutoPlayRequest{true}), R"({"auto":true})"},
      {JsonRecord::ToText(PlayNowRequest{{16777217, 5}}), R"({"listtableid":[16777217,5]})"},
      {JsonRecord::ToText(SendGiftRequest{7, 1, {0, 1, 2, 3}}), R"({"id":7,"sender":1,"receiver":[0,1,2,3]})"},
      {JsonRecord::ToText(SendEmoticonRequest{9, 2}), R"({"id":9,"sender":2})"},
      {JsonRecord::ToText(DisconnectRequest{}), R"({"message":"force disconnect client"})"},
      {JsonRecord::ToText(ProfileRequest{"16777217"}), R"({"requestUserId":"16777217"})"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace big_two
