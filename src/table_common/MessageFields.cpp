/*
 * Checks the members of a server body one at a time and turns them into typed values, stopping at
 * the first fault with its reason in `error`. The small checks return false or null so that
 * readers can chain them with || and leave early, and the member readers write `out` only once the
 * value has passed. The whole-body readers at the end first make sure the body is an object, then
 * descend with the path in `where`, so a reason names the full key. ReadErrorCode stands apart: it
 * reports through flags, not through `error`.
 */
#include "table_common/MessageFields.h"

#include <utility>

#include "platform/Log.h"

namespace table_common::message {

namespace json = platform::json;
using platform::Decimal;
using platform::Json;

namespace {

// A required member read by one of json::Get*.
template <class T, class Get>
bool NeedMember(const Json& obj, std::string_view key, std::string_view where, T& out, Get get, const char* kind,
                std::string& error) {
  auto value = get(obj, key);
  // A key that is there but does not read as the wanted kind gives "expected ...", an absent one
  // gives "missing"; `out` is untouched in both cases.
  if (!value)
    return Refuse(error, KeyPath(where, key) + (obj.contains(key) ? std::string(": expected ") + kind : ": missing"));
  out = static_cast<T>(*value);
  return true;
}

}  // namespace

bool Refuse(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// std::nullopt_t converts to an empty optional of any type, so a reader can write `return
// Drop(...)` whatever it returns.
std::nullopt_t Drop(std::string& error, std::string text) {
  error = std::move(text);
  return std::nullopt;
}

std::string KeyPath(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

void DropLine(std::string_view event, std::string_view failure) {
  platform::Log::Error(std::string(event) + " Error", failure);
}

bool IsObject(const Json& body, std::string_view where, std::string& error) {
  if (body.is_object()) return true;
  return Refuse(error, (where.empty() ? std::string("body") : std::string(where)) + ": expected an object");
}

bool NeedKeys(const Json& obj, std::string_view where, std::initializer_list<std::string_view> keys,
              std::string& error) {
  if (!IsObject(obj, where, error)) return false;
  // Only presence is checked: a key holding null passes here, and its value is left to the later
  // read. The first missing key ends the check.
  for (std::string_view key : keys)
    if (!obj.contains(key)) return Refuse(error, KeyPath(where, key) + ": missing");
  return true;
}

bool NeedInt(const Json& obj, std::string_view key, std::string_view where, int32_t& out, std::string& error) {
  return NeedMember(obj, key, where, out, json::GetInt32, "a 32-bit integer", error);
}

bool NeedInteger(const Json& obj, std::string_view key, std::string_view where, int64_t& out, std::string& error) {
  return NeedMember(obj, key, where, out, json::GetInt, "an integer", error);
}

bool NeedString(const Json& obj, std::string_view key, std::string_view where, std::string& out, std::string& error) {
  return NeedMember(obj, key, where, out, json::GetString, "a string", error);
}

bool NeedBool(const Json& obj, std::string_view key, std::string_view where, bool& out, std::string& error) {
  return NeedMember(obj, key, where, out, json::GetBool, "a boolean", error);
}

bool NeedMoney(const Json& obj, std::string_view key, std::string_view where, Decimal& out, std::string& error) {
  return NeedMember(obj, key, where, out, json::GetDecimal, "a decimal", error);
}

bool DecimalText(const Json& obj, std::string_view key, std::string_view where, bool required, Decimal& out,
                 std::string& error) {
  auto it = obj.find(key);
  // An absent optional member is a success that leaves `out` alone, so the caller's default
  // stands.
  if (it == obj.end()) return required ? Refuse(error, KeyPath(where, key) + ": missing") : true;
  std::optional<Decimal> value;
  // A JSON number leaves `value` empty and is refused: "12.50" in quotes can pass, a bare 12.50
  // cannot.
  if (it->is_string()) value = Decimal::ParsePlain(it->get<std::string>());
  if (!value) return Refuse(error, KeyPath(where, key) + ": expected decimal text");
  out = *value;
  return true;
}

bool NeedAmount(const Json& obj, std::string_view key, std::string_view where, Decimal& out, std::string& error) {
  // Read into a local first, so a negative amount is refused without reaching `out`.
  Decimal amount;
  if (!NeedMoney(obj, key, where, amount, error) || !NotNegative(amount, KeyPath(where, key), error)) return false;
  out = amount;
  return true;
}

bool AmountText(const Json& obj, std::string_view key, std::string_view where, bool required, Decimal& out,
                std::string& error) {
  // Starts from `out` so that a missing optional member hands the caller's default back. That
  // default goes through the sign check too, so a negative one is refused even when the key is
  // absent.
  Decimal amount = out;
  if (!DecimalText(obj, key, where, required, amount, error) || !NotNegative(amount, KeyPath(where, key), error))
    return false;
  out = amount;
  return true;
}

bool NotNegative(const Decimal& amount, std::string_view what, std::string& error) {
  // Refuse returns false, so the right side both records the reason and gives the result; zero
  // passes.
  return !amount.IsNegative() || Refuse(error, std::string(what) + ": " + amount.ToString() + " is negative");
}

bool NotNegative(const std::vector<Decimal>& amounts, std::string_view what, std::string& error) {
  // The index goes into the reason, as in "bets[2]: -5 is negative" for the third amount. An empty
  // list passes.
  for (size_t i = 0; i < amounts.size(); ++i)
    if (!NotNegative(amounts[i], std::string(what) + "[" + std::to_string(i) + "]", error)) return false;
  return true;
}

bool NoneNegative(std::string_view where, std::initializer_list<NamedAmount> amounts, std::string& error) {
  for (const NamedAmount& a : amounts)
    if (!NotNegative(a.amount, KeyPath(where, a.what), error)) return false;
  return true;
}

const Json* NeedArray(const Json& obj, std::string_view key, std::string_view where, std::string& error) {
  const Json* list = json::GetArray(obj, key);
  // The reason is set only when the result is null, so callers must test the pointer before using
  // it.
  if (!list) Refuse(error, KeyPath(where, key) + (obj.contains(key) ? ": expected an array" : ": missing"));
  return list;
}

const Json* NeedObject(const Json& obj, std::string_view key, std::string_view where, std::string& error) {
  const Json* member = json::GetObject(obj, key);
  if (!member) Refuse(error, KeyPath(where, key) + (obj.contains(key) ? ": expected an object" : ": missing"));
  return member;
}

bool CheckSeat(int64_t seat, int32_t seats, std::string_view what, std::string& error) {
  // The seat stays 64 bits wide until it is compared, so a huge value cannot wrap into range. With
  // 7 seats, 6 passes and 7 is refused as "outside 0 to 6"; with 0 seats no seat passes.
  if (seat >= 0 && seat < seats) return true;
  return Refuse(error,
                std::string(what) + ": seat " + std::to_string(seat) + " outside 0 to " + std::to_string(seats - 1));
}

bool CheckSeatOrNone(int64_t seat, int32_t seats, std::string_view what, std::string& error) {
  return seat == -1 || CheckSeat(seat, seats, what, error);
}

std::optional<PlayNowTable> ReadPlayNow(const Json& body, std::string& error) {
  PlayNowTable p;
  if (!IsObject(body, "", error)) return std::nullopt;
  const Json* info = NeedObject(body, "tableInfo", "", error);
  // The order matters: `info` is tested before it is dereferenced, and each failed check skips the
  // rest, so `error` keeps the first reason. A bad amount is named "tableInfo.buyIn".
  if (!info || !NeedInt(*info, "tableId", "tableInfo", p.tableId, error) ||
      !AmountText(*info, "buyIn", "tableInfo", true, p.buyIn, error))
    return std::nullopt;
  return p;
}

std::optional<int32_t> ReadUid(const Json& body, std::string& error) {
  int32_t uid = 0;
  if (!IsObject(body, "", error) || !NeedInt(body, "uid", "", uid, error)) return std::nullopt;
  return uid;
}

std::optional<Decimal> ReadChipText(const Json& body, std::string& error) {
  Decimal chip;
  if (!IsObject(body, "", error) || !AmountText(body, "chip", "", true, chip, error)) return std::nullopt;
  return chip;
}

ErrorCode ReadErrorCode(const Json& body, CodeForm form) {
  ErrorCode code;
  if (!body.is_object()) return code;
  auto it = body.find("code");
  // A body that is no object, an absent code and a null code all come back alike, with `present`
  // false and `bad` false.
  if (it == body.end() || it->is_null()) return code;
  code.present = true;
  if (!it->is_number() && !it->is_string()) {
    // Booleans, arrays and objects are bad in both forms; `present` stays true, so a caller can
    // tell a bad code from none.
    code.bad = true;
  } else if (form == CodeForm::AnyText) {
    code.text = json::AsText(*it).value_or("");
  } else if (const auto value = json::AsInt(*it)) {
    // Writing the parsed number back out gives one spelling whether the code came as the number 12
    // or as the text "12".
    code.text = std::to_string(*value);
  } else {
    code.bad = true;
  }
  return code;
}

}  // namespace table_common::message
