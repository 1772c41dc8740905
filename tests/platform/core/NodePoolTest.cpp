/*
 * Exercises a pool that hands out hidden child nodes and takes them back. Attach gives it a parent
 * and a factory, Grow fills it, Take shows a node and Return resets it; after Detach it holds
 * nothing.
 */
#include <gtest/gtest.h>

#include "platform/ui/Node.h"
#include "platform/ui/NodePool.h"

namespace {
using platform::ui::Node;
using platform::ui::NodePool;

TEST(NodePool, GrowsOnlyWhenEveryObjectIsOutAndTakesBackToItsParent) {
  Node root("root");
  Node& elsewhere = root.AddChild("elsewhere");
  NodePool pool;
  int made = 0;
  pool.Attach(root.AddChild("pool"), [&](Node& parent) -> Node& {
    ++made;
    return parent.AddChild("item");
  });
  pool.Grow(2);
  ASSERT_EQ(pool.Size(), 2u);
  EXPECT_FALSE(pool.Items()[0]->ActiveSelf());

  Node* a = pool.Take();
  Node* b = pool.Take();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(made, 2) << "hidden objects are reused first";
  Node* c = pool.Take();
  EXPECT_EQ(made, 3) << "all out: one more is made";
  ASSERT_TRUE(c);

  // Return has to undo what a user of the node changed: the foreign parent and the position (40,
  // 7).
  a->SetParent(elsewhere);
  a->rect.position = {40, 7};
  EXPECT_TRUE(pool.Return(*a));
  EXPECT_EQ(a->Parent(), pool.Parent());
  EXPECT_EQ(a->rect.position, (platform::ui::Vec2{0, 0}));
  EXPECT_FALSE(a->ActiveSelf());
  // b and c are still out, so a is the one that can be reused and made stays at 3.
  EXPECT_EQ(pool.Take(), a);
  EXPECT_EQ(made, 3);
}

TEST(NodePool, DetachedItTakesNothingAndTakesNothingBack) {
  Node root("root");
  Node& item = root.AddChild("item");
  NodePool pool;
  EXPECT_EQ(pool.Take(), nullptr);
  EXPECT_FALSE(pool.Return(item));
  pool.Attach(root.AddChild("pool"), [](Node& parent) -> Node& { return parent.AddChild("item"); });
  pool.Grow(1);
  pool.Detach();
  EXPECT_EQ(pool.Size(), 0u);
  EXPECT_EQ(pool.Take(), nullptr);
  // A refused Return must leave the node as it was, still shown.
  EXPECT_TRUE(item.ActiveSelf());
}

}  // namespace
