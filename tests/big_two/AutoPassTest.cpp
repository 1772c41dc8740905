// The automatic pass on the manual clock: 3 s after the turn check found
// nothing, unless a turn action came first.
#include "big_two/BGTAutoPass.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace big_two::auto_pass_test {
namespace {

class AutoPassTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rt->RegisterScene("S", [this](platform::Scene& s) {
      autoPass = &s.AddObject("BGTAutoPass").AddComponent<BGTAutoPass>([this] { ++passes; });
    });
    rt->LoadScene("S");
  }
  // Frames of 1/60 s up to `seconds` after now.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  BGTAutoPass* autoPass = nullptr;
  int passes = 0;
};

TEST_F(AutoPassTest, PassesThreeSecondsAfterTheCheckOnce) {
  autoPass->Begin();
  Seconds(2.95);
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(autoPass->Pending());
  Seconds(0.1);
  EXPECT_EQ(passes, 1);
  EXPECT_FALSE(autoPass->Pending());
  Seconds(5);
  EXPECT_EQ(passes, 1);
}

TEST_F(AutoPassTest, ATurnActionBeforeThreeSecondsCancelsIt) {
  autoPass->Begin();
  Seconds(2.9);
  autoPass->Cancel();
  Seconds(5);
  EXPECT_EQ(passes, 0);
}

TEST_F(AutoPassTest, ANewCheckReplacesThePendingPass) {
  autoPass->Begin();
  Seconds(2);
  autoPass->Begin();
  Seconds(2);
  EXPECT_EQ(passes, 0);  // the first would have fired by now
  Seconds(1.05);
  EXPECT_EQ(passes, 1);
  Seconds(5);
  EXPECT_EQ(passes, 1);
}

TEST_F(AutoPassTest, LeavingTheTableDropsIt) {
  autoPass->Begin();
  rt->LoadScene("S");
  Seconds(5);
  EXPECT_EQ(passes, 0);
}

}  // namespace
}  // namespace big_two::auto_pass_test
