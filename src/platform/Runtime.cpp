/*
 * Runs the frame loop and owns the scene tree, the persistent tree and the queues between them.
 * Tick takes clock, input, polling, components, timed steps and animations in a fixed order, then
 * applies the destruction and scene loads queued meanwhile. Destroy and LoadScene act at once only
 * when neither a frame nor a DeferScope is open. Component and animation lists are walked by
 * index, so leavers null their slot and Tick compacts at its end. The pointer helpers look for a
 * canvas point whose hit test leads to the wanted node, then send down and up through the one
 * pointer.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Pollable.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {
Runtime* g_currentRuntime = nullptr;
// Clears the pointer only and destroys no runtime. A runtime that ends after this finds it is not
// the current one and leaves the pointer alone.
[[maybe_unused]] const bool kRuntimeReset = ResetRegistry::Add(
    "Runtime::Current", [] { g_currentRuntime = nullptr; }, ResetStage::Engine);
}

// The node's name is built from key_, not from the moved-from parameter, which works because key_
// is declared before root_.
Scene::Scene(std::string key, Runtime& runtime)
    : key_(std::move(key)), root_(std::make_unique<ui::Node>("Scene:" + key_, &runtime)) {
  root_->rect.size = ui::kCanvasSize;
}

Runtime::Runtime() : persistent_(std::make_unique<ui::Node>("DontDestroyOnLoad", this)) {
  persistent_->rect.size = ui::kCanvasSize;
  // Runtimes nest: each remembers the one before it, and its destructor puts that one back.
  previous_ = g_currentRuntime;
  g_currentRuntime = this;
}

Runtime::~Runtime() {
  // Handlers in both trees run before either tree is freed, so an OnDestroy can still reach nodes
  // of the other one.
  if (scene_) CallDestroy(scene_->Root());
  CallDestroy(*persistent_);
  // Freed by hand because members go in reverse order of declaration: left to that, the trees
  // would outlive components_ and steps_.
  scene_.reset();
  persistent_.reset();
  if (g_currentRuntime == this) g_currentRuntime = previous_;
}

Runtime* Runtime::Current() { return g_currentRuntime; }

void Runtime::RegisterScene(std::string key, SceneBuilder build) { builders_[std::move(key)] = std::move(build); }

bool Runtime::HasScene(const std::string& key) const { return builders_.count(key) != 0; }

// There is one pending key, so a later request in the same frame replaces the earlier one. An
// unknown key is logged and leaves a pending load as it was.
void Runtime::LoadScene(const std::string& key) {
  if (!HasScene(key)) {
    Log::Error("LoadScene", "no scene is registered as " + key);
    return;
  }
  pendingScene_ = key;
  if (!Deferring()) ApplySceneLoad();
}

// Without a loaded scene this makes an empty one with an empty key; it is neither logged nor
// counted as a load.
Scene& Runtime::CurrentScene() {
  if (!scene_) scene_ = std::make_unique<Scene>("", *this);
  return *scene_;
}

void Runtime::ApplySceneLoad() {
  if (applyingSceneLoad_) return;  // a builder that loads another scene: taken after it
  // Lowers the flag on every way out, also when a builder throws something the catch below does
  // not take; left up, it would block all later loads.
  struct Applying {
    bool& flag;
    explicit Applying(bool& f) : flag(f) { flag = true; }
    ~Applying() { flag = false; }
  } applying(applyingSceneLoad_);
  while (!pendingScene_.empty()) {
    // The key is taken out before the build, so a key set by the builder survives for the next
    // round. If "A" asks for "B" while building, A is built to its end, then replaced by B, and
    // sceneLoads_ grows by 2.
    const std::string key = std::exchange(pendingScene_, std::string());
    if (scene_) {
      CallDestroy(scene_->Root());
      scene_.reset();
    }
    destroyNodes_.clear();
    destroyNodePtrs_.clear();
    scene_ = std::make_unique<Scene>(key, *this);
    ++sceneLoads_;
    Log::Info("LoadScene", key);
    // A builder that fails leaves its half-built scene as the current one, already counted as
    // loaded.
    try {
      builders_[key](*scene_);
    } catch (const std::exception& e) {
      Log::Error("LoadScene", key + " failed to build: " + e.what());
    }
  }
}

void Runtime::Tick(double dt) {
  inFrame_ = true;
  clock_.Advance(dt);
  input_.BeginFrame();
  Pollable::PollAll();

  // The count is fixed here: a component registered during this frame gets its Start and first
  // Update in the next one.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!c->started_) {
      // Set before the call so that Start is not entered twice. Start may switch its own component
      // off, hence the second check before Update.
      c->started_ = true;
      c->Start();
      if (!c->IsActiveAndEnabled()) continue;
    }
    c->Update();
  }
  // Steps run between the two passes: they see what this frame's Update calls did, and LateUpdate
  // sees what the steps did.
  steps_.Resume();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    // A component enabled after its turn in the first loop has not had Start yet, so it waits for
    // the next frame instead of getting LateUpdate first.
    if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
  }

  const double gdt = clock_.DeltaTime(), rdt = clock_.UnscaledDeltaTime();
  const size_t na = animated_.size();
  for (size_t i = 0; i < na; ++i) {
    ui::Part* p = animated_[i];
    if (p && p->GetNode().ActiveInHierarchy()) p->Advance(gdt, rdt);
  }

  // Still inside the frame, so a Destroy called from OnDestroy only joins the queue, and the flush
  // loop picks it up without recursion.
  FlushDestroyed();
  inFrame_ = false;
  if (!pendingScene_.empty()) ApplySceneLoad();
  // Null slots are dropped only here, once no loop of this frame holds an index into the lists.
  std::erase(components_, nullptr);
  std::erase(animated_, nullptr);
}

template <class F>
void Runtime::Broadcast(F call) {
  DeferScope defer(*this);
  // Components added by a handler hear the next notice, not this one.
  const size_t n = components_.size();
  // The state is read at each component's turn, so one that an earlier handler disabled is passed
  // over.
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->IsActiveAndEnabled()) call(*c);
  }
}

void Runtime::SetApplicationFocus(bool hasFocus) {
  Broadcast([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Runtime::SetApplicationPause(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

// Rounds to the nearest whole frame: at 60 fps, 0.01 s gives 0.6 and runs one frame, while 0.005 s
// gives 0.3 and runs none.
void Runtime::RunFor(double seconds, double fps) {
  const int frames = static_cast<int>(seconds * fps + 0.5);
  RunFrames(frames, fps);
}

void Runtime::RunFrames(int frames, double fps) {
  for (int i = 0; i < frames; ++i) Tick(1.0 / fps);
}

void Runtime::DontDestroyOnLoad(ui::Node& node) {
  // Only a whole object moves; a child goes with its top-level parent.
  ui::Node* top = &node;
  while (top->Parent() && top->Parent()->Parent()) top = top->Parent();
  // A repeated call for an object already there changes nothing.
  if (top->Parent() != persistent_.get()) top->SetParent(*persistent_);
}

// The scene is searched first, so its object hides a persistent one with the same path.
ui::Node* Runtime::Find(std::string_view path) {
  if (path.empty()) return nullptr;
  if (scene_)
    if (ui::Node* n = scene_->Root().Find(path)) return n;
  return persistent_->Find(path);
}

namespace {
// Depth first, a parent before its children. The tag of the starting node itself is not looked at.
void CollectTagged(ui::Node& n, std::string_view tag, std::vector<ui::Node*>& out, bool firstOnly) {
  for (const auto& c : n.Children()) {
    if (c->Tag() == tag && !c->PendingDestroy()) {
      out.push_back(c.get());
      if (firstOnly) return;
    }
    CollectTagged(*c, tag, out, firstOnly);
    // The recursion returns nothing, so a filled list is the sign that a deeper level has found
    // its node.
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace

ui::Node* Runtime::FindWithTag(std::string_view tag) {
  std::vector<ui::Node*> out;
  if (scene_) CollectTagged(scene_->Root(), tag, out, true);
  if (out.empty()) CollectTagged(*persistent_, tag, out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<ui::Node*> Runtime::FindAllWithTag(std::string_view tag) {
  std::vector<ui::Node*> out;
  if (scene_) CollectTagged(scene_->Root(), tag, out, false);
  CollectTagged(*persistent_, tag, out, false);
  return out;
}

void Runtime::Destroy(ui::Node& node) {
  // Roots have no parent and cannot be destroyed this way; a node already queued is not queued
  // again.
  if (node.PendingDestroy() || !node.Parent()) return;
  node.pendingDestroy_ = true;
  // The two lists run in parallel. The weak token tells whether the node still exists without
  // touching the raw pointer.
  destroyNodes_.push_back(node.LifeToken());
  destroyNodePtrs_.push_back(&node);
  if (!Deferring()) FlushDestroyed();
}

void Runtime::Destroy(Component& c) {
  if (c.destroyed_) return;
  destroyComponents_.push_back(&c);
  if (!Deferring()) FlushDestroyed();
}

// Only notifies, a node's own components before those of its children; freeing the nodes is left
// to the caller.
void Runtime::CallDestroy(ui::Node& node) {
  for (Component* c : node.Components()) {
    if (!c->destroyed_) Retire(*c);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) CallDestroy(*node.Child(i));
}

void Runtime::Retire(Component& c) {
  if (c.enabledNotified_) {
    // Cleared first, so OnDisable is sent once for each time the component was enabled.
    c.enabledNotified_ = false;
    c.OnDisable();
  }
  // Set before OnDestroy, so a handler that destroys its own component again returns at once.
  c.destroyed_ = true;
  c.OnDestroy();
  // After OnDestroy, so that steps started by the handler are stopped too.
  steps_.StopAll(&c);
  c.life_.reset();
}

void Runtime::DestroyNow(ui::Node& node) {
  // The handlers run while the node still hangs in its tree; only then is it detached and freed.
  CallDestroy(node);
  if (ui::Node* parent = node.Parent()) parent->DetachChild(&node).reset();
}

void Runtime::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
    // Moved out because handlers may add to the member lists while these are walked; what they add
    // is taken in the next round.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : comps) {
      // Skip components already gone with their node this pass.
      if (std::find(components_.begin(), components_.end(), c) == components_.end() || c->destroyed_) continue;
      Retire(*c);
      auto& list = c->node_->components_;
      std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto tokens = std::move(destroyNodes_);
    auto nodes = std::move(destroyNodePtrs_);
    destroyNodes_.clear();
    destroyNodePtrs_.clear();
    // With a parent and then its child queued, freeing the parent frees the child as well; the
    // child's token has expired by its turn and it is skipped.
    for (size_t i = 0; i < nodes.size(); ++i)
      if (!tokens[i].expired()) DestroyNow(*nodes[i]);
  }
}

void Runtime::Register(Component* c) {
  components_.push_back(c);
  ++liveComponents_;
}

// The slot is nulled, not erased, because Tick or Broadcast may be walking the list by index. The
// live count is kept apart since the list's size includes such slots.
void Runtime::Unregister(Component* c) {
  for (auto it = components_.rbegin(); it != components_.rend(); ++it)
    if (*it == c) {
      *it = nullptr;
      --liveComponents_;
      return;
    }
}

void Runtime::RegisterAnimated(ui::Part* p) { animated_.push_back(p); }

void Runtime::UnregisterAnimated(ui::Part* p) { std::replace(animated_.begin(), animated_.end(), p, static_cast<ui::Part*>(nullptr)); }

size_t Runtime::ComponentCount() const { return liveComponents_; }

ui::Node* Runtime::HitTest(ui::Vec2 point) {
  // Persistent objects draw above the scene's.
  return ui::HitTest({scene_ ? &scene_->Root() : nullptr, persistent_.get()}, point);
}

Runtime::DeferScope::~DeferScope() {
  // Only the outermost scope outside a frame does the waiting work, destruction before the scene
  // load as in Tick.
  if (--rt_.deferDepth_ > 0 || rt_.inFrame_) return;
  rt_.FlushDestroyed();
  if (!rt_.pendingScene_.empty()) rt_.ApplySceneLoad();
}

ui::Node* Runtime::PressAt(ui::Vec2 point) {
  DeferScope defer(*this);
  // Taken before the press, whose handlers may hide or move what was there.
  ui::Node* hit = HitTest(point);
  pointer_.Down(*this, point);
  pointer_.Up(*this, point);
  return hit;
}

namespace {

// The origin is the canvas centre, so each axis runs from minus half to plus half the size, edges
// included.
bool OnCanvas(ui::Vec2 p) { return std::abs(p.x) <= ui::kCanvasSize.x / 2 && std::abs(p.y) <= ui::kCanvasSize.y / 2; }

// Leaves out the root's name, so the result has the form that Find takes.
std::string PathOf(const ui::Node& node) {
  std::string path = node.Name();
  for (const ui::Node* n = node.Parent(); n && n->Parent(); n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

// Points of a node's rect in its own units, the centre first, then outwards,
// so a partly covered node is still found where it shows.
std::vector<ui::Vec2> Candidates(const ui::Rect& r) {
  // Gives 7 by 7 points, at 1/8 to 7/8 of each side and none on an edge. In a rect 100 wide from x
  // = 0 the columns lie at 12.5 to 87.5; i = j = 4 is the centre, which sorts first.
  constexpr int kSteps = 8;
  std::vector<ui::Vec2> points;
  for (int i = 1; i < kSteps; ++i)
    for (int j = 1; j < kSteps; ++j)
      points.push_back({r.x + r.width * static_cast<float>(i) / kSteps, r.y + r.height * static_cast<float>(j) / kSteps});
  const ui::Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  std::stable_sort(points.begin(), points.end(), [c](ui::Vec2 a, ui::Vec2 b) {
    return std::hypot(a.x - c.x, a.y - c.y) < std::hypot(b.x - c.x, b.y - c.y);
  });
  return points;
}

}  // namespace

std::optional<ui::Vec2> Runtime::ReachPoint(const ui::Node& node, uint32_t bits) {
  if (!node.ActiveInHierarchy() || node.PendingDestroy()) return std::nullopt;
  const ui::Placement placed = ui::PlaceOf(node);
  if (placed.size.x <= 0 || placed.size.y <= 0) return std::nullopt;
  const ui::Affine toWorld = ui::LocalToWorld(node);
  // For a label inside a button the target is the button, so a point anywhere on the label that
  // leads to that button will do. Without such a node above, only a hit on the node itself counts.
  const ui::Node* target = NearestWith(const_cast<ui::Node*>(&node), bits);
  if (!target) target = &node;
  // Sampled in local units and then mapped, so the points of a turned or scaled node still lie on
  // it.
  for (const ui::Vec2 local : Candidates(placed.Local())) {
    const ui::Vec2 p = toWorld.Apply(local);
    if (!OnCanvas(p)) continue;
    ui::Node* hit = HitTest(p);
    if (hit && (NearestWith(hit, bits) == target || (hit == &node && !NearestWith(hit, bits)))) return p;
  }
  return std::nullopt;
}

bool Runtime::Press(std::string_view path) {
  ui::Node* n = Find(path);
  if (!n) {
    Log::Error("Pointer", "press " + std::string(path) + ": no such node");
    return false;
  }
  return Press(*n);
}

bool Runtime::Press(ui::Node& node) {
  DeferScope defer(*this);
  const std::optional<ui::Vec2> at = PressPoint(node);
  if (!at) {
    // Finds the reason for the log only, judged at the centre although every sampled point has
    // already failed.
    std::string why = "not shown";
    if (node.ActiveInHierarchy()) {
      const ui::Quad q = ui::WorldQuad(node);
      const ui::Rect b = q.Bounds();
      const ui::Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};
      if (b.width <= 0 || b.height <= 0) why = "of no size";
      else if (!OnCanvas(centre)) why = "off the canvas";
      else if (ui::Node* hit = HitTest(centre)) why = PathOf(*hit) + " takes the pointer there";
      else why = "clipped away or takes no pointer";
    }
    Log::Error("Pointer", "press " + PathOf(node) + ": " + why);
    return false;
  }
  pointer_.Down(*this, *at);
  return pointer_.Up(*this, *at);
}

void Runtime::Drag(ui::Vec2 from, ui::Vec2 to, int steps) {
  DeferScope defer(*this);
  pointer_.Down(*this, from);
  // At least one move is made, and the last has t = 1. With 4 steps from x = 0 to 100 the moves go
  // to 25, 50, 75 and 100.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    pointer_.Move(*this, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  pointer_.Up(*this, to);
}

bool Runtime::Drag(std::string_view path, ui::Vec2 to, int steps) {
  ui::Node* n = Find(path);
  // Wider than a press: a drag may also take hold of a drag handler or a scroll view.
  const std::optional<ui::Vec2> from =
      n ? ReachPoint(*n, kControlParts | ui::kDragHandlerPart | ui::kScrollViewPart) : std::nullopt;
  if (!from) {
    Log::Error("Pointer", "drag " + std::string(path) + ": nowhere to take hold of it");
    return false;
  }
  Drag(*from, to, steps);
  return true;
}

bool Runtime::Slide(std::string_view path, float value) {
  ui::Node* n = Find(path);
  auto* s = n ? n->Get<ui::Slider>() : nullptr;
  if (!s || !n->ActiveInHierarchy()) {
    Log::Error("Pointer", "slide " + std::string(path) + ": no slider shown there");
    return false;
  }
  const ui::Rect r = n->WorldRect();
  const float span = s->maxValue - s->minValue;
  // Values beyond the range go to the nearer end, and an empty range to the left one. For a range
  // of 0 to 10, value 2.5 gives t = 0.25: on a track 400 wide from x = -200 that is x = -100.
  const float t = span == 0 ? 0 : std::clamp((value - s->minValue) / span, 0.f, 1.f);
  const ui::Vec2 at{r.x + r.width * t, r.y + r.height / 2};
  // The slider must itself be the nearest control at that point; a cover or another control over
  // the track makes the call fail before anything is pressed.
  if (!OnCanvas(at) || NearestControl(HitTest(at)) != n) {
    ui::Node* hit = OnCanvas(at) ? HitTest(at) : nullptr;
    Log::Error("Pointer", "slide " + std::string(path) + ": " + (hit ? PathOf(*hit) + " takes the pointer there" : "its track is not there"));
    return false;
  }
  DeferScope defer(*this);
  pointer_.Down(*this, at);
  pointer_.Up(*this, at);
  return true;
}

bool Runtime::ClickDirectly(ui::Node& node) {
  DeferScope defer(*this);
  // A node with both parts is clicked as a button.
  if (auto* b = node.Get<ui::Button>()) return b->Click();
  if (auto* t = node.Get<ui::Toggle>()) return t->Click();
  return false;
}

}  // namespace platform
