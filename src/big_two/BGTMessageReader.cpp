#include "big_two/BGTMessageReader.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "big_two/CardRules.h"
#include "platform/Log.h"
#include "platform/data/Json.h"

namespace big_two {

namespace {

using platform::Json;
using Reader = BGTMessageReader;

constexpr size_t kMaxAvatars = 4096;
// Powers on the server's scale run up to the straight flushes (748).
constexpr int32_t kMaxPower = 799;

bool Refuse(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

std::string At(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

// The keys a body (or an object inside it, at `where`) must carry.
bool HasKeys(const Json& obj, std::string_view where, std::initializer_list<std::string_view> keys,
             std::string& error) {
  if (!obj.is_object())
    return Refuse(error, (where.empty() ? std::string("body") : std::string(where)) + ": expected an object");
  for (std::string_view key : keys)
    if (!obj.contains(key)) return Refuse(error, At(where, key) + ": missing");
  return true;
}

// The body read whole into its record once its required keys are there.
template <class Record>
std::optional<Record> ReadBody(const Json& body, std::initializer_list<std::string_view> required,
                               std::string& error) {
  if (!HasKeys(body, "", required, error)) return std::nullopt;
  Record record{};
  if (!platform::JsonRecord::FromJson(body, record, &error)) return std::nullopt;
  return record;
}

bool SeatIn(int64_t seat, bool noneAllowed, const std::string& what, std::string& error) {
  if ((seat >= 0 && seat < Reader::kMaxSeats) || (noneAllowed && seat == -1)) return true;
  return Refuse(error, what + ": seat " + std::to_string(seat) + " outside " + (noneAllowed ? "-1" : "0") + " to " +
                           std::to_string(Reader::kMaxSeats - 1));
}

bool SeatsIn(const std::vector<int32_t>& seats, const std::string& what, std::string& error) {
  if (seats.size() > static_cast<size_t>(Reader::kMaxSeats))
    return Refuse(error, what + ": " + std::to_string(seats.size()) + " seats, at most 4");
  for (size_t i = 0; i < seats.size(); ++i)
    if (!SeatIn(seats[i], false, what + "[" + std::to_string(i) + "]", error)) return false;
  return true;
}

// A list with one entry per seat.
template <class T>
bool PerSeat(const std::vector<T>& list, const std::string& what, std::string& error) {
  if (list.size() <= static_cast<size_t>(Reader::kMaxSeats)) return true;
  return Refuse(error, what + ": " + std::to_string(list.size()) + " entries, one per seat at most 4");
}

// Each card exists once on the table: ids within 1 to 52 that repeat.
bool Distinct(const CardIds& cards, const std::string& what, std::string& error) {
  std::array<bool, kCardCount + 1> seen{};
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!IsCardId(cards[i])) continue;
    if (seen[static_cast<size_t>(cards[i])])
      return Refuse(error, what + "[" + std::to_string(i) + "]: card " + std::to_string(cards[i]) + " repeated");
    seen[static_cast<size_t>(cards[i])] = true;
  }
  return true;
}

bool CardsIn(const CardIds& cards, const std::string& what, std::string& error) {
  if (cards.size() > Reader::kMaxHand)
    return Refuse(error, what + ": " + std::to_string(cards.size()) + " cards, at most 13");
  for (size_t i = 0; i < cards.size(); ++i)
    if (!IsCardId(cards[i]))
      return Refuse(error, what + "[" + std::to_string(i) + "]: card " + std::to_string(cards[i]) +
                               " outside 1 to 52");
  return Distinct(cards, what, error);
}

bool CountIn(int32_t count, const std::string& what, std::string& error) {
  if (count <= static_cast<int32_t>(Reader::kMaxHand)) return true;
  return Refuse(error, what + ": " + std::to_string(count) + " cards, at most 13");
}

bool PowerIn(int32_t power, const std::string& what, std::string& error) {
  if (power >= 0 && power <= kMaxPower) return true;
  return Refuse(error, what + ": power " + std::to_string(power) + " outside 0 to " + std::to_string(kMaxPower));
}

bool SecondsIn(float seconds, bool negativeAllowed, const std::string& what, std::string& error) {
  const float low = negativeAllowed ? -static_cast<float>(Reader::kMaxSeconds) : 0;
  if (std::isfinite(seconds) && seconds >= low && seconds <= static_cast<float>(Reader::kMaxSeconds)) return true;
  return Refuse(error, what + ": " + std::to_string(seconds) + " s outside the believable");
}

// Money the server sends as decimal text.
std::optional<platform::Decimal> DecimalText(const Json& obj, std::string_view where, std::string_view key,
                                             std::string& error) {
  if (!HasKeys(obj, where, {key}, error)) return std::nullopt;
  const Json& value = obj[std::string(key)];
  std::optional<platform::Decimal> money;
  if (value.is_string()) money = platform::Decimal::ParsePlain(value.get<std::string>());
  if (!money) error = At(where, key) + ": expected decimal text";
  return money;
}

}  // namespace

void Reader::LogDropped(const std::string& event, const std::string& error) {
  platform::Log::Error(event + " Error", error + "; dropped");
}

std::optional<JoinRoomMessage> Reader::ReadJoinRoom(const Json& body, std::string& error) {
  auto m = ReadBody<JoinRoomMessage>(body, {"turn", "turn_time", "seated", "players"}, error);
  if (!m) return std::nullopt;
  if (!SeatIn(m->turn, true, "turn", error) || !SecondsIn(m->turn_time, false, "turn_time", error) ||
      !PerSeat(m->players, "players", error))
    return std::nullopt;
  m->turn_time = std::trunc(m->turn_time);
  const Json& players = body["players"];
  std::vector<bool> taken(kMaxSeats, false);
  for (size_t i = 0; i < m->players.size(); ++i) {
    const std::string where = "players[" + std::to_string(i) + "]";
    if (!HasKeys(players[i], where, {"seat", "id", "name", "credit", "card_remain", "avatar", "oauth", "gift"},
                 error))
      return std::nullopt;
    const JoinRoomPlayer& p = m->players[i];
    if (!SeatIn(p.seat, false, where + ".seat", error) || !CountIn(p.card_remain, where + ".card_remain", error))
      return std::nullopt;
    if (taken[static_cast<size_t>(p.seat)]) {
      Refuse(error, where + ".seat: seat " + std::to_string(p.seat) + " listed twice");
      return std::nullopt;
    }
    taken[static_cast<size_t>(p.seat)] = true;
  }
  return m;
}

std::optional<JoinTableMessage> Reader::ReadJoinTable(const Json& body, std::string& error) {
  auto m = ReadBody<JoinTableMessage>(body, {}, error);
  if (!m) return std::nullopt;
  m->broadcastPresent = body.contains("broadcast");
  if (m->broadcastPresent && !HasKeys(body, "", {"username"}, error)) return std::nullopt;
  if (m->mysit && !SeatIn(*m->mysit, false, "mysit", error)) return std::nullopt;
  if (m->turn && !SeatIn(*m->turn, true, "turn", error)) return std::nullopt;
  if (m->turn && *m->turn != -1) {
    if (!HasKeys(body, "", {"field_power", "field_card"}, error)) return std::nullopt;
    if (!m->field_power) {
      Refuse(error, "field_power: expected an integer");
      return std::nullopt;
    }
    if (!PowerIn(*m->field_power, "field_power", error) ||
        !PerSeat(m->field_card, "field_card", error))
      return std::nullopt;
    CardIds all;
    for (size_t p = 0; p < m->field_card.size(); ++p) {
      if (!CardsIn(m->field_card[p], "field_card[" + std::to_string(p) + "]", error)) return std::nullopt;
      all.insert(all.end(), m->field_card[p].begin(), m->field_card[p].end());
    }
    // No card lies on two fields.
    if (!Distinct(all, "field_card, all fields", error)) return std::nullopt;
  }
  if (m->broadcast.value_or(false)) {
    if (!HasKeys(body, "", {"seatid", "userid", "chip", "card_remain", "avatar", "oauth"}, error) ||
        !SeatIn(m->seatid, false, "seatid", error) || !CountIn(m->card_remain, "card_remain", error))
      return std::nullopt;
  }
  return m;
}

std::optional<StandMessage> Reader::ReadStand(const Json& body, std::string& error) {
  auto m = ReadBody<StandMessage>(body, {"seatid"}, error);
  if (!m || !SeatIn(m->seatid, true, "seatid", error)) return std::nullopt;
  return m;
}

std::optional<SyncTimeMessage> Reader::ReadSyncTime(const Json& body, std::string& error) {
  auto m = ReadBody<SyncTimeMessage>(body, {"turnaction", "timeremain"}, error);
  if (!m || !SeatIn(m->turnaction, true, "turnaction", error) ||
      !SecondsIn(m->timeremain, true, "timeremain", error))
    return std::nullopt;
  if (m->timeremain > 0 && !HasKeys(body, "", {"isplay"}, error)) return std::nullopt;
  return m;
}

std::optional<CardsMessage> Reader::ReadCards(const Json& body, std::string& error) {
  auto m = ReadBody<CardsMessage>(body, {"cards", "cardremain", "last_action"}, error);
  if (!m || !CardsIn(m->cards, "cards", error) || !PerSeat(m->cardremain, "cardremain", error) ||
      !PerSeat(m->last_action, "last_action", error))
    return std::nullopt;
  for (size_t i = 0; i < m->cardremain.size(); ++i)
    if (!CountIn(m->cardremain[i], "cardremain[" + std::to_string(i) + "]", error)) return std::nullopt;
  return m;
}

std::optional<AutoPlayMessage> Reader::ReadAutoPlay(const Json& body, std::string& error) {
  return ReadBody<AutoPlayMessage>(body, {"auto", "idle"}, error);
}

std::optional<PlayNowMessage> Reader::ReadPlayNow(const Json& body, std::string& error) {
  return ReadBody<PlayNowMessage>(body, {"buyin", "tableid"}, error);
}

std::optional<platform::Decimal> Reader::ReadPlayerChip(const Json& body, std::string& error) {
  if (!HasKeys(body, "", {"player"}, error)) return std::nullopt;
  return DecimalText(body["player"], "player", "chip", error);
}

std::optional<platform::Decimal> Reader::ReadUpdatePlayerChip(const Json& body, std::string& error) {
  return DecimalText(body, "", "player_chip", error);
}

std::optional<ChatMessage> Reader::ReadChat(const Json& body, std::string& error) {
  auto m = ReadBody<ChatMessage>(body, {"newchat"}, error);
  if (!m || !SeatIn(m->sit, true, "sit", error)) return std::nullopt;
  if (m->newchat.empty()) {
    Refuse(error, "newchat: empty");
    return std::nullopt;
  }
  return m;
}

std::optional<SendGiftMessage> Reader::ReadSendGift(const Json& body, std::string& error) {
  auto m = ReadBody<SendGiftMessage>(body, {"sender", "receiver", "gift"}, error);
  if (!m || !HasKeys(body["gift"], "gift", {"id", "category_id", "image_version"}, error) ||
      !SeatIn(m->sender, false, "sender", error) || !SeatsIn(m->receiver, "receiver", error))
    return std::nullopt;
  return m;
}

std::optional<SendEmoticonMessage> Reader::ReadSendEmoticon(const Json& body, std::string& error) {
  auto m = ReadBody<SendEmoticonMessage>(body, {"sender", "emoticon"}, error);
  if (!m ||
      !HasKeys(body["emoticon"], "emoticon", {"id", "frame", "width", "height", "image_version", "price"}, error) ||
      !SeatIn(m->sender, false, "sender", error))
    return std::nullopt;
  return m;
}

std::optional<std::vector<AvatarEntry>> Reader::ReadAvatars(const Json& body, std::string& error) {
  if (!body.is_array()) {
    Refuse(error, "body: expected an array");
    return std::nullopt;
  }
  if (body.size() > kMaxAvatars) {
    Refuse(error, "body: " + std::to_string(body.size()) + " avatars, at most " + std::to_string(kMaxAvatars));
    return std::nullopt;
  }
  std::vector<AvatarEntry> list;
  list.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    const std::string where = "[" + std::to_string(i) + "]";
    AvatarEntry entry;
    if (!HasKeys(body[i], where, {"id", "path"}, error) ||
        !platform::JsonRecord::FromJson(body[i], entry, &error)) {
      if (!error.starts_with(where)) error = where + "." + error;
      return std::nullopt;
    }
    list.push_back(std::move(entry));
  }
  return list;
}

std::optional<PrepareMessage> Reader::ReadPrepare(const Json& body, std::string& error) {
  return ReadBody<PrepareMessage>(body, {"success"}, error);
}

std::optional<PreRoundStartMessage> Reader::ReadPreRoundStart(const Json& body, std::string& error) {
  auto m = ReadBody<PreRoundStartMessage>(body, {"turnsecond", "current_seat"}, error);
  if (!m || !PerSeat(m->in_play, "in_play", error) || !SecondsIn(m->turnsecond, false, "turnsecond", error) ||
      !SeatIn(m->current_seat, false, "current_seat", error))
    return std::nullopt;
  return m;
}

std::optional<RoundStartMessage> Reader::ReadRoundStart(const Json& body, std::string& error) {
  auto m = ReadBody<RoundStartMessage>(body, {"hands"}, error);
  if (!m || !CardsIn(m->hands, "hands", error)) return std::nullopt;
  if (m->current_seat && !SeatIn(*m->current_seat, false, "current_seat", error)) return std::nullopt;
  return m;
}

std::optional<TurnActionMessage> Reader::ReadTurnAction(const Json& body, std::string& error) {
  auto m = ReadBody<TurnActionMessage>(body, {"sit", "next_turn", "win", "card_action", "last_action", "boom"},
                                       error);
  if (!m || !SeatIn(m->sit, false, "sit", error) || !SeatIn(m->next_turn, true, "next_turn", error) ||
      !CardsIn(m->card_action, "card_action", error) || !PerSeat(m->last_action, "last_action", error))
    return std::nullopt;
  // A pass carries no power worth reading.
  if (!m->card_action.empty() &&
      (!HasKeys(body, "", {"card_power"}, error) || !PowerIn(m->card_power, "card_power", error)))
    return std::nullopt;
  if (m->card_action.empty()) m->card_power = 0;
  return m;
}

std::optional<RoundEndMessage> Reader::ReadRoundEnd(const Json& body, std::string& error) {
  auto m = ReadBody<RoundEndMessage>(body, {"credits", "total_fee", "winner_cards"}, error);
  if (!m || !PerSeat(m->credits, "credits", error) || !CardsIn(m->winner_cards, "winner_cards", error))
    return std::nullopt;
  return m;
}

std::optional<TableMessage> Reader::ReadTable(const Json& body, std::string& error) {
  auto m = ReadBody<TableMessage>(body, {"version", "table"}, error);
  if (!m || !HasKeys(body["table"], "table",
                     {"name", "stake", "timer", "max_player", "min_buy", "max_buy", "roundid"}, error) ||
      !SecondsIn(m->table.timer, false, "table.timer", error))
    return std::nullopt;
  if (m->table.max_player != 3 && m->table.max_player != 4) {
    Refuse(error, "table.max_player: " + std::to_string(m->table.max_player) + " seats, 3 or 4");
    return std::nullopt;
  }
  return m;
}

std::optional<RoundMessage> Reader::ReadRound(const Json& body, std::string& error) {
  return ReadBody<RoundMessage>(body, {"roundid"}, error);
}

std::optional<UpdateChipTableMessage> Reader::ReadUpdateChipTable(const Json& body, std::string& error) {
  auto m = ReadBody<UpdateChipTableMessage>(body, {"chip"}, error);
  if (!m || !PerSeat(m->chip, "chip", error)) return std::nullopt;
  return m;
}

}  // namespace big_two
