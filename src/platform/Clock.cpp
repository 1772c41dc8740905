/*
 * Advances game and real time together: 0.5 s at scale 0.5 adds 0.5 to real time, 0.25 to game
 * time.
 */
#include "platform/Clock.h"

namespace platform {

void Clock::Advance(double realDt) {
  if (realDt < 0) realDt = 0;
  unscaledDelta_ = realDt;
  delta_ = realDt * timeScale_;
  realTime_ += realDt;
  time_ += delta_;
  ++frame_;
}

}  // namespace platform
