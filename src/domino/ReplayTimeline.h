#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace domino {

// A replay's steps as its schedule writes them: a clock the schedule moves
// on, and steps set at it or `in` seconds after it. `Step` has `at`, `kind`
// and `index`.
template <class Step>
class ReplayTimeline {
 public:
  using Kind = decltype(Step::kind);

  // The step stays valid until the next Add.
  Step& Add(Kind kind, size_t index = 0, double in = 0) {
    Step step;
    step.at = now_ + in;
    step.kind = kind;
    step.index = index;
    steps_.push_back(step);
    return steps_.back();
  }
  void Wait(double seconds) { now_ += seconds; }
  std::vector<Step> Steps() && { return std::move(steps_); }

 private:
  std::vector<Step> steps_;
  double now_ = 0;
};

}  // namespace domino
