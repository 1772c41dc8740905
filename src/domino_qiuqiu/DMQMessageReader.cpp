/*
 * Turns the JSON bodies of table messages into typed records and turns down a body that breaks the
 * table's limits. A reader first decodes the fields, then tests ranges such as seats, tile
 * indexes, bets and list lengths, and returns its result only once every step has passed. On
 * failure the caller gets an empty optional, with the reason in `error`. The readers keep no state
 * between calls, so those that check seats take the seat count as an argument, except the join
 * reply, which carries its own in maxPlayer.
 */
#include "domino_qiuqiu/DMQMessageReader.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "domino/Domino.h"
#include "domino_qiuqiu/GameState.h"
#include "platform/data/JsonRecord.h"
#include "table_common/MessageFields.h"

namespace qiuqiu {

namespace {

using platform::Decimal;
using platform::Json;
namespace json = platform::json;
using Reader = DMQMessageReader;
using namespace table_common::message;

// The longest turn the table takes as a timer, in seconds.
constexpr int32_t kMaxTurnSeconds = 3600;

// Checks a tile list that has already been decoded, whereas ReadTiles decodes and checks in one
// pass. An empty list passes, and a shorter hand than four does too. `what` is the field name that
// starts the reason: a third tile of 28 in "cards" gives "cards[2]: tile 28 outside 0 to 27".
bool CheckTiles(const std::vector<int32_t>& tiles, std::string_view what, std::string& error) {
  if (tiles.size() > Reader::kMaxTiles)
    return Refuse(error, std::string(what) + ": " + std::to_string(tiles.size()) + " tiles, at most 4");
  for (size_t i = 0; i < tiles.size(); ++i)
    if (!domino::Domino::ValidIndex(tiles[i]))
      return Refuse(error, std::string(what) + "[" + std::to_string(i) + "]: tile " + std::to_string(tiles[i]) +
                               " outside 0 to 27");
  return true;
}

// The tile indexes of a JSON array member (the join reply's "cards").
bool ReadTiles(const Json& obj, std::string_view key, std::string_view where, std::vector<int32_t>& out,
               std::string& error) {
  const Json* list = NeedArray(obj, key, where, error);
  if (!list) return false;
  const std::string path = KeyPath(where, key);
  // The length is tested before the loop, so an overlong list is turned down whole and never cut
  // to its first four tiles.
  if (list->size() > Reader::kMaxTiles)
    return Refuse(error, path + ": " + std::to_string(list->size()) + " tiles, at most 4");
  // Tiles gather in a local list and reach `out` only after the last one passes, so a bad third
  // tile leaves `out` as it was instead of holding the first two.
  std::vector<int32_t> tiles;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto tile = json::AsInt((*list)[i]);
    // AsInt yields an empty result for an entry it can't read as an integer; this return must stay
    // ahead of the lines below, which dereference it.
    if (!tile) return Refuse(error, path + "[" + std::to_string(i) + "]: expected an integer");
    if (!domino::Domino::ValidIndex(*tile))
      return Refuse(error, path + "[" + std::to_string(i) + "]: tile " + std::to_string(*tile) + " outside 0 to 27");
    tiles.push_back(static_cast<int32_t>(*tile));
  }
  out = std::move(tiles);
  return true;
}

// The seat count later serves as the bound for seat numbers and for the player list, so it has to
// be settled before either is checked. Just the two table sizes pass; 5 or 0 is refused.
bool CheckSeatCount(int32_t maxPlayer, std::string& error) {
  if (maxPlayer == 7 || maxPlayer == 4) return true;
  return Refuse(error, "maxPlayer: " + std::to_string(maxPlayer) + " seats, not 7 or 4");
}

}  // namespace

Reader::Code Reader::ReadCode(const Json& body) {
  return table_common::message::ReadErrorCode(body, table_common::message::CodeForm::AnyText);
}

// Reads the whole table as a joining client needs it: room, own chips, clients, then seated
// players. It is all or nothing, since one bad player entry drops the entire reply. The order
// matters: maxPlayer is checked before it bounds the turn seats, the length of the player list and
// the players' seat numbers.
std::optional<Reader::JoinRoom> Reader::ReadJoinRoom(const Json& body, std::string& error) {
  JoinRoom join;
  // A reference into the result, so ReadRecordBody fills join.room directly and the checks below
  // look at the values that will be returned.
  FromServerJoinRoomOkJSON& room = join.room;
  if (!ReadRecordBody(body, room, error)) return std::nullopt;
  // These three amounts are parsed just to see that they can be; the parsed value is thrown away
  // and nothing is written to `join` here.
  for (const char* key : {"minBuy", "maxBuy", "jackpot"})
    if (Decimal ignored; !AmountText(body, key, "", false, ignored, error)) return std::nullopt;
  if (!NotNegative(room.stake, "stake", error) || !NotNegative(room.currentTotalBet, "currentTotalBet", error) ||
      !NotNegative(room.currentBet, "currentBet", error) ||
      !NotNegative(room.currentBetPool, "currentBetPool", error))
    return std::nullopt;
  if (!CheckSeatCount(room.maxPlayer, error)) return std::nullopt;
  if (!ValidGameState(room.currentState))
    return Drop(error, "currentState: " + std::to_string(room.currentState) + " is no round state");
  // Both ends are allowed: 0 and 3600 pass, -1 and 3601 do not.
  if (room.timer < 0 || room.timer > kMaxTurnSeconds)
    return Drop(error, "timer: " + std::to_string(room.timer) + " s is no turn time");
  // The finite test is needed because a NaN compares false with everything and would slip past the
  // upper limit. There is no lower limit here, unlike for `timer`: a remaining time of -2.5 is
  // accepted.
  if (!std::isfinite(room.currentTimerRemaining) || room.currentTimerRemaining > kMaxTurnSeconds)
    return Drop(error, "currentTimerRemaining: " + std::to_string(room.currentTimerRemaining) + " s is no turn time");
  // Already known to be 4 or 7, so the cast to size_t further down cannot meet a negative number.
  const int32_t seats = room.maxPlayer;
  if (!CheckSeatOrNone(room.firstTurnSeatid, seats, "firstTurnSeatid", error) ||
      !CheckSeatOrNone(room.currentTurnSeatid, seats, "currentTurnSeatid", error))
    return std::nullopt;
  // Pots are limited by kMaxSeats and not by `seats`, so a table of four may still list up to
  // seven.
  if (room.currentBetPool.size() > static_cast<size_t>(kMaxSeats))
    return Drop(error, "currentBetPool: " + std::to_string(room.currentBetPool.size()) + " pots, at most 7");
  if (!NeedString(body, "serverVersion", "", join.serverVersion, error) ||
      !AmountText(body, "chip", "", true, join.chip, error))
    return std::nullopt;

  const Json* clients = NeedArray(body, "clients", "", error);
  if (!clients) return std::nullopt;
  // The list of clients has no length limit, as it isn't tied to the seats. An empty array is fine
  // and leaves join.clients empty.
  for (size_t i = 0; i < clients->size(); ++i) {
    // The path goes in front of the field name in a reason, so a fault can be traced to one entry
    // of the array.
    const std::string where = "clients[" + std::to_string(i) + "]";
    const Json& entry = (*clients)[i];
    DMQPlayerClient client;
    if (!IsObject(entry, where, error) || !NeedInt(entry, "uid", where, client.UID, error) ||
        !NeedString(entry, "username", where, client.Username, error))
      return std::nullopt;
    join.clients.push_back(std::move(client));
  }

  const Json* players = NeedArray(body, "players", "", error);
  if (!players) return std::nullopt;
  // More players than seats could never be placed, so five players at a table of four are turned
  // down before any entry is read.
  if (players->size() > static_cast<size_t>(seats))
    return Drop(error,
                "players: " + std::to_string(players->size()) + " players at " + std::to_string(seats) + " seats");
  for (size_t i = 0; i < players->size(); ++i) {
    const std::string where = "players[" + std::to_string(i) + "]";
    const Json& entry = (*players)[i];
    // Made anew on each pass, so nothing from the previous player carries over and the moved-from
    // record is never used again.
    DMQPlayerStat p;
    if (!IsObject(entry, where, error) || !ReadTiles(entry, "cards", where, p.playerCard, error) ||
        !NeedInt(entry, "uid", where, p.uid, error) || !NeedString(entry, "username", where, p.username, error) ||
        !NeedInt(entry, "avatar", where, p.avatar, error) || !NeedString(entry, "oauthid", where, p.oauthid, error) ||
        !NeedInt(entry, "seatid", where, p.seatid, error) || !NeedAmount(entry, "chip", where, p.chip, error) ||
        !NeedBool(entry, "isfold", where, p.isfold, error) ||
        !NeedInt(entry, "lastAction", where, p.lastaction, error) ||
        !NeedInt(entry, "cardCount", where, p.cardCount, error) ||
        !NeedAmount(entry, "currentBet", where, p.currentBet, error) ||
        !NeedInt(entry, "itemGift", where, p.itemGift, error))
      return std::nullopt;
    if (!CheckSeat(p.seatid, seats, where + ".seatid", error)) return std::nullopt;
    // This count stands apart from the length of `cards`, and the two are not compared: a player
    // may report 4 tiles while `cards` is empty.
    if (p.cardCount < 0 || static_cast<size_t>(p.cardCount) > kMaxTiles)
      return Drop(error, where + ".cardCount: " + std::to_string(p.cardCount) + " tiles, not 0 to 4");
    // Compares the entry with the players accepted so far, so the later of two clashing entries is
    // the one named. If players[0] and players[2] both hold seat 3, the reason reads
    // "players[2].seatid: seat 3 taken twice". With at most seven players, that is no more than 21
    // pairs.
    for (const DMQPlayerStat& other : join.players) {
      if (other.seatid == p.seatid)
        return Drop(error, where + ".seatid: seat " + std::to_string(p.seatid) + " taken twice");
      if (other.uid == p.uid) return Drop(error, where + ".uid: user " + std::to_string(p.uid) + " seated twice");
    }
    join.players.push_back(std::move(p));
  }
  return join;
}

std::optional<Decimal> Reader::ReadUserChip(const Json& body, std::string& error) {
  return table_common::message::ReadChipText(body, error);
}

std::optional<Reader::UserReconnect> Reader::ReadUserReconnect(const Json& body, std::string& error) {
  UserReconnect r;
  if (!IsObject(body, "", error) || !NeedString(body, "sessionId", "", r.sessionId, error) ||
      !NeedString(body, "userKey", "", r.userKey, error))
    return std::nullopt;
  return r;
}

// Reads the same two fields as an entry of the join reply's `clients`, but from the top of the
// body, hence the empty path.
std::optional<DMQPlayerClient> Reader::ReadClient(const Json& body, std::string& error) {
  DMQPlayerClient client;
  if (!IsObject(body, "", error) || !NeedInt(body, "uid", "", client.UID, error) ||
      !NeedString(body, "username", "", client.Username, error))
    return std::nullopt;
  return client;
}

// `seats` is taken as given and isn't tested for 4 or 7 here. The player's own seat must be a real
// one, while firstTurnSeatID may also hold the value that means no seat.
std::optional<FromServerPlayerJoinJSON> Reader::ReadPlayerJoin(const Json& body, int32_t seats, std::string& error) {
  FromServerPlayerJoinJSON join;
  if (!ReadRecordBody(body, join, error) || !AmountText(body, "chip", "", true, join.chip, error) ||
      !CheckSeat(join.seatid, seats, "seatid", error) ||
      !CheckSeatOrNone(join.firstTurnSeatID, seats, "firstTurnSeatID", error))
    return std::nullopt;
  return join;
}

// The cards come in with the record, so they need just CheckTiles afterwards. A player may return
// with no cards, because an empty list passes.
std::optional<FromServerPlayerReconnectJSON> Reader::ReadPlayerReconnect(const Json& body, int32_t seats,
                                                                         std::string& error) {
  FromServerPlayerReconnectJSON r;
  if (!ReadRecordBody(body, r, error) || !CheckSeat(r.seatid, seats, "seatid", error) ||
      !CheckTiles(r.cards, "cards", error))
    return std::nullopt;
  return r;
}

std::optional<FromServerPlayerStandJSON> Reader::ReadPlayerStand(const Json& body, int32_t seats, std::string& error) {
  FromServerPlayerStandJSON r;
  if (!ReadRecordBody(body, r, error) || !CheckSeat(r.seatid, seats, "seatid", error)) return std::nullopt;
  return r;
}

std::optional<Reader::PlayNow> Reader::ReadPlayNow(const Json& body, std::string& error) {
  return table_common::message::ReadPlayNow(body, error);
}

std::optional<int32_t> Reader::ReadUid(const Json& body, std::string& error) {
  return table_common::message::ReadUid(body, error);
}

// `uids` and `seatids` run in parallel: entry i of one belongs to entry i of the other.
std::optional<FromServerNewRoundJSON> Reader::ReadNewRound(const Json& body, int32_t seats, std::string& error) {
  FromServerNewRoundJSON r;
  if (!ReadRecordBody(body, r, error) || !NotNegative(r.totalBet, "totalBet", error) ||
      !CheckSeatOrNone(r.firstTurn, seats, "firstTurn", error))
    return std::nullopt;
  // Equal lengths are required so that code pairing the two lists by index can't run past the
  // shorter one. It also means the seat limit below bounds both lists.
  if (r.uids.size() != r.seatids.size())
    return Drop(error, "seatids: " + std::to_string(r.seatids.size()) + " seats for " + std::to_string(r.uids.size()) +
                           " uids");
  if (r.seatids.size() > static_cast<size_t>(seats))
    return Drop(error, "seatids: " + std::to_string(r.seatids.size()) + " seats, at most " + std::to_string(seats));
  for (size_t i = 0; i < r.seatids.size(); ++i)
    if (!CheckSeat(r.seatids[i], seats, "seatids[" + std::to_string(i) + "]", error)) return std::nullopt;
  return r;
}

// A turn must name a real seat. The no-seat value that firstTurn may hold in a new round is
// refused here.
std::optional<int32_t> Reader::ReadTurnSeat(const Json& body, int32_t seats, std::string& error) {
  int32_t seat = 0;
  if (!IsObject(body, "", error) || !NeedInt(body, "currentTurnSeatID", "", seat, error) ||
      !CheckSeat(seat, seats, "currentTurnSeatID", error))
    return std::nullopt;
  return seat;
}

std::optional<FromServerPhaseBet> Reader::ReadPhaseBet(const Json& body, std::string& error) {
  FromServerPhaseBet r;
  if (!ReadRecordBody(body, r, error) || !NotNegative(r.currentBet, "currentBet", error) ||
      !NotNegative(r.totalBet, "totalBet", error) || !NotNegative(r.betpool, "betpool", error))
    return std::nullopt;
  return r;
}

std::optional<FromServerPlayerCardJSON> Reader::ReadPlayerCard(const Json& body, int32_t seats, std::string& error) {
  FromServerPlayerCardJSON r;
  if (!ReadRecordBody(body, r, error) || !CheckSeat(r.seatid, seats, "seatid", error) ||
      !CheckTiles(r.cards, "cards", error))
    return std::nullopt;
  return r;
}

std::optional<FromServerPlayerActionJSON> Reader::ReadPlayerAction(const Json& body, int32_t seats,
                                                                   std::string& error) {
  FromServerPlayerActionJSON r;
  if (!ReadRecordBody(body, r, error) || !NotNegative(r.raisebet, "raisebet", error) ||
      !NotNegative(r.playerCurrentChip, "playerCurrentChip", error) || !CheckSeat(r.seatid, seats, "seatid", error))
    return std::nullopt;
  return r;
}

// Gives one entry per pot won, in the order sent. A seat may appear more than once: seat 2 taking
// two pots yields two entries, so seats are not tested for repeats. An empty array gives a present
// but empty list, which differs from the empty optional of a failed read.
std::optional<std::vector<DMQWinner>> Reader::ReadPlayerWin(const Json& body, int32_t seats, std::string& error) {
  if (!IsObject(body, "", error)) return std::nullopt;
  const Json* list = NeedArray(body, "winners", "", error);
  if (!list) return std::nullopt;
  if (list->size() > static_cast<size_t>(kMaxSeats))
    return Drop(error, "winners: " + std::to_string(list->size()) + " pots, at most 7");
  std::vector<DMQWinner> winners;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = "winners[" + std::to_string(i) + "]";
    const Json& entry = (*list)[i];
    DMQWinner w;
    if (!IsObject(entry, where, error) || !NeedInt(entry, "seatid", where, w.seatid, error) ||
        !NeedMoney(entry, "betwin", where, w.betwin, error) || !NeedMoney(entry, "fee", where, w.fee, error) ||
        !NeedAmount(entry, "currentChip", where, w.currentChip, error) ||
        !CheckSeat(w.seatid, seats, where + ".seatid", error))
      return std::nullopt;
    winners.push_back(std::move(w));
  }
  return winners;
}

// Despite its plural name, `seatids` is checked as a single seat.
std::optional<FromServerPlayerJackpotJSON> Reader::ReadPlayerJackpot(const Json& body, int32_t seats,
                                                                     std::string& error) {
  FromServerPlayerJackpotJSON r;
  if (!ReadRecordBody(body, r, error) || !AmountText(body, "currentJackpot", "", false, r.currentJackpot, error) ||
      !CheckSeat(r.seatids, seats, "seatids", error))
    return std::nullopt;
  return r;
}

// The optional tells whether the body could be read, and the bool inside tells the setting. A
// plain truth test on the result is true even when autoplay is off, so callers must look at the
// value as well.
std::optional<bool> Reader::ReadAutoplay(const Json& body, std::string& error) {
  bool on = false;
  if (!IsObject(body, "", error) || !NeedBool(body, "isAutoplay", "", on, error)) return std::nullopt;
  return on;
}

// The length limit is kMaxSeats, but every entry must still name a seat valid for `seats`. Entries
// keep the order sent, and one bad entry drops the whole update, so chips are never refreshed for
// just some of the seats listed.
std::optional<std::vector<DMQSeatChip>> Reader::ReadPlayerStatus(const Json& body, int32_t seats, std::string& error) {
  if (!IsObject(body, "", error)) return std::nullopt;
  const Json* list = NeedArray(body, "players", "", error);
  if (!list) return std::nullopt;
  if (list->size() > static_cast<size_t>(kMaxSeats))
    return Drop(error, "players: " + std::to_string(list->size()) + " seats, at most 7");
  std::vector<DMQSeatChip> chips;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = "players[" + std::to_string(i) + "]";
    const Json& entry = (*list)[i];
    DMQSeatChip c;
    if (!IsObject(entry, where, error) || !NeedInt(entry, "seatid", where, c.seatid, error) ||
        !NeedAmount(entry, "chip", where, c.chip, error) || !CheckSeat(c.seatid, seats, where + ".seatid", error))
      return std::nullopt;
    chips.push_back(std::move(c));
  }
  return chips;
}

std::optional<FromServerPlayerChatJSON> Reader::ReadChat(const Json& body, std::string& error) {
  return table_common::message::ReadWholeRecord<FromServerPlayerChatJSON>(body, error);
}

std::optional<FromServerPlayerEmoticonJSON> Reader::ReadEmoticon(const Json& body, std::string& error) {
  return table_common::message::ReadWholeRecord<FromServerPlayerEmoticonJSON>(body, error);
}

// There is no seat count to check against, so the receiver list is bounded by kMaxSeats whatever
// the table's size.
std::optional<FromServerPlayerGiftJSON> Reader::ReadGift(const Json& body, std::string& error) {
  FromServerPlayerGiftJSON r;
  if (!ReadRecordBody(body, r, error) || !AmountText(body, "currentChip", "", true, r.currentChip, error))
    return std::nullopt;
  if (r.receiver.size() > static_cast<size_t>(kMaxSeats))
    return Drop(error, "receiver: " + std::to_string(r.receiver.size()) + " receivers, at most 7");
  return r;
}

}  // namespace qiuqiu
