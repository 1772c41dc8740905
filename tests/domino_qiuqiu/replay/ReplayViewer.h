/*
 * Puts the replay scene on the test runtime and reads its table back as plain values. SetUp
 * registers the scene builder, Open loads the scene, At advances the clock to a moment of the
 * playback, and the reading helpers then look at live components. Each helper finds its component
 * afresh, so it must run after Open and nothing is kept across a reload.
 */
#pragma once
// The replay viewer's scene on the test world, and what a test reads off its
// table.
#include <string>

#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQOnTurnTimer.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/replay/DMQReplayManager.h"
#include "domino_qiuqiu/replay/DMQReplayScene.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace qiuqiu::test {

class ReplayViewer : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    autoConnect = true;
    // The lambda captures this and reads settings when the scene is built, so a test changes
    // settings before Open, not after.
    rt->RegisterScene(DMQReplayScene::kSceneKey,
                      [this](platform::Scene& scene) { DMQReplayScene::BuildScene(scene, settings); });
  }

  // A fresh viewer scene, its connection open.
  void Open() {
    rt->LoadScene(DMQReplayScene::kSceneKey);
    Frames(3);
  }
  DMQReplayManager& Viewer() { return *rt->FindComponent<DMQReplayManager>(); }
  DMQUIManager& View() { return *rt->FindComponent<DMQUIManager>(); }
  DMQBetController& Bets() { return *rt->FindComponent<DMQBetController>(); }
  DMQPlayerTemplate* Seat(int seat) { return Viewer().SeatedAt(seat); }

  // Frames until `seconds` into the playback (a little past, so a step due
  // then has run).
  void At(double seconds) {
    // At(2) on a playback begun at 3.0 waits for clock 5.01. The run may take 3 s of clock time at
    // most before the assertion fails.
    const double due = Viewer().PlaybackStartedAt() + seconds + 0.01;
    // A negative start time means no playback yet; due would then lie near zero and the wait could
    // end at once.
    ASSERT_GE(Viewer().PlaybackStartedAt(), 0) << "the playback has not started";
    ASSERT_TRUE(RunUntil([&] { return rt->GetClock().Time() >= due; }, seconds + 1)) << LogText();
  }

  bool BadgeShown(int seat, platform::ui::Image* DMQPlayerTemplate::*badge) {
    DMQPlayerTemplate* p = Seat(seat);
    return p && p->*badge && (p->*badge)->GetNode().ActiveInHierarchy();
  }
  std::string ChipText(int seat) { return Seat(seat) ? Seat(seat)->playerChipTxt_->text : "(no seat)"; }
  std::string JackpotText() { return View().jackpotQtyTxt_->text; }
  std::string PotText() { return Bets().dealerTotalBetTxt_ ? Bets().dealerTotalBetTxt_->text : ""; }
  // The seat whose ring is on show; -1 for none.
  int RingSeat() {
    const DMQOnTurnTimer* timer = Viewer().onTurnTimer_;
    if (!timer) return -1;
    for (DMQPlayerTemplate* p : Viewer().players_)
      if (timer->GetNode().Parent() == &p->GetNode()) return p->SeatID();
    // A timer hanging under none of the listed players gives -2, so it can't pass for "no ring"
    // (-1).
    return -2;
  }
  size_t FacedownTiles(int seat) {
    size_t n = 0;
    if (DMQPlayerTemplate* p = Seat(seat))
      for (auto* card : p->hand_->facedownCards_) n += card->GetNode().ActiveInHierarchy() ? 1 : 0;
    return n;
  }
  size_t OpenTiles(int seat) {
    // A seat without an open-hand node or component counts as zero tiles.
    auto* open = rt->Find("DMQCanvas/openHand_" + std::to_string(seat));
    const DMQOpenHand* hand = open ? open->GetComponent<DMQOpenHand>() : nullptr;
    return hand ? hand->dominos.size() : 0;
  }

  DMQReplayManager::Settings settings{.replayRoundId = DMQReplayManager::kDefaultRoundId,
                                      .server = "http://127.0.0.1:9"};
};

}  // namespace qiuqiu::test
