#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Pointer.h"
#include "platform/StepScheduler.h"
#include "platform/ui/Node.h"

namespace platform {

class Component;

// A loaded scene: its key and the root node its objects hang from.
class Scene {
 public:
  Scene(std::string key, Runtime& runtime);
  const std::string& Key() const { return key_; }
  ui::Node& Root() { return *root_; }
  // A new top-level object of this scene.
  ui::Node& AddObject(std::string name) { return root_->AddChild(std::move(name)); }

 private:
  friend class Runtime;
  std::string key_;
  std::unique_ptr<ui::Node> root_;
};

// The main loop: scenes by key, the frame, components, timed steps, input.
// One per process in the app; tests make their own. Main thread only.
class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime created last and still alive, for code far from components.
  static Runtime* Current();

  void RegisterScene(std::string key, SceneBuilder build);
  bool HasScene(const std::string& key) const;
  // Inside a frame the load happens at its end; outside one, at once. The old
  // scene's objects are destroyed (persistent ones stay), the new one is built
  // and the load is logged with its key.
  void LoadScene(const std::string& key);
  Scene& CurrentScene();
  bool HasCurrentScene() const { return scene_ != nullptr; }
  const std::string& PendingSceneKey() const { return pendingScene_; }
  uint64_t SceneLoadCount() const { return sceneLoads_; }

  // One frame of `dt` real seconds: input, network queues, Start/Update,
  // timed steps, LateUpdate, animations, destruction, scene load.
  void Tick(double dt);
  // Frames of 1/fps seconds covering `seconds`.
  void RunFor(double seconds, double fps = 60);
  void RunFrames(int frames, double fps = 60);

  // Tell every active and enabled component (scene and persistent) that the
  // app gained/lost focus or was paused/resumed. Called between frames from
  // the window's event handling; delivery is at once, in registration order,
  // and destruction or scene loads they ask for wait until all have heard.
  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);

  Clock& GetClock() { return clock_; }
  Input& GetInput() { return input_; }
  StepScheduler& Steps() { return steps_; }

  // Objects that survive scene loads.
  void DontDestroyOnLoad(ui::Node& node);
  ui::Node& PersistentRoot() { return *persistent_; }

  // A path whose first name is a top-level object of the scene or of the
  // persistent objects ("PopupConfirmation/Panel/BtnOk").
  ui::Node* Find(std::string_view path);
  ui::Node* FindWithTag(std::string_view tag);
  std::vector<ui::Node*> FindAllWithTag(std::string_view tag);
  template <class C>
  C* FindComponent() {
    if (scene_)
      if (C* c = scene_->Root().GetComponentInChildren<C>()) return c;
    return persistent_->GetComponentInChildren<C>();
  }

  void Destroy(ui::Node& node);
  void Destroy(Component& c);

  // Pointer input, as the window's mouse gives it: everything a person can
  // press, drag or slide goes through the one pointer and the hit test.
  Pointer& GetPointer() { return pointer_; }
  ui::Node* HitTest(ui::Vec2 worldPoint);
  // A press and release at a point; returns the node that took the pointer
  // (nullptr: nothing there).
  ui::Node* PressAt(ui::Vec2 worldPoint);
  // Presses the node at `path` where a pointer reaches it: its centre, else
  // another point of its shown part on the canvas. False, with a log line
  // naming what takes the pointer there, when it is missing, not shown, off
  // the canvas, of no size, clipped away or covered, or takes no press.
  bool Press(std::string_view path);
  bool Press(ui::Node& node);
  // The canvas point where a press reaches `node` (the hit test's control
  // there is the node or its nearest control above it); nullopt: nowhere.
  std::optional<ui::Vec2> PressPoint(const ui::Node& node) { return ReachPoint(node, kControlParts); }
  // The canvas point where the pointer reaches `node` through the parts in
  // `bits` (the hit's nearest node with one of them is the node's own).
  std::optional<ui::Vec2> ReachPoint(const ui::Node& node, uint32_t bits);
  // A pointer drag from `from` to `to` in `steps` moves, then let go.
  void Drag(ui::Vec2 from, ui::Vec2 to, int steps = 8);
  // A drag that starts where the node can be pressed; false when nowhere.
  bool Drag(std::string_view path, ui::Vec2 to, int steps = 8);
  // Moves a slider as a pointer does: down on its track at `value`'s place,
  // let go there. False when the track cannot be reached there.
  bool Slide(std::string_view path, float value);
  // A click that skips the pointer and the hit test: only for tests of the
  // platform's own parts.
  bool ClickDirectly(ui::Node& node);

  // While one lives, scene loads and destruction wait until it ends (or the
  // frame does): a click or message handler outside a frame must not have
  // its own objects destroyed under it. Press, PressAt and scripted input
  // open one themselves.
  class DeferScope {
   public:
    explicit DeferScope(Runtime& rt) : rt_(rt) { ++rt_.deferDepth_; }
    ~DeferScope();
    DeferScope(const DeferScope&) = delete;
    DeferScope& operator=(const DeferScope&) = delete;

   private:
    Runtime& rt_;
  };

  // Counters for tests and the benchmark.
  size_t ComponentCount() const;

 private:
  friend class Component;
  friend class ui::Node;
  void Register(Component* c);
  void Unregister(Component* c);
  void RegisterAnimated(ui::Part* p);
  void UnregisterAnimated(ui::Part* p);
  void DestroyNow(ui::Node& node);
  void CallDestroy(ui::Node& node);
  // Disables (if it was enabled), destroys and stops one component; it stays on its node.
  void Retire(Component& c);
  void ApplySceneLoad();
  void FlushDestroyed();
  template <class F>
  void Broadcast(F call);

  Clock clock_;
  Input input_;
  Pointer pointer_;
  StepScheduler steps_{clock_};
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<ui::Node> persistent_;
  std::string pendingScene_;
  bool inFrame_ = false;
  bool applyingSceneLoad_ = false;
  int deferDepth_ = 0;
  bool Deferring() const { return inFrame_ || deferDepth_ > 0; }
  uint64_t sceneLoads_ = 0;
  std::vector<Component*> components_;
  size_t liveComponents_ = 0;
  std::vector<ui::Part*> animated_;
  std::vector<std::weak_ptr<const void>> destroyNodes_;
  std::vector<ui::Node*> destroyNodePtrs_;
  std::vector<Component*> destroyComponents_;
  Runtime* previous_ = nullptr;
};

}  // namespace platform
