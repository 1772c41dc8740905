/*
 * Checks where nodes end up on the canvas and which of them a pointer meets there. The fixture
 * loads a scene with a panel scaled by two and a turned card inside it; the tests move or add
 * nodes and compare world boxes, given as lower-left corner, width and height, with y upward and
 * the origin at the canvas's centre. The same geometry is then put to HitTest and PressAt. Later
 * tests place nodes through tables given to ui::Apply, which reports required paths it cannot find
 * through its return value and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/TurnedCard.h"

using namespace platform;
using ui::Vec2;

namespace {

::testing::AssertionResult IsBox(const ui::Rect& r, float x, float y, float w, float h) {
  auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  if (near(r.x, x) && near(r.y, y) && near(r.width, w) && near(r.height, h)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "box " << r.x << ", " << r.y << " " << r.width << " x " << r.height;
}

struct RectModelTest : ::testing::Test {
  Runtime rt;
  std::vector<std::string> logLines;
  test::TurnedCard fixture;
  ui::Node* parent = nullptr;
  ui::Node* child = nullptr;
  void SetUp() override {
    Log::SetEnabled(false);
    Log::SetSink([this](Log::Mark, const std::string& l) { logLines.push_back(l); });
    rt.RegisterScene("A", [this](Scene& s) {
      // LoadScene runs this builder before it returns, so parent and child are set when a test
      // body starts; they point into the scene and are valid only while it is loaded.
      fixture.Build(s);
      parent = fixture.panel;
      child = fixture.card;
    });
    rt.LoadScene("A");
  }
  void TearDown() override {
    // The sink captures this, so it has to go before the fixture is destroyed; rt is torn down
    // after this point.
    Log::SetSink(nullptr);
    Log::SetEnabled(true);
  }
};

TEST_F(RectModelTest, AnchorsPivotScaleAndTurnPlaceANodeUnderAScaledParent) {
  // The anchor is the parent's corner (200, 100) from its pivot; the card's
  // top-left corner hangs 10 right and 20 down from it; turned a quarter its
  // 20 x 30 (squeezed) body lies 30 wide to the right and 20 high upward;
  // the parent doubles it all and stands at (100, 50).
  const ui::Quad q = ui::WorldQuad(*child);
  // The lower-left corner is 30 below the pivot; a quarter turn makes that 30 to the right,
  // doubled to 60: 520 + 60 = 580.
  EXPECT_NEAR(q.corner[0].x, 580, 1e-3f) << "the card's lower-left corner, turned to the right";
  EXPECT_NEAR(q.corner[0].y, 210, 1e-3f);
  // The pivot is at ((200 + 10) * 2 + 100, (100 - 20) * 2 + 50) = (520, 210).
  EXPECT_NEAR(q.corner[3].x, 520, 1e-3f) << "its pivot (upper-left corner)";
  EXPECT_NEAR(q.corner[3].y, 210, 1e-3f);
  EXPECT_TRUE(IsBox(child->WorldRect(), 520, 210, 60, 40));
  EXPECT_EQ(child->WorldPosition(), (Vec2{520, 210}));
  EXPECT_TRUE(IsBox(child->Find("Label")->WorldRect(), 520, 210, 60, 40)) << "a stretched child covers its parent";

  EXPECT_EQ(rt.HitTest({570, 240}), child) << "inside the turned card (outside where it would stand unturned)";
  // Unturned, the card would hang down from y 210 and cover this point. The panel ends at x 500,
  // so nothing else is hit.
  EXPECT_EQ(rt.HitTest({540, 180}), nullptr) << "where the card would stand unturned";
  EXPECT_EQ(rt.HitTest({490, 240}), parent);
  EXPECT_EQ(rt.HitTest({700, 0}), nullptr) << "outside both";

  // Moving the pivot to a world point goes back through the same maps.
  child->SetWorldPosition({500, 200});
  EXPECT_NEAR(child->WorldPosition().x, 500, 1e-3f);
  EXPECT_NEAR(child->WorldPosition().y, 200, 1e-3f);
  // Undoing the parent gives ((500 - 100) / 2, (200 - 50) / 2) = (200, 75); taking off the anchor
  // at (200, 100) leaves (0, -25).
  EXPECT_NEAR(child->rect.position.x, 0, 1e-3f);
  EXPECT_NEAR(child->rect.position.y, -25, 1e-3f);
}

TEST_F(RectModelTest, ANodeOnTheDefaultsStandsAtItsPositionFromTheParentsCentre) {
  // As every screen built before anchors placed its nodes.
  parent->rect = {};
  parent->rect.position = {30, -40};
  ui::Node& plain = parent->AddChild("Plain");
  plain.rect.position = {5, 6};
  plain.rect.size = {10, 20};
  EXPECT_TRUE(IsBox(plain.WorldRect(), 30, -44, 10, 20));
  // The scene's root is the canvas: a stretched top-level object fills it.
  ui::Node& full = rt.CurrentScene().AddObject("Backdrop");
  full.rect.anchorMin = ui::kStretchMin;
  full.rect.anchorMax = ui::kStretchMax;
  // On stretched anchors size is added to the span between them: 1280 - 20 = 1260 wide, and 0
  // keeps the full 720.
  full.rect.size = {-20, 0};
  EXPECT_TRUE(IsBox(full.WorldRect(), -630, -360, 1260, 720));
}

TEST_F(RectModelTest, APressGoesToTheTopMostRaycastTargetAndAPopupsBackdropBlocks) {
  int clicks = 0;
  child->Add<ui::Button>().onClick.Add([&] { ++clicks; });
  EXPECT_EQ(rt.PressAt({570, 240}), child) << "the label over the card takes no pointer";
  EXPECT_EQ(clicks, 1);

  ui::Node& popup = rt.CurrentScene().AddObject("Popup");
  popup.rect.anchorMin = ui::kStretchMin;
  popup.rect.anchorMax = ui::kStretchMax;
  popup.rect.size = {0, 0};
  popup.Add<ui::Image>().color = {0, 0, 0, 0.5f};
  EXPECT_EQ(rt.PressAt({570, 240}), &popup) << "the popup's backdrop is above the card";
  EXPECT_EQ(clicks, 1);
  popup.SetActive(false);
  EXPECT_EQ(rt.PressAt({570, 240}), child);
  EXPECT_EQ(clicks, 2);
}

TEST_F(RectModelTest, ANodeWithNoWidthOrHeightTakesNoPressEvenAtItsOwnPoint) {
  // The parent (the turned card's panel) lies under (490, 240); a button of
  // no size there leaves the press to it, a real one above it takes it.
  struct Case {
    const char* name;
    Vec2 size;
    bool takes;
  } cases[] = {{"no size", {0, 0}, false}, {"no width", {0, 20}, false}, {"no height", {20, 0}, false},
               {"a size", {20, 20}, true}};
  for (const Case& c : cases) {
    ui::Node& dot = rt.CurrentScene().AddObject(std::string("Dot ") + c.name);
    dot.rect.size = c.size;
    dot.Add<ui::Image>();
    dot.Add<ui::Button>();
    dot.SetWorldPosition({490, 240});
    EXPECT_EQ(rt.HitTest(dot.WorldPosition()), c.takes ? &dot : parent) << c.name;
    const ui::Rect box{490, 240, c.size.x, c.size.y};
    EXPECT_EQ(box.Contains({490, 240}), c.takes) << c.name;
    // Hidden again so that the next dot's hit test meets the panel and not this one.
    dot.SetActive(false);
  }
}

TEST_F(RectModelTest, AListsRowsStackFromItsTopScrollWithItAndShowOnlyInItsViewport) {
  // A 200 x 100 viewport whose content hangs from its top; five rows of 30
  // with 10 between them make the content 190 high.
  parent->SetActive(false);
  ui::Node& list = rt.CurrentScene().AddObject("List");
  list.rect.size = {200, 100};
  auto& scroll = list.Add<ui::ScrollView>();
  ui::Node& content = list.AddChild("Content");
  scroll.content = &content;
  const ui::Place places[] = {{.path = "Content",
                               .anchorMin = {0, 1},
                               .anchorMax = {1, 1},
                               .pivot = {0.5f, 1},
                               .size = {0, 0},
                               .children = ui::Arrangement{.spacing = {0, 10}, .cellSize = {0, 30}, .fillAcross = true}}};
  EXPECT_EQ(ui::Apply(list, places, "List"), 0);
  for (int i = 0; i < 5; ++i) content.AddChild("row" + std::to_string(i)).Add<ui::Image>();
  // An inactive child takes no cell, or the content would be 230 high.
  content.AddChild("hidden").SetActive(false);

  EXPECT_NEAR(ui::RectSize(content).y, 190, 1e-3f) << "the content fits its shown rows";
  // Content's top is at y 50 and the rows step down by 40: row0 spans 20..50, row1 -20..10.
  EXPECT_TRUE(IsBox(content.Find("row0")->WorldRect(), -100, 20, 200, 30));
  EXPECT_TRUE(IsBox(content.Find("row1")->WorldRect(), -100, -20, 200, 30));
  EXPECT_EQ(rt.HitTest({0, -55}), nullptr) << "row2 (-60..-30) reaches below the viewport (-50..50), where it takes nothing";

  // 0 is the bottom: the content moves up by 190 - 100 = 90, taking row4 from -140..-110 to
  // -50..-20.
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_TRUE(IsBox(content.Find("row4")->WorldRect(), -100, -50, 200, 30)) << "at the bottom the last row ends the viewport";
  EXPECT_EQ(rt.HitTest({0, -45}), content.Find("row4"));
  EXPECT_EQ(rt.HitTest({0, 35}), content.Find("row2")) << "row2 has moved up by the 90 the list scrolls";
  EXPECT_EQ(rt.HitTest({0, 60}), nullptr) << "above the viewport nothing takes the pointer";
}

TEST_F(RectModelTest, ATableOfPlacesSetsWhatItNamesAndLogsAPathNotFound) {
  // Set beforehand to show that Apply leaves size and scale alone when a row omits them.
  child->rect.size = {70, 80};
  child->rect.scale = {3, 3};
  const ui::Place places[] = {
      {.path = "Panel", .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {20, 10}, .size = {300, 100}},
      {.path = "Panel/Card", .position = {0, -5}},  // keeps its size and scale
      {.path = "Panel/Missing"},
      {.path = "Panel/Sometimes", .optional = true},
  };
  // The log is compared as a whole below, so lines from loading the scene must be gone.
  logLines.clear();
  EXPECT_EQ(ui::Apply(rt.CurrentScene().Root(), places, "TestScreen"), 1);
  // (-640, -360) + (20, 10) is the corner; the scale of 2 from the fixture stays, because the row
  // does not name it.
  EXPECT_TRUE(IsBox(parent->WorldRect(), -620, -350, 600, 200)) << "the panel at the canvas's lower-left corner, doubled";
  EXPECT_EQ(child->rect.size, (Vec2{70, 80}));
  EXPECT_EQ(child->rect.scale, (Vec2{3, 3}));
  // Unlike size and scale, a pivot and anchors left out of a row go to the centre, replacing the
  // fixture's values.
  EXPECT_EQ(child->rect.pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(child->rect.anchorMin, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(child->WorldPosition(), (Vec2{-320, -260}));
  EXPECT_EQ(logLines, std::vector<std::string>{"[ Layout ] TestScreen: no node at Panel/Missing"});
}

TEST_F(RectModelTest, RowsForNodesMadeLaterTakeTheirPlacesAsTheyAreMade) {
  // A shop's list whose items come with the server's reply.
  ui::Node& list = rt.CurrentScene().AddObject("list_item");
  list.AddChild("11").AddChild("txtName");
  const ui::Place places[] = {
      {.path = "list_item/*", .size = {260, 340}},
      {.path = "list_item/*/txtName", .position = {0, 120}, .size = {240, 40}, .textSize = 20},
      {.path = "list_item/*/btnBuy", .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 40}, .size = {200, 56}},
  };
  // Item 11 has no btnBuy, yet the result is 0: a path under * may match nothing without counting
  // as missing.
  EXPECT_EQ(ui::Apply(rt.CurrentScene().Root(), places, "Shop"), 0);
  EXPECT_EQ(list.Find("11")->rect.size, (Vec2{260, 340})) << "an item already there";
  EXPECT_EQ(list.Find("11/txtName")->rect.position, (Vec2{0, 120}));

  ui::Node& item = list.AddChild("12");
  item.AddChild("txtName").Add<ui::Text>("Paket Besar");
  ui::Node& buy = item.AddChild("btnBuy");
  // No second Apply is made: the rows stay in force and are matched as AddChild makes each node.
  EXPECT_EQ(item.rect.size, (Vec2{260, 340}));
  EXPECT_EQ(item.Find("txtName")->rect.size, (Vec2{240, 40}));
  // The item is centred at 0 and 340 high, so its bottom is -170; plus 40, minus half of 56, gives
  // -158.
  EXPECT_TRUE(IsBox(buy.WorldRect(), -100, -158, 200, 56)) << "the button's centre 40 up from the item's bottom edge";
  item.AddChild("other");
  EXPECT_EQ(item.Find("other")->rect.size, (Vec2{100, 100})) << "a node no row names keeps its own";
}

}  // namespace
