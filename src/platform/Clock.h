#pragma once
#include <cstdint>

namespace platform {

// Frame time. It moves only when Runtime::Tick advances it, so a test that
// ticks fixed frames is a manual clock: no wall time leaks in.
class Clock {
 public:
  // Game time: scaled by TimeScale (0 pauses it).
  double Time() const { return time_; }
  double DeltaTime() const { return delta_; }
  // Real time since start, unaffected by the time scale.
  double RealTime() const { return realTime_; }
  double UnscaledDeltaTime() const { return unscaledDelta_; }
  uint64_t FrameCount() const { return frame_; }

  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

  // One frame of `realDt` seconds.
  void Advance(double realDt);

 private:
  double time_ = 0, delta_ = 0, realTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  uint64_t frame_ = 0;
};

}  // namespace platform
