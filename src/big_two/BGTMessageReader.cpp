/*
 * Turns one server event's JSON body into a typed record, or into nullopt with a reason. Record
 * readers let ReadRecordWith fill the record and ask for its required keys, then run the range
 * helpers at the top over the filled values; the two chip readers and the avatar list walk the
 * JSON themselves. Checks are joined with ||, so the first failure ends the chain and its text is
 * the one left in `error`. No state is kept between calls. A key missing from the required list
 * leaves the record's default standing, so that default must pass the later checks or be tested
 * for first.
 */
#include "big_two/BGTMessageReader.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "big_two/CardRules.h"
#include "platform/data/Json.h"
#include "table_common/MessageFields.h"

namespace big_two {

namespace {

using platform::Json;
using Reader = BGTMessageReader;
using namespace table_common::message;

// Tested before ReadAvatars reserves its list, so the length of a body cannot ask for unlimited
// memory. Exactly 4096 entries are still read.
constexpr size_t kMaxAvatars = 4096;
// Powers on the server's scale run up to the straight flushes (748).
constexpr int32_t kMaxPower = 799;

// With noneAllowed, -1 passes as well as 0 to 3, as for a turn nobody holds. Without it -1 is
// refused, so a seat field still at its -1 default fails too.
bool SeatIn(int64_t seat, bool noneAllowed, const std::string& what, std::string& error) {
  return noneAllowed ? CheckSeatOrNone(seat, Reader::kMaxSeats, what, error)
                     : CheckSeat(seat, Reader::kMaxSeats, what, error);
}

// The length is tested first, so a long list is refused without walking it. An empty list passes;
// an entry of -1 does not.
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
  // Only the upper bound is held: 0 to 4 entries pass, so code that indexes the list by seat must
  // still look at its size.
  if (list.size() <= static_cast<size_t>(Reader::kMaxSeats)) return true;
  return Refuse(error, what + ": " + std::to_string(list.size()) + " entries, one per seat at most 4");
}

// Each card exists once on the table: ids within 1 to 52 that repeat.
bool Distinct(const CardIds& cards, const std::string& what, std::string& error) {
  // Indexed by the card id itself: slot 0 stays unused, and the extra slot makes room for the
  // highest id.
  std::array<bool, kCardCount + 1> seen{};
  for (size_t i = 0; i < cards.size(); ++i) {
    // The id must be in range before it indexes `seen`. One outside is passed over without an
    // error, because the callers have had CardsIn refuse it already.
    if (!IsCardId(cards[i])) continue;
    // For the ids 7, 20, 7 the third entry finds slot 7 set, and the error names index 2.
    if (seen[static_cast<size_t>(cards[i])])
      return Refuse(error, what + "[" + std::to_string(i) + "]: card " + std::to_string(cards[i]) + " repeated");
    seen[static_cast<size_t>(cards[i])] = true;
  }
  return true;
}

// Size, then range, then repeats. Distinct skips ids out of range, so its answer counts only once
// the loop has accepted each id. An empty list passes, which ReadTurnAction needs for a pass.
bool CardsIn(const CardIds& cards, const std::string& what, std::string& error) {
  if (cards.size() > Reader::kMaxHand)
    return Refuse(error, what + ": " + std::to_string(cards.size()) + " cards, at most 13");
  for (size_t i = 0; i < cards.size(); ++i)
    if (!IsCardId(cards[i]))
      return Refuse(error, what + "[" + std::to_string(i) + "]: card " + std::to_string(cards[i]) +
                               " outside 1 to 52");
  return Distinct(cards, what, error);
}

// Bounds the top only: 13 passes, 14 is refused, and a negative count goes through unchanged.
bool CountIn(int32_t count, const std::string& what, std::string& error) {
  if (count <= static_cast<int32_t>(Reader::kMaxHand)) return true;
  return Refuse(error, what + ": " + std::to_string(count) + " cards, at most 13");
}

// Both ends are valid, so 0 is a legal power as well as the value ReadTurnAction stores for a
// pass.
bool PowerIn(int32_t power, const std::string& what, std::string& error) {
  if (power >= 0 && power <= kMaxPower) return true;
  return Refuse(error, what + ": power " + std::to_string(power) + " outside 0 to " + std::to_string(kMaxPower));
}

// NaN and infinities are refused first. The limits are inclusive: 0 to 3600, or -3600 to 3600 with
// negativeAllowed, which ReadSyncTime asks for.
bool SecondsIn(float seconds, bool negativeAllowed, const std::string& what, std::string& error) {
  const float low = negativeAllowed ? -static_cast<float>(Reader::kMaxSeconds) : 0;
  if (std::isfinite(seconds) && seconds >= low && seconds <= static_cast<float>(Reader::kMaxSeconds)) return true;
  return Refuse(error, what + ": " + std::to_string(seconds) + " s outside the believable");
}

}  // namespace

// Adds the ending here, so a caller can hand over a reader's reason as it stands.
void Reader::LogDropped(const std::string& event, const std::string& error) { DropLine(event, error + "; dropped"); }

// Each player is looked at twice: the raw JSON shows whether a key was sent, which the filled
// record cannot tell from a default, and the record gives the values for the range checks. Index i
// means the same player in both lists. One bad player refuses the whole message.
std::optional<JoinRoomMessage> Reader::ReadJoinRoom(const Json& body, std::string& error) {
  auto m = ReadRecordWith<JoinRoomMessage>(body, {"turn", "turn_time", "seated", "players"}, error);
  if (!m) return std::nullopt;
  if (!SeatIn(m->turn, true, "turn", error) || !SecondsIn(m->turn_time, false, "turn_time", error) ||
      !PerSeat(m->players, "players", error))
    return std::nullopt;
  // Comes after SecondsIn, so the value is finite by now. 14.9 becomes 14 and 0.6 becomes 0.
  m->turn_time = std::trunc(m->turn_time);
  const Json& players = body["players"];
  std::vector<bool> taken(kMaxSeats, false);
  for (size_t i = 0; i < m->players.size(); ++i) {
    const std::string where = "players[" + std::to_string(i) + "]";
    if (!NeedKeys(players[i], where, {"seat", "id", "name", "credit", "card_remain", "avatar", "oauth", "gift"},
                  error))
      return std::nullopt;
    const JoinRoomPlayer& p = m->players[i];
    // The seat has to pass before it indexes `taken`, whose four slots match seats 0 to 3.
    if (!SeatIn(p.seat, false, where + ".seat", error) || !CountIn(p.card_remain, where + ".card_remain", error) ||
        !NotNegative(p.credit, where + ".credit", error))
      return std::nullopt;
    // With seats 0, 2, 2 the third player finds slot 2 taken, and the error names players[2].seat.
    if (taken[static_cast<size_t>(p.seat)])
      return Drop(error, where + ".seat: seat " + std::to_string(p.seat) + " listed twice");
    taken[static_cast<size_t>(p.seat)] = true;
  }
  return m;
}

std::optional<JoinTableMessage> Reader::ReadJoinTable(const Json& body, std::string& error) {
  // The required list is empty on purpose: the keys are demanded in groups below, depending on
  // what the body announces.
  auto m = ReadRecordWith<JoinTableMessage>(body, {}, error);
  if (!m) return std::nullopt;
  // Asks the raw body, so "username" becomes required even when "broadcast" is sent as false.
  m->broadcastPresent = body.contains("broadcast");
  if (m->broadcastPresent && !NeedKeys(body, "", {"username"}, error)) return std::nullopt;
  if (m->mysit && !SeatIn(*m->mysit, false, "mysit", error)) return std::nullopt;
  if (m->turn && !SeatIn(*m->turn, true, "turn", error)) return std::nullopt;
  // Power and cards are demanded together once a seat has the turn. An absent turn or -1 skips the
  // block and leaves both unchecked.
  if (m->turn && *m->turn != -1) {
    if (!NeedKeys(body, "", {"field_power", "field_card"}, error)) return std::nullopt;
    // NeedKeys speaks for the key, not for the optional, which is dereferenced next and so must
    // hold a value.
    if (!m->field_power) return Drop(error, "field_power: expected an integer");
    if (!PowerIn(*m->field_power, "field_power", error) ||
        !PerSeat(m->field_card, "field_card", error))
      return std::nullopt;
    // CardsIn finds repeats within one field; joining the fields lets Distinct find a card lying
    // on two. The index in that error counts through the joined list: after a first field of 5
    // cards, index 5 is the first card of the next field.
    CardIds all;
    for (size_t p = 0; p < m->field_card.size(); ++p) {
      if (!CardsIn(m->field_card[p], "field_card[" + std::to_string(p) + "]", error)) return std::nullopt;
      all.insert(all.end(), m->field_card[p].begin(), m->field_card[p].end());
    }
    // No card lies on two fields.
    if (!Distinct(all, "field_card, all fields", error)) return std::nullopt;
  }
  // An absent "broadcast" counts as false. The checks must stay inside this branch, since the
  // seatid default of -1 would fail SeatIn.
  if (m->broadcast.value_or(false)) {
    if (!NeedKeys(body, "", {"seatid", "userid", "chip", "card_remain", "avatar", "oauth"}, error) ||
        !SeatIn(m->seatid, false, "seatid", error) || !CountIn(m->card_remain, "card_remain", error) ||
        !NotNegative(m->chip, "chip", error))
      return std::nullopt;
  }
  return m;
}

// -1 is accepted, so a handler must be ready for a message that names no seat.
std::optional<StandMessage> Reader::ReadStand(const Json& body, std::string& error) {
  auto m = ReadRecordWith<StandMessage>(body, {"seatid"}, error);
  if (!m || !SeatIn(m->seatid, true, "seatid", error)) return std::nullopt;
  return m;
}

std::optional<SyncTimeMessage> Reader::ReadSyncTime(const Json& body, std::string& error) {
  auto m = ReadRecordWith<SyncTimeMessage>(body, {"turnaction", "timeremain"}, error);
  if (!m || !SeatIn(m->turnaction, true, "turnaction", error) ||
      !SecondsIn(m->timeremain, true, "timeremain", error))
    return std::nullopt;
  // With time left the message must say "isplay"; at 0 or below the key may be missing and the
  // field keeps its 0.
  if (m->timeremain > 0 && !NeedKeys(body, "", {"isplay"}, error)) return std::nullopt;
  return m;
}

// Both per-seat lists are held to four entries, but only cardremain has its values tested; those
// of last_action are passed on as sent.
std::optional<CardsMessage> Reader::ReadCards(const Json& body, std::string& error) {
  auto m = ReadRecordWith<CardsMessage>(body, {"cards", "cardremain", "last_action"}, error);
  if (!m || !CardsIn(m->cards, "cards", error) || !PerSeat(m->cardremain, "cardremain", error) ||
      !PerSeat(m->last_action, "last_action", error))
    return std::nullopt;
  for (size_t i = 0; i < m->cardremain.size(); ++i)
    if (!CountIn(m->cardremain[i], "cardremain[" + std::to_string(i) + "]", error)) return std::nullopt;
  return m;
}

std::optional<AutoPlayMessage> Reader::ReadAutoPlay(const Json& body, std::string& error) {
  return ReadRecordWith<AutoPlayMessage>(body, {"auto", "idle"}, error);
}

std::optional<PlayNowMessage> Reader::ReadPlayNow(const Json& body, std::string& error) {
  auto m = ReadRecordWith<PlayNowMessage>(body, {"buyin", "tableid"}, error);
  if (!m || !NotNegative(m->buyin, "buyin", error)) return std::nullopt;
  return m;
}

// When IsObject fails, `player` is null and `error` already holds the reason, so one test covers
// both steps. `chip` is returned only after AmountText succeeded.
std::optional<platform::Decimal> Reader::ReadPlayerChip(const Json& body, std::string& error) {
  platform::Decimal chip;
  const Json* player = IsObject(body, "", error) ? NeedObject(body, "player", "", error) : nullptr;
  if (!player || !AmountText(*player, "chip", "player", true, chip, error)) return std::nullopt;
  return chip;
}

std::optional<platform::Decimal> Reader::ReadUpdatePlayerChip(const Json& body, std::string& error) {
  platform::Decimal chip;
  if (!IsObject(body, "", error) || !AmountText(body, "player_chip", "", true, chip, error)) return std::nullopt;
  return chip;
}

// "sit" is left out of the required keys so that its -1 default can stand, which SeatIn accepts
// here.
std::optional<ChatMessage> Reader::ReadChat(const Json& body, std::string& error) {
  auto m = ReadRecordWith<ChatMessage>(body, {"newchat"}, error);
  if (!m || !SeatIn(m->sit, true, "sit", error)) return std::nullopt;
  // A required key may still hold an empty text, so this needs its own test. A line of blanks
  // passes.
  if (m->newchat.empty()) return Drop(error, "newchat: empty");
  return m;
}

std::optional<SendGiftMessage> Reader::ReadSendGift(const Json& body, std::string& error) {
  auto m = ReadRecordWith<SendGiftMessage>(body, {"sender", "receiver", "gift"}, error);
  // The list given to ReadRecordWith names top-level keys only, so those inside "gift" are asked
  // for here, once the record has been read.
  if (!m || !NeedKeys(body["gift"], "gift", {"id", "category_id", "image_version"}, error) ||
      !SeatIn(m->sender, false, "sender", error) || !SeatsIn(m->receiver, "receiver", error))
    return std::nullopt;
  return m;
}

std::optional<SendEmoticonMessage> Reader::ReadSendEmoticon(const Json& body, std::string& error) {
  auto m = ReadRecordWith<SendEmoticonMessage>(body, {"sender", "emoticon"}, error);
  if (!m ||
      !NeedKeys(body["emoticon"], "emoticon", {"id", "frame", "width", "height", "image_version", "price"}, error) ||
      !SeatIn(m->sender, false, "sender", error))
    return std::nullopt;
  return m;
}

std::optional<std::vector<AvatarEntry>> Reader::ReadAvatars(const Json& body, std::string& error) {
  // The size and index steps below rely on an array, so any other kind of body is refused first.
  if (!body.is_array()) return Drop(error, "body: expected an array");
  if (body.size() > kMaxAvatars)
    return Drop(error, "body: " + std::to_string(body.size()) + " avatars, at most " + std::to_string(kMaxAvatars));
  std::vector<AvatarEntry> list;
  list.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    // The list has no key of its own, so the bare index, such as [3], leads the error text. One
    // bad entry refuses the whole list.
    const std::string where = "[" + std::to_string(i) + "]";
    AvatarEntry entry;
    if (!NeedKeys(body[i], where, {"id", "path"}, error) || !ReadRecordAt(body[i], where, entry, error))
      return std::nullopt;
    list.push_back(std::move(entry));
  }
  return list;
}

// A "success" of false is a valid message and reaches the handler; only a bad body gives nullopt.
std::optional<PrepareMessage> Reader::ReadPrepare(const Json& body, std::string& error) {
  return ReadRecordWith<PrepareMessage>(body, {"success"}, error);
}

std::optional<PreRoundStartMessage> Reader::ReadPreRoundStart(const Json& body, std::string& error) {
  auto m = ReadRecordWith<PreRoundStartMessage>(body, {"turnsecond", "current_seat"}, error);
  // "in_play" is not a required key: absent, it leaves an empty list, which PerSeat accepts. The
  // seat must be a real one, with no -1.
  if (!m || !PerSeat(m->in_play, "in_play", error) || !SecondsIn(m->turnsecond, false, "turnsecond", error) ||
      !SeatIn(m->current_seat, false, "current_seat", error))
    return std::nullopt;
  return m;
}

std::optional<RoundStartMessage> Reader::ReadRoundStart(const Json& body, std::string& error) {
  auto m = ReadRecordWith<RoundStartMessage>(body, {"hands"}, error);
  if (!m || !CardsIn(m->hands, "hands", error)) return std::nullopt;
  // A missing seat is valid, but a seat sent as -1 is refused.
  if (m->current_seat && !SeatIn(*m->current_seat, false, "current_seat", error)) return std::nullopt;
  return m;
}

// The acting seat must be real, while next_turn may be -1.
std::optional<TurnActionMessage> Reader::ReadTurnAction(const Json& body, std::string& error) {
  auto m = ReadRecordWith<TurnActionMessage>(body, {"sit", "next_turn", "win", "card_action", "last_action", "boom"},
                                             error);
  if (!m || !SeatIn(m->sit, false, "sit", error) || !SeatIn(m->next_turn, true, "next_turn", error) ||
      !CardsIn(m->card_action, "card_action", error) || !PerSeat(m->last_action, "last_action", error))
    return std::nullopt;
  // A pass carries no power worth reading.
  if (!m->card_action.empty() &&
      (!NeedKeys(body, "", {"card_power"}, error) || !PowerIn(m->card_power, "card_power", error)))
    return std::nullopt;
  // A power sent along with a pass is overwritten, so the handler finds 0 whether or not the key
  // was there.
  if (m->card_action.empty()) m->card_power = 0;
  return m;
}

// The credits are not tested for their sign, because -1 marks a seat outside the round.
std::optional<RoundEndMessage> Reader::ReadRoundEnd(const Json& body, std::string& error) {
  auto m = ReadRecordWith<RoundEndMessage>(body, {"credits", "total_fee", "winner_cards"}, error);
  if (!m || !PerSeat(m->credits, "credits", error) || !CardsIn(m->winner_cards, "winner_cards", error))
    return std::nullopt;
  return m;
}

std::optional<TableMessage> Reader::ReadTable(const Json& body, std::string& error) {
  auto m = ReadRecordWith<TableMessage>(body, {"version", "table"}, error);
  if (!m ||
      !NeedKeys(body["table"], "table", {"name", "stake", "timer", "max_player", "min_buy", "max_buy", "roundid"},
                error) ||
      !SecondsIn(m->table.timer, false, "table.timer", error) ||
      !NoneNegative("table", {{m->table.stake, "stake"}, {m->table.min_buy, "min_buy"}, {m->table.max_buy, "max_buy"}},
                    error))
    return std::nullopt;
  // Tighter than kMaxSeats alone: 2 would fit the seat range but is refused.
  if (m->table.max_player != 3 && m->table.max_player != 4)
    return Drop(error, "table.max_player: " + std::to_string(m->table.max_player) + " seats, 3 or 4");
  return m;
}

std::optional<RoundMessage> Reader::ReadRound(const Json& body, std::string& error) {
  return ReadRecordWith<RoundMessage>(body, {"roundid"}, error);
}

// One negative amount refuses the update for the whole table, unlike the credits of ReadRoundEnd.
std::optional<UpdateChipTableMessage> Reader::ReadUpdateChipTable(const Json& body, std::string& error) {
  auto m = ReadRecordWith<UpdateChipTableMessage>(body, {"chip"}, error);
  if (!m || !PerSeat(m->chip, "chip", error) || !NotNegative(m->chip, "chip", error)) return std::nullopt;
  return m;
}

}  // namespace big_two
