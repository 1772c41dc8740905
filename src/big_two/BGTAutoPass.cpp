/*
 * Runs the delayed pass as one cancellable step, which calls the callback when its wait ends.
 */
#include "big_two/BGTAutoPass.h"

namespace big_two {

void BGTAutoPass::Begin() {
  Cancel();
  pending_ = StartStep(PassLater());
}

void BGTAutoPass::Cancel() {
  if (pending_) StopStep(pending_);
  pending_ = {};
}

platform::Step BGTAutoPass::PassLater() {
  co_await platform::WaitSeconds(kDelaySeconds);
  // Cleared before the callback, so a Cancel or Begin made inside it does not stop the step still
  // running.
  pending_ = {};
  if (playerPass_) playerPass_();
}

}  // namespace big_two
