/*
 * Passes step and destroy calls on to the runtime, doing nothing while runtime_ is null, and sends
 * OnEnable and OnDisable in turn as the enabled flag changes.
 */
#include "platform/Component.h"

#include "platform/Runtime.h"

namespace platform {

Component::~Component() {
  if (runtime_) {
    runtime_->Steps().StopAll(this);
    runtime_->Unregister(this);
  }
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake just the flag is stored, with no notice sent.
  if (!awoken_ || destroyed_) return;
  const bool now = IsActiveAndEnabled();
  if (now && !enabledNotified_) {
    // Set before the callback, so an OnEnable that calls SetEnabled(false) still gets its
    // OnDisable.
    enabledNotified_ = true;
    OnEnable();
  } else if (!now && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy(); }

void Component::Destroy() {
  if (runtime_) runtime_->Destroy(*this);
}

StepHandle Component::StartStep(Step step) {
  // A destroyed component gets an empty handle and the step is dropped.
  if (destroyed_ || !runtime_) return {};
  return runtime_->Steps().Start(this, std::move(step));
}

void Component::StopStep(StepHandle h) {
  if (runtime_) runtime_->Steps().Stop(h);
}

void Component::StopAllSteps() {
  if (runtime_) runtime_->Steps().StopAll(this);
}

bool Component::IsStepRunning(StepHandle h) const { return runtime_ && runtime_->Steps().IsRunning(h); }

}  // namespace platform
