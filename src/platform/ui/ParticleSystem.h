/*
 * Keeps play state and a clock but draws nothing: Play restarts the clock and counts the play, and
 * Advance ends the run once the clock reaches `duration`.
 */
#pragma once
#include <string>

#include "platform/ui/Node.h"

namespace platform::ui {

class ParticleSystem : public Part {
 public:
  float duration = 1;
  bool loop = false;

  void Play() {
    playing_ = true;
    time_ = 0;
    ++plays_;
  }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  int PlayCount() const { return plays_; }

  std::string Describe() const override { return playing_ ? "Particles playing" : ""; }
  bool Animated() const override { return true; }
  void Advance(double dt, double) override {
    // While `loop` is set the clock stands still, so the run lasts until Stop.
    if (!playing_ || loop) return;
    time_ += static_cast<float>(dt);
    if (time_ >= duration) playing_ = false;
  }

 private:
  bool playing_ = false;
  float time_ = 0;
  int plays_ = 0;
};

}  // namespace platform::ui
