#include "table_common/StoredRoom.h"

#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace table_common {

using foundation::SettingKeys;
using platform::Services;

StoredRoom StoredRoom::Read(int32_t seats) {
  auto& prefs = Services::Prefs();
  StoredRoom room;
  const int64_t table = prefs.GetInt(SettingKeys::table_id);
  room.roomId = std::in_range<int32_t>(table) ? static_cast<int32_t>(table) : 0;
  const int64_t seat = prefs.GetInt(SettingKeys::seat_id, -1);
  room.seatId = seat >= 0 && seat < seats ? static_cast<int32_t>(seat) : -1;
  room.guid = prefs.GetString(SettingKeys::guid);
  return room;
}

void StoredRoom::FillSession(std::string& userKey, std::string& sessionId) {
  if (!userKey.empty() && !sessionId.empty()) return;
  userKey = Services::Prefs().GetString(SettingKeys::user_key);
  sessionId = Services::Prefs().GetString(SettingKeys::session_id);
}

void StoredRoom::StorePlayNow(const message::PlayNowTable& table) {
  Services::Prefs().SetInt(SettingKeys::table_id, table.tableId);
  foundation::GlobalVariable::buyIn = table.buyIn;
}

std::string StoredRoom::JoinLanguage() { return SettingKeys::LanguageCode() == "US_en" ? "en" : "id"; }

}  // namespace table_common
