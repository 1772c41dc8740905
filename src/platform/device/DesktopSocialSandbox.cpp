#include "platform/device/DesktopSocialSandbox.h"

#include "platform/Log.h"

namespace platform {

void DesktopSocialSandbox::Record(std::string call) {
  Log::Info(logTitle_, call);
  calls_.push_back(std::move(call));
}

void DesktopSocialSandbox::Poll() {
  // Answers queued while these run wait for the next frame.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& f : due) f();
}

}  // namespace platform
