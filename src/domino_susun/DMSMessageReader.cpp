/*
 * Turns the server's JSON bodies into typed records and checks them before the game uses them. A
 * reader first fills its record, then tests ranges, required keys and list sizes; the first
 * failure writes a reason to `error` and gives an empty result. The join reply is more lenient: a
 * bad watcher or player entry is left out with a note in `skipped`, and the rest is kept. The
 * helpers at the top hold the rules several messages share, and nothing is remembered from one
 * message to the next.
 */
#include "domino_susun/DMSMessageReader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#include "domino_susun/DMSDeck.h"
#include "domino_susun/DMSGameState.h"
#include "domino_susun/TileRules.h"
#include "table_common/MessageFields.h"

namespace susun {

namespace {

using platform::Decimal;
using platform::Json;
namespace json = platform::json;
using namespace table_common::message;
using Reader = DMSMessageReader;

// The longest turn the table takes as a timer, in seconds.
constexpr int32_t kLongestTurn = 3600;

// Names one list entry for a reason text: "players" and 2 give "players[2]".
std::string Index(std::string_view what, size_t i) { return std::string(what) + "[" + std::to_string(i) + "]"; }

// A key the message cannot go without.
bool Present(const Json& obj, std::string_view key, std::string_view where, std::string& error) {
  return obj.contains(key) || Refuse(error, KeyPath(where, key) + ": missing");
}

// A seat key: present and 0 to 3 (or -1, none, where `noneOk`).
bool SeatKey(const Json& obj, std::string_view key, std::string_view where, int32_t seat, bool noneOk,
             std::string& error) {
  // `seat` is the value already read into the record. An integer field has some value even if the
  // key was missing, so presence has to be asked of the JSON itself.
  if (!Present(obj, key, where, error)) return false;
  const std::string what = KeyPath(where, key);
  return noneOk ? CheckSeatOrNone(seat, Reader::kSeats, what, error) : CheckSeat(seat, Reader::kSeats, what, error);
}

// Deck indexes, at most `most` of them.
bool DeckIndexes(const std::vector<int32_t>& tiles, size_t most, std::string_view what, std::string& error) {
  // The count is tested before the entries, so an overlong list gets one reason and no walk. An
  // empty list passes.
  if (tiles.size() > most)
    return Refuse(error,
                  std::string(what) + ": " + std::to_string(tiles.size()) + " tiles, at most " + std::to_string(most));
  for (size_t i = 0; i < tiles.size(); ++i)
    if (!DMSDeck::ValidIndex(tiles[i]))
      return Refuse(error, Index(what, i) + ": tile " + std::to_string(tiles[i]) + " outside 0 to 27");
  return true;
}

// A card here is its two pip values, not a deck index: [6, 6] passes, [3] fails on its size and
// [3, 7] fails with "card[1]: pip 7 outside 0 to 6" for the key "card".
bool PipPair(const std::vector<int32_t>& card, std::string_view what, std::string& error) {
  if (card.size() != 2)
    return Refuse(error, std::string(what) + ": " + std::to_string(card.size()) + " values, not a pip pair");
  for (size_t i = 0; i < card.size(); ++i)
    if (!DMSDeck::ValidPip(card[i]))
      return Refuse(error, Index(what, i) + ": pip " + std::to_string(card[i]) + " outside 0 to 6");
  return true;
}

// -1 is refused inside a list, since a listed seat has to be a real one. An empty list passes.
bool SeatList(const std::vector<int32_t>& seats, std::string_view what, std::string& error) {
  if (seats.size() > static_cast<size_t>(Reader::kSeats))
    return Refuse(error, std::string(what) + ": " + std::to_string(seats.size()) + " seats, at most 4");
  for (size_t i = 0; i < seats.size(); ++i)
    if (!CheckSeat(seats[i], Reader::kSeats, Index(what, i), error)) return false;
  return true;
}

bool TurnSeconds(double seconds, std::string_view what, std::string& error) {
  // Only the upper end is bounded: 3600 passes, 3600.5 does not, and a value a little below zero
  // does. The finite test is needed for minus infinity, which the comparison alone would let
  // through.
  if (std::isfinite(seconds) && seconds <= kLongestTurn) return true;
  return Refuse(error, std::string(what) + ": " + std::to_string(seconds) + " s is no turn time");
}

// A missing key is fine and leaves `out` as the caller set it; a key that is there has to hold a
// string.
bool OptionalString(const Json& obj, std::string_view key, std::string_view where, std::string& out,
                    std::string& error) {
  return !obj.contains(key) || NeedString(obj, key, where, out, error);
}

// Follows the rule of OptionalString for a flag at the top level of the body: missing keeps the
// caller's value.
bool OptionalBool(const Json& obj, std::string_view key, bool& out, std::string& error) {
  return !obj.contains(key) || NeedBool(obj, key, "", out, error);
}

// One "players" entry of the join reply; false (with the reason) skips it.
bool ReadSeatedPlayer(const Json& entry, const std::string& where, const std::vector<DMSPlayerStat>& seated,
                      DMSPlayerStat& p, std::string& error) {
  if (!IsObject(entry, where, error)) return false;
  // The record reports its reason without knowing which entry it belongs to, so the reason is
  // caught here and given the entry's path.
  std::string reason;
  if (!platform::JsonRecord::FromJson(entry, p, &reason)) return Refuse(error, where + "." + reason);
  if (!NotNegative(p.chip, where + ".chip", error) || !SeatKey(entry, "seatid", where, p.seatid, false, error))
    return false;
  if (p.cardCount < 0 || static_cast<size_t>(p.cardCount) > Reader::kMaxHand)
    return Refuse(error, where + ".cardCount: " + std::to_string(p.cardCount) + " tiles, not 0 to 7");
  if (p.passCount < 0) return Refuse(error, where + ".passCount: " + std::to_string(p.passCount) + " passes");
  // `seated` holds only the entries accepted so far. Of two players on one seat the first stays
  // and the second is skipped, while an entry that was itself refused blocks neither its seat nor
  // its user.
  for (const DMSPlayerStat& other : seated) {
    if (other.seatid == p.seatid)
      return Refuse(error, where + ".seatid: seat " + std::to_string(p.seatid) + " taken twice");
    if (other.uid == p.uid) return Refuse(error, where + ".uid: user " + std::to_string(p.uid) + " seated twice");
  }
  return true;
}

// The laid line of the join reply: every entry a tile and a side, in order of
// play, no tile twice.
bool ReadLine(const Json& body, Reader::JoinRoom& join, std::string& error) {
  // A reply without the key means no laid tiles, not an error.
  if (!body.contains("dominoPiles")) return true;
  const Json* piles = NeedArray(body, "dominoPiles", "", error);
  if (!piles) return false;
  if (piles->size() > static_cast<size_t>(DMSDeck::kTileCount))
    return Refuse(error, "dominoPiles: " + std::to_string(piles->size()) + " tiles, at most 28");
  // Each of the 28 tiles exists once, so a repeated index means the line cannot be right. One bad
  // entry refuses the whole line, because leaving out a tile would break the order of play.
  std::set<int32_t> laid;
  for (size_t i = 0; i < piles->size(); ++i) {
    const std::string where = Index("dominoPiles", i);
    const Json& entry = (*piles)[i];
    int32_t tile = 0, side = 0;
    if (!IsObject(entry, where, error) || !NeedInt(entry, "dominoIndex", where, tile, error) ||
        !NeedInt(entry, "pileSide", where, side, error))
      return false;
    if (!DMSDeck::ValidIndex(tile))
      return Refuse(error, where + ".dominoIndex: tile " + std::to_string(tile) + " outside 0 to 27");
    // The range test relies on the side constants being consecutive numbers from FIRST_DOMINO to
    // RIGHT_SIDE.
    if (side < PileSide::FIRST_DOMINO || side > PileSide::RIGHT_SIDE)
      return Refuse(error, where + ".pileSide: " + std::to_string(side) + " is no side");
    if (!laid.insert(tile).second)
      return Refuse(error, where + ".dominoIndex: tile " + std::to_string(tile) + " laid twice");
    // The two lists grow together, so entry i of both describes the same laid tile.
    join.dominoIndex.push_back(tile);
    join.pileSide.push_back(side);
  }
  return true;
}

}  // namespace

Reader::Code Reader::ReadCode(const Json& body) {
  return table_common::message::ReadErrorCode(body, table_common::message::CodeForm::Integer);
}

// A fault in the room's own fields, the chip or the laid line refuses the whole reply. "clients"
// and "players" may be missing, but if present they have to be arrays; only their single entries
// can be skipped.
std::optional<Reader::JoinRoom> Reader::ReadJoinRoom(const Json& body, std::string& error) {
  JoinRoom join;
  N::DMSFromServerUserConnectRoomJSON& room = join.room;
  if (!ReadRecordBody(body, room, error) || !AmountText(body, "minBuy", "", false, room.minBuy, error) ||
      !AmountText(body, "maxBuy", "", false, room.maxBuy, error) || !NotNegative(room.stake, "stake", error) ||
      !NotNegative(room.stakePass, "stakePass", error) || !NotNegative(room.currentBetPool, "currentBetPool", error))
    return std::nullopt;
  // The state is tested as a plain number in the range 0 to 7, so later code can treat it as a
  // DMSGameState.
  if (!ValidGameState(room.currentState))
    return Drop(error, "currentState: " + std::to_string(room.currentState) + " is no round state");
  // Both whole-second timers have to lie in 0 to 3600, ends included. The key travels with its
  // value so that the reason names the right one.
  for (const auto& [key, seconds] : {std::pair{"timer", room.timer}, std::pair{"turnDuration", room.turnDuration}})
    if (seconds < 0 || seconds > kLongestTurn)
      return Drop(error, std::string(key) + ": " + std::to_string(seconds) + " s is no turn time");
  if (!TurnSeconds(room.currentTimerRemaining, "currentTimerRemaining", error)) return std::nullopt;
  // Both seat keys have to be sent even when no seat has the turn; the server then says -1 and
  // does not leave the key out.
  if (!SeatKey(body, "currentTurnSeatid", "", room.currentTurnSeatid, true, error) ||
      !SeatKey(body, "firstTurnSeatid", "", room.firstTurnSeatid, true, error) ||
      !OptionalString(body, "serverVersion", "", join.serverVersion, error))
    return std::nullopt;
  // join.chip is assigned only when the body carries the key and the amount could be read, so a
  // missing chip is not taken for a chip of zero.
  if (body.contains("chip")) {
    Decimal chip;
    if (!AmountText(body, "chip", "", true, chip, error)) return std::nullopt;
    join.chip = chip;
  }
  if (!ReadLine(body, join, error)) return std::nullopt;

  if (body.contains("clients")) {
    const Json* clients = NeedArray(body, "clients", "", error);
    if (!clients) return std::nullopt;
    // The cap bounds the work and memory a long list can cost. What is cut off is noted in
    // `skipped`, and the reply still counts.
    const size_t read = std::min(clients->size(), kMaxWatchers);
    if (read < clients->size())
      join.skipped.push_back("clients: " + std::to_string(clients->size()) + " watchers, the first " +
                             std::to_string(read) + " read");
    for (size_t i = 0; i < read; ++i) {
      const std::string where = Index("clients", i);
      const Json& entry = (*clients)[i];
      DMSClients client;
      // Each entry has its own reason, so a skipped watcher leaves `error` alone and does not look
      // like a failed reply.
      std::string reason;
      if (IsObject(entry, where, reason) && NeedInt(entry, "uid", where, client.uid, reason) &&
          OptionalString(entry, "username", where, client.username, reason)) {
        join.clients.push_back(std::move(client));
      } else {
        join.skipped.push_back(reason);
      }
    }
  }
  if (body.contains("players")) {
    const Json* players = NeedArray(body, "players", "", error);
    if (!players) return std::nullopt;
    // This caps the entries looked at, not the seats filled. Since accepted seats are 0 to 3 and
    // never repeat, at most four players come out however long the list is.
    const size_t read = std::min(players->size(), kMaxPlayerEntries);
    if (read < players->size())
      join.skipped.push_back("players: " + std::to_string(players->size()) + " entries, the first " +
                             std::to_string(read) + " read");
    for (size_t i = 0; i < read; ++i) {
      // A fresh record for each entry keeps values of a refused one out of the next.
      DMSPlayerStat p;
      std::string reason;
      if (ReadSeatedPlayer((*players)[i], Index("players", i), join.players, p, reason)) {
        join.players.push_back(std::move(p));
      } else {
        join.skipped.push_back(reason);
      }
    }
  }
  return join;
}

std::optional<Decimal> Reader::ReadUserChip(const Json& body, std::string& error) {
  return table_common::message::ReadChipText(body, error);
}

// Asks the same of a watcher as the join reply does, a uid and perhaps a username, but here a bad
// one refuses the message.
std::optional<DMSClients> Reader::ReadClient(const Json& body, std::string& error) {
  DMSClients client;
  if (!IsObject(body, "", error) || !NeedInt(body, "uid", "", client.uid, error) ||
      !OptionalString(body, "username", "", client.username, error))
    return std::nullopt;
  return client;
}

std::optional<int32_t> Reader::ReadUid(const Json& body, std::string& error) {
  return table_common::message::ReadUid(body, error);
}

std::optional<DMSNetworkManager::DMSFromServerPlayerJoinJSON> Reader::ReadPlayerJoin(const Json& body,
                                                                                     std::string& error) {
  N::DMSFromServerPlayerJoinJSON r;
  // The chip text is checked from the body after the record is filled. A joining player has to
  // have a real seat, so -1 is refused.
  if (!ReadRecordBody(body, r, error) || !AmountText(body, "chip", "", false, r.chip, error) ||
      !SeatKey(body, "seatid", "", r.seatid, false, error))
    return std::nullopt;
  return r;
}

// "cardsIndex" has to be present but may be empty: [] is a hand with no tiles, while a missing key
// tells nothing about the hand and is refused.
std::optional<DMSNetworkManager::DMSFromServerUserReconnectJSON> Reader::ReadPlayerReconnect(const Json& body,
                                                                                             std::string& error) {
  N::DMSFromServerUserReconnectJSON r;
  if (!ReadRecordBody(body, r, error) || !SeatKey(body, "seatid", "", r.seatid, false, error) ||
      !Present(body, "cardsIndex", "", error) || !DeckIndexes(r.cardsIndex, kMaxHand, "cardsIndex", error))
    return std::nullopt;
  return r;
}

std::optional<DMSNetworkManager::DMSFromServerPlayerStandJSON> Reader::ReadPlayerStand(const Json& body,
                                                                                       std::string& error) {
  N::DMSFromServerPlayerStandJSON r;
  if (!ReadRecordBody(body, r, error) || !SeatKey(body, "seatid", "", r.seatid, false, error)) return std::nullopt;
  return r;
}

std::optional<Reader::PlayNow> Reader::ReadPlayNow(const Json& body, std::string& error) {
  return table_common::message::ReadPlayNow(body, error);
}

// What is required depends on `side`. A turn start needs only the current seat, a pass also the
// next seat and the seat paid, and a laid tile the next seat, the card and its index. Fields
// outside the branch taken are not checked here, so a caller has to look at `side` before using
// them.
std::optional<DMSNetworkManager::DMSFromServerPlayerTurnJSON> Reader::ReadPlayerTurn(const Json& body,
                                                                                     std::string& error) {
  N::DMSFromServerPlayerTurnJSON r;
  if (!ReadRecordBody(body, r, error) || !SeatKey(body, "currentTurnSeatID", "", r.currentTurnSeatID, false, error) ||
      !Present(body, "side", "", error))
    return std::nullopt;
  // This has to come before the branches, because whatever is neither TURN_START nor PASS is
  // treated below as a laid tile.
  if (r.side < PileSide::PASS || r.side > PileSide::RIGHT_SIDE)
    return Drop(error, "side: " + std::to_string(r.side) + " is no side");
  if (r.side == PileSide::TURN_START) return r;
  // -1 is accepted: the message may name no next seat, but it has to say so.
  if (!SeatKey(body, "nextTurnSeatID", "", r.nextTurnSeatID, true, error)) return std::nullopt;
  if (r.side == PileSide::PASS) {
    if (!SeatKey(body, "payToSeatid", "", r.payToSeatid, true, error)) return std::nullopt;
    return r;
  }
  if (!Present(body, "card", "", error) || !PipPair(r.card, "card", error) || !Present(body, "index", "", error))
    return std::nullopt;
  // The index is a place in the line, not a tile. The deck's test fits because 28 tiles fill at
  // most 28 places, 0 to 27.
  if (!DMSDeck::ValidIndex(r.index))
    return Drop(error, "index: " + std::to_string(r.index) + " is no place in a line of 28 tiles");
  return r;
}

std::optional<DMSNetworkManager::DMSFromServerNewroundJSON> Reader::ReadNewround(const Json& body, std::string& error) {
  N::DMSFromServerNewroundJSON r;
  // The first seat may be -1, but its key has to be there.
  if (!ReadRecordBody(body, r, error) || !NotNegative(r.totalbet, "totalbet", error) ||
      !SeatKey(body, "firstTurnSeatid", "", r.firstTurnSeatid, true, error) || !SeatList(r.seatids, "seatids", error))
    return std::nullopt;
  return r;
}

std::optional<DMSNetworkManager::DMSFromServerPlayerCardJSON> Reader::ReadPlayerCard(const Json& body,
                                                                                     std::string& error) {
  N::DMSFromServerPlayerCardJSON r;
  // The cards are deck indexes, unlike the pip pair of a turn. As on reconnect, an empty list
  // passes and a missing one does not.
  if (!ReadRecordBody(body, r, error) || !SeatKey(body, "seatid", "", r.seatid, false, error) ||
      !Present(body, "cards", "", error) || !DeckIndexes(r.cards, kMaxHand, "cards", error))
    return std::nullopt;
  return r;
}

// Unlike the join reply, one bad entry refuses the whole list, so the caller never gets the chips
// of only some of the seats sent.
std::optional<std::vector<Reader::SeatChip>> Reader::ReadPlayerStatus(const Json& body, std::string& error) {
  if (!IsObject(body, "", error)) return std::nullopt;
  const Json* list = NeedArray(body, "players", "", error);
  if (!list) return std::nullopt;
  if (list->size() > static_cast<size_t>(kSeats))
    return Drop(error, "players: " + std::to_string(list->size()) + " seats, at most 4");
  std::vector<SeatChip> chips;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = Index("players", i);
    const Json& entry = (*list)[i];
    SeatChip c;
    if (!IsObject(entry, where, error) || !NeedInt(entry, "seatid", where, c.seatid, error) ||
        !NeedAmount(entry, "chip", where, c.chip, error) || !CheckSeat(c.seatid, kSeats, where + ".seatid", error))
      return std::nullopt;
    chips.push_back(std::move(c));
  }
  return chips;
}

std::optional<DMSNetworkManager::FromServerPlayerWinJSON> Reader::ReadPlayerWin(const Json& body, std::string& error) {
  N::FromServerPlayerWinJSON r;
  if (!ReadRecordBody(body, r, error) || !NotNegative(r.currentChip, "currentChip", error) ||
      !SeatKey(body, "seatid", "", r.seatid, false, error))
    return std::nullopt;
  return r;
}

std::optional<DMSNetworkManager::DMSFromServerGameResultJSON> Reader::ReadGameResult(const Json& body,
                                                                                     std::string& error) {
  N::DMSFromServerGameResultJSON r;
  // The winner may be -1, for a result that names no winning seat.
  if (!ReadRecordBody(body, r, error) || !SeatList(r.seatids, "seatids", error) ||
      !SeatKey(body, "winnerSeatid", "", r.winnerSeatid, true, error))
    return std::nullopt;
  // The lists are read side by side, entry i of each belonging to seatids[i], so all need the same
  // length. Three seats with two profits give "profits: 2 entries for 3 seats".
  const size_t seats = r.seatids.size();
  const std::pair<const char*, size_t> lists[] = {
      {"handTotals", r.handTotals.size()}, {"passCounts", r.passCounts.size()}, {"profits", r.profits.size()}};
  for (const auto& [key, size] : lists)
    if (size != seats)
      return Drop(error,
                  std::string(key) + ": " + std::to_string(size) + " entries for " + std::to_string(seats) + " seats");
  return r;
}

// Both flags may be missing and then keep the defaults of Autoplay, so an empty object is a valid
// message.
std::optional<Reader::Autoplay> Reader::ReadAutoplay(const Json& body, std::string& error) {
  Autoplay a;
  if (!IsObject(body, "", error) || !OptionalBool(body, "isAutoplay", a.isAutoplay, error) ||
      !OptionalBool(body, "isAfk", a.isAfk, error))
    return std::nullopt;
  return a;
}

std::optional<DMSNetworkManager::DMSFromServerPlayerGiftJSON> Reader::ReadGift(const Json& body, std::string& error) {
  N::DMSFromServerPlayerGiftJSON r;
  if (!ReadRecordBody(body, r, error) || !AmountText(body, "currentChip", "", false, r.currentChip, error))
    return std::nullopt;
  // The amount field holds a number either way, so this flag is what tells a chip that was sent
  // from one that was not.
  r.hasCurrentChip = body.contains("currentChip");
  if (r.receiver.size() > static_cast<size_t>(kSeats))
    return Drop(error, "receiver: " + std::to_string(r.receiver.size()) + " receivers, at most 4");
  return r;
}

std::optional<DMSNetworkManager::DMSFromServerPlayerEmoticonJSON> Reader::ReadEmoticon(const Json& body,
                                                                                       std::string& error) {
  // No range is tested here; the shared reader alone decides whether the record is accepted.
  // ReadChat works the same way.
  return table_common::message::ReadWholeRecord<N::DMSFromServerPlayerEmoticonJSON>(body, error);
}

std::optional<DMSNetworkManager::DMSFromServerPlayerChatJSON> Reader::ReadChat(const Json& body, std::string& error) {
  return table_common::message::ReadWholeRecord<N::DMSFromServerPlayerChatJSON>(body, error);
}

}  // namespace susun
