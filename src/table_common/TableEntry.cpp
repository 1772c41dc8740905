/*
 * Gathers what a table starts from: the stored login and two flags worked out from the lobby's
 * global buy-in, after recording the game code in memory and in the preferences.
 */
#include "table_common/TableEntry.h"

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/SettingKeys.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "table_common/EnteringMode.h"

namespace table_common {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using platform::Services;

void MarkGameInPlay(const std::string& gameCode) {
  GlobalVariable::gameCode = gameCode;
  Services::Prefs().SetString(SettingKeys::GameCode, gameCode);
}

TableEntry EnterTable(const std::string& gameCode, foundation::LoadingManager* loading) {
  MarkGameInPlay(gameCode);
  TableEntry entry;
  entry.sessionId = Services::Prefs().GetString(SettingKeys::session_id);
  entry.userKey = Services::Prefs().GetString(SettingKeys::user_key);
  if (loading) loading->StartLoadingScene(true);
  // The mode is chosen from the global buy-in alone, so that must be set before this call. At most
  // one flag turns true; another mode leaves both false.
  const EnteringMode mode = ChooseEnteringMode(GlobalVariable::buyIn);
  entry.isFindRoom = mode == EnteringMode::FindRoom;
  entry.isSpectator = mode == EnteringMode::Spectator;
  return entry;
}

}  // namespace table_common
