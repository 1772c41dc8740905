#pragma once
// The Susun replay viewer's scene on the test world, and what a test reads
// off its table.
#include <string>

#include "domino_susun/DMSOnTurnTimer.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/replay/DMSReplayManager.h"
#include "domino_susun/replay/DMSReplayScene.h"
#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace susun::test {

class SusunReplayViewer : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    autoConnect = true;
    rt->RegisterScene(DMSReplayScene::kSceneKey,
                      [this](platform::Scene& scene) { DMSReplayScene::BuildScene(scene, settings); });
  }

  // A fresh viewer scene, its connection open.
  void Open() {
    rt->LoadScene(DMSReplayScene::kSceneKey);
    Frames(3);
  }
  DMSReplayManager& Viewer() { return *rt->FindComponent<DMSReplayManager>(); }
  DMSUIManager& View() { return *rt->FindComponent<DMSUIManager>(); }
  DMSPileController& Line() { return *rt->FindComponent<DMSPileController>(); }
  DMSScoreBoardController& Board() { return *rt->FindComponent<DMSScoreBoardController>(); }
  DMSPlayerTemplate* Seat(int seat) { return Viewer().SeatedAt(seat); }

  // Frames until `seconds` after the playback's first frame (a little past,
  // so a step due then has run).
  void At(double seconds) {
    ASSERT_TRUE(RunUntil([&] { return Viewer().PlaybackStartedAt() >= 0; }, 0.1))
        << "the playback has not started\n" << LogText();
    const double due = Viewer().PlaybackStartedAt() + seconds + 0.01;
    ASSERT_TRUE(RunUntil([&] { return rt->GetClock().Time() >= due; }, seconds + 1)) << LogText();
  }
  // The seat whose ring is on show; -1 for none.
  int RingSeat() {
    const DMSOnTurnTimer* timer = Viewer().onTurnTimer_;
    if (!timer) return -1;
    for (DMSPlayerTemplate* p : Viewer().players)
      if (timer->GetNode().Parent() == &p->GetNode()) return p->SeatID();
    return -2;
  }
  std::string ChipOf(int seat) { return Seat(seat) ? Seat(seat)->Chip().ToString() : "(no seat)"; }
  std::string PrizeText() { return View().prizeText_->text; }

  DMSReplayManager::Settings settings{.replayRoundId = DMSReplayManager::kDefaultRoundId, .server = "http://127.0.0.1:9"};
};

}  // namespace susun::test
