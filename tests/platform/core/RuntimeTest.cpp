/*
 * Drives a Runtime frame by frame and checks what components, events and pointers see. A typical
 * test registers scene builders, loads one, finds nodes by path and then ticks frames or presses
 * nodes. Probe components write their lifecycle calls to the shared g_events, and the fixture
 * collects log lines, so order and refusals can be compared as text. Scene loads and node
 * destruction asked for during a frame or a notice take effect when it ends, and several tests
 * look at the state on both sides of that moment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dump.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"

using namespace platform;

namespace {

// Outlives each test, so SetUp empties it before the next one.
std::vector<std::string> g_events;

// Writes its lifecycle calls to g_events as id:Call; frames are only counted, so that Update does
// not bury the other entries.
struct Probe : Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void Awake() override { g_events.push_back(id + ":Awake"); }
  void OnEnable() override { g_events.push_back(id + ":OnEnable"); }
  void Start() override { g_events.push_back(id + ":Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { g_events.push_back(id + ":OnDisable"); }
  void OnDestroy() override { g_events.push_back(id + ":OnDestroy"); }
  int updates = 0;
};

struct RuntimeTest : ::testing::Test {
  Runtime rt;
  std::vector<std::string> logLines;
  void SetUp() override {
    g_events.clear();
    // Disabling output does not silence the sink, which the tests read through logLines.
    Log::SetEnabled(false);
    Log::SetSink([this](Log::Mark, const std::string& l) { logLines.push_back(l); });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetEnabled(true);
  }
};

TEST_F(RuntimeTest, LifecycleRunsInOrder) {
  rt.RegisterScene("A", [](Scene& s) { s.AddObject("P").AddComponent<Probe>("p"); });
  rt.LoadScene("A");
  // Awake and OnEnable run within LoadScene; Start waits for the first frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  rt.RunFrames(3);
  auto* p = rt.Find("P")->GetComponent<Probe>();
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(g_events.back(), "p:Start");

  rt.Find("P")->SetActive(false);
  rt.RunFrames(2);
  EXPECT_EQ(p->updates, 3) << "an inactive node's components do not update";
  EXPECT_EQ(g_events.back(), "p:OnDisable");
  // No frame is run before the next check: SetActive calls OnEnable itself.
  rt.Find("P")->SetActive(true);
  EXPECT_EQ(g_events.back(), "p:OnEnable");
}

TEST_F(RuntimeTest, LoadSceneDestroysTheOldSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  rt.RegisterScene("A", [this](Scene& s) {
    s.AddObject("Old").AddComponent<Probe>("old");
    auto& keep = s.AddObject("Keeper");
    keep.AddComponent<Probe>("keep");
    rt.DontDestroyOnLoad(keep);
  });
  struct Loader : Component {
    void Update() override {
      // Requested from inside the scene being replaced; the swap has to wait until Update has
      // returned, or this component would be destroyed under its own call.
      GetRuntime().LoadScene("B");
      stillHere = GetRuntime().Find("Old") != nullptr;
    }
    bool stillHere = false;
  };
  rt.RegisterScene("B", [](Scene& s) { s.AddObject("New").AddComponent<Probe>("new"); });
  rt.LoadScene("A");
  // The Loader belongs to Old and dies with it during the tick, so this reference must not be read
  // afterwards.
  auto& loader = rt.Find("Old")->AddComponent<Loader>();
  rt.Tick(1.0 / 60);
  (void)loader;
  EXPECT_EQ(rt.CurrentScene().Key(), "B");
  EXPECT_EQ(rt.Find("Old"), nullptr);
  EXPECT_NE(rt.Find("New"), nullptr);
  ASSERT_NE(rt.Find("Keeper"), nullptr);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "old:OnDestroy"), g_events.end());
  EXPECT_EQ(std::find(g_events.begin(), g_events.end(), "keep:OnDestroy"), g_events.end());
  EXPECT_NE(std::find(logLines.begin(), logLines.end(), "[ LoadScene ] B"), logLines.end());
  // The Probes on Keeper and New are left; the Probe and the Loader on Old are gone.
  EXPECT_EQ(rt.ComponentCount(), 2u);
}

TEST_F(RuntimeTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
  rt.RegisterScene("A", [](Scene& s) { s.AddObject("X"); });
  rt.LoadScene("A");
  rt.LoadScene("Nope");
  EXPECT_EQ(rt.CurrentScene().Key(), "A");
  EXPECT_NE(rt.Find("X"), nullptr);
}

// A builder that throws something other than a std::exception leaves with
// it, and later loads still happen (in this runtime and in a new one).
TEST_F(RuntimeTest, ABuilderThatThrowsDoesNotBlockLaterLoads) {
  rt.RegisterScene("Bad", [](Scene&) { throw 7; });
  rt.RegisterScene("Good", [](Scene& s) { s.AddObject("G"); });
  EXPECT_ANY_THROW(rt.LoadScene("Bad"));
  rt.LoadScene("Good");
  EXPECT_EQ(rt.CurrentScene().Key(), "Good");
  Runtime other;
  other.RegisterScene("Good", [](Scene& s) { s.AddObject("G"); });
  other.LoadScene("Good");
  EXPECT_NE(other.Find("G"), nullptr);
}

TEST_F(RuntimeTest, DestroyedNodesGoAtTheEndOfTheFrameWithTheirChildren) {
  rt.RegisterScene("A", [](Scene& s) {
    auto& a = s.AddObject("A");
    a.AddChild("B").AddComponent<Probe>("b");
  });
  rt.LoadScene("A");
  struct Killer : Component {
    void Update() override {
      if (auto* a = GetRuntime().Find("A")) {
        // Destroy only marks the node: the path A/B still resolves in this Update, and both nodes
        // go when the tick ends.
        a->Destroy();
        seenAfter = GetRuntime().Find("A/B") != nullptr;
      }
    }
    bool seenAfter = false;
  };
  auto& k = rt.CurrentScene().AddObject("K").AddComponent<Killer>();
  rt.Tick(1.0 / 60);
  EXPECT_TRUE(k.seenAfter);
  EXPECT_EQ(rt.Find("A"), nullptr);
  EXPECT_EQ(g_events.back(), "b:OnDestroy");
}

TEST_F(RuntimeTest, AButtonNeverRunsTheCallbackOfADestroyedComponent) {
  rt.RegisterScene("A", [](Scene& s) {
    s.AddObject("Btn").Add<ui::Button>();
    s.AddObject("Owner").AddComponent<Probe>("o");
  });
  rt.LoadScene("A");
  int clicks = 0;
  auto* owner = rt.Find("Owner")->GetComponent<Probe>();
  auto& button = *rt.Find("Btn")->Get<ui::Button>();
  // Two ways to tie a callback to its owner: a token passed along with the listener, or a function
  // already wrapped by Guard. They add 1 and 100, so the sum tells which one ran: 101 for both,
  // and no change after Destroy.
  button.onClick.Add(owner->LifeToken(), [&] { ++clicks; });
  auto guarded = owner->Guard([&] { clicks += 100; });
  button.onClick.Add(guarded);
  EXPECT_TRUE(rt.Press("Btn"));
  EXPECT_EQ(clicks, 101);
  rt.Find("Owner")->Destroy();
  EXPECT_TRUE(rt.Press("Btn"));
  EXPECT_EQ(clicks, 101);
}

TEST_F(RuntimeTest, AListenerCallingAnUnsetFunctionIsLoggedAndTheOthersStillRun) {
  rt.RegisterScene("A", [](Scene& s) { s.AddObject("Btn").Add<ui::Button>(); });
  rt.LoadScene("A");
  auto& button = *rt.Find("Btn")->Get<ui::Button>();
  std::function<void()> unset;
  int clicks = 0;
  // Calling an empty std::function throws std::bad_function_call. The throw comes from the first
  // listener, so the click counted by the second proves that the event goes on after a failure.
  button.onClick.Add([&] { unset(); });
  button.onClick.Add([&] { ++clicks; });
  EXPECT_NO_THROW(EXPECT_TRUE(rt.Press("Btn")));
  EXPECT_EQ(clicks, 1);
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("[ Event ] a listener failed: bad_function_call"), std::string::npos)
      << logLines.back();
}

TEST_F(RuntimeTest, PressHonoursInteractableActiveAndCanvasGroups) {
  rt.RegisterScene("A", [](Scene& s) {
    auto& panel = s.AddObject("Panel");
    panel.AddChild("Btn").Add<ui::Button>();
  });
  rt.LoadScene("A");
  int clicks = 0;
  rt.Find("Panel/Btn")->Get<ui::Button>()->onClick.Add([&] { ++clicks; });
  EXPECT_TRUE(rt.Press("Panel/Btn"));
  // Each refusal below has a single cause: the flag from the step before is set back first. The
  // CanvasGroup and the inactive state sit on the parent, so both have to be looked up through the
  // ancestors.
  rt.Find("Panel/Btn")->Get<ui::Button>()->interactable = false;
  EXPECT_FALSE(rt.Press("Panel/Btn"));
  rt.Find("Panel/Btn")->Get<ui::Button>()->interactable = true;
  rt.Find("Panel")->Add<ui::CanvasGroup>().interactable = false;
  EXPECT_FALSE(rt.Press("Panel/Btn"));
  rt.Find("Panel")->Get<ui::CanvasGroup>()->interactable = true;
  rt.Find("Panel")->SetActive(false);
  EXPECT_FALSE(rt.Press("Panel/Btn"));
  EXPECT_FALSE(rt.Press("Missing/Path"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(RuntimeTest, HitTestPressesTheTopMostTargetOnly) {
  rt.RegisterScene("A", [](Scene& s) {
    auto& under = s.AddObject("Under");
    under.rect.size = {200, 200};
    under.Add<ui::Image>();
    under.Add<ui::Button>();
    auto& over = s.AddObject("Popup");  // later sibling: drawn above
    over.rect.position = {50, 0};
    over.rect.size = {100, 100};
    over.Add<ui::Image>();  // a blocker: no button
  });
  rt.LoadScene("A");
  int clicks = 0;
  rt.Find("Under")->Get<ui::Button>()->onClick.Add([&] { ++clicks; });
  // Under spans x -100..100 and Popup 0..100, so (60, 0) is in both and (-80, 0) in Under alone.
  EXPECT_EQ(rt.PressAt({60, 0}), rt.Find("Popup"));
  EXPECT_EQ(clicks, 0) << "the popup blocks the button below it";
  EXPECT_EQ(rt.PressAt({-80, 0}), rt.Find("Under"));
  EXPECT_EQ(clicks, 1);
  rt.Find("Popup")->Add<ui::CanvasGroup>().blocksRaycasts = false;
  rt.PressAt({60, 0});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(rt.PressAt({500, 500}), nullptr);
}

// A press by path goes where a pointer goes: a node is pressed where it shows
// and is the top-most target, never through what lies over it.
TEST_F(RuntimeTest, APressByPathReachesOnlyWhatAPointerCanReach) {
  rt.RegisterScene("A", [](Scene& s) {
    auto& btn = s.AddObject("Btn");
    btn.rect.size = {200, 100};
    btn.Add<ui::Image>();
    btn.Add<ui::Button>();
    auto& list = s.AddObject("List");
    list.rect.position = {400, 0};
    list.rect.size = {100, 100};
    auto& view = list.Add<ui::ScrollView>();
    auto& content = list.AddChild("Content");
    view.content = &content;
    auto& row = content.AddChild("Row");
    // The view spans y -50..50; the row spans 280..320.
    row.rect.position = {0, 300};  // scrolled out of the view
    row.rect.size = {80, 40};
    row.Add<ui::Image>();
    row.Add<ui::Button>();
    auto& far = s.AddObject("Far");
    // Spans x 850..950, while the canvas ends at 640.
    far.rect.position = {900, 0};  // past the canvas's right edge
    far.rect.size = {100, 100};
    far.Add<ui::Image>();
    far.Add<ui::Button>();
    auto& flat = s.AddObject("Flat");
    flat.rect.size = {0, 40};
    flat.Add<ui::Button>();
    auto& cover = s.AddObject("Cover");  // drawn above the button's left part
    cover.rect.position = {-50, 0};
    cover.rect.size = {100, 100};
    cover.Add<ui::Image>();
  });
  rt.LoadScene("A");
  int clicks = 0;
  rt.Find("Btn")->Get<ui::Button>()->onClick.Add([&] { ++clicks; });
  // Btn spans x -100..100 and Cover -100..0, so the press has to settle on a point in the right
  // half.
  EXPECT_TRUE(rt.Press("Btn")) << "the right half still shows";
  EXPECT_EQ(clicks, 1);
  const auto at = rt.PressPoint(*rt.Find("Btn"));
  ASSERT_TRUE(at.has_value());
  EXPECT_GT(at->x, 0) << "pressed where it shows, not under the cover";

  // Cover now spans x -200..100 and y -60..60; no point of Btn is left free.
  rt.Find("Cover")->rect.size = {300, 120};  // now over the whole button
  logLines.clear();
  EXPECT_FALSE(rt.Press("Btn"));
  EXPECT_EQ(clicks, 1);
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("press Btn: Cover takes the pointer there"), std::string::npos) << logLines.back();

  struct Case {
    const char* path;
    const char* why;
  };
  for (const Case& c : {Case{"List/Content/Row", "clipped away"}, Case{"Far", "off the canvas"}, Case{"Flat", "of no size"}}) {
    SCOPED_TRACE(c.path);
    logLines.clear();
    EXPECT_FALSE(rt.Press(c.path));
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find(c.why), std::string::npos) << logLines.back();
  }
  // The platform's own tests may still click without the pointer.
  EXPECT_TRUE(rt.ClickDirectly(*rt.Find("Far")));
}

TEST_F(RuntimeTest, ASlideAndADragGoByCanvasPointsThroughTheHitTest) {
  rt.RegisterScene("A", [](Scene& s) {
    auto& track = s.AddObject("Slider");
    track.rect.size = {400, 40};
    auto& slider = track.Add<ui::Slider>();
    slider.minValue = 0;
    slider.maxValue = 1000;
    auto& area = s.AddObject("Area");
    area.rect.position = {0, -200};
    area.rect.size = {300, 100};
    area.Add<ui::Image>();
    area.Add<ui::DragHandler>();
  });
  rt.LoadScene("A");
  auto& slider = *rt.Find("Slider")->Get<ui::Slider>();
  int released = 0;
  slider.onRelease.Add([&] { ++released; });
  // 300 of 0..1000 is three tenths of the travel along the track. Slide also lets go at the end,
  // so onRelease fires once.
  EXPECT_TRUE(rt.Slide("Slider", 300));
  EXPECT_NEAR(slider.Value(), 300, 1) << "the value follows the travel, minimum to maximum";
  EXPECT_EQ(released, 1) << "the pointer let go of it";

  std::vector<ui::Vec2> moves;
  bool ended = false;
  auto& drag = *rt.Find("Area")->Get<ui::DragHandler>();
  drag.onDrag.Add([&](ui::Vec2 p) { moves.push_back(p); });
  drag.onEndDrag.Add([&](ui::Vec2) { ended = true; });
  // The target is a point on the canvas, not an offset: Area is centred at (0, -200), so this
  // moves 100 to the right.
  EXPECT_TRUE(rt.Drag("Area", {100, -200}));
  EXPECT_FALSE(moves.empty());
  EXPECT_TRUE(ended);

  // Covered, the track cannot be reached.
  auto& lid = rt.CurrentScene().AddObject("Lid");
  // Covers the track's 400 x 40 fully, so Slide finds no spot to take hold of and the value stays
  // at 300.
  lid.rect.size = {500, 100};
  lid.Add<ui::Image>();
  EXPECT_FALSE(rt.Slide("Slider", 900));
  EXPECT_NEAR(slider.Value(), 300, 1);
}

TEST_F(RuntimeTest, KeysAreDownForExactlyOneFrame) {
  struct KeyWatch : Component {
    void Update() override {
      if (GetRuntime().GetInput().GetKeyDown(Key::Back)) ++backs;
    }
    int backs = 0;
  };
  rt.RegisterScene("A", [](Scene& s) { s.AddObject("K").AddComponent<KeyWatch>(); });
  rt.LoadScene("A");
  // Pressed between frames, so the first frame sees the key down; the two after it must not.
  rt.GetInput().Press(Key::Back);
  rt.RunFrames(3);
  EXPECT_EQ(rt.Find("K")->GetComponent<KeyWatch>()->backs, 1);
}

TEST_F(RuntimeTest, TweensAndDumpShowTheTree) {
  rt.RegisterScene("A", [](Scene& s) {
    auto& n = s.AddObject("Label");
    n.Add<ui::Text>("Halo");
    n.AddChild("Hidden").SetActive(false);
  });
  rt.LoadScene("A");
  auto* label = rt.Find("Label");
  bool done = false;
  // Linear over one second, so half of the time is half of the way: 50 after 0.5 s. The callback
  // and the full 100 come with the end.
  label->Add<ui::Tween>().MoveTo({100, 0}, 1.0f, {ui::Ease::Linear, 0, false, [&] { done = true; }});
  rt.RunFor(0.5, 10);
  EXPECT_NEAR(label->rect.position.x, 50, 0.01);
  rt.RunFor(0.5, 10);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(label->rect.position.x, 100);
  // One line per node, children indented by two spaces; the Tween added above does not show up.
  EXPECT_EQ(ui::Dump(*label), "Label {Text \"Halo\"}\n  Hidden (inactive)\n");
}

TEST_F(RuntimeTest, TextWidthUsesTheInstalledMeasurer) {
  // The default measurer takes half the font size per character: 4 * 20 / 2 = 40.
  EXPECT_FLOAT_EQ(ui::Text::Measure("abcd", 20), 40);
  // Three code points in five bytes: 3 * 10 / 2 = 15, where counting bytes would give 25.
  EXPECT_FLOAT_EQ(ui::Text::Measure("\xC3\xA9t\xC3\xA9", 10), 15) << "code points, not bytes";
  ui::Text::SetMeasurer([](std::string_view t, float) { return static_cast<float>(t.size()); });
  EXPECT_FLOAT_EQ(ui::Text("xyz").PreferredWidth(), 3);
  // The measurer is static state: without this, later tests would measure with the lambda above.
  ui::Text::SetMeasurer(nullptr);
}

TEST_F(RuntimeTest, SharedInstanceFollowsTheLiveComponent) {
  struct Manager : Component, SharedInstance<Manager> {};
  rt.RegisterScene("A", [](Scene& s) { s.AddObject("M").AddComponent<Manager>(); });
  rt.RegisterScene("B", [](Scene&) {});
  rt.LoadScene("A");
  EXPECT_NE(Manager::Instance(), nullptr);
  // B has no Manager. Destroying the old one has to clear the pointer, or Instance() would dangle.
  rt.LoadScene("B");
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace

namespace {

// Records focus and pause notices, then runs onNotice, so a test can change the tree while the
// notice is still going round.
struct FocusProbe : Component {
  std::string id;
  std::function<void()> onNotice;
  explicit FocusProbe(std::string i) : id(std::move(i)) {}
  void OnApplicationFocus(bool f) override { Note(f ? ":focus" : ":blur"); }
  void OnApplicationPause(bool p) override { Note(p ? ":pause" : ":resume"); }
  void OnDestroy() override { g_events.push_back(id + ":OnDestroy"); }
  void Note(const char* what) {
    g_events.push_back(id + what);
    if (onNotice) onNotice();
  }
};

TEST_F(RuntimeTest, FocusAndPauseReachEveryLiveComponentAndDestructionWaitsUntilAllHaveHeard) {
  rt.RegisterScene("A", [](Scene& s) {
    s.AddObject("Keep").AddComponent<FocusProbe>("keep");
    s.AddObject("A").AddComponent<FocusProbe>("a");
    s.AddObject("Off").AddComponent<FocusProbe>("off");
    s.AddObject("B").AddComponent<FocusProbe>("b");
  });
  rt.RegisterScene("Next", [](Scene&) {});
  rt.LoadScene("A");
  rt.DontDestroyOnLoad(*rt.Find("Keep"));
  // An inactive node's component gets no notice, but it still hears OnDestroy when the scene goes.
  rt.Find("Off")->SetActive(false);
  g_events.clear();

  rt.SetApplicationPause(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"keep:pause", "a:pause", "b:pause"}));

  // A handler that destroys a later listener and loads a scene: the notice still reaches it.
  auto* a = rt.Find("A")->GetComponent<FocusProbe>();
  // Runs inside a's own handler. Were the scene torn down at once, a and this callback would be
  // destroyed while running and b would miss the blur.
  a->onNotice = [this] {
    rt.Destroy(*rt.Find("B"));
    rt.LoadScene("Next");
  };
  g_events.clear();
  rt.SetApplicationFocus(false);
  // All three notices come first. Then B goes, as it was destroyed on its own, followed by what is
  // left of the scene in the order it was made.
  EXPECT_EQ(g_events, (std::vector<std::string>{"keep:blur", "a:blur", "b:blur", "b:OnDestroy", "a:OnDestroy",
                                                "off:OnDestroy"}));
  EXPECT_EQ(rt.CurrentScene().Key(), "Next");

  g_events.clear();
  rt.SetApplicationFocus(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"keep:focus"})) << "the persistent object outlives the scene";
}

}  // namespace
