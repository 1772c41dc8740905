#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Pollable.h"

namespace platform {

// What the desktop's social sandboxes share: every call the app makes is
// logged and kept (Calls()) so tests can read it, and every answer waits for
// the next frame's poll, as a real sign-in service answers later.
class DesktopSocialSandbox : public Pollable {
 public:
  const std::vector<std::string>& Calls() const { return calls_; }
  size_t PendingResults() const { return pending_.size(); }

  void Poll() override;

 protected:
  // `logTitle` names the sandbox in the log.
  explicit DesktopSocialSandbox(const char* logTitle) : logTitle_(logTitle) {}

  void Record(std::string call);
  void AnswerLater(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

 private:
  const char* logTitle_;
  std::vector<std::string> calls_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace platform
