#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

namespace platform::ui {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InBack, OutBack };
float Evaluate(Ease ease, float t);

struct TweenOptions {
  Ease ease = Ease::Linear;
  float delay = 0;
  bool useRealTime = false;
  std::function<void()> onComplete;
};

// Moves, scales, rotates or fades its node over time. Several tweens may run
// at once on one node; a new tween of a kind replaces a running one of the
// same kind, as a screen that re-animates a label expects.
class Tween : public Part {
 public:
  enum class Kind { Move, Scale, Rotate, Fade };
  using Options = TweenOptions;

  uint64_t MoveTo(Vec2 target, float duration, Options o = {});
  uint64_t ScaleTo(Vec2 target, float duration, Options o = {});
  uint64_t RotateTo(float degrees, float duration, Options o = {});
  // Alpha of the node's canvas group, else its image, else its text.
  uint64_t FadeTo(float alpha, float duration, Options o = {});

  void Kill(uint64_t id);
  void KillAll();
  bool IsRunning() const { return !jobs_.empty(); }
  bool IsRunning(Kind k) const;

  std::string Describe() const override;
  bool Animated() const override { return true; }
  void Advance(double dt, double unscaledDt) override;

 private:
  struct Job {
    uint64_t id;
    Kind kind;
    float from[2];
    float to[2];
    bool started = false;
    float duration, elapsed = 0;
    Options opt;
  };
  uint64_t Start(Kind k, float x, float y, float duration, Options o);
  void Capture(Job& j);
  void Apply(const Job& j, float t);
  float Alpha() const;
  void SetAlpha(float a);
  std::vector<Job> jobs_;
  uint64_t nextId_ = 0;
};

}  // namespace platform::ui
