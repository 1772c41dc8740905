/*
 * Joins the sender to a phrase looked up by key, with an English text passed along, and ignores
 * `receiver` when `toAll` is set.
 */
#include "domino/GiftLine.h"

#include "foundation/StringShortcut.h"

namespace domino {

std::string GiftLine(const std::string& sender, bool toAll, const std::string& receiver) {
  using foundation::StringShortcut;
  if (toAll)
    return sender + " " + StringShortcut::GetText("L_GIFT_ALL", "send gift to all player", StringShortcut::kLower);
  return sender + " " + StringShortcut::GetText("L_GIFT_TO", "send gift to", StringShortcut::kLower) + " " + receiver;
}

}  // namespace domino
