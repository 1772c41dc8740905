#pragma once
// The pieces a game table's message reader checks a server body with: each
// takes the object, the key and where the object stands in the body (for the
// reason), and on a fault returns false (or nullptr) with the reason in
// `error`, naming the key ("players[1].seatid: missing"). ReadOrDrop logs the
// reason with the event and drops the message.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRecord.h"

namespace table_common::message {

// `text` as the reason; false or nullopt for the caller to return.
bool Refuse(std::string& error, std::string text);
std::nullopt_t Drop(std::string& error, std::string text);
// "where.key", or "key" at the top.
std::string KeyPath(std::string_view where, std::string_view key);

// "[ event Error ] failure": the one line a dropped body leaves.
void DropLine(std::string_view event, std::string_view failure);
// Reads the event's body with `read` (body, error) -> optional; a fault is
// logged with the event and nullopt returned.
template <class Read>
auto ReadOrDrop(const foundation::SocketIOEvent& e, Read read) {
  std::string error;
  auto message = read(e.data, error);
  if (!message) DropLine(e.name, error + "; dropped");
  return message;
}

bool IsObject(const platform::Json& body, std::string_view where, std::string& error);
// An object that carries every one of `keys`.
bool NeedKeys(const platform::Json& obj, std::string_view where, std::initializer_list<std::string_view> keys,
              std::string& error);

// An object (at `where`) into a plain record (keys it lacks keep the
// record's values); a mistyped member is a fault.
template <class Record>
bool ReadRecordAt(const platform::Json& obj, std::string_view where, Record& out, std::string& error) {
  if (!IsObject(obj, where, error)) return false;
  if (platform::JsonRecord::FromJson(obj, out, &error)) return true;
  if (!where.empty()) error = KeyPath(where, error);
  return false;
}
// The whole body.
template <class Record>
bool ReadRecordBody(const platform::Json& body, Record& out, std::string& error) {
  return ReadRecordAt(body, "", out, error);
}
// The whole body once it carries the `required` keys.
template <class Record>
std::optional<Record> ReadRecordWith(const platform::Json& body, std::initializer_list<std::string_view> required,
                                     std::string& error) {
  Record record{};
  if (!NeedKeys(body, "", required, error) || !ReadRecordBody(body, record, error)) return std::nullopt;
  return record;
}

// The whole body as a record, or nullopt with the fault.
template <class Record>
std::optional<Record> ReadWholeRecord(const platform::Json& body, std::string& error) {
  Record out;
  if (!ReadRecordBody(body, out, error)) return std::nullopt;
  return out;
}

// Required members.
bool NeedInt(const platform::Json& obj, std::string_view key, std::string_view where, int32_t& out, std::string& error);
bool NeedInteger(const platform::Json& obj, std::string_view key, std::string_view where, int64_t& out,
                 std::string& error);
bool NeedString(const platform::Json& obj, std::string_view key, std::string_view where, std::string& out,
                std::string& error);
bool NeedBool(const platform::Json& obj, std::string_view key, std::string_view where, bool& out, std::string& error);
// An amount sent as a number (or as decimal text).
bool NeedMoney(const platform::Json& obj, std::string_view key, std::string_view where, platform::Decimal& out,
               std::string& error);
// Money that travels as decimal text: a string of plain decimal text. When
// `required` is false a missing member keeps `out`.
bool DecimalText(const platform::Json& obj, std::string_view key, std::string_view where, bool required,
                 platform::Decimal& out, std::string& error);
// Money that is never below zero (a balance, a seat's chips, a stake, a pot):
// read as above, and a negative amount is a fault.
bool NeedAmount(const platform::Json& obj, std::string_view key, std::string_view where, platform::Decimal& out,
                std::string& error);
bool AmountText(const platform::Json& obj, std::string_view key, std::string_view where, bool required,
                platform::Decimal& out, std::string& error);
// The same rule for amounts a record read took in; `what` names the key.
bool NotNegative(const platform::Decimal& amount, std::string_view what, std::string& error);
bool NotNegative(const std::vector<platform::Decimal>& amounts, std::string_view what, std::string& error);
struct NamedAmount {
  const platform::Decimal& amount;
  std::string_view what;
};
// Each of `amounts` in turn, `where` before its name.
bool NoneNegative(std::string_view where, std::initializer_list<NamedAmount> amounts, std::string& error);
const platform::Json* NeedArray(const platform::Json& obj, std::string_view key, std::string_view where,
                                std::string& error);
const platform::Json* NeedObject(const platform::Json& obj, std::string_view key, std::string_view where,
                                 std::string& error);

// A seat 0 to seats - 1; the second form also takes -1, no seat.
bool CheckSeat(int64_t seat, int32_t seats, std::string_view what, std::string& error);
bool CheckSeatOrNone(int64_t seat, int32_t seats, std::string_view what, std::string& error);

// The replies every game table reads alike.
// "play_now": {"tableInfo": {"tableId", "buyIn" (decimal text, not negative)}}.
struct PlayNowTable {
  int32_t tableId = 0;
  platform::Decimal buyIn;
};
std::optional<PlayNowTable> ReadPlayNow(const platform::Json& body, std::string& error);
// {"uid"}: "player_exit", "kick_player".
std::optional<int32_t> ReadUid(const platform::Json& body, std::string& error);
// {"chip" (decimal text, not negative)}: "user_chip".
std::optional<platform::Decimal> ReadChipText(const platform::Json& body, std::string& error);

// An error reply's "code": absent (or null), or its value as text; `bad`
// when it does not read in the table's form.
struct ErrorCode {
  bool present = false;
  bool bad = false;
  std::string text;
};
enum class CodeForm {
  AnyText,  // a number or a string, kept as its text
  Integer,  // an integer, as a number or as digits, kept in decimal digits
};
ErrorCode ReadErrorCode(const platform::Json& body, CodeForm form);

}  // namespace table_common::message
