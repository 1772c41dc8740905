#pragma once
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/Component.h"
#include "platform/device/PictureBundle.h"

namespace platform::ui {
class Animator;
class Image;
class Text;
}  // namespace platform::ui

namespace lobby {

// Where the games' sub-lobby pictures differ: the logo's and the tournament
// button's names in a picture bundle.
struct LobbyArtNames {
  const char* logo;        // after the game code
  const char* tournament;  // after the game code, before the language
};
inline constexpr LobbyArtNames kTPKArt{"_lobby_img_logo", "_lobby_btn_turnamen_"};
inline constexpr LobbyArtNames kDMQArt{"_lobby_img_logo", "_lobby_btn_pilih_turnamen_"};
inline constexpr LobbyArtNames kDMSArt{"_lobby_img_logo", "_lobby_btn_pilih_turnamen_"};
inline constexpr LobbyArtNames kBGTArt{"_lobby_logo_bigtwo", "_lobby_btn_pilih_tournament_"};

// The bundle of a game's sub-lobby pictures under the data folder.
std::string LobbyArtBundlePath(const std::string& dataFolder, const std::string& gameCode);
// The bundle's sprite names in the order of the images they fill: background,
// logo, play now, choose table, find table, tournament, season.
std::array<std::string, 7> LobbyArtSpriteNames(const LobbyArtNames& names, const std::string& gameCode,
                                               const std::string& language);

// Gives each image the picture of the bundle at `path` named at its place
// (an empty name skips the place; a picture the bundle lacks leaves none).
// nullopt when the bundle does not open, false when an image is missing
// (both logged).
std::optional<bool> SkinFromBundle(const std::string& path, std::span<const std::string> names,
                                   std::span<platform::ui::Image* const> images);

// Puts a sub-lobby's pictures in: its background and logo, and its five
// buttons in the stored language. The images and sprites come from the scene;
// the pictures can also come from the game's picture bundle.
class InstantiateLobbyArt : public platform::Component {
 public:
  using SpritePtr = platform::PictureBundle::SpritePtr;
  using Image = platform::ui::Image;

  explicit InstantiateLobbyArt(const LobbyArtNames& names) : names_(names) {}

  Image* background = nullptr;
  Image* icon = nullptr;  // the game's logo
  Image* btnMainSekarang = nullptr;
  Image* btnPilihMeja = nullptr;
  Image* btnCariMeja = nullptr;
  Image* btnTournament = nullptr;
  Image* btnSeason = nullptr;

  SpritePtr backgroundImg, iconImg;
  SpritePtr btnMainSekarangID, btnPilihMejaID, btnCariMejaID, btnTournamentID, btnSeasonID;
  SpritePtr btnMainSekarangENG, btnPilihMejaENG, btnCariMejaENG, btnTournamentENG, btnSeasonENG;

  std::string gameCode;
  bool LoadFinish = false;
  bool LoadSuccess = false;

  void Start() override;
  void DeleteReference();
  // Takes the pictures from the game's bundle under the data folder.
  void CheckDownloadAsset();

 private:
  std::array<Image*, 7> Images() const;

  LobbyArtNames names_;
};

class InstantiateTPKLobby : public InstantiateLobbyArt {
 public:
  InstantiateTPKLobby() : InstantiateLobbyArt(kTPKArt) {}
};
class InstantiateDMQLobby : public InstantiateLobbyArt {
 public:
  InstantiateDMQLobby() : InstantiateLobbyArt(kDMQArt) {}
};
class InstantiateDMSLobby : public InstantiateLobbyArt {
 public:
  InstantiateDMSLobby() : InstantiateLobbyArt(kDMSArt) {}
};
class InstantiateBGTLobby : public InstantiateLobbyArt {
 public:
  InstantiateBGTLobby() : InstantiateLobbyArt(kBGTArt) {}
};

// The texts and animation of a table carousel's join confirmation.
class AnimationPopUpFindRoom : public platform::Component {
 public:
  platform::ui::Animator* anim = nullptr;
  platform::ui::Text* txtJoinTable = nullptr;
  platform::ui::Text* txtBtnGetIn = nullptr;
  platform::ui::Text* txtBtnCancel = nullptr;

  void Start() override;
  void onClickTable();
  void onAvatarClick();
};

}  // namespace lobby
