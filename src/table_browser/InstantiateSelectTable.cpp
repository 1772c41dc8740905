/*
 * Skins a table list from its game's lobby bundle by pairing seven picture names with seven views
 * by index. Start runs the load, so the view pointers must be set before it.
 */
#include "table_browser/InstantiateSelectTable.h"

#include "foundation/SettingKeys.h"
#include "lobby/InstantiateLobbyArt.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"

namespace table_browser {

std::array<std::string, 7> SelectTableSpriteNames(Game game, const std::string& language) {
  const std::string c = GameCode(game);
  // With the code "TPK" and the language "ID_id" the icon is "TPK_select_table_icon_ID_id"; only
  // this name depends on the language.
  return {c + "_select_table_background",
          c + "_select_table_icon_" + language,
          c + "_select_table_background_filter_player",
          c + "_select_table_background_filter_player",
          c + "_select_table_background_filter_available",
          c + "_select_table_background_table",
          c + "_select_table_background_table_footer"};
}

void InstantiateSelectTable::CheckDownloadAsset() {
  auto names = SelectTableSpriteNames(game_, foundation::SettingKeys::LanguageCode());
  // Susun's list has no player filter.
  if (game_ == Game::DMS) names[2].clear();
  // Must keep the order of SelectTableSpriteNames.
  const std::array<Image*, 7> views = {background,      iconSelectTable, filterPlayer,         filterSpeed,
                                       filterAvailable, backgroundTable, backgroundTableFooter};
  // The path comes from this loader's own game, never from stored text.
  LoadSuccess =
      lobby::SkinFromBundle(lobby::LobbyArtBundlePath(platform::Services::GetDevice().PersistentDataPath(), gameCode),
                            names, views)
          .value_or(false);
}

// Forgets the view pointers only; the views and LoadSuccess stay as they are.
void InstantiateSelectTable::DeleteReference() {
  background = iconSelectTable = filterPlayer = filterSpeed = filterAvailable = backgroundTable =
      backgroundTableFooter = nullptr;
}

}  // namespace table_browser
