/*
 * Puts pictures and label texts on the views of a find-room carousel, with the game deciding which
 * views take part. Both functions work only on what the caller hands in and keep no state, so they
 * can run again at each reset. The language is read anew on every picture pass, so a changed
 * setting shows at the next one.
 */
#include "table_browser/FindRoomSkin.h"

#include <utility>
#include <vector>

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/ui/Image.h"
#include "table_browser/InstantiateGeneralLobbyImage.h"

namespace table_browser {
using SpritePtr = FindRoomOwnPictures::SpritePtr;

namespace {
// A null view is skipped, but a null sprite is still assigned and replaces the picture the view
// had.
void Set(platform::ui::Image* view, const SpritePtr& sprite) {
  if (view) view->sprite = sprite;
}
}  // namespace

void AssignFindRoomImages(Game game, const FindRoomArtViews& v, const InstantiateGeneralLobbyImage& g,
                          const FindRoomOwnPictures& own) {
  const bool susun = game == Game::DMS;
  if (game == Game::BGT) Set(v.imgBackground, own.background);
  if (game == Game::TPK || game == Game::BGT) Set(v.backgroundBottom, g.backgroundBottomBGTTPK);
  const SpritePtr fills[] = {g.sliderFillNovice, g.sliderFillIntermediate, g.sliderFillPro};
  for (size_t i = 0; i < 3; ++i) {
    Set(v.sliderBackground[i], g.sliderBackground);
    Set(v.sliderFill[i], fills[i]);
    Set(v.handle[i], g.sliderHandle);
  }
  if (game == Game::BGT) Set(v.backgroundAvailableTable, g.backgroundAvailableTable);
  Set(v.speedIconToggle, g.iconSpeed);
  if (!susun) Set(v.playerIconToggle, g.iconPlayer);
  // Susun puts a null pointer in the player drop-down's place, which the loop skips.
  for (const FindRoomArtViews::Dropdown* d : {&v.speed, susun ? nullptr : &v.player}) {
    if (!d) continue;
    Set(d->face, g.backgroundDropUp);
    Set(d->list, g.backgroundClickedDropUp);
    Set(d->checked, g.radioBtnChecked);
    Set(d->unchecked, g.radioBtnUnchecked);
  }
  Set(v.arrowSpeed, g.upperArrow);
  if (!susun) Set(v.arrowPlayer, g.upperArrow);
  if (game != Game::TPK)
    for (platform::ui::Image* b : v.defaultBtn) Set(b, game == Game::BGT ? g.bGTDefaultButton : g.dMSDMQButtonDefault);
  // The marks start on "all tables", matching FindRoomFilter, whose availableOnly starts false.
  Set(v.imgAllTableToggleSwitch, g.radioBtnChecked);
  Set(v.imgAvailableTableToggleSwitch, g.radioBtnUnchecked);

  const std::string language = foundation::SettingKeys::LanguageCode();
  const bool indonesian = language == "ID_id";
  // The return skips everything below, so pictures that don't depend on the language must be set
  // above it. The other two games go on, and any code but "ID_id" gives them headingEn.
  if (game == Game::TPK || susun) {
    // These two have a title for the two languages only.
    if (!indonesian && language != "US_en") return;
  }
  Set(v.findroomTitle, indonesian ? own.headingId : own.headingEn);
  if (game == Game::TPK)
    for (size_t i = 0; i < 3; ++i)
      Set(v.btnCategory[i], indonesian ? own.btnCategoryDefault_ID[i] : own.btnCategoryDefault_EN[i]);
}

bool AssignFindRoomText(Game game, const FindRoomTexts& t, std::string_view owner) {
  // Order matters: the texts are assigned up to the first missing key, so a missing "L_AVAILABLE"
  // also leaves poker's three labels unwritten.
  std::vector<std::pair<platform::ui::Text*, const char*>> entries = {{t.availableText, "L_AVAILABLE"},
                                                                      {t.allTableText, "L_ALL_TABLE"}};
  if (game == Game::TPK) {
    entries.insert(entries.end(),
                   {{t.textNovice, "L_NOVICE"}, {t.textIntermediate, "L_INTERMEDIATE"}, {t.textPro, "L_PRO"}});
  }
  return foundation::ZarnHelperFunction::AssignTexts(entries, owner);
}

}  // namespace table_browser
