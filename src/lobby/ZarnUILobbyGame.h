#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lobby/InstantiateLobbyArt.h"
#include "lobby/LobbyScene.h"
#include "lobby/SubLobby.h"
#include "platform/Step.h"

namespace platform::ui {
class Button;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace lobby {

class FindRoomCarousel;
class SelectTableBrowser;
class ZarnTopLeftProfile;

// A game's sub-lobby: the way on to the game's table list, its find-room
// carousel or play now, and back to the lobby, with the game's animated
// model. One design for the four games; Variant holds what differs.
class ZarnUILobbyGame : public SubLobby {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;

  struct Variant {
    std::string gameCode;
    std::string panelName;  // "PopUpTPK"
    // The play-now button; the other of the two is "btnMainSekarang".
    std::string playNowButton;
    // What "btnMainSekarang" does when it is not the play-now button.
    enum class MainButton { PlayNow, DirectEntry, Nothing } mainButton = MainButton::PlayNow;
    bool backKeyStopsModel = false;
    std::string iconName;  // the logo image: "iconTPK", "iconBigTwo" ..
    LobbyArtNames art;
  };
  static Variant VariantOf(const std::string& gameCode);

  ZarnUILobbyGame(Variant variant, const LobbyScene::Context& context);

  // The table browser's views of this game, made after the sub-lobby.
  void HandTableViews(SelectTableBrowser* selectTable, FindRoomCarousel* findRoom);

  struct Layout {
    platform::ui::Node* panel = nullptr;  // PopUpTPK and its siblings
    platform::ui::Image* background = nullptr;
    platform::ui::Image* icon = nullptr;  // the game's logo
    platform::ui::Button* btnPilihMeja = nullptr;
    platform::ui::Button* btnCariMeja = nullptr;
    platform::ui::Button* btnMainSekarang = nullptr;
    // The play-now button: btnMainSekarang or btnRequestMainSekarang.
    platform::ui::Button* btnPlayNow = nullptr;
    platform::ui::Button* btnLobby = nullptr;
    // Pictures only: no tournament or season exists yet.
    platform::ui::Image* btnTournament = nullptr;
    platform::ui::Image* btnSeason = nullptr;
    platform::ui::Text* txtChip = nullptr;
    platform::ui::Image* spriteSheet = nullptr;
  };
  Layout layout;

  const Variant variant;
  // The profile strip shown with the panel; told the game code on each opening.
  ZarnTopLeftProfile* zarnTopLeftProfile = nullptr;
  // The art loader that puts this sub-lobby's pictures in.
  InstantiateLobbyArt* instantiateAsset = nullptr;
  std::vector<SpritePtr> setGirlSpriteSheet;
  float TimePerFrame = 0.1f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override;

  bool Shown() const;
  bool ModelRunning() const;

 private:
  void Open(bool push);
  void Hide();
  void RestartModel();
  platform::Step LoopingLady();

  LobbyScene::Context context_;
  SelectTableBrowser* selectTable_ = nullptr;
  FindRoomCarousel* findRoom_ = nullptr;
  platform::StepHandle onLoopingLadyCoroutine;
  bool modelRunning_ = false;
};

// The four sub-lobbies, one variant each.
class ZarnUILobbyTPK : public ZarnUILobbyGame {
 public:
  explicit ZarnUILobbyTPK(const LobbyScene::Context& c) : ZarnUILobbyGame(VariantOf("TPK"), c) {}
};
class ZarnUILobbyDMQ : public ZarnUILobbyGame {
 public:
  explicit ZarnUILobbyDMQ(const LobbyScene::Context& c) : ZarnUILobbyGame(VariantOf("DMQ"), c) {}
};
class ZarnUILobbyDMS : public ZarnUILobbyGame {
 public:
  explicit ZarnUILobbyDMS(const LobbyScene::Context& c) : ZarnUILobbyGame(VariantOf("DMS"), c) {}
};
class ZarnUILobbyBGT : public ZarnUILobbyGame {
 public:
  explicit ZarnUILobbyBGT(const LobbyScene::Context& c) : ZarnUILobbyGame(VariantOf("BGT"), c) {}
};

// The sub-lobby of a game code with its art loader and model frames on
// `object`; std::invalid_argument for any other code.
SubLobby& AddSubLobby(platform::ui::Node& object, const LobbyScene::Context& context, const std::string& gameCode);

}  // namespace lobby
