#include "poker/TPKMessageReader.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/data/JsonRecord.h"

namespace poker {

namespace {

using platform::Json;
using platform::JsonRecord;
namespace json = platform::json;
using R = TPKMessageReader;

// Longest turn the table accepts as a timer, in seconds.
constexpr float kMaxTimerSeconds = 3600;
// A pot list longer than one pot per seat is not a poker table's.
constexpr size_t kMaxPots = 9;

bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}
std::nullopt_t Drop(std::string& error, std::string text) {
  error = std::move(text);
  return std::nullopt;
}

std::string Join(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

bool IsObject(const Json& payload, std::string_view where, std::string& error) {
  if (payload.is_object()) return true;
  return Fail(error, (where.empty() ? std::string("payload") : std::string(where)) + ": expected an object");
}

// A required member that is an object.
const Json* Member(const Json& obj, std::string_view key, std::string_view where, std::string& error) {
  const Json* member = json::GetObject(obj, key);
  if (!member) Fail(error, Join(where, key) + (obj.contains(key) ? ": expected an object" : ": missing"));
  return member;
}

// A required value read by one of json::Get*.
template <class T, class Get>
bool Required(const Json& obj, std::string_view key, std::string_view where, T& out, Get get, const char* kind,
              std::string& error) {
  auto value = get(obj, key);
  if (!value) return Fail(error, Join(where, key) + (obj.contains(key) ? std::string(": expected ") + kind : ": missing"));
  out = static_cast<T>(*value);
  return true;
}

bool RequiredInt(const Json& obj, std::string_view key, std::string_view where, int32_t& out, std::string& error) {
  return Required(obj, key, where, out, json::GetInt32, "a 32-bit integer", error);
}
bool RequiredDecimal(const Json& obj, std::string_view key, std::string_view where, platform::Decimal& out,
                     std::string& error) {
  return Required(obj, key, where, out, json::GetDecimal, "a decimal", error);
}
bool RequiredString(const Json& obj, std::string_view key, std::string_view where, std::string& out,
                    std::string& error) {
  return Required(obj, key, where, out, json::GetString, "a string", error);
}

template <class Rec>
bool ReadRecord(const Json& obj, Rec& out, std::string_view where, std::string& error) {
  if (!IsObject(obj, where, error)) return false;
  std::string e;
  if (JsonRecord::FromJson(obj, out, &e)) return true;
  return Fail(error, where.empty() ? e : std::string(where) + "." + e);
}

bool CheckSeat(int64_t seat, std::string_view what, std::string& error) {
  if (R::ValidSeat(seat)) return true;
  return Fail(error, std::string(what) + ": seat " + std::to_string(seat) + " outside 0 to 8");
}
bool CheckSeatOrNone(int64_t seat, std::string_view what, std::string& error) {
  if (R::ValidSeatOrNone(seat)) return true;
  return Fail(error, std::string(what) + ": seat " + std::to_string(seat) + " outside -1 to 8");
}

bool CheckCards(const std::vector<int32_t>& cards, size_t maxCount, std::string_view what, std::string& error) {
  if (cards.size() > maxCount)
    return Fail(error, std::string(what) + ": " + std::to_string(cards.size()) + " cards, at most " +
                           std::to_string(maxCount));
  for (size_t i = 0; i < cards.size(); ++i)
    if (!R::ValidCard(cards[i]))
      return Fail(error, std::string(what) + "[" + std::to_string(i) + "]: card " + std::to_string(cards[i]) +
                             " outside 0 to 52");
  return true;
}

bool CheckTimer(float seconds, std::string_view what, std::string& error) {
  if (std::isfinite(seconds) && seconds >= -1 && seconds <= kMaxTimerSeconds) return true;
  return Fail(error, std::string(what) + ": " + std::to_string(seconds) + " s is no turn time");
}

// The "playerN" records present, in seat order; each must name its seat.
template <class Rec>
bool ReadPlayers(const Json& payload, std::vector<Rec>& out, std::string& error) {
  for (int i = 0; i < R::kSeats; ++i) {
    const std::string key = "player" + std::to_string(i);
    auto it = payload.find(key);
    if (it == payload.end()) continue;
    if (!IsObject(*it, key, error)) return false;
    if (!it->contains("seatid")) return Fail(error, key + ".seatid: missing");
    Rec record{};
    if (!ReadRecord(*it, record, key, error)) return false;
    if (!CheckSeat(record.seatid, key + ".seatid", error)) return false;
    out.push_back(std::move(record));
  }
  return true;
}

// A copy whose member `key`, when a number, is its text: ids the server
// may send either way into a text field.
Json NumberAsText(const Json& payload, std::string_view key) {
  auto it = payload.find(key);
  if (it == payload.end() || !it->is_number()) return payload;
  Json copy = payload;
  copy[std::string(key)] = json::AsText(*it).value_or("");
  return copy;
}

// An item id as the gift panel keys its pictures: digits only.
bool CheckIdText(const std::string& id, std::string_view key, std::string& error) {
  const bool digits = !id.empty() && id.size() <= 18 &&
                      id.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) error = std::string(key) + ": \"" + id.substr(0, 40) + "\" is not a decimal integer";
  return digits;
}

}  // namespace

R::Code R::ReadCode(const Json& payload) {
  Code code;
  if (!payload.is_object()) return code;
  auto it = payload.find("code");
  if (it == payload.end() || it->is_null()) return code;
  if (it->is_string()) code.asString = it->get<std::string>();
  code.number = json::AsText(*it).value_or("");
  if (it->is_number()) {
    code.isError = it->get<double>() != 0;
  } else {
    code.isError = code.number != "0";
  }
  return code;
}

std::optional<R::Sync> R::ReadSync(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = Member(payload, "dataTable", "", error);
  if (!table) return std::nullopt;
  Sync sync;
  NM::FromServerDataTableSyncJSON& t = sync.dataTable;
  if (!ReadRecord(*table, t, "dataTable", error)) return std::nullopt;
  if (t.maxplayer != 5 && t.maxplayer != 9)
    return Drop(error, "dataTable.maxplayer: " + std::to_string(t.maxplayer) + " seats, not 5 or 9");
  if (!CheckSeatOrNone(t.dealer, "dataTable.dealer", error) ||
      !CheckSeatOrNone(t.playersb, "dataTable.playersb", error) ||
      !CheckSeatOrNone(t.playerbb, "dataTable.playerbb", error) ||
      !CheckSeatOrNone(t.turn, "dataTable.turn", error) || !CheckTimer(t.timer, "dataTable.timer", error) ||
      !CheckTimer(t.currentTimerRemaining, "dataTable.currentTimerRemaining", error))
    return std::nullopt;
  if (payload.contains("version")) {
    auto version = json::GetText(payload, "version");
    if (!version) return Drop(error, "version: expected a string");
    sync.version = *version;
  }
  if (!ReadPlayers(payload, sync.players, error)) return std::nullopt;
  return sync;
}

std::optional<R::UserChip> R::ReadUserChip(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* err = Member(payload, "error", "", error);
  if (!err) return std::nullopt;
  UserChip chip;
  if (!Required(*err, "err", "error", chip.err, json::GetInt, "an integer", error)) return std::nullopt;
  if (chip.err != 0) {
    chip.msg = json::GetText(*err, "msg").value_or("");
    return chip;
  }
  const Json* profile = Member(payload, "profile", "", error);
  if (!profile || !RequiredDecimal(*profile, "chip", "profile", chip.chip, error) ||
      !RequiredInt(*profile, "userId", "profile", chip.userId, error))
    return std::nullopt;
  return chip;
}

std::optional<R::Join> R::ReadJoin(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  Join join;
  if (!RequiredInt(payload, "playersit", "", join.playersit, error)) return std::nullopt;
  const Json* list = json::GetArray(payload, "playerlist");
  if (!list) return Drop(error, payload.contains("playerlist") ? "playerlist: expected an array" : "playerlist: missing");
  if (list->size() > static_cast<size_t>(kSeats))
    return Drop(error, "playerlist: " + std::to_string(list->size()) + " entries for 9 seats");
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    const std::string where = "playerlist[" + std::to_string(i) + "]";
    if (!IsObject(item, where, error)) return std::nullopt;
    if (!item.contains("playerseat")) continue;
    JoinEntry entry;
    if (!RequiredInt(item, "playerseat", where, entry.seat, error) ||
        !CheckSeat(entry.seat, where + ".playerseat", error) || !RequiredString(item, "name", where, entry.name, error) ||
        !RequiredInt(item, "playerid", where, entry.playerid, error) ||
        !RequiredDecimal(item, "credit", where, entry.credit, error))
      return std::nullopt;
    if (item.contains("avatar") && !RequiredInt(item, "avatar", where, entry.avatar, error)) return std::nullopt;
    if (item.contains("oauthid")) entry.oauthid = json::GetText(item, "oauthid").value_or("");
    join.entries.push_back(std::move(entry));
  }
  if (payload.contains("mysit")) {
    int32_t mysit = 0;
    if (!RequiredInt(payload, "mysit", "", mysit, error) || !CheckSeat(mysit, "mysit", error) ||
        !RequiredDecimal(payload, "currentchip", "", join.currentchip, error))
      return std::nullopt;
    join.mysit = mysit;
  }
  return join;
}

std::optional<R::Stand> R::ReadStand(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  Stand stand;
  if (!RequiredInt(payload, "userid", "", stand.userid, error) ||
      !RequiredInt(payload, "playersit", "", stand.playersit, error))
    return std::nullopt;
  if (payload.contains("chip")) {
    platform::Decimal chip;
    if (!RequiredDecimal(payload, "chip", "", chip, error)) return std::nullopt;
    stand.chip = chip;
  }
  return stand;
}

std::optional<R::AutoBuyIn> R::ReadAutoBuyIn(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  AutoBuyIn buyIn;
  if (!RequiredInt(payload, "sit", "", buyIn.sit, error) || !CheckSeat(buyIn.sit, "sit", error) ||
      !RequiredInt(payload, "uid", "", buyIn.uid, error) || !RequiredDecimal(payload, "credit", "", buyIn.credit, error))
    return std::nullopt;
  return buyIn;
}

std::optional<R::RoundStart> R::ReadRoundStart(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = Member(payload, "dataTable", "", error);
  RoundStart round;
  if (!table || !RequiredInt(*table, "hand", "dataTable", round.hand, error)) return std::nullopt;
  if (round.hand == 1 && !ReadRecord(*table, round.start, "dataTable", error)) return std::nullopt;
  if (round.hand == 2) {
    if (!RequiredInt(*table, "dealer", "dataTable", round.dealer, error) ||
        !CheckSeat(round.dealer, "dataTable.dealer", error) || !ReadPlayers(payload, round.stakes, error))
      return std::nullopt;
  }
  return round;
}

std::optional<R::TurnAction> R::ReadTurnAction(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = Member(payload, "dataTable", "", error);
  TurnAction turn;
  if (!table || !RequiredInt(*table, "hand", "dataTable", turn.hand, error)) return std::nullopt;
  switch (turn.hand) {
    case 4:
    case 6:
    case 8:
    case 10:
    case 11:
      if (!ReadRecord(*table, turn.state, "dataTable", error) ||
          !CheckSeatOrNone(turn.state.turn, "dataTable.turn", error))
        return std::nullopt;
      break;
    case 12:
      if (!ReadPlayers(payload, turn.showdown, error)) return std::nullopt;
      for (const auto& p : turn.showdown) {
        const std::string where = "player" + std::to_string(p.seatid);
        if (!CheckCards(p.card, 2, where + ".card", error) || !CheckCards(p.hand, 5, where + ".hand", error))
          return std::nullopt;
      }
      break;
    case 13: {
      if (!ReadPlayers(payload, turn.payout, error)) return std::nullopt;
      const Json* pots = json::GetArray(*table, "winbetarray");
      if (!pots)
        return Drop(error, table->contains("winbetarray") ? "dataTable.winbetarray: expected an array"
                                                          : "dataTable.winbetarray: missing");
      if (pots->size() > kMaxPots)
        return Drop(error, "dataTable.winbetarray: " + std::to_string(pots->size()) + " pots");
      for (size_t i = 0; i < pots->size(); ++i) {
        NM::PlayerBetWin pot;
        if (!ReadRecord((*pots)[i], pot, "dataTable.winbetarray[" + std::to_string(i) + "]", error))
          return std::nullopt;
        turn.pots.push_back(std::move(pot));
      }
      if (!RequiredString(*table, "msg", "dataTable", turn.msg, error)) return std::nullopt;
      break;
    }
    case 14:
      if (!RequiredDecimal(*table, "jackpot", "dataTable", turn.jackpot, error) ||
          !ReadPlayers(payload, turn.banks, error))
        return std::nullopt;
      break;
    default:
      break;
  }
  return turn;
}

std::optional<R::NM::FromServerPlayerActionJSON> R::ReadPlayerAction(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* data = Member(payload, "playerdata", "", error);
  if (!data) return std::nullopt;
  if (!data->contains("seatid")) return Drop(error, "playerdata.seatid: missing");
  NM::FromServerPlayerActionJSON action;
  if (!ReadRecord(*data, action, "playerdata", error) || !CheckSeat(action.seatid, "playerdata.seatid", error))
    return std::nullopt;
  return action;
}

std::optional<R::NM::FromServerTableCardJSON> R::ReadTableCard(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = Member(payload, "dataTable", "", error);
  if (!table) return std::nullopt;
  if (!table->contains("cardtable")) return Drop(error, "dataTable.cardtable: missing");
  NM::FromServerTableCardJSON cards;
  if (!ReadRecord(*table, cards, "dataTable", error) || !CheckCards(cards.cardtable, 5, "dataTable.cardtable", error))
    return std::nullopt;
  const size_t needed = cards.hand == 5 ? 3 : (cards.hand == 7 || cards.hand == 9) ? 1 : 0;
  if (cards.cardtable.size() < needed)
    return Drop(error, "dataTable.cardtable: " + std::to_string(cards.cardtable.size()) + " cards in phase " +
                           std::to_string(cards.hand));
  return cards;
}

std::optional<R::NM::FromServerTableChipJSON> R::ReadTableChip(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* table = Member(payload, "dataTable", "", error);
  if (!table) return std::nullopt;
  if (!table->contains("spreadPot")) return Drop(error, "dataTable.spreadPot: missing");
  NM::FromServerTableChipJSON chips;
  if (!ReadRecord(*table, chips, "dataTable", error)) return std::nullopt;
  if (chips.spreadPot.size() > kMaxPots)
    return Drop(error, "dataTable.spreadPot: " + std::to_string(chips.spreadPot.size()) + " pots");
  return chips;
}

std::optional<R::NM::FromServerPlayerCardSyncJSON> R::ReadPlayerCard(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* player = Member(payload, "player", "", error);
  if (!player) return std::nullopt;
  NM::FromServerPlayerCardSyncJSON cards;
  if (!ReadRecord(*player, cards, "player", error) || !CheckCards(cards.card, 2, "player.card", error))
    return std::nullopt;
  if (cards.card.size() != 2)
    return Drop(error, "player.card: " + std::to_string(cards.card.size()) + " cards, not 2");
  return cards;
}

std::optional<int32_t> R::ReadExitType(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  int32_t type = 0;
  if (!RequiredInt(payload, "type", "", type, error)) return std::nullopt;
  return type;
}

std::optional<R::NM::FromServerPlayerChatJSON> R::ReadChat(const Json& payload, std::string& error) {
  NM::FromServerPlayerChatJSON chat;
  if (!ReadRecord(payload, chat, "", error)) return std::nullopt;
  if (!payload.contains("userid") || !payload.contains("msg"))
    return Drop(error, payload.contains("userid") ? "msg: missing" : "userid: missing");
  return chat;
}

std::optional<R::NM::FromServerEmotikonJSON> R::ReadEmoticon(const Json& payload, std::string& error) {
  NM::FromServerEmotikonJSON emoticon;
  if (!ReadRecord(NumberAsText(payload, "emotId"), emoticon, "", error)) return std::nullopt;
  if (!payload.contains("userid")) return Drop(error, "userid: missing");
  if (!CheckIdText(emoticon.emotId, "emotId", error)) return std::nullopt;
  return emoticon;
}

std::optional<R::NM::FromServerGiftJSON> R::ReadGift(const Json& payload, std::string& error) {
  NM::FromServerGiftJSON gift;
  if (!ReadRecord(NumberAsText(payload, "giftId"), gift, "", error)) return std::nullopt;
  if (!payload.contains("sender")) return Drop(error, "sender: missing");
  if (gift.receive.size() > static_cast<size_t>(kSeats))
    return Drop(error, "receive: " + std::to_string(gift.receive.size()) + " seats");
  for (size_t i = 0; i < gift.receive.size(); ++i)
    if (!CheckSeat(gift.receive[i], "receive[" + std::to_string(i) + "]", error)) return std::nullopt;
  if (!CheckIdText(gift.giftId, "giftId", error)) return std::nullopt;
  return gift;
}

std::optional<R::WinJackpot> R::ReadWinJackpot(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  WinJackpot win;
  const Json* table = Member(payload, "dataTable", "", error);
  if (!table || !RequiredDecimal(*table, "jackpot", "dataTable", win.jackpot, error) ||
      !ReadPlayers(payload, win.players, error))
    return std::nullopt;
  return win;
}

std::optional<bool> R::ReadAutoplay(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  bool on = false;
  if (!Required(payload, "isAutoplay", "", on, json::GetBool, "a boolean", error)) return std::nullopt;
  return on;
}

std::optional<R::PlayNow> R::ReadPlayNow(const Json& payload, std::string& error) {
  if (!IsObject(payload, "", error)) return std::nullopt;
  const Json* info = Member(payload, "tableInfo", "", error);
  PlayNow playNow;
  if (!info || !RequiredInt(*info, "tableId", "tableInfo", playNow.tableId, error) ||
      !RequiredDecimal(*info, "buyIn", "tableInfo", playNow.buyIn, error))
    return std::nullopt;
  return playNow;
}

}  // namespace poker
