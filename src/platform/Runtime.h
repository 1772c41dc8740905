#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Input.h"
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

  // Pointer input: presses the top-most raycast target at a point; the click
  // goes to the nearest button on it or its parents when interactable.
  // Returns the node that took the pointer (nullptr: nothing there).
  ui::Node* PressAt(ui::Vec2 screenPoint);
  ui::Node* HitTest(ui::Vec2 screenPoint);
  // Clicks the button of the node at `path` as a user would; false when it is
  // missing, inactive, or not interactable.
  bool Press(std::string_view path);
  // The same for a node already in hand (a window's pointer lands on it).
  bool Press(ui::Node& node);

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
  void ApplySceneLoad();
  void FlushDestroyed();
  template <class F>
  void Broadcast(F call);

  Clock clock_;
  Input input_;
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
