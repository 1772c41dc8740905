#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PlatformFwd.h"

namespace foundation {

// What the player sees while the app waits: the full-screen overlay with its
// 60 s watchdog, the small indicator, the retry popup whose try-again runs
// the scene's reconnect action, and the welcome scene's update line. One per
// scene, on the object "LoadingCanvas".
class LoadingManager : public platform::Component, public platform::SharedInstance<LoadingManager> {
 public:
  // Which scene this is; set with the scene, never changed by code.
  struct SceneFlags {
    bool isWelcomeScene = false;
    bool isLoginScene = false;
    bool isGameScene = false;
    float setOpacityLoadingScene = 1;
  };
  static constexpr const char* kObjectName = "LoadingCanvas";
  static constexpr int kWatchdogSeconds = 60;

  LoadingManager();
  explicit LoadingManager(SceneFlags flags);
  // The scene object "LoadingCanvas" carrying the component.
  static LoadingManager& Create(platform::Scene& scene);
  static LoadingManager& Create(platform::Scene& scene, SceneFlags flags);

  bool isWelcomeScene = false;
  bool isLoginScene = false;
  bool isGameScene = false;
  float setOpacityLoadingScene = 1;

  platform::ui::Node* LoadingScene = nullptr;
  platform::ui::Node* RotateLoading = nullptr;
  platform::ui::Image* loadingSceneBackground = nullptr;
  platform::ui::Node* loadingImgScene = nullptr;
  platform::ui::Node* LoadingObject = nullptr;
  platform::ui::Node* LoadingData = nullptr;
  platform::ui::Node* popupRetry = nullptr;
  platform::ui::Button* btnConfirmRetry = nullptr;
  platform::ui::Button* btnCancelRetry = nullptr;
  platform::ui::Button* btnClosePopUpRetry = nullptr;
  platform::ui::Text* txtRetryConnecting = nullptr;
  platform::ui::Text* txtRetryConnectingCancel = nullptr;
  platform::ui::Text* txtRetryConnectingTryAgain = nullptr;
  platform::ui::Text* checkForUpdateText = nullptr;

  bool isLoadingScene = false;
  // Set by the welcome scene while content downloads; holds the watchdog at 0.
  bool isDownloadingAsset = false;
  // The retry popup came from a lost connection (not from the watchdog).
  bool popupRetryShowed = false;
  // The scene's reconnect action; games add theirs to what is there.
  platform::Event<> ConnectSocketMethod;
  std::string BasedTextCheckUpdate;
  int Count = 0;
  float TimeUpdateNewDot = 0.2f;

  // Raises the overlay and (re)starts the watchdog: the retry popup opens
  // 60 s after the latest raise unless the overlay is lowered first.
  void StartLoadingScene(bool toAnotherScene);
  void StopLoadingScene();
  void StartLoading();
  void StopLoading();
  // True when neither the small indicator nor the overlay shows.
  bool preventBackIfLoading() const;
  // A lost connection: open the retry popup (once).
  void isGameDisconnect();
  void SetBackgroundWelcome();
  void startLoadingWelcome();
  // Fills the retry popup's texts; false (and logged) at the first missing
  // dictionary entry.
  bool AssignLanguage();
  void DeleteReference();

  // The retry popup's buttons.
  void TryAgain();
  void CancelRetry();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Step Watchdog();
  platform::Step UpdateLine();
  platform::StepHandle watchdog_;
  platform::StepHandle updateLine_;
};

}  // namespace foundation
