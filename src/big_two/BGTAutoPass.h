#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Step.h"

namespace big_two {

// The automatic pass: when nothing in the hand beats the field, the table
// passes for the player 3 s later unless a turn action comes first. The pass
// itself is the controller's PlayerPass (its turn test and its lock).
class BGTAutoPass : public platform::Component {
 public:
  static constexpr double kDelaySeconds = 3;

  explicit BGTAutoPass(std::function<void()> playerPass) : playerPass_(std::move(playerPass)) {}

  // Starts the wait; one already pending is dropped, so at most one pass waits.
  void Begin();
  // A turn action has come: the waiting pass is dropped.
  void Cancel();
  bool Pending() const { return IsStepRunning(pending_); }

 private:
  platform::Step PassLater();

  std::function<void()> playerPass_;
  platform::StepHandle pending_;
};

}  // namespace big_two
