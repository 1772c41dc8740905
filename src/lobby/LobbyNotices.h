#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/Json.h"

namespace lobby {

// One queued notice of the "user_notif" entries. Pictures are scene sprite
// names.
struct DataPopup {
  std::string descriptionText;
  std::string middleImage;
  std::string smallImage;
  std::string value;
  int type = 0;
  std::string bonusValue;
  bool hasBonus = false;
  int bonusType = 0;
  int imgItemId = 0;
};

// The notices of one pass, and the registration reward when an entry gave one
// (the last such entry wins).
struct NoticePass {
  std::vector<DataPopup> notices;
  std::optional<platform::Decimal> registerReward;
};

// Throws std::runtime_error when an amount is not decimal text; entries with
// an unknown or unreadable type are skipped.
NoticePass BuildNotices(const std::vector<platform::Json>& entries);

// Positions in the reward list of the guest's today and tomorrow cards:
// today falls back to tomorrow's entry, tomorrow wraps to day 1 at the end of
// the cycle. Nothing when either card has no entry.
struct GuestCards {
  size_t today = 0;
  size_t tomorrow = 0;
};
std::optional<GuestCards> PickGuestCards(const std::vector<platform::Json>& rewards, int currentDay);

// Which markers of an unclaimed card stay shown (a claimed card keeps both).
struct CardMarkers {
  bool claimed = false;  // child 3
  bool today = false;    // child 2
};
CardMarkers MarkersFor(int day, bool isClaimed, bool rewardIsAvailable, int currentDay);

}  // namespace lobby
