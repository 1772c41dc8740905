/*
 * Checks on which frame a suspended Step coroutine goes on. A step is started on a component, the
 * runtime is advanced by ticks, and the frame number or counter left behind is compared with a
 * computed value. The fixture's scene callback hands out the component pointer, so rec is usable
 * only after LoadScene has run. Steps share the runtime's clock and its step list, and that list
 * must be empty again once steps have ended, failed, been stopped or lost their owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Component.h"
#include "platform/Runtime.h"

using namespace platform;

namespace {

// Steps of one recorder append to the same vector, so its order also shows which step resumed
// first.
struct Recorder : Component {
  std::vector<uint64_t> frames;  // frame numbers at which the step went on
  Step WaitThenMark(double seconds) {
    co_await WaitSeconds(seconds);
    frames.push_back(GetRuntime().GetClock().FrameCount());
  }
  Step RealThenMark(double seconds) {
    co_await WaitRealSeconds(seconds);
    frames.push_back(GetRuntime().GetClock().FrameCount());
  }
  Step FramesThenMark(uint64_t n) {
    co_await WaitFrames(n);
    frames.push_back(GetRuntime().GetClock().FrameCount());
  }
  Step Loop() {
    for (;;) {
      co_await NextFrame();
      frames.push_back(GetRuntime().GetClock().FrameCount());
    }
  }
  // Adds 1 on its first resume and 10 on its second, so the total tells how far it got; Parent
  // adds 100 after each full run.
  Step Child(int* out) {
    co_await NextFrame();
    *out += 1;
    co_await NextFrame();
    *out += 10;
  }
  Step Parent(int* out) {
    co_await Child(out);
    *out += 100;
    co_await Child(out);
    frames.push_back(GetRuntime().GetClock().FrameCount());
  }
};

struct StepFixture : ::testing::Test {
  Runtime rt;
  Recorder* rec = nullptr;
  void SetUp() override {
    rt.RegisterScene("S", [this](Scene& s) { rec = &s.AddObject("R").AddComponent<Recorder>(); });
    rt.LoadScene("S");
  }
};

TEST_F(StepFixture, GameTimeWaitResumesOnTheFirstFrameAtOrPastItsEnd) {
  // At 10 fps, 0.5 s from frame 0 ends exactly on frame 5, 0.55 s on frame 6.
  struct Case {
    double seconds;
    uint64_t frame;
  };
  // A zero wait still suspends, so it ends on frame 1 and not on frame 0. Each case gets its own
  // runtime to count from frame 0.
  for (Case c : {Case{0.5, 5}, Case{0.55, 6}, Case{0.0, 1}, Case{1.0, 10}}) {
    Runtime r;
    Recorder* p = nullptr;
    r.RegisterScene("S", [&](Scene& s) { p = &s.AddObject("R").AddComponent<Recorder>(); });
    r.LoadScene("S");
    p->StartStep(p->WaitThenMark(c.seconds));
    r.RunFrames(12, 10);
    ASSERT_EQ(p->frames.size(), 1u) << c.seconds;
    EXPECT_EQ(p->frames[0], c.frame) << c.seconds;
  }
}

TEST_F(StepFixture, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  rt.GetClock().SetTimeScale(0.5);
  rec->StartStep(rec->WaitThenMark(1.0));
  rec->StartStep(rec->RealThenMark(1.0));
  // A frame adds 0.1 s of real time but 0.05 s of game time, so 1 s takes 10 and 20 frames. The
  // real wait was started second yet is recorded first.
  rt.RunFrames(25, 10);
  ASSERT_EQ(rec->frames.size(), 2u);
  EXPECT_EQ(rec->frames[0], 10u);  // real
  EXPECT_EQ(rec->frames[1], 20u);  // game time at half speed

  rt.GetClock().SetTimeScale(0);
  rec->StartStep(rec->WaitThenMark(0.1));
  rt.RunFrames(50, 10);
  EXPECT_EQ(rec->frames.size(), 2u) << "paused game time never ends a wait";
}

TEST_F(StepFixture, FrameWaitsCountWholeFrames) {
  rt.RunFrames(3);  // frame 3
  rec->StartStep(rec->FramesThenMark(1));
  rec->StartStep(rec->FramesThenMark(4));
  rt.RunFrames(10);
  EXPECT_EQ(rec->frames, (std::vector<uint64_t>{4, 7}));
}

TEST_F(StepFixture, WaitUntilIsCheckedFromTheNextFrame) {
  bool flag = true;
  int done = 0;
  auto step = [](bool* f, int* d) -> Step {
    co_await WaitUntil([f] { return *f; });
    ++*d;
  };
  // The predicate is true here, but done stays 0 because it is not polled at the start. Clearing
  // the flag before the first tick proves that the early true was not remembered.
  rec->StartStep(step(&flag, &done));
  EXPECT_EQ(done, 0);
  flag = false;
  rt.RunFrames(3);
  EXPECT_EQ(done, 0);
  flag = true;
  rt.Tick(1.0 / 60);
  EXPECT_EQ(done, 1);
}

TEST_F(StepFixture, ANamedPredicateThatOwnsStateIsReleasedOnce) {
  auto flag = std::make_shared<bool>(false);
  // The pointer comes in as a parameter, which the coroutine keeps in its own frame; a capture
  // would live in the lambda object instead.
  auto step = [](std::shared_ptr<bool> f) -> Step {
    auto ready = [f] { return *f; };
    co_await WaitUntil(ready);
  };
  rec->StartStep(step(flag));
  rt.RunFrames(2);
  *flag = true;
  rt.RunFrames(2);
  EXPECT_EQ(rt.Steps().Count(), 0u);
  EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(StepFixture, SubStepsRunInsideTheirParent) {
  int value = 0;
  rec->StartStep(rec->Parent(&value));
  rt.RunFrames(1);
  EXPECT_EQ(value, 1);
  // Frame 2 adds the child's 10 and the parent's 100, then enters the second child, which waits
  // for frame 3. Frames 3 and 4 add 1 and 10, giving 122.
  rt.RunFrames(1);
  EXPECT_EQ(value, 111) << "the parent goes on in the frame its sub-step ends";
  rt.RunFrames(2);
  EXPECT_EQ(value, 122);
  EXPECT_EQ(rec->frames, (std::vector<uint64_t>{4}));
}

TEST_F(StepFixture, StoppedStepsNeverResume) {
  auto a = rec->StartStep(rec->Loop());
  rt.RunFrames(2);
  EXPECT_EQ(rec->frames.size(), 2u);
  rec->StopStep(a);
  EXPECT_FALSE(rec->IsStepRunning(a));
  rt.RunFrames(3);
  EXPECT_EQ(rec->frames.size(), 2u);

  rec->StartStep(rec->Loop());
  rec->StartStep(rec->WaitThenMark(0.01));
  rec->StopAllSteps();
  rt.RunFrames(3);
  EXPECT_EQ(rec->frames.size(), 2u);
  EXPECT_EQ(rt.Steps().Count(), 0u);
}

TEST_F(StepFixture, AStepWhoseOwnerIsDestroyedNeverResumes) {
  rec->StartStep(rec->Loop());
  bool resumed = false;
  auto probe = [](bool* r) -> Step {
    co_await WaitSeconds(0.5);
    *r = true;
  };
  rec->StartStep(probe(&resumed));
  rt.Tick(1.0 / 60);
  rec->GetNode().Destroy();
  rt.Tick(1.0 / 60);  // destroyed at the end of this frame
  EXPECT_EQ(rt.Steps().Count(), 0u);
  // One second runs well past the 0.5 s wait, so a surviving probe would have set the flag.
  rt.RunFor(1);
  EXPECT_FALSE(resumed);
}

TEST_F(StepFixture, AStepThatStopsItselfEndsAtItsNextWait) {
  int runs = 0;
  StepHandle self;
  auto step = [](Component* c, StepHandle* h, int* n) -> Step {
    for (;;) {
      ++*n;
      if (*n == 2) c->StopStep(*h);
      co_await NextFrame();
    }
  };
  // The step gets the handle's address because the handle is assigned only when StartStep returns.
  // It is read on the second pass, a frame later.
  self = rec->StartStep(step(rec, &self, &runs));
  rt.RunFrames(5);
  EXPECT_EQ(runs, 2);
}

TEST_F(StepFixture, AFailingStepIsLoggedAndEnds) {
  auto step = []() -> Step {
    // Waiting first makes the throw happen inside a tick, so RunFrames must not let the exception
    // out.
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  rec->StartStep(step());
  rt.RunFrames(3);
  EXPECT_EQ(rt.Steps().Count(), 0u);
}

}  // namespace
