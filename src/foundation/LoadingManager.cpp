/*
 * Builds and drives what a scene shows while the player waits: an overlay with a turning wheel, a
 * small indicator, a retry popup and an update line. Awake creates the nodes and hides the panels,
 * and Start wires the retry buttons. StartLoadingScene raises the overlay and starts a timed step;
 * if StopLoadingScene does not come in time, that step lowers the overlay itself and opens the
 * retry popup. From there TryAgain raises the overlay again and runs the reconnect event, while
 * CancelRetry heads for the lobby or the exit popup. isLoadingScene and watchdog_ tie these calls
 * together and change with the overlay.
 */
#include "foundation/LoadingManager.h"

#include <cmath>

#include "foundation/LoadingManagerLobby.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "foundation/Layouts.h"

namespace foundation {
namespace ui = platform::ui;

namespace {
// At this rate a full turn takes 3.6 seconds.
constexpr float kWheelDegreesPerSecond = -100;  // clockwise
constexpr int kTargetFrameRate = 60;
}  // namespace

LoadingManager::LoadingManager() : LoadingManager(SceneFlags{}) {}

LoadingManager::LoadingManager(SceneFlags flags)
    : isWelcomeScene(flags.isWelcomeScene),
      isLoginScene(flags.isLoginScene),
      isGameScene(flags.isGameScene),
      setOpacityLoadingScene(flags.setOpacityLoadingScene) {}

LoadingManager& LoadingManager::Create(platform::Scene& scene) { return Create(scene, SceneFlags{}); }

LoadingManager& LoadingManager::Create(platform::Scene& scene, SceneFlags flags) {
  auto& manager = scene.AddObject(kObjectName).AddComponent<LoadingManager>(flags);
  layouts::LoadingManager(manager.GetNode());
  return manager;
}

void LoadingManager::Awake() {
  ui::Node& root = GetNode();

  LoadingScene = &root.AddChild("LoadingScene");
  loadingSceneBackground = &ui::AddImage(*LoadingScene, "loadingSceneBackground", "loading_background");
  loadingImgScene = &ui::AddImage(*LoadingScene, "loadingImgScene", "loading_scene_picture").GetNode();
  loadingImgScene->SetActive(false);
  LoadingObject = &LoadingScene->AddChild("LoadingObject");
  RotateLoading = &ui::AddImage(*LoadingObject, "RotateLoading", "loading_wheel").GetNode();
  checkForUpdateText = &ui::AddText(*LoadingScene, "checkForUpdateText");
  LoadingScene->SetActive(false);

  ui::Image& small = ui::AddImage(root, "LoadingData", "loading_small");
  // Not a raycast target, so the small indicator does not catch touches meant for the screen under
  // it.
  small.raycastTarget = false;
  LoadingData = &small.GetNode();
  LoadingData->SetActive(false);

  popupRetry = &ui::AddImage(root, "popupRetry", "popup_retry").GetNode();
  txtRetryConnecting = &ui::AddText(*popupRetry, "txtRetryConnecting");
  btnConfirmRetry =
      &ui::AddCaptionButton(*popupRetry, "btnConfirmRetry", "txtRetryConnectingTryAgain", "button_try_again");
  txtRetryConnectingTryAgain = ui::Caption(btnConfirmRetry);
  btnCancelRetry = &ui::AddCaptionButton(*popupRetry, "btnCancelRetry", "txtRetryConnectingCancel", "button_cancel");
  txtRetryConnectingCancel = ui::Caption(btnCancelRetry);
  btnClosePopUpRetry = &ui::AddButton(*popupRetry, "btnClosePopUpRetry", "button_close");
  popupRetry->SetActive(false);
}

void LoadingManager::Start() {
  platform::Services::GetDevice().SetTargetFrameRate(kTargetFrameRate);
  if (btnConfirmRetry) {
    // Clears whatever was put on the button before Start, so one press runs TryAgain once. The
    // other two buttons keep earlier handlers.
    btnConfirmRetry->onClick.RemoveAll();
    btnConfirmRetry->onClick.Add(LifeToken(), [this] { TryAgain(); });
  }
  if (btnCancelRetry) btnCancelRetry->onClick.Add(LifeToken(), [this] { CancelRetry(); });
  if (btnClosePopUpRetry) btnClosePopUpRetry->onClick.Add(LifeToken(), [this] { CancelRetry(); });
  if (!isWelcomeScene) AssignLanguage();
}

void LoadingManager::Update() {
  if (!LoadingScene || !LoadingScene->ActiveSelf() || !RotateLoading) return;
  const auto dt = static_cast<float>(GetRuntime().GetClock().DeltaTime());
  // fmod keeps the sign and drops whole turns, so the angle stays small however long the wheel
  // runs: -350 with a dt of 0.2 s gives -370, stored as -10.
  RotateLoading->rect.rotation = std::fmod(RotateLoading->rect.rotation + kWheelDegreesPerSecond * dt, 360.f);
}

void LoadingManager::OnDestroy() { DeleteReference(); }

void LoadingManager::StartLoadingScene(bool toAnotherScene) {
  // A raise that stays in the scene leaves the background alpha as last set, so the 0 from
  // SetBackgroundWelcome survives a TryAgain.
  if (toAnotherScene) {
    loadingSceneBackground->color.a = setOpacityLoadingScene;
    loadingImgScene->SetActive(true);
  }
  LoadingScene->SetActive(true);
  isLoadingScene = true;
  // One watchdog, counting from this raise: an older one would open the
  // retry popup early.
  StopStep(watchdog_);
  watchdog_ = StartStep(Watchdog());
  // The overlay replaces the small indicator, so the two do not show together.
  StopLoading();
}

void LoadingManager::StopLoadingScene() {
  loadingImgScene->SetActive(false);
  LoadingScene->SetActive(false);
  isLoadingScene = false;
  StopStep(watchdog_);
  watchdog_ = {};
  StopLoading();
}

// Counts one-second rounds. The counter is 1 during the first wait and 60 during the sixtieth, and
// the test comes after the wait, so the popup opens after 60 full seconds. While
// isDownloadingAsset is set the counter restarts each round and never passes 1, so the count
// effectively begins when the download ends.
platform::Step LoadingManager::Watchdog() {
  int counter = 0;
  for (;;) {
    if (!isLoadingScene) co_return;
    if (isDownloadingAsset) counter = 0;
    ++counter;
    co_await platform::WaitSeconds(1.0);
    if (counter >= kWatchdogSeconds) {
      watchdog_ = {};  // ending on its own; StopLoadingScene must not stop it
      isLoadingScene = false;
      StopLoadingScene();
      popupRetry->SetActive(true);
      platform::Log::Info("LoadingManager", "loading took too long; retry offered");
      co_return;
    }
  }
}

void LoadingManager::StartLoading() {
  // Ignored while the overlay is up, since the overlay already tells the player to wait.
  if (!LoadingScene->ActiveSelf()) LoadingData->SetActive(true);
}

void LoadingManager::StopLoading() { LoadingData->SetActive(false); }

bool LoadingManager::preventBackIfLoading() const { return !LoadingData->ActiveSelf() && !LoadingScene->ActiveSelf(); }

void LoadingManager::isGameDisconnect() {
  // If the watchdog has already opened the popup, popupRetryShowed stays false, which keeps the
  // two causes apart.
  if (popupRetry->ActiveSelf()) return;
  popupRetry->SetActive(true);
  StopLoadingScene();
  popupRetryShowed = true;
}

void LoadingManager::TryAgain() {
  popupRetry->SetActive(false);
  popupRetryShowed = false;
  StartLoadingScene(false);
  // With no handler the overlay stays up, and the watchdog started just above brings the retry
  // popup back after 60 seconds.
  if (ConnectSocketMethod.Count() == 0) {
    platform::Log::Error("LoadingManager", "try again: this scene set no reconnect action");
    return;
  }
  ConnectSocketMethod.Invoke();
}

void LoadingManager::CancelRetry() {
  if (isGameScene) {
    GetRuntime().LoadScene("LobbyScene");
    return;
  }
  // Hidden before the lobby lookup, so the retry popup closes even when there is no exit popup to
  // show.
  popupRetry->SetActive(false);
  LoadingManagerLobby* lobby = LoadingManagerLobby::Instance();
  if (!lobby || !lobby->popupExit) {
    platform::Log::Error("LoadingManager", "cancel: no exit popup in this scene");
    return;
  }
  lobby->popupExit->SetActive(true);
}

void LoadingManager::SetBackgroundWelcome() {
  loadingSceneBackground->color.a = 0;
  LoadingObject->rect.position = {0, 50};
}

void LoadingManager::startLoadingWelcome() {
  const std::string lang = platform::Services::Prefs().GetString(SettingKeys::lang_code);
  // No stored language counts as Indonesian.
  BasedTextCheckUpdate = lang.empty() || lang == "ID_id" ? "Cek Pembaharuan " : "Checking for updates ";
  // Two running steps would both advance Count and the dots would skip, so the old one ends first.
  StopStep(updateLine_);
  updateLine_ = StartStep(UpdateLine());
}

// Count runs 0, 1, 2, 3 and back to 0, giving the base text with no dot up to " . . .". At 0.2 s a
// step the cycle takes 0.8 s. The loop has no end of its own.
platform::Step LoadingManager::UpdateLine() {
  for (;;) {
    if (Count > 3) Count = 0;
    std::string line = BasedTextCheckUpdate;
    for (int i = 0; i < Count; ++i) line += " .";
    if (checkForUpdateText) checkForUpdateText->text = line;
    ++Count;
    co_await platform::WaitRealSeconds(TimeUpdateNewDot);
  }
}

bool LoadingManager::AssignLanguage() {
  const std::pair<ui::Text*, const char*> entries[] = {
      {txtRetryConnecting, "L_RETRY_CONNECTING"},
      {txtRetryConnectingCancel, "L_CANCEL_CONNECTING"},
      {txtRetryConnectingTryAgain, "L_TRY_AGAIN_CONNECTING"},
  };
  return ZarnHelperFunction::AssignTexts(entries, "LoadingManager");
}

// Drops the outside handlers held by the reconnect event. The button pointers go to null, which is
// what the checks in Start test for.
void LoadingManager::DeleteReference() {
  ConnectSocketMethod.RemoveAll();
  btnConfirmRetry = nullptr;
  btnCancelRetry = nullptr;
  btnClosePopUpRetry = nullptr;
}

}  // namespace foundation
