/*
 * Fills a sub-lobby's seven pictures from sprites assigned in the scene or from the game's picture
 * bundle on disk, and sets the texts and animation triggers of a join confirmation. Images, scene
 * sprites and bundle names are matched by position alone, so their three lists must keep the same
 * order. CheckDownloadAsset builds its path and names from the game code that Start reads from the
 * preferences, so Start comes first. What the bundle delivers then replaces the scene's sprites.
 */
#include "lobby/InstantiateLobbyArt.h"

#include <algorithm>
#include <cctype>

#include "foundation/SettingKeys.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace lobby {
using foundation::SettingKeys;
using SpritePtr = InstantiateLobbyArt::SpritePtr;
using platform::Log;
using platform::Services;

namespace {}  // namespace

// The folder keeps the code's case while the file name is lowered: "/data" and "ABC" give
// "/data/AssetBundle/ABC/abc_lobby_img".
std::string LobbyArtBundlePath(const std::string& dataFolder, const std::string& gameCode) {
  return dataFolder + "/AssetBundle/" + gameCode + "/" + platform::AsciiLower(gameCode) + "_lobby_img";
}

std::array<std::string, 7> LobbyArtSpriteNames(const LobbyArtNames& names, const std::string& gameCode,
                                               const std::string& language) {
  const std::string& c = gameCode;
  // The tournament names already end in an underscore, so the language follows them directly.
  return {c + "_lobby_background",
          c + names.logo,
          c + "_lobby_btn_main_sekarang_" + language,
          c + "_lobby_btn_pilih_meja_" + language,
          c + "_lobby_btn_cari_meja_" + language,
          c + names.tournament + language,
          c + "_lobby_btn_lihat_season_" + language};
}

std::array<platform::ui::Image*, 7> InstantiateLobbyArt::Images() const {
  return {background, icon, btnMainSekarang, btnPilihMeja, btnCariMeja, btnTournament, btnSeason};
}

void InstantiateLobbyArt::Start() {
  gameCode = Services::Prefs().GetString(SettingKeys::GameCode);
  const bool id = SettingKeys::Indonesian();
  const std::array<SpritePtr, 7> sprites = {
      backgroundImg,
      iconImg,
      id ? btnMainSekarangID : btnMainSekarangENG,
      id ? btnPilihMejaID : btnPilihMejaENG,
      id ? btnCariMejaID : btnCariMejaENG,
      id ? btnTournamentID : btnTournamentENG,
      id ? btnSeasonID : btnSeasonENG};
  const auto images = Images();
  // An unassigned image is passed over here, whereas SkinFromBundle stops at one.
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i]) images[i]->sprite = sprites[i];
}

// Only the image pointers are dropped; the sprites stay held. A bundle load after this ends at the
// first picture with LoadSuccess false.
void InstantiateLobbyArt::DeleteReference() {
  background = icon = btnMainSekarang = btnPilihMeja = btnCariMeja = btnTournament = btnSeason = nullptr;
}

std::optional<bool> SkinFromBundle(const std::string& path, std::span<const std::string> names,
                                   std::span<platform::ui::Image* const> images) {
  std::string error;
  const auto bundle = platform::PictureBundle::Open(path, error);
  if (!bundle) {
    Log::Error("Failed to load AssetBundle!", error);
    return std::nullopt;
  }
  for (size_t i = 0; i < images.size() && i < names.size(); ++i) {
    if (names[i].empty()) continue;
    if (!images[i]) {
      Log::Error("LOAD ASSETBUNDLE  ", "no image for " + names[i]);
      // Images before this place keep the sprites they were just given; nothing is rolled back.
      return false;
    }
    SpritePtr sprite = bundle->LoadSprite(names[i], error);
    if (!error.empty()) Log::Error("GetAssetFromBundle", error);
    // Cleared so that one picture's failure is not logged again for the next.
    error.clear();
    images[i]->sprite = std::move(sprite);
  }
  // The sprites taken stay with the images.
  return true;
}

void InstantiateLobbyArt::CheckDownloadAsset() {
  const auto names = LobbyArtSpriteNames(names_, gameCode, SettingKeys::LanguageCode());
  const auto images = Images();
  const auto done = SkinFromBundle(LobbyArtBundlePath(Services::GetDevice().PersistentDataPath(), gameCode), names, images);
  // A bundle that does not open leaves both flags as they were, so LoadFinish alone does not tell
  // that an attempt was made.
  if (!done) return;
  LoadSuccess = *done;
  LoadFinish = true;
}

void AnimationPopUpFindRoom::Start() {
  // Replaces whatever was assigned to anim; without an animator on this node the two click
  // handlers do nothing.
  anim = GetNode().Get<platform::ui::Animator>();
  const bool id = SettingKeys::Indonesian();
  if (txtJoinTable)
    txtJoinTable->text = id ? "Apakah anda ingin bergabung di meja ini?" : "Are you sure want to join this table?";
  if (txtBtnGetIn) txtBtnGetIn->text = id ? "Masuk" : "Get in";
  if (txtBtnCancel) txtBtnCancel->text = id ? "Batal" : "Cancel";
}

void AnimationPopUpFindRoom::onClickTable() {
  if (anim) anim->SetTrigger("Active");
}

void AnimationPopUpFindRoom::onAvatarClick() {
  if (anim) anim->SetTrigger("OnClickAvatar");
}

}  // namespace lobby
