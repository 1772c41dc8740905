/*
 * Answers the table-full popup's button with a "get_play_now" request built from the shared table
 * list.
 */
#include "big_two/BGTPopupRedirect.h"

#include "big_two/BGTRequests.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/GlobalVariable.h"
#include "foundation/PopupRedirect.h"
#include "platform/Log.h"
#include "platform/data/Json.h"

namespace big_two {

using platform::Log;

void BGTPopupRedirect::Start() {
  if (foundation::PopupRedirect* popup = Peers().ScriptPopupRedirect)
    popup->ChangeTableDelegateMethod = Guard([this] { OnClickChangeTable(); });
}

void BGTPopupRedirect::OnClickChangeTable() {
  if (!ScriptSystem) return;
  PlayNowRequest request;
  // Order and duplicates are kept and non-integers skipped: 12, "x", 15 sends 12 and 15, and the
  // logged count is 2.
  for (const platform::Json& table : foundation::GlobalVariable::dataTable) {
    Log::Game(kObjectName, "listtableid " + Log::Dump(table));
    // Table ids are exact integers; anything else is not a table.
    if (table.is_number_integer()) request.listtableid.push_back(table.get<int64_t>());
    else Log::Error(kObjectName, "listtableid: not a table id, left out");
  }
  Log::Game(kObjectName, "listtableid count " + std::to_string(request.listtableid.size()));
  // The request goes out even when no id was left in the list.
  ScriptSystem->SocketEmitRecord("get_play_now", request);
}

}  // namespace big_two
