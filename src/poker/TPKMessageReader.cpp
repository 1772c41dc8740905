/*
 * Turns the server's JSON payloads into typed records, one reader per kind of message. A reader
 * fills a local result, checking fields as it goes, and returns it only when all checks pass;
 * otherwise it returns nullopt with the reason in `error`, so a caller never receives a
 * half-filled record. The conditions are chained with ||, which stops at the first failure and
 * keeps later checks from using a missing object. ReadCode stands apart: it has no failure result
 * and falls back to a default Code. No state is kept between calls.
 */
#include "poker/TPKMessageReader.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/data/JsonRecord.h"
#include "table_common/MessageFields.h"

namespace poker {

namespace {

using platform::Decimal;
using platform::Json;
namespace json = platform::json;
using R = TPKMessageReader;
using namespace table_common::message;

// Longest turn the table accepts as a timer, in seconds.
constexpr float kMaxTimerSeconds = 3600;
// A pot list longer than one pot per seat is not a poker table's.
constexpr size_t kMaxPots = 9;

// Binds the shared check to this table's seat count. The call is qualified because this function
// hides the shared one of the same name.
bool CheckSeat(int64_t seat, std::string_view what, std::string& error) {
  return table_common::message::CheckSeat(seat, R::kSeats, what, error);
}
// The variant for positions that may be unfilled, such as the dealer, the blinds or the turn in a
// sync.
bool CheckSeatOrNone(int64_t seat, std::string_view what, std::string& error) {
  return table_common::message::CheckSeatOrNone(seat, R::kSeats, what, error);
}

// Sets an upper limit only, so an empty list passes; ReadTableCard and ReadPlayerCard add their
// own minimum. The error names the exact element, for instance "player.card[1]: card 60 outside 0
// to 52".
bool CheckCards(const std::vector<int32_t>& cards, size_t maxCount, std::string_view what, std::string& error) {
  if (cards.size() > maxCount)
    return Refuse(error, std::string(what) + ": " + std::to_string(cards.size()) + " cards, at most " +
                           std::to_string(maxCount));
  for (size_t i = 0; i < cards.size(); ++i)
    if (!R::ValidCard(cards[i]))
      return Refuse(error, std::string(what) + "[" + std::to_string(i) + "]: card " + std::to_string(cards[i]) +
                             " outside 0 to 52");
  return true;
}

// Both ends are allowed, so -1 and 3600 pass while -2 and 3601 are refused. NaN and infinity are
// refused as well.
bool CheckTimer(float seconds, std::string_view what, std::string& error) {
  if (std::isfinite(seconds) && seconds >= -1 && seconds <= kMaxTimerSeconds) return true;
  return Refuse(error, std::string(what) + ": " + std::to_string(seconds) + " s is no turn time");
}

// The "playerN" records present, in seat order; each must name its seat,
// and none of its `amounts` (a bank, a bet) may be negative.
template <class Rec>
bool ReadPlayers(const Json& payload, std::vector<Rec>& out, std::string& error,
                 std::initializer_list<std::pair<const char*, Decimal Rec::*>> amounts = {}) {
  // Looks up "player0", "player1" and so on, which gives seat order whatever the order in the
  // payload. On failure `out` may already hold earlier records, so callers have to discard the
  // whole result, as they do here.
  for (int i = 0; i < R::kSeats; ++i) {
    const std::string key = "player" + std::to_string(i);
    auto it = payload.find(key);
    // A missing key is normal and simply yields no record.
    if (it == payload.end()) continue;
    Rec record{};
    // The key is demanded before the record is read, so the seat check works on a value that was
    // really sent and not on the record's default.
    if (!NeedKeys(*it, key, {"seatid"}, error) || !ReadRecordAt(*it, key, record, error) ||
        !CheckSeat(record.seatid, key + ".seatid", error))
      return false;
    // Pointers to members let the one template check different fields for each record type. With
    // the default empty list no amount is checked, as for the showdown and payout records.
    for (const auto& [name, amount] : amounts)
      if (!NotNegative(record.*amount, KeyPath(key, name), error)) return false;
    out.push_back(std::move(record));
  }
  return true;
}

// A copy whose member `key`, when a number, is its text: ids the server
// may send either way into a text field.
Json NumberAsText(const Json& payload, std::string_view key) {
  auto it = payload.find(key);
  // A missing member or one that is already text needs no change; the record reader deals with it
  // as it stands.
  if (it == payload.end() || !it->is_number()) return payload;
  Json copy = payload;
  // The number 17 becomes the text "17", so both spellings reach the record in the same form.
  copy[std::string(key)] = json::AsText(*it).value_or("");
  return copy;
}

// An item id as the gift panel keys its pictures: digits only.
bool CheckIdText(const std::string& id, std::string_view key, std::string& error) {
  // Signs, spaces and decimal points are refused along with empty text. Eighteen digits at most
  // also means the id fits a signed 64-bit integer.
  const bool digits = !id.empty() && id.size() <= 18 &&
                      id.find_first_not_of("0123456789") == std::string::npos;
  // Only the first 40 characters are quoted, which keeps an oversized id from filling the error
  // message.
  return digits || Refuse(error, std::string(key) + ": \"" + id.substr(0, 40) + "\" is not a decimal integer");
}

}  // namespace

// A payload that is no object, or whose code is absent or null, gives the default Code. Otherwise
// `number` holds the code as text whichever way it was sent, while `asString` is filled only if it
// arrived as a string.
R::Code R::ReadCode(const Json& payload) {
  Code code;
  if (!payload.is_object()) return code;
  auto it = payload.find("code");
  if (it == payload.end() || it->is_null()) return code;
  if (it->is_string()) code.asString = it->get<std::string>();
  code.number = json::AsText(*it).value_or("");
  if (it->is_number()) {
    // Numbers are compared by value, so 0 and 0.0 both mean no error, however they are written as
    // text.
    code.isError = it->get<double>() != 0;
  } else {
    // Other kinds are compared as text and must be exactly "0" to mean no error. "00" counts as an
    // error, and so does a code without a text form, which has become empty.
    code.isError = code.number != "0";
  }
  return code;
}

// Reads the full table state: the table record first, then the optional version, then the players
// present.
std::optional<R::Sync> R::ReadSync(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = NeedObject(payload, "dataTable", "", error);
  if (!table) return std::nullopt;
  Sync sync;
  // A reference into the result, so the checks below run on the very values that are returned.
  NM::FromServerDataTableSyncJSON& t = sync.dataTable;
  if (!ReadRecordAt(*table, "dataTable", t, error)) return std::nullopt;
  if (t.maxplayer != 5 && t.maxplayer != 9)
    return Drop(error, "dataTable.maxplayer: " + std::to_string(t.maxplayer) + " seats, not 5 or 9");
  if (!CheckSeatOrNone(t.dealer, "dataTable.dealer", error) ||
      !CheckSeatOrNone(t.playersb, "dataTable.playersb", error) ||
      !CheckSeatOrNone(t.playerbb, "dataTable.playerbb", error) ||
      !CheckSeatOrNone(t.turn, "dataTable.turn", error) || !CheckTimer(t.timer, "dataTable.timer", error) ||
      !CheckTimer(t.currentTimerRemaining, "dataTable.currentTimerRemaining", error) ||
      !NoneNegative("dataTable",
                    {{t.minbuy, "minbuy"}, {t.maxbuy, "maxbuy"}, {t.sb, "sb"}, {t.bb, "bb"}, {t.pot, "pot"},
                     {t.bet, "bet"}, {t.jackpot, "jackpot"}, {t.currentchip, "currentchip"}},
                    error))
    return std::nullopt;
  // The version may be absent, but one that is present and can't be read as text rejects the whole
  // sync.
  if (payload.contains("version")) {
    auto version = json::GetText(payload, "version");
    if (!version) return Drop(error, "version: expected a string");
    sync.version = *version;
  }
  if (!ReadPlayers(payload, sync.players, error,
                   {{"credit", &TPKPlayerState::credit}, {"bet", &TPKPlayerState::bet}, {"raise", &TPKPlayerState::raise}}))
    return std::nullopt;
  return sync;
}

// An error reported by the server is a valid result here, not a failed read. Callers must test
// `err` before using `chip` or `userId`, which are filled only when it is 0.
std::optional<R::UserChip> R::ReadUserChip(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* err = NeedObject(payload, "error", "", error);
  if (!err) return std::nullopt;
  UserChip chip;
  if (!NeedInteger(*err, "err", "error", chip.err, error)) return std::nullopt;
  if (chip.err != 0) {
    // The message is optional, so a missing one becomes empty text and the error code still gets
    // through.
    chip.msg = json::GetText(*err, "msg").value_or("");
    return chip;
  }
  const Json* profile = NeedObject(payload, "profile", "", error);
  if (!profile || !NeedAmount(*profile, "chip", "profile", chip.chip, error) ||
      !NeedInt(*profile, "userId", "profile", chip.userId, error))
    return std::nullopt;
  return chip;
}

std::optional<R::Join> R::ReadJoin(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  Join join;
  if (!NeedInt(payload, "playersit", "", join.playersit, error)) return std::nullopt;
  const Json* list = NeedArray(payload, "playerlist", "", error);
  if (!list) return std::nullopt;
  // Counts all entries, including those skipped below for having no seat, and does so before any
  // of them is read.
  if (list->size() > static_cast<size_t>(kSeats))
    return Drop(error, "playerlist: " + std::to_string(list->size()) + " entries for 9 seats");
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    const std::string where = "playerlist[" + std::to_string(i) + "]";
    if (!IsObject(item, where, error)) return std::nullopt;
    // An entry without a seat is passed over, so `entries` can be shorter than the list and its
    // index is not a seat number; use `entry.seat`.
    if (!item.contains("playerseat")) continue;
    JoinEntry entry;
    if (!NeedInt(item, "playerseat", where, entry.seat, error) ||
        !CheckSeat(entry.seat, where + ".playerseat", error) || !NeedString(item, "name", where, entry.name, error) ||
        !NeedInt(item, "playerid", where, entry.playerid, error) ||
        !NeedAmount(item, "credit", where, entry.credit, error))
      return std::nullopt;
    // The two optional fields differ in strictness: an avatar that is present must be a valid
    // integer, whereas an unreadable oauthid just becomes empty text.
    if (item.contains("avatar") && !NeedInt(item, "avatar", where, entry.avatar, error)) return std::nullopt;
    if (item.contains("oauthid")) entry.oauthid = json::GetText(item, "oauthid").value_or("");
    join.entries.push_back(std::move(entry));
  }
  // The receiver's own seat and chips come as a pair: once "mysit" is present, "currentchip" is
  // required too.
  if (payload.contains("mysit")) {
    int32_t mysit = 0;
    if (!NeedInt(payload, "mysit", "", mysit, error) || !CheckSeat(mysit, "mysit", error) ||
        !NeedAmount(payload, "currentchip", "", join.currentchip, error))
      return std::nullopt;
    join.mysit = mysit;
  }
  return join;
}

std::optional<R::Stand> R::ReadStand(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  Stand stand;
  if (!NeedInt(payload, "userid", "", stand.userid, error) ||
      !NeedInt(payload, "playersit", "", stand.playersit, error))
    return std::nullopt;
  // An absent chip amount leaves `stand.chip` as it was constructed, while one that is present but
  // malformed rejects the message.
  if (payload.contains("chip")) {
    platform::Decimal chip;
    if (!NeedAmount(payload, "chip", "", chip, error)) return std::nullopt;
    stand.chip = chip;
  }
  return stand;
}

std::optional<R::AutoBuyIn> R::ReadAutoBuyIn(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  AutoBuyIn buyIn;
  // The order of the chain decides which fault is reported: with both a bad seat and a bad credit,
  // `error` speaks of the seat.
  if (!NeedInt(payload, "sit", "", buyIn.sit, error) || !CheckSeat(buyIn.sit, "sit", error) ||
      !NeedInt(payload, "uid", "", buyIn.uid, error) || !NeedAmount(payload, "credit", "", buyIn.credit, error))
    return std::nullopt;
  return buyIn;
}

// `hand` decides which members are filled: 1 fills `start`, 2 fills `dealer` and `stakes`, and
// another value returns with `hand` alone. Callers must look at `hand` first.
std::optional<R::RoundStart> R::ReadRoundStart(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = NeedObject(payload, "dataTable", "", error);
  RoundStart round;
  if (!table || !NeedInt(*table, "hand", "dataTable", round.hand, error)) return std::nullopt;
  if (round.hand == 1 && !ReadRecordAt(*table, "dataTable", round.start, error)) return std::nullopt;
  if (round.hand == 2) {
    // A real dealer seat is required here, unlike in ReadSync, where the dealer may be none.
    if (!NeedInt(*table, "dealer", "dataTable", round.dealer, error) ||
        !CheckSeat(round.dealer, "dataTable.dealer", error) ||
        !ReadPlayers(payload, round.stakes, error,
                     {{"credit", &NM::FromServerPlayerBetSyncJSON::credit},
                      {"raise", &NM::FromServerPlayerBetSyncJSON::raise}}))
      return std::nullopt;
  }
  return round;
}

// `hand` selects the part of the payload that is read and so the members that are filled. The rest
// keep their defaults, so callers must branch on `hand` before using them.
std::optional<R::TurnAction> R::ReadTurnAction(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = NeedObject(payload, "dataTable", "", error);
  TurnAction turn;
  if (!table || !NeedInt(*table, "hand", "dataTable", turn.hand, error)) return std::nullopt;
  switch (turn.hand) {
    case 4:
    case 6:
    case 8:
    case 10:
    case 11:
      // These five phases share one layout, in which the turn may belong to no seat.
      if (!ReadRecordAt(*table, "dataTable", turn.state, error) ||
          !CheckSeatOrNone(turn.state.turn, "dataTable.turn", error) ||
          !NoneNegative("dataTable", {{turn.state.bet, "bet"}, {turn.state.pot, "pot"}}, error))
        return std::nullopt;
      break;
    case 12:
      if (!ReadPlayers(payload, turn.showdown, error)) return std::nullopt;
      // The limits are two cards of the player's own and five in the hand; fewer pass, even none.
      for (const auto& p : turn.showdown) {
        const std::string where = "player" + std::to_string(p.seatid);
        if (!CheckCards(p.card, 2, where + ".card", error) || !CheckCards(p.hand, 5, where + ".hand", error))
          return std::nullopt;
      }
      break;
    case 13: {
      if (!ReadPlayers(payload, turn.payout, error)) return std::nullopt;
      const Json* pots = NeedArray(*table, "winbetarray", "dataTable", error);
      if (!pots) return std::nullopt;
      // The count is checked before the loop, so an overlong list is refused without reading a
      // single pot.
      if (pots->size() > kMaxPots)
        return Drop(error, "dataTable.winbetarray: " + std::to_string(pots->size()) + " pots");
      for (size_t i = 0; i < pots->size(); ++i) {
        NM::PlayerBetWin pot;
        const std::string where = "dataTable.winbetarray[" + std::to_string(i) + "]";
        if (!ReadRecordAt((*pots)[i], where, pot, error) || !NotNegative(pot.totalBet, where + ".totalBet", error))
          return std::nullopt;
        turn.pots.push_back(std::move(pot));
      }
      if (!NeedString(*table, "msg", "dataTable", turn.msg, error)) return std::nullopt;
      break;
    }
    // Carries the new jackpot total together with the players' final credits, which may be zero
    // but not negative.
    case 14:
      if (!NeedAmount(*table, "jackpot", "dataTable", turn.jackpot, error) ||
          !ReadPlayers(payload, turn.banks, error, {{"credit", &NM::FromServerFinalPlayerJSON::credit}}))
        return std::nullopt;
      break;
    // An unlisted phase is not an error: the caller gets `hand` with the other members at their
    // defaults.
    default:
      break;
  }
  return turn;
}

std::optional<R::NM::FromServerPlayerActionJSON> R::ReadPlayerAction(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* data = NeedObject(payload, "playerdata", "", error);
  NM::FromServerPlayerActionJSON action;
  // The seat key must be present before the record is read, and the seat must be a real one, since
  // an action always belongs to a player.
  if (!data || !NeedKeys(*data, "playerdata", {"seatid"}, error) ||
      !ReadRecordAt(*data, "playerdata", action, error) || !CheckSeat(action.seatid, "playerdata.seatid", error) ||
      !NoneNegative("playerdata", {{action.raise, "raise"}, {action.credit, "credit"}}, error))
    return std::nullopt;
  return action;
}

std::optional<R::NM::FromServerTableCardJSON> R::ReadTableCard(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = NeedObject(payload, "dataTable", "", error);
  NM::FromServerTableCardJSON cards;
  if (!table || !NeedKeys(*table, "dataTable", {"cardtable"}, error) ||
      !ReadRecordAt(*table, "dataTable", cards, error) || !CheckCards(cards.cardtable, 5, "dataTable.cardtable", error))
    return std::nullopt;
  // The minimum depends on the phase: 5 needs three cards, 7 and 9 need one, and others accept an
  // empty list. Two cards in phase 5 are therefore refused, while one card in phase 7 passes.
  const size_t needed = cards.hand == 5 ? 3 : (cards.hand == 7 || cards.hand == 9) ? 1 : 0;
  if (cards.cardtable.size() < needed)
    return Drop(error, "dataTable.cardtable: " + std::to_string(cards.cardtable.size()) + " cards in phase " +
                           std::to_string(cards.hand));
  return cards;
}

std::optional<R::NM::FromServerTableChipJSON> R::ReadTableChip(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = NeedObject(payload, "dataTable", "", error);
  NM::FromServerTableChipJSON chips;
  if (!table || !NeedKeys(*table, "dataTable", {"spreadPot"}, error) ||
      !ReadRecordAt(*table, "dataTable", chips, error))
    return std::nullopt;
  // The number of pots is limited first; after that the total and each separate pot must not be
  // negative.
  if (chips.spreadPot.size() > kMaxPots)
    return Drop(error, "dataTable.spreadPot: " + std::to_string(chips.spreadPot.size()) + " pots");
  if (!NotNegative(chips.pot, "dataTable.pot", error) || !NotNegative(chips.spreadPot, "dataTable.spreadPot", error))
    return std::nullopt;
  return chips;
}

std::optional<R::NM::FromServerPlayerCardSyncJSON> R::ReadPlayerCard(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* player = NeedObject(payload, "player", "", error);
  if (!player) return std::nullopt;
  NM::FromServerPlayerCardSyncJSON cards;
  if (!ReadRecordAt(*player, "player", cards, error) || !CheckCards(cards.card, 2, "player.card", error))
    return std::nullopt;
  // CheckCards has already refused more than two cards, so this catches none or one.
  if (cards.card.size() != 2)
    return Drop(error, "player.card: " + std::to_string(cards.card.size()) + " cards, not 2");
  return cards;
}

// Any integer is passed on, so the caller has to handle types it doesn't know.
std::optional<int32_t> R::ReadExitType(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  int32_t type = 0;
  if (!NeedInt(payload, "type", "", type, error)) return std::nullopt;
  return type;
}

std::optional<R::NM::FromServerPlayerChatJSON> R::ReadChat(const Json& payload, std::string& error) {
  NM::FromServerPlayerChatJSON chat;
  if (!ReadRecordBody(payload, chat, error)) return std::nullopt;
  // Presence is asked of the payload because the filled record can't tell a default from a value
  // that was sent. If both keys are missing, "userid" is the one reported.
  if (!payload.contains("userid") || !payload.contains("msg"))
    return Drop(error, payload.contains("userid") ? "msg: missing" : "userid: missing");
  return chat;
}

std::optional<R::NM::FromServerEmotikonJSON> R::ReadEmoticon(const Json& payload, std::string& error) {
  NM::FromServerEmotikonJSON emoticon;
  // The id is turned into text before the record is read, so 12 and "12" are both accepted;
  // CheckIdText then refuses anything but digits.
  if (!ReadRecordBody(NumberAsText(payload, "emotId"), emoticon, error)) return std::nullopt;
  if (!payload.contains("userid")) return Drop(error, "userid: missing");
  if (!CheckIdText(emoticon.emotId, "emotId", error)) return std::nullopt;
  return emoticon;
}

std::optional<R::NM::FromServerGiftJSON> R::ReadGift(const Json& payload, std::string& error) {
  NM::FromServerGiftJSON gift;
  if (!ReadRecordBody(NumberAsText(payload, "giftId"), gift, error)) return std::nullopt;
  if (!payload.contains("sender")) return Drop(error, "sender: missing");
  // A gift can name at most one receiver per seat, and the loop below requires each to be a real
  // seat. An empty list passes.
  if (gift.receive.size() > static_cast<size_t>(kSeats))
    return Drop(error, "receive: " + std::to_string(gift.receive.size()) + " seats");
  for (size_t i = 0; i < gift.receive.size(); ++i)
    if (!CheckSeat(gift.receive[i], "receive[" + std::to_string(i) + "]", error)) return std::nullopt;
  if (!CheckIdText(gift.giftId, "giftId", error) || !NotNegative(gift.currentchip, "currentchip", error))
    return std::nullopt;
  return gift;
}

// Supplies the records and the total that PlayerJackpot takes. Only `credit` is checked for a
// negative amount here; PlayerJackpot itself skips a `winjackpot` of zero or less.
std::optional<R::WinJackpot> R::ReadWinJackpot(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  WinJackpot win;
  const Json* table = NeedObject(payload, "dataTable", "", error);
  if (!table || !NeedAmount(*table, "jackpot", "dataTable", win.jackpot, error) ||
      !ReadPlayers(payload, win.players, error, {{"credit", &NM::FromServerWinJackpotJSON::credit}}))
    return std::nullopt;
  return win;
}

// An optional holding false tests as true, so callers must look at the value inside to learn
// whether autoplay is on; nullopt means the message was malformed.
std::optional<bool> R::ReadAutoplay(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  bool on = false;
  if (!NeedBool(payload, "isAutoplay", "", on, error)) return std::nullopt;
  return on;
}

std::optional<R::PlayNow> R::ReadPlayNow(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* info = NeedObject(payload, "tableInfo", "", error);
  PlayNow playNow;
  // The missing-object test has to stay first, because the two reads after it dereference `info`.
  if (!info || !NeedInt(*info, "tableId", "tableInfo", playNow.tableId, error) ||
      !NeedAmount(*info, "buyIn", "tableInfo", playNow.buyIn, error))
    return std::nullopt;
  return playNow;
}

}  // namespace poker
