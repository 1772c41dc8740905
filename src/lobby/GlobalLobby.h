#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Step.h"
#include "platform/data/Decimal.h"

namespace foundation {
class AvatarLoad;
class ReportUser;
}  // namespace foundation
namespace platform::ui {
class Button;
class Image;
class Node;
class Slider;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace lobby {

class ClearLobbyReference;
class ZarnUILobby;

// The lobby scene's actions that several screens share: the scene change
// that leaves the lobby, the sign-out, reopening the panel below after a
// panel closes, the buy-in slider of the table lists, a short lock against
// repeated presses, the fade-in of panels, and the user's own avatar and
// name in the lobby menus.
class GlobalLobby : public platform::Component, public platform::SharedInstance<GlobalLobby> {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  static constexpr const char* kObjectName = "GlobalLobby";
  // Wider than this, the own name is shortened.
  static constexpr float kUsernameWidth = 300;
  static constexpr double kSpamLockSeconds = 2;

  struct Collaborators {
    foundation::ReportUser* scriptReportUser = nullptr;
    ClearLobbyReference* clearLobbyReference = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
  };
  explicit GlobalLobby(Collaborators collaborators);
  // The lobby controller, made after this component.
  void HandLobbyTo(ZarnUILobby& zarnUILobby);

  foundation::ReportUser* scriptReportUser = nullptr;
  ClearLobbyReference* clearLobbyReference = nullptr;
  // The buy-in slider and its label of the table list that is open.
  platform::ui::Slider* sliderChip = nullptr;
  platform::ui::Text* txtSliderChip = nullptr;
  SpritePtr avatarProfile;
  std::vector<platform::ui::Image*> avatarObjectList;
  // The name last laid out into the name labels.
  std::optional<std::string> username;
  std::vector<platform::ui::Text*> usernameList;
  platform::Decimal TableMin, TableMax;
  // The highest buy-in allowed: the smaller of TableMax and the user's chips.
  platform::Decimal MaxLimit;
  float Incremental = 0;
  std::vector<platform::ui::Button*> listButtonClicked;

  void Start() override;

  // Leaves the lobby for the scene with this key, or shows the unfinished
  // game's popup instead when the server reported one.
  void ChangeScene(const std::string& sceneName);
  // Signs the user out; the lobby socket stays open and no scene is loaded.
  void LogoutAction();
  void activateLastScene();

  void SetTableChip(const platform::Decimal& min, const platform::Decimal& max, int incremental);
  void OnValueChange(float value);
  void OnClickDecrease();
  void OnClickIncrease();
  // Locks the button for 2 s; nothing when it is locked already.
  void CheckSpamButton(platform::ui::Button& btnClicked);
  void fadeInAnim(platform::ui::Node& objName);
  void setUsernameLimit();
  void passingImageThroughAllMenu();
  void CallbackSprite(SpritePtr returnSprite);

  // The text a label shows for `name` within `maxWidth`: the whole name, or
  // shortened step by step (the last three characters replaced by ".."),
  // never below "..".
  static std::string FitName(const std::string& name, float fontSize, float maxWidth);

 private:
  platform::Step Unlock(platform::ui::Button* button, std::weak_ptr<const void> life);
  platform::Step FadeIn(platform::ui::Node* node, std::weak_ptr<const void> life);
  void ShowBuyIn(const platform::Decimal& buyIn);

  foundation::AvatarLoad* avatarLoad_ = nullptr;
  ZarnUILobby* zarnUILobby_ = nullptr;
  std::weak_ptr<const void> lobbyLife_;
};

}  // namespace lobby
