/*
 * Checks two ways of waiting for something to load: a scene change that passes through a
 * transition scene with a delay, and a bundle download that reports through a callback. Both run
 * on the test runtime's game time, stepped by the tests.
 */
#include "foundation/TransitionScene.h"

#include "PopupFixture.h"
#include "foundation/DownloadAssetBundle.h"
#include "foundation/TransitionHandler.h"
#include "support/FakeHttp.h"

namespace foundation {
namespace {

class TransitionSceneTest : public test::PopupFixture {};

TEST_F(TransitionSceneTest, TheTargetLoadsOnlyAfterTheDelay) {
  rt->RegisterScene(TransitionScene::kSceneKey, [](platform::Scene& s) { TransitionScene::BuildScene(s, 0.5f); });
  rt->RegisterScene("Target", [](platform::Scene& s) { s.AddObject("TargetObject"); });
  // The handler publishes itself in a static once its scene is loaded, which is how the test
  // reaches it.
  Load([](platform::Scene& s) { s.AddObject("Handler").AddComponent<TransitionHandler>(); });
  ASSERT_NE(TransitionHandler::transitionHandler, nullptr);

  TransitionHandler::transitionHandler->loadScene("Target");
  // The target's name travels in a global, because the handler that was given it does not outlive
  // the scene change.
  EXPECT_EQ(GlobalVariable::sceneName, "Target");
  EXPECT_EQ(rt->CurrentScene().Key(), "TransitionScene");
  // The handler went with its scene.
  EXPECT_EQ(TransitionHandler::transitionHandler, nullptr);

  // The delay is 0.5 s: 0.45 s stays short of it, and the further 0.1 s makes 0.55 s, just past
  // it.
  rt->RunFor(0.45);
  EXPECT_EQ(rt->CurrentScene().Key(), "TransitionScene");
  rt->RunFor(0.1);
  EXPECT_EQ(rt->CurrentScene().Key(), "Target");
  EXPECT_TRUE(Logged(log, "done, Load Scene......."));
}

TEST_F(TransitionSceneTest, ABundleDownloadHandsOverTheFinishedRequest) {
  http->Map("http://cdn/bundle/main", platform::FakeHttp::Answer::Text("bundle bytes"));
  DownloadAssetBundle* download = nullptr;
  Load([&download](platform::Scene& s) { download = &s.AddObject("Download").AddComponent<DownloadAssetBundle>(); });

  struct Case {
    const char* url;
    bool ok;
    long status;
  };
  // Only the first address is mapped, so the second is answered with 404. The callback must run in
  // both cases, with the failure told by `ok` and `status`.
  for (const Case& c : {Case{"http://cdn/bundle/main", true, 200}, Case{"http://cdn/bundle/none", false, 404}}) {
    SCOPED_TRACE(c.url);
    // Made anew for each case, so an empty value after the frames means that the callback did not
    // run.
    std::optional<platform::HttpResponse> got;
    download->StartStep(download->Download(c.url, 7, [&got](const platform::HttpResponse& r) { got = r; }));
    rt->RunFrames(3);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->ok, c.ok);
    EXPECT_EQ(got->status, c.status);
    if (c.ok) {
      EXPECT_EQ(got->body, "bundle bytes");
    }
    EXPECT_EQ(http->LastRequest()->url, c.url);
    EXPECT_EQ(http->LastRequest()->timeoutSeconds, DownloadAssetBundle::kTimeoutSeconds);
  }
  EXPECT_TRUE(Logged(log, "Downloading Web Request = http://cdn/bundle/main"));
}

}  // namespace
}  // namespace foundation
