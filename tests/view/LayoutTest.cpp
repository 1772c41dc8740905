/*
 * Builds layouts of a small scene and checks how nodes become regions and widgets, and how
 * view::Controls uses them to route presses and typing. The scene holds a panel and a popup that
 * starts hidden; tests show the popup, disable the button or add nodes, then build a new layout to
 * see the effect. A layout does not follow later changes to the scene, so coordinates taken from
 * one are plain numbers that can be reused to press the same spot afterwards. Button callbacks
 * count presses, which proves whether a click got through.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "view/Controls.h"
#include "view/Layout.h"

namespace {
namespace ui = platform::ui;
using view::Layout;
using view::WidgetKind;

float CentreX(const view::Widget& w) { return w.box.x + w.box.w / 2; }
float CentreY(const view::Widget& w) { return w.box.y + w.box.h / 2; }

// A panel with a text, a button and an input field, and a confirmation popup
// (a panel with a picture of its own) that starts hidden.
class ViewLayoutTest : public testing::Test {
 protected:
  // The scene is filled by the callback while LoadScene runs, so the node pointers are usable only
  // after that call.
  void SetUp() override {
    platform::Log::SetEnabled(false);
    rt.RegisterScene("S", [this](platform::Scene& s) {
      ui::Node& canvas = s.AddObject("Canvas");
      panel = &canvas.AddChild("Panel");
      panel->AddChild("Title").Add<ui::Text>("Welcome");
      ui::Node& b = panel->AddChild("BtnOk");
      b.Add<ui::Image>("button_ok");
      b.AddChild("Label").Add<ui::Text>("OK");
      ok = &b.Add<ui::Button>();
      ok->onClick.Add([this] { ++okPresses; });
      name = &panel->AddChild("InputName").Add<ui::InputField>();

      // The popup sits under a scene object of its own, added after the canvas; its region
      // therefore comes after the panel's and lies above it.
      popup = &s.AddObject("PopupConfirmation").AddChild("Panel");
      popup->Add<ui::Image>("popup_confirmation");
      popup->AddChild("textDescription").Add<ui::Text>("Leave the table?");
      ui::Node& c = popup->AddChild("buttonConfirm");
      close = &c.Add<ui::Button>();
      close->onClick.Add([this] { ++closePresses; });
      popup->SetActive(false);
    });
    rt.LoadScene("S");
  }
  void TearDown() override { platform::Log::SetEnabled(true); }

  Layout Lay() { return Layout::Build(rt, 1280, 720, metrics, controls.OpenDropdown()); }
  // The release gets a new layout, because the press itself may change what is shown.
  void Click(float x, float y) {
    const Layout before = Lay();
    controls.PointerDown(rt, before, x, y);
    const Layout after = Lay();
    controls.PointerUp(rt, after, x, y);
  }

  platform::Runtime rt;
  view::Metrics metrics;
  view::Controls controls;
  ui::Node* panel = nullptr;
  ui::Node* popup = nullptr;
  ui::Button* ok = nullptr;
  ui::Button* close = nullptr;
  ui::InputField* name = nullptr;
  int okPresses = 0, closePresses = 0;
};

TEST_F(ViewLayoutTest, ThePanelIsARegionWhoseButtonTakesThePress) {
  const Layout layout = Lay();
  ASSERT_EQ(layout.Regions().size(), 1u) << "the hidden popup has no region";
  const view::Region& region = layout.Regions()[0];
  EXPECT_EQ(region.title, "Panel");
  EXPECT_FALSE(region.blocked);

  const view::Widget* title = layout.Find(panel->Find("Title"));
  const view::Widget* button = layout.Find(&ok->GetNode());
  const view::Widget* field = layout.Find(&name->GetNode());
  // Stops the test here if a widget is missing, since the checks below dereference all three.
  ASSERT_TRUE(title && button && field);
  EXPECT_EQ(title->kind, WidgetKind::Text);
  EXPECT_EQ(button->kind, WidgetKind::Button);
  EXPECT_EQ(button->label, "OK") << "a button is captioned by its child text";
  EXPECT_EQ(field->kind, WidgetKind::Input);
  // The half pixel allows for rounding where one widget ends and the next begins.
  EXPECT_LT(title->box.Bottom(), button->box.y + 0.5f) << "widgets stack in tree order";
  EXPECT_LT(button->box.Bottom(), field->box.y + 0.5f);
  for (const view::Widget* w : {title, button, field}) {
    EXPECT_GE(w->box.x, region.box.x);
    EXPECT_LE(w->box.Right(), region.box.Right());
  }

  // A hit points into the layout it was asked of, so it can be compared by address with the region
  // and widget found above.
  const view::Hit hit = layout.At(CentreX(*button), CentreY(*button));
  EXPECT_EQ(hit.region, &region);
  EXPECT_EQ(hit.widget, button);
  Click(CentreX(*button), CentreY(*button));
  EXPECT_EQ(okPresses, 1);

  Click(CentreX(*field), CentreY(*field));
  EXPECT_TRUE(name->IsFocused()) << "a press on a field focuses it";
}

TEST_F(ViewLayoutTest, APopupAboveBlocksThePanel) {
  const Layout open = Lay();
  const view::Widget* button = open.Find(&ok->GetNode());
  ASSERT_NE(button, nullptr);
  // Taken while the popup is hidden, so that the same spot can be pressed once it is open.
  const float bx = CentreX(*button), by = CentreY(*button);

  popup->SetActive(true);
  const Layout layout = Lay();
  ASSERT_EQ(layout.Regions().size(), 2u);
  const view::Region& under = layout.Regions()[0];
  const view::Region& over = layout.Regions()[1];
  EXPECT_EQ(under.node, panel);
  EXPECT_EQ(over.node, popup);
  EXPECT_TRUE(over.modal);
  EXPECT_FALSE(over.blocked);
  EXPECT_TRUE(under.blocked);
  for (const view::Widget& w : under.widgets) EXPECT_FALSE(w.enabled) << w.node->Name() << " is shown disabled";
  // The window is 1280 wide, so its middle is at 640.
  EXPECT_NEAR(over.box.x + over.box.w / 2, 640, 1) << "a popup stands in the middle of the window";

  // The point lies beside the popup, over the panel: the hit still names the blocked region but
  // offers no widget to press.
  const view::Hit hit = layout.At(bx, by);
  EXPECT_EQ(hit.region, &under);
  EXPECT_EQ(hit.widget, nullptr);
  Click(bx, by);
  EXPECT_EQ(okPresses, 0) << "the popup blocks the panel";

  // Focuses the field directly, without a press that the popup would stop, so the refusal of the
  // text is due to the blocked layout alone.
  name->Activate();
  controls.TypeText(rt, Lay(), "x");
  EXPECT_EQ(name->GetText(), "") << "a field under a popup takes no typing";

  const view::Widget* confirm = layout.Find(&close->GetNode());
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->enabled);
  Click(CentreX(*confirm), CentreY(*confirm));
  EXPECT_EQ(closePresses, 1);
}

TEST_F(ViewLayoutTest, APressLandsOnlyWhereItStartedAndOnlyOnWhatTakesInput) {
  const Layout layout = Lay();
  const view::Widget* button = layout.Find(&ok->GetNode());
  const view::Widget* field = layout.Find(&name->GetNode());
  ASSERT_TRUE(button && field);

  // Press and release share one layout, so only the change of position from the button to the
  // field can cancel the click.
  controls.PointerDown(rt, layout, CentreX(*button), CentreY(*button));
  controls.PointerUp(rt, layout, CentreX(*field), CentreY(*field));
  EXPECT_EQ(okPresses, 0) << "moved off the button before letting go";

  // The layout above still shows the button enabled; only one built after this line sees the
  // change.
  ok->interactable = false;
  const Layout off = Lay();
  EXPECT_FALSE(off.Find(&ok->GetNode())->enabled);
  Click(CentreX(*button), CentreY(*button));
  EXPECT_EQ(okPresses, 0);
}

TEST_F(ViewLayoutTest, PlacedNodesKeepTheirOffsetsBelowTheStack) {
  // As a version popup places its two buttons side by side.
  ui::Node& left = panel->AddChild("btnUpdate");
  left.Add<ui::Button>();
  // The offsets are 300 apart in x and equal in y, and the layout must keep both relations,
  // whatever place it gives the pair as a whole.
  left.rect.position = {-150, -120};
  ui::Node& right = panel->AddChild("btnUpdateLater");
  right.Add<ui::Button>();
  right.rect.position = {150, -120};
  ui::Node& bar = panel->AddChild("notice");
  bar.Add<ui::Text>("closed bar");
  // Height zero is what hides this node: it has text and a width, yet must get no widget.
  bar.rect.size = {1200, 0};

  const Layout layout = Lay();
  const view::Widget* l = layout.Find(&left);
  const view::Widget* r = layout.Find(&right);
  const view::Widget* field = layout.Find(&name->GetNode());
  ASSERT_TRUE(l && r && field);
  EXPECT_NEAR(CentreX(*r) - CentreX(*l), 300, 0.5);
  EXPECT_NEAR(CentreY(*r), CentreY(*l), 0.5);
  EXPECT_GT(l->box.y, field->box.Bottom()) << "placed nodes never cover the stacked ones";
  EXPECT_EQ(layout.Find(&bar), nullptr) << "a node of no height shows nothing";
}

}  // namespace
