#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/Reset.h"
#include "platform/Step.h"
#include "platform/ui/Node.h"

namespace platform {

class Runtime;

// Behaviour attached to a node, created with its scene. Awake runs when it is
// added, Start before its first Update, Update once a frame while its node is
// active and it is enabled, OnDestroy when it or its node is destroyed. Its
// timed steps and owned callbacks never run after that.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app gained or lost focus; went to or came back from the background.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  ui::Node& GetNode() const { return *node_; }
  Runtime& GetRuntime() const { return *runtime_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool Destroyed() const { return destroyed_; }
  // Destroys this component at the end of the frame (its node stays).
  void Destroy();

  StepHandle StartStep(Step step);
  void StopStep(StepHandle h);
  void StopAllSteps();
  bool IsStepRunning(StepHandle h) const;

  // Expires when the component is destroyed: the owner of event listeners.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  // Wraps a callback so it does nothing once this component is destroyed.
  template <class F>
  auto Guard(F f) const {
    return [weak = std::weak_ptr<const void>(life_), f = std::move(f)](auto&&... args) {
      if (auto alive = weak.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  friend class Runtime;
  friend class ui::Node;
  ui::Node* node_ = nullptr;
  Runtime* runtime_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledNotified_ = false;  // OnEnable was the last of OnEnable/OnDisable sent
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

// The "shared instance" of a component class: the latest live one.
template <class T>
class SharedInstance {
 public:
  static T* Instance() { return static_cast<T*>(instance_); }

 protected:
  // The pointer is kept as the base and cast on access: during construction
  // and destruction `this` is not yet (or no longer) a T.
  SharedInstance() {
    [[maybe_unused]] static const bool registered = ResetRegistry::Add(
        std::string("SharedInstance ") + typeid(T).name(), [] { instance_ = nullptr; }, ResetStage::Engine);
    instance_ = this;
  }
  ~SharedInstance() {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline SharedInstance* instance_ = nullptr;
};

template <class C, class... A>
C& ui::Node::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, C>);
  auto c = std::make_unique<C>(std::forward<A>(args)...);
  C& ref = *c;
  AttachComponent(std::move(c));
  return ref;
}

}  // namespace platform
