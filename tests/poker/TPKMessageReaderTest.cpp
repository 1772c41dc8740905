// The poker server's messages as records, and the records the table sends,
// as values: no scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/JsonRecord.h"
#include "poker/TPKMessageReader.h"
#include "support/RefusedBodies.h"

namespace poker {
namespace {

using platform::Json;
using platform::JsonRecord;
using NM = TPKNetworkManager;
using R = TPKMessageReader;
using ::test::Reads;

// Each record is filled by position and compared as one exact string, so key spelling, key order
// and number format all count. Spelling differs between messages: room_sync writes "sessionid" and
// "tableid", user_chip writes "sessionId" and "tableId". Reordering the fields of a record
// therefore changes both these initializers and the text sent.
TEST(TPKRequestBodies, AreWrittenWithTheirKeysInOrder) {
  // The uid of 0 is still written as "uid":0; a zero is not a reason to leave the key out.
  NM::DataStartJSON chip{"s", "k", 0, 12};
  // The two Decimal amounts go out as quoted text, "0" and "500", while the seat stays a bare
  // number. The seat of -1 is written as it stands.
  NM::JoinGameJSON join{-1, platform::Decimal(0), platform::Decimal::FromText("500")};
  // 123456789 needs more than the 24 significant bits of a float, which would round it to
  // 123456792. The expected 123456789.0 holds the amount to double precision, and the ".0" shows
  // that a whole double keeps its fraction.
  NM::BetActionJSON raise{"BET", "RAISE", 123456789, 300.5};
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold (it would become 16777216),
  // so it shows up an id that passes through a float. The receiver list keeps its nine places: ids
  // stand at index 1 and 7, and the other places are sent as -1, not dropped.
  NM::DataGiftJSON gift{16777217, 3, 2, {-1, 16777217, -1, -1, -1, -1, -1, 5002, -1}};
  const struct {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"room_sync", JsonRecord::ToText(NM::DataSyncJSON{"s", "k", 12, 16777217, "g", "d", "m", "US_en"}),
       R"({"sessionid":"s","userkey":"k","tableid":12,"userid":16777217,"guid":"g","deviceId":"d","deviceName":"m","langCode":"US_en"})"},
      {"user_chip", JsonRecord::ToText(chip), R"({"sessionId":"s","userKey":"k","uid":0,"tableId":12})"},
      {"playerjoin_listener", JsonRecord::ToText(join), R"({"seat":-1,"autoBuyin":"0","buyin":"500"})"},
      {"exit_game while watching", JsonRecord::ToText(NM::LeaveGameJSON{}), R"({"sit":-1})"},
      {"turnaction_listener", JsonRecord::ToText(raise),
       R"({"action":"BET","typeAction":"RAISE","betAmount":123456789.0,"amount":300.5})"},
      {"turnaction_listener check", JsonRecord::ToText(NM::BetActionJSON{"CHECK", "", 0, 0}),
       R"({"action":"CHECK","typeAction":"","betAmount":0.0,"amount":0.0})"},
      {"player_chat", JsonRecord::ToText(NM::DataChatJSON{"halo \"semua\""}), R"({"msg":"halo \"semua\""})"},
      {"player_emoticon", JsonRecord::ToText(NM::DataEmotJSON{4}), R"({"emotId":4})"},
      {"player_gift", JsonRecord::ToText(gift),
       R"({"sender":16777217,"giftId":3,"category":2,"receiver":[-1,16777217,-1,-1,-1,-1,-1,5002,-1]})"},
      {"request_profile", JsonRecord::ToText(NM::OpenProfile{"s", "k", 5002}),
       R"({"sessionId":"s","userKey":"k","requestUserId":5002})"},
  };
  // EXPECT rather than ASSERT lets the remaining messages be compared after a mismatch, and the
  // name tells which one failed.
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

// Builds a full seat record. The credit is taken as Json so that a caller can pass a whole number,
// a fraction or a negative amount and have it reach the reader in that form.
Json Player(int userid, int seat, Json credit) {
  return {{"userid", userid}, {"seatid", seat}, {"credit", credit}, {"name", "p"}, {"isplay", 1}};
}

// Sends one state through ReadSync with amounts both as text and as numbers. The seats come from
// keys of the form "playerN"; two of the nine are present, so the list has two entries and its
// index is not the seat number.
TEST(TPKMessageReader, TheTableStateReadsThePresentSeatsInOrderWithExactIdsAndMoney) {
  // player7 is written ahead of player2 here, yet the result below must start with seat 2.
  const Json sync = {{"version", "1.2"},
                     {"dataTable",
                      {{"maxplayer", 9},
                       {"minbuy", "1000"},
                       {"maxbuy", "100000.50"},
                       {"jackpot", "98765432109876.25"},
                       {"bb", 100},
                       {"timer", 15},
                       {"currentTimerRemaining", -1},
                       {"dealer", 2},
                       {"turn", -1}}},
                     {"player7", Player(5002, 7, 25000.5)},
                     {"player2", Player(16777217, 2, 123456789)}};
  std::string error;
  // The reader returns an empty result on a refused body and puts the reason in error, so the
  // result must be tested before it is dereferenced.
  auto state = R::ReadSync(sync, error);
  ASSERT_TRUE(state) << error;
  // A fatal check, because the lines below index players[0] and players[1].
  ASSERT_EQ(state->players.size(), 2u);
  EXPECT_EQ(state->players[0].seatid, 2);
  // 16777217 would come back as 16777216 if the id had passed through a float.
  EXPECT_EQ(state->players[0].userid, 16777217);
  EXPECT_EQ(state->players[0].credit.ToString(), "123456789");
  EXPECT_EQ(state->players[1].seatid, 7);
  EXPECT_EQ(state->players[1].credit.ToString(), "25000.5");
  // The trailing zero of "100000.50" survives, which it would not if the text were turned into a
  // binary number and printed again.
  EXPECT_EQ(state->dataTable.maxbuy.ToString(), "100000.50");
  EXPECT_EQ(state->dataTable.jackpot.ToString(), "98765432109876.25");
  // bb was sent as the number 100 and minbuy as the text "1000"; both forms are accepted for
  // money.
  EXPECT_EQ(state->dataTable.bb.ToString(), "100");
  EXPECT_EQ(state->version, "1.2");
  EXPECT_EQ(state->dataTable.nametable, "") << "absent keys stay empty";
}

// ReadTurnAction chooses what to read by dataTable.hand: 12 fills showdown from the player
// records, 13 fills pots and msg, and 7 is taken without either. ReadJoin is a separate reader
// with its own keys, checked at the end.
TEST(TPKMessageReader, TheHandMessagesReadByPhase) {
  std::string error;
  // The five entries of "hand" are the most a showdown accepts; six are refused in the next test.
  // The player record carries its seat again in "seatid", beside the number in its key.
  const Json showdown = {{"dataTable", {{"hand", 12}}},
                         {"player4", {{"seatid", 4}, {"card", {1, 14}}, {"hand", {1, 14, 27, 40, 5}},
                                      {"typecard", "Four of a Kind"}, {"win", 1500}}}};
  auto turn = R::ReadTurnAction(showdown, error);
  ASSERT_TRUE(turn) << error;
  ASSERT_EQ(turn->showdown.size(), 1u);
  EXPECT_EQ(turn->showdown[0].typecard, "Four of a Kind");

  // The innermost braces form an object and the pair around it an array with one element, so pots
  // must have size 1. {16777217, 5002} stays an array because its items are not key and value
  // pairs. The amounts fit together: 600 less the fee of 6 leaves 594, and half of that is the win
  // of 297.
  const Json payout = {{"dataTable", {{"hand", 13}, {"msg", "GAME_MSG_ALLFOLD"},
                                      {"winbetarray", {{{"uids", {16777217, 5002}}, {"totalBet", 600}, {"totalFee", 6}}}}}},
                       {"player2", {{"seatid", 2}, {"userid", 16777217}, {"typewin", "Split"}, {"win", 297}}}};
  turn = R::ReadTurnAction(payout, error);
  ASSERT_TRUE(turn) << error;
  ASSERT_EQ(turn->pots.size(), 1u);
  // Compared as a whole vector, so the order of the winners' ids counts as well as their values.
  EXPECT_EQ(turn->pots[0].uids, (std::vector<int32_t>{16777217, 5002}));
  EXPECT_EQ(turn->msg, "GAME_MSG_ALLFOLD");

  // A phase the betting state does not carry reads as the phase alone.
  turn = R::ReadTurnAction({{"dataTable", {{"hand", 7}, {"turn", 99}}}}, error);
  // Turn 99 is far outside the seats 0 to 8, and the body is still accepted: in phase 7 that key
  // does not decide whether the message reads.
  ASSERT_TRUE(turn) << error;
  EXPECT_EQ(turn->hand, 7);

  // playersit says 3 while the list has two entries, one of them usable, so the count is not held
  // against the list. With mysit present, currentchip is required too; leaving it out is refused
  // in the next test.
  const Json join = {{"playersit", 3},
                     {"playerlist", {{{"name", "nobody"}},
                                     {{"playerseat", 4}, {"name", "Budi"}, {"playerid", 1001}, {"credit", 500}}}},
                     {"mysit", 4},
                     {"currentchip", 49500}};
  auto joined = R::ReadJoin(join, error);
  ASSERT_TRUE(joined) << error;
  // An entry with no playerseat is passed over, but an entry with a seat out of range, such as 9,
  // makes ReadJoin refuse the whole body.
  ASSERT_EQ(joined->entries.size(), 1u) << "the entry without a seat is skipped";
  EXPECT_EQ(joined->entries[0].seat, 4);
  EXPECT_EQ(joined->mysit, 4);
  EXPECT_EQ(joined->currentchip.ToString(), "49500");
}

// A row holds a name, the reader, the body and text expected in the error; some rows give path and
// reason, others just a part such as "giftId". Several values sit right at a limit: seat 9 is the
// first past 8, card 53 the first past 52, and 4294967296 is 2^32, which would wrap to 0 in 32
// bits. The count of community cards depends on the phase, so two cards are refused in phase 5.
TEST(TPKMessageReader, RefusesWhatTheTableCannotUse) {
  // A table part with just maxplayer is enough for ReadSync, so the rows that use it are refused
  // for their player record and not for the table.
  const Json table = {{"maxplayer", 9}};
  ::test::ExpectRefused({
      {"seat 9", Reads(R::ReadSync), {{"dataTable", table}, {"player0", {{"seatid", 9}}}},
       "player0.seatid: seat 9 outside 0 to 8"},
      {"seat -1 of a player", Reads(R::ReadSync), {{"dataTable", table}, {"player0", {{"seatid", -1}}}},
       "player0.seatid: seat -1 outside 0 to 8"},
      {"record without a seat", Reads(R::ReadSync), {{"dataTable", table}, {"player5", {{"userid", 3}}}},
       "player5.seatid: missing"},
      {"no table state", Reads(R::ReadSync), {{"player0", {{"seatid", 0}}}}, "dataTable: missing"},
      {"six seats", Reads(R::ReadSync), {{"dataTable", {{"maxplayer", 6}}}}, "dataTable.maxplayer: 6 seats"},
      {"user id through a string", Reads(R::ReadSync), {{"dataTable", table}, {"player1", {{"seatid", 1}, {"userid", "x"}}}},
       "player1.userid: expected an integer"},
      {"user id beyond 32 bits", Reads(R::ReadSync),
       {{"dataTable", table}, {"player1", {{"seatid", 1}, {"userid", 4294967296}}}}, "player1.userid"},
      {"a timer of a year", Reads(R::ReadSync), {{"dataTable", {{"maxplayer", 9}, {"timer", 31536000}}}},
       "dataTable.timer"},
      {"hole card 53", Reads(R::ReadPlayerCard), {{"player", {{"userid", 1}, {"card", {53, 1}}}}},
       "player.card[0]: card 53 outside 0 to 52"},
      {"one hole card", Reads(R::ReadPlayerCard), {{"player", {{"userid", 1}, {"card", {5}}}}}, "player.card: 1 cards"},
      {"flop of two", Reads(R::ReadTableCard), {{"dataTable", {{"hand", 5}, {"cardtable", {1, 2}}}}},
       "dataTable.cardtable: 2 cards in phase 5"},
      {"community card -1", Reads(R::ReadTableCard), {{"dataTable", {{"hand", 7}, {"cardtable", {-1}}}}},
       "card -1 outside 0 to 52"},
      {"showdown of six cards", Reads(R::ReadTurnAction),
       {{"dataTable", {{"hand", 12}}}, {"player1", {{"seatid", 1}, {"hand", {1, 2, 3, 4, 5, 6}}}}},
       "player1.hand: 6 cards, at most 5"},
      {"payout without pots", Reads(R::ReadTurnAction), {{"dataTable", {{"hand", 13}}}}, "dataTable.winbetarray: missing"},
      {"no playerdata", Reads(R::ReadPlayerAction), Json::object(), "playerdata: missing"},
      {"action at seat 12", Reads(R::ReadPlayerAction), {{"playerdata", {{"seatid", 12}}}}, "seat 12 outside 0 to 8"},
      {"join at seat 9", Reads(R::ReadJoin),
       {{"playersit", 1}, {"playerlist", {{{"playerseat", 9}, {"name", "x"}, {"playerid", 1}, {"credit", 1}}}}},
       "playerlist[0].playerseat: seat 9 outside 0 to 8"},
      {"own seat without balance", Reads(R::ReadJoin), {{"playersit", 1}, {"playerlist", Json::array()}, {"mysit", 3}},
       "currentchip: missing"},
      {"gift to seat 9", Reads(R::ReadGift), {{"sender", 1}, {"receive", {2, 9}}}, "receive[1]: seat 9 outside 0 to 8"},
      {"gift id as a path", Reads(R::ReadGift), {{"sender", 1}, {"giftId", "../5"}, {"receive", {2}}},
       "giftId: \"../5\" is not a decimal integer"},
      {"gift id of a fraction", Reads(R::ReadGift), {{"sender", 1}, {"giftId", 5.5}, {"receive", {2}}}, "giftId"},
      {"emoticon id with a sign", Reads(R::ReadEmoticon), {{"userid", 1}, {"emotId", "-3"}}, "emotId"},
      {"empty emoticon id", Reads(R::ReadEmoticon), {{"userid", 1}, {"emotId", ""}}, "emotId"},
      {"auto buy-in at seat 10", Reads(R::ReadAutoBuyIn), {{"sit", 10}, {"uid", 1}, {"credit", 5}}, "sit: seat 10"},
      {"chip reply without profile", Reads(R::ReadUserChip), {{"error", {{"err", 0}}}}, "profile: missing"},
      {"exit without type", Reads(R::ReadExitType), {{"code", 0}}, "type: missing"},
      {"play now without table", Reads(R::ReadPlayNow), {{"tableInfo", {{"buyIn", 5000}}}}, "tableInfo.tableId: missing"},
      {"bank as text", Reads(R::ReadWinJackpot), {{"dataTable", {{"jackpot", "1e5"}}}}, "dataTable.jackpot"},
  });
}

// Banks, bets, stakes and pots are never below zero: a body with one is
// refused naming the amount, a bank of zero (all in) still reads.
TEST(TPKMessageReader, RefusesANegativeBankBetStakeOrPot) {
  // Valid without further keys, so a refusal in the rows that use it comes from the seat's amount.
  const Json table = {{"maxplayer", 9}};
  // A join entry with nothing to refuse. The row "own balance after the sit" uses it so that the
  // negative currentchip is the one bad amount in the body.
  const Json entry = {{"playerseat", 4}, {"name", "Budi"}, {"playerid", 1001}, {"credit", 500}};
  ::test::ExpectRefused({
      {"own balance in the state", Reads(R::ReadSync), {{"dataTable", {{"maxplayer", 9}, {"currentchip", "-5"}}}},
       "dataTable.currentchip: -5 is negative"},
      {"big blind", Reads(R::ReadSync), {{"dataTable", {{"maxplayer", 9}, {"bb", -100}}}}, "dataTable.bb: -100 is negative"},
      {"lowest buy-in", Reads(R::ReadSync), {{"dataTable", {{"maxplayer", 9}, {"minbuy", "-1000"}}}},
       "dataTable.minbuy: -1000 is negative"},
      {"table pot", Reads(R::ReadSync), {{"dataTable", {{"maxplayer", 9}, {"pot", -1}}}}, "dataTable.pot: -1 is negative"},
      {"jackpot total", Reads(R::ReadSync), {{"dataTable", {{"maxplayer", 9}, {"jackpot", "-2500000"}}}},
       "dataTable.jackpot: -2500000 is negative"},
      {"a seat's bank", Reads(R::ReadSync), {{"dataTable", table}, {"player2", Player(16777217, 2, -1)}},
       "player2.credit: -1 is negative"},
      {"a seat's bet", Reads(R::ReadSync), {{"dataTable", table}, {"player3", {{"seatid", 3}, {"bet", -50}}}},
       "player3.bet: -50 is negative"},
      {"chip balance", Reads(R::ReadUserChip), {{"error", {{"err", 0}}}, {"profile", {{"chip", "-1"}, {"userId", 5}}}},
       "profile.chip: -1 is negative"},
      {"a joining bank", Reads(R::ReadJoin),
       {{"playersit", 1}, {"playerlist", {{{"playerseat", 4}, {"name", "Budi"}, {"playerid", 1}, {"credit", -500}}}}},
       "playerlist[0].credit: -500 is negative"},
      {"own balance after the sit", Reads(R::ReadJoin),
       {{"playersit", 1}, {"playerlist", {entry}}, {"mysit", 4}, {"currentchip", -49500}},
       "currentchip: -49500 is negative"},
      {"balance after standing", Reads(R::ReadStand), {{"userid", 1}, {"playersit", 1}, {"chip", -5}}, "chip: -5 is negative"},
      {"automatic buy-in", Reads(R::ReadAutoBuyIn), {{"sit", 3}, {"uid", 1}, {"credit", -5}}, "credit: -5 is negative"},
      {"a blind posted", Reads(R::ReadRoundStart),
       {{"dataTable", {{"hand", 2}, {"dealer", 2}}}, {"player7", {{"seatid", 7}, {"raise", -100}}}},
       "player7.raise: -100 is negative"},
      {"the pot in a betting round", Reads(R::ReadTurnAction), {{"dataTable", {{"hand", 4}, {"turn", 2}, {"pot", -300}}}},
       "dataTable.pot: -300 is negative"},
      {"a pot paid out", Reads(R::ReadTurnAction),
       {{"dataTable", {{"hand", 13}, {"msg", ""}, {"winbetarray", {{{"uids", {1}}, {"totalBet", -600}}}}}}},
       "dataTable.winbetarray[0].totalBet: -600 is negative"},
      {"a final bank", Reads(R::ReadTurnAction),
       {{"dataTable", {{"hand", 14}, {"jackpot", "0"}}}, {"player2", {{"seatid", 2}, {"credit", -1}}}},
       "player2.credit: -1 is negative"},
      {"a seat's bet after its action", Reads(R::ReadPlayerAction), {{"playerdata", {{"seatid", 2}, {"raise", -50}}}},
       "playerdata.raise: -50 is negative"},
      {"a seat's bank after its action", Reads(R::ReadPlayerAction), {{"playerdata", {{"seatid", 2}, {"credit", -1}}}},
       "playerdata.credit: -1 is negative"},
      {"a side pot", Reads(R::ReadTableChip), {{"dataTable", {{"hand", 4}, {"pot", 100}, {"spreadPot", {100, -5}}}}},
       "dataTable.spreadPot[1]: -5 is negative"},
      {"the balance after a gift", Reads(R::ReadGift), {{"sender", 1}, {"giftId", "3"}, {"receive", {2}}, {"currentchip", -3}},
       "currentchip: -3 is negative"},
      {"a bank after a jackpot", Reads(R::ReadWinJackpot),
       {{"dataTable", {{"jackpot", "2400000"}}}, {"player2", {{"seatid", 2}, {"credit", -1}}}},
       "player2.credit: -1 is negative"},
      {"a play-now buy-in", Reads(R::ReadPlayNow), {{"tableInfo", {{"tableId", 5}, {"buyIn", -5000}}}},
       "tableInfo.buyIn: -5000 is negative"},
  });
  // The counterpart of the row "a seat's bank": same user and seat, with a credit of 0 in place of
  // -1. The sign of the amount is the sole difference, so the limit lies below zero and not at it.
  std::string error;
  const auto allIn = R::ReadSync({{"dataTable", table}, {"player2", Player(16777217, 2, 0)}}, error);
  ASSERT_TRUE(allIn) << error;
  // Seat 2 is at index 0 because the list holds just the seats present in the body.
  EXPECT_TRUE(allIn->players[0].credit.IsZero());
}

// ReadCode gives three answers about "code". isError is false for a missing code and for zero,
// whether sent as 0 or "0". number is the code as text in either form, and asString is filled just
// when the server sent a string: 401 gives "401" and "", while "1201" gives "1201" twice.
TEST(TPKMessageReader, TheErrorCode) {
  const struct {
    Json payload;
    bool isError;
    const char* number;
    const char* asString;
  } cases[] = {
      {Json::object(), false, "", ""},
      {{{"code", 0}}, false, "0", ""},
      {{{"code", "0"}}, false, "0", "0"},
      {{{"code", 401}}, true, "401", ""},
      {{{"code", "1201"}}, true, "1201", "1201"},
  };
  for (const auto& c : cases) {
    // The rows have no name, so the payload itself identifies a failing one.
    SCOPED_TRACE(c.payload.dump());
    const auto code = R::ReadCode(c.payload);
    EXPECT_EQ(code.isError, c.isError);
    // An empty number tells a body without a code from one whose code is 0, though neither counts
    // as an error.
    EXPECT_EQ(code.number, c.number);
    EXPECT_EQ(code.asString, c.asString);
  }
}

}  // namespace
}  // namespace poker
