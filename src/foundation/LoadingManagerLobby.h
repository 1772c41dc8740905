#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace foundation {

// The lobby side's list spinner, the exit popup that quits the app and the
// user-conflict popup. The screens that use them decide when they show and
// what the conflict button does; this only shows, spins and quits.
class LoadingManagerLobby : public platform::Component, public platform::SharedInstance<LoadingManagerLobby> {
 public:
  // The scene object "LoadingManagerLobby" carrying the component.
  static LoadingManagerLobby& Create(platform::Scene& scene);

  platform::ui::Node* popupExit = nullptr;
  platform::ui::Button* btnExitGame = nullptr;
  platform::ui::Node* popUpUserConflict = nullptr;
  platform::ui::Button* btnCloseConflict = nullptr;
  platform::ui::Text* txtUserConflict = nullptr;
  platform::ui::Text* txtUserConflictBtn = nullptr;
  platform::ui::Text* txtUserProbemTitle = nullptr;
  platform::ui::Text* txtUserProbemBtn = nullptr;
  // The indicator; its first child is the spinner the start calls place.
  platform::ui::Node* LoadingDataTable = nullptr;
  platform::ui::Node* CircleImage = nullptr;
  bool AnimatedDataTable = false;
  platform::ui::Node* backgroundBlur = nullptr;

  void StartLoadingDataTable(bool isMenuFriend);
  void StopLoadingDataTable();
  void StartLoadingDataShop();
  void StopLoadingDataShop();
  // True when a back action may go on: neither the indicator nor the
  // user-conflict popup is shown.
  bool preventBackIfLoading() const;
  // Fills the texts from the dictionary; false (and logged) at the first
  // missing entry, the texts after it keep what they had.
  bool AssignLanguage();
  void DeleteReference();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaceSpinner(float x, float y);
};

}  // namespace foundation
