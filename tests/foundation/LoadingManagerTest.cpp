/*
 * Drives the loading overlay, the small loading indicator and the retry popup of LoadingManager
 * with a hand-stepped clock. Build loads a new scene holding the manager and its lobby companion,
 * and each test then raises or lowers the overlay and runs frames. Raising it starts a 60-second
 * watchdog that swaps the overlay for the retry popup; a lost connection makes the same swap at
 * once. The popup's buttons lead back to the overlay with a reconnect, or out to the lobby or the
 * exit question. Limits are counted in frames, so a deadline can be pinned to one frame.
 */
#include "foundation/LoadingManager.h"

#include <cmath>

#include "PopupFixture.h"
#include "foundation/LoadingManagerLobby.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

// Both pointers are filled by the scene builder and belong to the scene, so they are only valid
// after Build, and a second Build in the same test points them at the new scene's objects.
class LoadingManagerTest : public test::PopupFixture {
 protected:
  // The flags are captured by value because the builder is stored with the scene registration.
  // Load also runs one frame of 1/fps seconds, so Start has already happened when Build returns.
  void Build(LoadingManager::SceneFlags flags = {}, double fps = 60) {
    Load(
        [this, flags](platform::Scene& s) {
          loading = &LoadingManager::Create(s, flags);
          lobby = &LoadingManagerLobby::Create(s);
        },
        fps);
  }
  bool RetryShown() { return Active("LoadingCanvas/popupRetry"); }
  bool OverlayUp() { return Active("LoadingCanvas/LoadingScene"); }
  bool IndicatorShown() { return Active("LoadingCanvas/LoadingData"); }

  LoadingManager* loading = nullptr;
  LoadingManagerLobby* lobby = nullptr;
};

TEST_F(LoadingManagerTest, WatchdogOpensTheRetryPopupAfterExactlySixtySeconds) {
  for (double fps : {60.0, 10.0}) {
    SCOPED_TRACE(fps);
    Build({}, fps);
    // At 60 fps this is 3600 frames, at 10 fps 600. Two rates show that the watchdog measures time
    // and does not count frames.
    const int perMinute = static_cast<int>(fps) * LoadingManager::kWatchdogSeconds;
    loading->StartLoadingScene(false);
    rt->RunFrames(perMinute - 1, fps);
    EXPECT_TRUE(OverlayUp());
    EXPECT_TRUE(loading->isLoadingScene);
    EXPECT_FALSE(RetryShown()) << "one frame before 60 s";

    rt->RunFrames(1, fps);
    EXPECT_TRUE(RetryShown());
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(loading->isLoadingScene);
    EXPECT_FALSE(loading->popupRetryShowed) << "only a lost connection sets it";
    EXPECT_EQ(rt->Steps().Count(), 0u) << "the watchdog ended";
  }
}

TEST_F(LoadingManagerTest, OnlyTheLatestRaiseCounts) {
  Build();
  // Lowered and raised again: the first raise's watchdog is gone.
  loading->StartLoadingScene(false);
  rt->RunFor(0.5);
  loading->StopLoadingScene();
  rt->RunFor(0.2);
  loading->StartLoadingScene(false);
  // The first raise came 0.7 s before this one. A leftover watchdog from it would fire 59.3 s into
  // this run, about 42 frames before the end, and the popup would already be up here.
  rt->RunFrames(60 * 60 - 1);
  EXPECT_FALSE(RetryShown()) << "an earlier watchdog fired before 60 s from the latest raise";
  rt->RunFrames(1);
  EXPECT_TRUE(RetryShown());

  // Raised again while up: the count starts over.
  loading->popupRetry->SetActive(false);
  // The popup was hidden by hand above, so the retry flow's own cleanup has not run; a raise has
  // to start a new count all the same.
  loading->StartLoadingScene(false);
  rt->RunFor(30);
  loading->StartLoadingScene(true);
  // Thirty seconds had already passed under the first raise. If the second raise did not restart
  // the count, the popup would appear halfway through these frames.
  rt->RunFrames(60 * 60 - 1);
  EXPECT_FALSE(RetryShown());
  rt->RunFrames(1);
  EXPECT_TRUE(RetryShown());
}

TEST_F(LoadingManagerTest, LoweredOverlayNeverOpensTheRetryPopup) {
  Build();
  loading->StartLoadingScene(false);
  rt->RunFor(59);
  loading->StopLoadingScene();
  // Altogether 179 s pass since the raise, far beyond the limit, so a watchdog that was merely
  // late would show itself too. The empty step list then proves that it ended when the overlay was
  // lowered.
  rt->RunFor(120);
  EXPECT_FALSE(RetryShown());
  EXPECT_EQ(rt->Steps().Count(), 0u);
}

TEST_F(LoadingManagerTest, DownloadHoldsTheCountAtItsStart) {
  Build();
  loading->StartLoadingScene(false);
  loading->isDownloadingAsset = true;
  rt->RunFor(30.5);
  loading->isDownloadingAsset = false;
  // The last check that saw the download was at 30 s: the popup comes at 90 s.
  rt->RunFrames(60 * 59 + 30 - 1);
  EXPECT_FALSE(RetryShown());
  rt->RunFrames(1);
  EXPECT_TRUE(RetryShown());
}

TEST_F(LoadingManagerTest, OverlayAndIndicator) {
  Build({.setOpacityLoadingScene = 0.7f});
  // The result reads the other way round from the name: true means nothing is loading and back may
  // proceed, false means the indicator or the overlay blocks it.
  EXPECT_TRUE(loading->preventBackIfLoading());
  loading->StartLoading();
  EXPECT_TRUE(IndicatorShown());
  EXPECT_FALSE(loading->preventBackIfLoading());

  loading->StartLoadingScene(true);
  EXPECT_FALSE(IndicatorShown()) << "raising the overlay hides the indicator";
  EXPECT_TRUE(Active("LoadingCanvas/LoadingScene/loadingImgScene"));
  EXPECT_FLOAT_EQ(loading->loadingSceneBackground->color.a, 0.7f);
  loading->StartLoading();
  EXPECT_FALSE(IndicatorShown()) << "never on top of the overlay";
  EXPECT_FALSE(loading->preventBackIfLoading());

  // The rotation is compared with a starting value because the spinner may already have turned.
  // Half a second gives -50, so it turns at -100 units a second.
  const float before = loading->RotateLoading->rect.rotation;
  rt->RunFor(0.5);
  EXPECT_NEAR(loading->RotateLoading->rect.rotation - before, -50, 0.01);

  loading->StopLoadingScene();
  EXPECT_FALSE(OverlayUp());
  EXPECT_FALSE(Active("LoadingCanvas/LoadingScene/loadingImgScene"));
  EXPECT_TRUE(loading->preventBackIfLoading());
}

TEST_F(LoadingManagerTest, LostConnectionOpensTheRetryPopupOnce) {
  Build();
  loading->StartLoadingScene(false);
  loading->isGameDisconnect();
  EXPECT_TRUE(RetryShown());
  EXPECT_FALSE(OverlayUp());
  EXPECT_FALSE(loading->isLoadingScene);
  EXPECT_TRUE(loading->popupRetryShowed);

  // Shown already: nothing changes, not even the overlay.
  loading->popupRetryShowed = false;
  loading->StartLoadingScene(false);
  loading->isGameDisconnect();
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(loading->popupRetryShowed);
}

TEST_F(LoadingManagerTest, TryAgainRaisesTheOverlayAndRunsEveryReconnectAction) {
  Build();
  int scene = 0, game = 0;
  // Two separate counters show that both registered actions run, once each, rather than the later
  // one replacing the earlier.
  loading->ConnectSocketMethod.Add([&] { ++scene; });
  loading->ConnectSocketMethod.Add([&] { ++game; });
  loading->isGameDisconnect();

  EXPECT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  EXPECT_FALSE(RetryShown());
  EXPECT_FALSE(loading->popupRetryShowed);
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(scene, 1);
  EXPECT_EQ(game, 1);
  // The reconnect runs under a fresh watchdog.
  rt->RunFor(60);
  EXPECT_TRUE(RetryShown());
}

TEST_F(LoadingManagerTest, TryAgainWithoutAReconnectActionWaitsForTheWatchdog) {
  Build();
  loading->isGameDisconnect();
  rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry");
  EXPECT_TRUE(OverlayUp());
  EXPECT_TRUE(Logged(errors, "no reconnect action"));
  rt->RunFor(60);
  EXPECT_TRUE(RetryShown());
}

TEST_F(LoadingManagerTest, CancelLeavesAGameForTheLobbyAndElsewhereOffersTheExit) {
  // Cancel and the close cross must behave alike, so the whole sequence runs for both buttons,
  // with a new scene for each flag.
  for (const char* button : {"btnCancelRetry", "btnClosePopUpRetry"}) {
    SCOPED_TRACE(button);
    const std::string path = std::string("LoadingCanvas/popupRetry/") + button;
    Build({.isLoginScene = true});
    loading->isGameDisconnect();
    EXPECT_TRUE(rt->Press(path));
    EXPECT_FALSE(RetryShown());
    EXPECT_TRUE(Active("LoadingManagerLobby/popupExit"));
    EXPECT_TRUE(rt->Press("LoadingManagerLobby/popupExit/btnExitGame"));
    EXPECT_TRUE(device->QuitRequested());

    // An empty scene is enough here, since only the key of the current scene is read. It has to be
    // registered before the press that asks for it, and a frame is run before the key is read.
    rt->RegisterScene("LobbyScene", [](platform::Scene&) {});
    Build({.isGameScene = true});
    loading->isGameDisconnect();
    EXPECT_TRUE(rt->Press(path));
    rt->Tick(1.0 / 60);
    EXPECT_EQ(rt->CurrentScene().Key(), "LobbyScene");
  }
}

TEST_F(LoadingManagerTest, SceneStartFixesTheFrameRateAndFillsTheRetryTexts) {
  // The texts are filled at scene start, so the dictionary has to be set before Build; a later
  // change would not reach labels already filled.
  GlobalVariable::dictionaryLanguage = {{"L_RETRY_CONNECTING", "Koneksi terputus"},
                                        {"L_CANCEL_CONNECTING", "Batal"},
                                        {"L_TRY_AGAIN_CONNECTING", "Coba lagi"}};
  Build();
  EXPECT_EQ(device->TargetFrameRate(), 60);
  EXPECT_EQ(loading->txtRetryConnecting->text, "Koneksi terputus");
  EXPECT_EQ(loading->txtRetryConnectingCancel->text, "Batal");
  EXPECT_EQ(loading->txtRetryConnectingTryAgain->text, "Coba lagi");

  // The welcome scene fills them itself once its language file is in.
  Build({.isWelcomeScene = true});
  EXPECT_EQ(loading->txtRetryConnecting->text, "");

  // The captions are filled in the order message, cancel, try again, and a missing key ends the
  // filling. The last label therefore stays empty although its own entry is still in the
  // dictionary.
  GlobalVariable::dictionaryLanguage.erase("L_CANCEL_CONNECTING");
  Build();
  EXPECT_EQ(loading->txtRetryConnecting->text, "Koneksi terputus");
  EXPECT_EQ(loading->txtRetryConnectingCancel->text, "");
  EXPECT_EQ(loading->txtRetryConnectingTryAgain->text, "");
  EXPECT_TRUE(Logged(errors, "L_CANCEL_CONNECTING"));
}

TEST_F(LoadingManagerTest, WelcomeUpdateLineCyclesItsDotsInRealTime) {
  Build({.isWelcomeScene = true});
  loading->SetBackgroundWelcome();
  EXPECT_FLOAT_EQ(loading->loadingSceneBackground->color.a, 0);
  EXPECT_EQ(loading->LoadingObject->rect.position, (platform::ui::Vec2{0, 50}));

  rt->GetClock().SetTimeScale(0);  // real time: a paused game does not stop it
  loading->startLoadingWelcome();
  // The first sample is taken before any frame runs, so the call itself must write the bare line.
  // Five steps of 0.2 s follow; the cycle has four states, so the fourth step is back at the base
  // text and the fifth shows one dot again.
  std::vector<std::string> seen{loading->checkForUpdateText->text};
  for (int i = 0; i < 5; ++i) {
    rt->RunFor(0.2);
    seen.push_back(loading->checkForUpdateText->text);
  }
  const std::string base = "Cek Pembaharuan ";
  EXPECT_EQ(seen, (std::vector<std::string>{base, base + " .", base + " . .", base + " . . .", base, base + " ."}));

  prefs->SetString("lang_code", "US_en");
  loading->startLoadingWelcome();
  // Only the beginning is compared, because the dots after it depend on the moment. The language
  // is read when the line is started, so the new setting takes effect with this second call.
  EXPECT_EQ(loading->checkForUpdateText->text.rfind("Checking for updates ", 0), 0u);
}

}  // namespace
}  // namespace foundation
