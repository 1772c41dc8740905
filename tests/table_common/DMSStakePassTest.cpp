/*
 * Runs the rising stake label on a test table at a fixed frame rate and checks when it starts to
 * move, how far it gets and when its node is gone. The fixture puts the component on a text node
 * under a scaled parent, so world and local movement differ. Nothing happens until DelayedDestroy
 * is called, and from then on the tests count frames.
 */
#include "table_common/DMSStakePass.h"

#include <gtest/gtest.h>

#include "TestTable.h"
#include "platform/ui/Build.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace {

class DMSStakePassTest : public test::TestTable {
 protected:
  void SetUp() override {
    TestTable::SetUp();
    Load([this](platform::Scene&) {
      // A pot area drawn at twice the size: the rise is in world units.
      table->rect.scale = {2, 2};
      auto& label = platform::ui::AddText(*table, "stake", "+1.5K");
      label.GetNode().rect.position = {10, 20};
      stake = &label.GetNode().AddComponent<DMSStakePass>();
      life = label.GetNode().LifeToken();
    });
  }
  platform::ui::Node* Label() { return rt->Find("Table/stake"); }
  float WorldY() { return Label()->WorldPosition().y; }

  DMSStakePass* stake = nullptr;
  // Expires when the node is destroyed, at which point `stake` must no longer be used.
  std::weak_ptr<const void> life;
};

TEST_F(DMSStakePassTest, ALabelNeverStartedStaysWhereItWasMade) {
  const platform::ui::Vec2 at = Label()->WorldPosition();
  rt->RunFor(3);
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(Label()->WorldPosition(), at);
}

TEST_F(DMSStakePassTest, RisesHalfAUnitAFrameFromATenthOfASecondAndGoesAtEightTenths) {
  const double fps = 30;
  const float startY = WorldY();
  const float startX = Label()->WorldPosition().x;
  stake->DelayedDestroy();
  rt->RunFrames(3, fps);  // 0.1 s
  EXPECT_EQ(WorldY(), startY);
  rt->RunFrames(1, fps);
  EXPECT_FLOAT_EQ(WorldY(), startY + 0.5f);
  // Half a world unit is 0.25 local units under scale 2, so 20 becomes 20.25.
  EXPECT_FLOAT_EQ(Label()->rect.position.y, 20.25f) << "half a world unit under a parent of scale 2";

  stake->DelayedDestroy();  // a second call changes nothing
  rt->RunFrames(14, fps);   // 0.6 s
  // Fifteen moving frames so far, one before the second call and fourteen after it, make 7.5
  // units. A restarted delay would give less.
  EXPECT_FLOAT_EQ(WorldY(), startY + 0.5f * 15);
  EXPECT_EQ(Label()->WorldPosition().x, startX);
  // At 30 frames a second 0.8 s is frame 24. The checks sit at frames 22 and 26, two frames clear
  // on each side.
  rt->RunFrames(4, fps);  // 0.733 s
  EXPECT_FALSE(life.expired());
  rt->RunFrames(4, fps);  // 0.867 s
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(Label(), nullptr);
}

}  // namespace
}  // namespace table_common
