/*
 * Drives view::Controls with made-up pointer, key, typing and wheel input and checks how the
 * scene's input field, toggle, slider, dropdown and scroll view react. SetUp builds the scene,
 * keeps a pointer to each part and hooks callbacks that append to the fixture's lists, so a test
 * reads both a part's state and the history of its events. Each input call gets a layout built at
 * that moment, since earlier input may have opened a dropdown or scrolled a list. Keys reach
 * components only when the runtime ticks, which is when KeyWatcher notes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "view/Controls.h"
#include "view/Layout.h"

namespace {
namespace ui = platform::ui;
using platform::Key;
using view::Layout;

// Records which keys a frame saw, as screens read them.
class KeyWatcher : public platform::Component {
 public:
  // Must be set before the first tick, because Update writes through it unchecked; the scene
  // builder sets it as soon as the component is added.
  std::vector<Key>* seen = nullptr;
  void Update() override {
    // Polls in this fixed order, so keys of one frame are listed as Back, Tab, Enter, Space
    // whatever order they were pressed in.
    for (Key k : {Key::Back, Key::Tab, Key::Enter, Key::Space})
      if (GetRuntime().GetInput().GetKeyDown(k)) seen->push_back(k);
  }
};

class ViewControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetEnabled(false);
    rt.RegisterScene("S", [this](platform::Scene& s) {
      ui::Node& form = s.AddObject("Canvas").AddChild("Form");
      field = &form.AddChild("inputFieldEmailLogin").Add<ui::InputField>();
      field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
      field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
      toggle = &form.AddChild("inputGenderMale").Add<ui::Toggle>();
      slider = &form.AddChild("sliderBet").Add<ui::Slider>();
      // With this range, a quarter of the way along the track is 100 + 400 / 4 = 200.
      slider->minValue = 100;
      slider->maxValue = 500;
      dropdown = &form.AddChild("dropdownRoom").Add<ui::Dropdown>();
      dropdown->options = {"Bronze", "Silver", "Gold"};
      dropdown->onValueChanged.Add([this](int v) { chosen.push_back(v); });
      ui::Node& list = form.AddChild("scrollTables");
      scroll = &list.Add<ui::ScrollView>();
      scroll->content = &list.AddChild("Content");
      // Forty rows make the content taller than the view, which the wheel checks need; row i is
      // child i of Content.
      for (int i = 0; i < 40; ++i) scroll->content->AddChild("row").Add<ui::Text>("table " + std::to_string(i));
      s.AddObject("Keys").AddComponent<KeyWatcher>().seen = &keys;
    });
    rt.LoadScene("S");
  }
  void TearDown() override { platform::Log::SetEnabled(true); }

  Layout Lay() { return Layout::Build(rt, 1280, 720, metrics, controls.OpenDropdown()); }
  // Refreshes the layout member and returns a reference into it, so the reference lasts only until
  // the next call of W. EXPECT does not stop the test, hence the empty widget for a part that has
  // no place in the layout.
  const view::Widget& W(ui::Part& p) {
    layout = Lay();
    const view::Widget* w = layout.Find(&p.GetNode());
    EXPECT_NE(w, nullptr) << p.GetNode().Name();
    static const view::Widget none;
    return w ? *w : none;
  }
  // Builds the layout again for the release, so that it matches whatever the press changed.
  void Click(float x, float y) {
    controls.PointerDown(rt, Lay(), x, y);
    controls.PointerUp(rt, Lay(), x, y);
  }
  void Click(ui::Part& p) {
    const view::Widget& w = W(p);
    Click(w.box.x + w.box.w / 2, w.box.y + w.box.h / 2);
  }

  platform::Runtime rt;
  view::Metrics metrics;
  view::Controls controls;
  Layout layout;
  ui::InputField* field = nullptr;
  ui::Toggle* toggle = nullptr;
  ui::Slider* slider = nullptr;
  ui::Dropdown* dropdown = nullptr;
  ui::ScrollView* scroll = nullptr;
  std::vector<std::string> changes, ends;
  std::vector<int> chosen;
  std::vector<Key> keys;
};

TEST_F(ViewControlsTest, TypingChangesTheFocusedFieldAndEnterEndsTheEditBeforeTheKey) {
  controls.TypeText(rt, Lay(), "a");
  EXPECT_TRUE(changes.empty()) << "no field is focused yet";

  Click(*field);
  // The last string is one character in two UTF-8 bytes and must arrive as a single change.
  for (const char* typed : {"b", "u", "d", "\xC3\xA9"}) controls.TypeText(rt, Lay(), typed);
  EXPECT_EQ(changes, (std::vector<std::string>{"b", "bu", "bud", "bud\xC3\xA9"})) << "each character is a change";
  controls.Backspace(rt, Lay());
  EXPECT_EQ(field->GetText(), "bud") << "backspace takes a whole character";
  controls.KeyPress(rt, Lay(), Key::Space);
  EXPECT_TRUE(ends.empty());

  controls.KeyPress(rt, Lay(), Key::Enter);
  EXPECT_EQ(ends, std::vector<std::string>{"bud"});
  EXPECT_TRUE(field->IsFocused());
  rt.Tick(0.1);
  EXPECT_EQ(keys, std::vector<Key>{Key::Enter}) << "the frame sees Enter after the edit ended; Space went to the field";

  // The watcher only appends, so the Enter of the earlier frame has to go first.
  keys.clear();
  controls.KeyPress(rt, Lay(), Key::Tab);
  controls.KeyPress(rt, Lay(), Key::Back);
  rt.Tick(0.1);
  EXPECT_EQ(ends.size(), 2u) << "Tab ends the edit too";
  EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Tab}));

  Click(*toggle);
  EXPECT_EQ(ends.size(), 3u) << "pressing elsewhere leaves the field";
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ViewControlsTest, SlidersDragDropDownsListTheirOptionsAndListsScroll) {
  const view::Widget& s = W(*slider);
  const float y = s.box.y + s.box.h / 2;
  controls.PointerDown(rt, Lay(), s.box.x + s.box.w / 4, y);
  EXPECT_FLOAT_EQ(slider->Value(), 200);
  // The pointer is 50 past the right edge, yet the drag started on the slider goes on and the
  // value is clamped.
  controls.PointerMove(rt, Lay(), s.box.Right() + 50, y);
  EXPECT_FLOAT_EQ(slider->Value(), 500) << "dragging past the end stops at the maximum";
  controls.PointerUp(rt, Lay(), s.box.Right() + 50, y);
  controls.PointerMove(rt, Lay(), s.box.x, y);
  EXPECT_FLOAT_EQ(slider->Value(), 500) << "let go, the slider stays";

  Click(*dropdown);
  ASSERT_EQ(controls.OpenDropdown(), &dropdown->GetNode());
  const Layout open = Lay();
  // The open list is the last region. The references below point into this layout, which therefore
  // has to stay alive.
  const view::Region& list = open.Regions().back();
  ASSERT_EQ(list.widgets.size(), 3u);
  const view::Widget& gold = list.widgets[2];
  EXPECT_EQ(gold.label, "Gold");
  Click(gold.box.x + 5, gold.box.y + 5);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(controls.OpenDropdown(), nullptr);

  Click(*dropdown);
  Click(1270, 710);
  EXPECT_EQ(controls.OpenDropdown(), nullptr) << "a press beside the list closes it";
  EXPECT_EQ(chosen.size(), 1u);

  const view::Widget& sv = W(*scroll);
  ASSERT_GT(sv.contentHeight, sv.box.h);
  // Searches the layout that W has just stored; the row's y is copied as the reference for after
  // the scroll.
  const view::Widget* first = layout.Find(scroll->content->Child(0));
  ASSERT_NE(first, nullptr);
  const float firstY = first->box.y;
  controls.Wheel(rt, Lay(), sv.box.x + 5, sv.box.y + 5, 0, -1);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1) << "the wheel moves the list down from its top";
  const Layout scrolled = Lay();
  EXPECT_LT(scrolled.Find(scroll->content->Child(0))->box.y, firstY) << "its rows move up with it";
  const view::Widget* last = scrolled.Find(scroll->content->Child(39));
  EXPECT_EQ(last->clip.h, 0) << "rows outside the list are cut off";
}

}  // namespace
