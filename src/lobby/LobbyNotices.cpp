/*
 * Turns the lobby's JSON notification and reward entries into plain values a screen can show.
 * BuildNotices walks the entries once, sorts them by numeric type, and either builds a popup
 * through Balance or Purchase or stores the registration reward. PickGuestCards and MarkersFor are
 * separate decisions about daily gift cards. No state is kept between calls.
 */
#include "lobby/LobbyNotices.h"

#include <stdexcept>

#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"

namespace lobby {
namespace json = platform::json;
using foundation::ZarnHelperFunction;
using platform::Decimal;
using platform::Json;

namespace {

constexpr const char* kLobbyNoticesTitle = "ZarnUILobby";

// Only a JSON string counts as an amount: a JSON number such as 500 takes the empty branch and
// throws, just like text that does not convert. `what` opens the error text.
Decimal Amount(const Json& value, const char* what) {
  const auto parsed = value.is_string() ? ZarnHelperFunction::ConvertStringToDecimal(value.get<std::string>())
                                        : std::optional<Decimal>{};
  if (!parsed) throw std::runtime_error(std::string(what) + " is not decimal text: " + platform::Log::Dump(value));
  return *parsed;
}

Decimal Message(const Json& entry) {
  if (!entry.is_object() || !entry.contains("message")) throw std::runtime_error("a notification without a message");
  return Amount(entry.at("message"), "a notification's message");
}

struct Pictures {
  const char* addition;
  const char* decrease;
  const char* middle;
  const char* small;
};
constexpr Pictures kChip{"L_ADDITION_CHIP", "L_DECREASE_CHIP", "imgChip", "imgSmallChip"};
constexpr Pictures kGold{"L_ADDITION_GOLD", "L_DECREASE_GOLD", "imgGold", "imgSmallGold"};
constexpr Pictures kPoint{"L_ADDITION_POINT", "L_DECREASE_POINT", "imgPoint", "imgSmallPoint"};

// Types 20 to 22 pass signedChange as true and let the sign choose the wording; 23 to 25 pass
// false and read as an addition whatever the sign. The test is strict, so a signed zero takes the
// decrease branch.
DataPopup Balance(const Pictures& p, int type, const Decimal& amount, bool signedChange) {
  DataPopup d;
  d.type = type;
  d.middleImage = p.middle;
  d.smallImage = p.small;
  if (!signedChange || amount > Decimal()) {
    d.descriptionText = p.addition;
    d.value = ZarnHelperFunction::convertChip(amount);
  } else {
    d.descriptionText = p.decrease;
    d.value = ZarnHelperFunction::convertMinusChip(amount);
  }
  return d;
}

// A message object with a reward becomes a chip notice with an optional bonus. Otherwise the
// message itself must be the amount in decimal text, so an object without a reward reaches Message
// and throws.
DataPopup Purchase(const Json& entry) {
  DataPopup d;
  d.type = 11;
  const Json* message = entry.is_object() && entry.contains("message") ? &entry.at("message") : nullptr;
  if (message && message->is_object() && message->contains("reward")) {
    d.descriptionText = "buy gold that has bonus";
    d.middleImage = kChip.middle;
    d.smallImage = kChip.small;
    d.value = ZarnHelperFunction::convertChip(Amount(message->at("reward"), "a purchase's reward"));
    const auto bonus = json::GetString(*message, "bonus_get");
    d.hasBonus = bonus.has_value();
    d.bonusValue = bonus.value_or("");
    d.bonusType = json::GetInt32(*message, "bonus_type").value_or(0);
    d.imgItemId = json::GetInt32(*message, "itemId").value_or(0);
    return d;
  }
  d.descriptionText = "buy gold";
  d.middleImage = kGold.middle;
  d.smallImage = kGold.small;
  d.value = ZarnHelperFunction::convertChip(Message(entry));
  return d;
}

}  // namespace

// An unreadable type costs its own entry alone, but an unreadable amount throws out of the loop,
// and the notices gathered so far go with it.
NoticePass BuildNotices(const std::vector<Json>& entries) {
  NoticePass pass;
  for (const Json& entry : entries) {
    const auto number = entry.is_object() ? json::GetFloat(entry, "type") : std::nullopt;
    if (!number) {
      platform::Log::Error(kLobbyNoticesTitle,
                           "a notification without a readable type; skipped: " + platform::Log::Dump(entry));
      continue;
    }
    // Truncated to an int only within an int's range (NaN fails both tests).
    if (!(*number >= -2147483648.0f && *number < 2147483648.0f)) {
      platform::Log::Error(kLobbyNoticesTitle,
                           "a notification whose type is out of range; skipped: " + platform::Log::Dump(entry));
      continue;
    }
    // The cast drops the fraction toward zero, so 20.7 is handled as 20 and -0.5 as 0.
    const int type = static_cast<int>(*number);
    switch (type) {
      case 0: platform::Log::Info(kLobbyNoticesTitle, "notification 0: no notice"); break;
      case 10: platform::Log::Info(kLobbyNoticesTitle, "notification 10: chip purchase"); break;
      case 12: platform::Log::Info(kLobbyNoticesTitle, "notification 12: point purchase"); break;
      case 2: pass.registerReward = Message(entry); break;
      case 11: pass.notices.push_back(Purchase(entry)); break;
      case 20: pass.notices.push_back(Balance(kChip, type, Message(entry), true)); break;
      case 21: pass.notices.push_back(Balance(kGold, type, Message(entry), true)); break;
      case 22: pass.notices.push_back(Balance(kPoint, type, Message(entry), true)); break;
      case 23: pass.notices.push_back(Balance(kChip, type, Message(entry), false)); break;
      case 24: pass.notices.push_back(Balance(kGold, type, Message(entry), false)); break;
      case 25: pass.notices.push_back(Balance(kPoint, type, Message(entry), false)); break;
      default: break;
    }
  }
  return pass;
}

namespace {
// Gives the lowest index when several entries share a day. An entry whose day cannot be read
// compares unequal and is passed over.
std::optional<size_t> FirstWithDay(const std::vector<Json>& rewards, int day) {
  for (size_t i = 0; i < rewards.size(); ++i)
    if (rewards[i].is_object() && json::GetInt32(rewards[i], "day") == day) return i;
  return std::nullopt;
}
}  // namespace

// With days 1, 2, 3 in order and currentDay 3, today is index 2 and, as there is no day 4,
// tomorrow is index 0. With currentDay 0, both cards take index 0.
std::optional<GuestCards> PickGuestCards(const std::vector<Json>& rewards, int currentDay) {
  const auto today = FirstWithDay(rewards, currentDay);
  const auto next = FirstWithDay(rewards, currentDay + 1);
  const auto todayCard = today ? today : next;
  const auto tomorrowCard = next ? next : FirstWithDay(rewards, 1);
  if (!todayCard || !tomorrowCard) return std::nullopt;
  return GuestCards{*todayCard, *tomorrowCard};
}

CardMarkers MarkersFor(int day, bool isClaimed, bool rewardIsAvailable, int currentDay) {
  if (isClaimed) return {true, true};
  return {false, rewardIsAvailable && currentDay == day};
}

}  // namespace lobby
