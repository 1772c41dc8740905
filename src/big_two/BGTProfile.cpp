/*
 * Connects the shared profile panel's slots to the table: AddHooks fills them, and each handler
 * looks up its target when pressed. The self and other variants of chat and gift share one path.
 */
#include "big_two/BGTProfile.h"

#include <exception>
#include <stdexcept>

#include "big_two/BGTSystemSettings.h"
#include "big_two/BGTUIBottom.h"
#include "platform/Log.h"
#include "table_common/LoadProfile.h"
#include "table_common/TableComponents.h"

namespace big_two {

using platform::Log;

// Only fills the given hooks; the caller has to install them. The lambdas capture this, so they go
// through Guard.
void BGTProfile::AddHooks(table_common::TableComponents::Hooks& hooks) {
  auto& p = hooks.profile;
  p.ChatSelfFunction = Guard([this] { ChatSelfFunction(); });
  p.ChatOtherFunction = Guard([this] { ChatOtherFunction(); });
  p.giftSelfFunction = Guard([this] { GiftSelfFunction(); });
  p.giftOtherFunction = Guard([this] { GiftOtherFunction(); });
  p.ExitToStoreFunction = Guard([this] { ExitToStoreFunction(); });
  p.CancelExitToStoreFunction = Guard([this] { CancelExitToStoreFunction(); });
}

void BGTProfile::ChatSelfFunction() {
  if (BGTUIBottom* bar = Peers().ScriptUIBottom) bar->OnClickChat();
}

void BGTProfile::GiftSelfFunction() {
  try {
    const table_common::LoadProfile* profile = Peers().ScriptLoadProfile;
    if (!ScriptSystem || !profile) throw std::runtime_error("the table has no profile");
    const int seat = ScriptSystem->FindSeatbyId(profile->GetUserId());
    // A profile can belong to a user who is not seated; the throw ends in the log below and no
    // gift panel opens.
    if (seat < 0) throw std::runtime_error("user " + std::to_string(profile->GetUserId()) + " has no seat");
    ScriptSystem->GetGift(seat);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("GiftSelfFunction: ") + error.what());
  }
}

void BGTProfile::ExitToStoreFunction() {
  if (ScriptSystem) ScriptSystem->ExitToShop();
}

void BGTProfile::CancelExitToStoreFunction() {
  // Takes back only the flag; nothing else is undone here.
  if (ScriptSystem) ScriptSystem->GoToShop = false;
}

void BGTProfile::DeleteReference() {
  // The hooks point into this component, so they are released before the base class cleans up.
  table_common::TableComponents{.profile = Peers().ScriptLoadProfile}.ReleaseHooks();
  BGTComponent::DeleteReference();
}

}  // namespace big_two
