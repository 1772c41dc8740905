/*
 * Keeps an animation's clock. Play selects a clip and restarts the time, and Advance moves it on
 * until the clip wraps round or ends, when the listeners are told. Parameters are only stored and
 * read back.
 */
#include "platform/ui/Animator.h"

namespace platform::ui {
namespace {
// What `name` holds in `values`; a value never set reads as `unset`.
template <class Map>
typename Map::mapped_type ValueOr(const Map& values, const std::string& name, typename Map::mapped_type unset) {
  auto it = values.find(name);
  return it == values.end() ? unset : it->second;
}
}  // namespace

void Animator::Play(const std::string& clip) {
  current_ = clip;
  time_ = 0;
  playing_ = true;
  ++plays_[clip];
}

float Animator::NormalizedTime() const {
  auto it = clips.find(current_);
  // Without a usable length there is nothing to divide by: it reads as 0 while playing and 1 once
  // stopped.
  if (it == clips.end() || it->second.length <= 0) return playing_ ? 0.f : 1.f;
  return time_ / it->second.length;
}

int Animator::PlayCount(const std::string& clip) const { return ValueOr(plays_, clip, 0); }

int Animator::TriggerCount(const std::string& name) const { return ValueOr(triggers_, name, 0); }

bool Animator::GetBool(const std::string& name) const { return ValueOr(bools_, name, false); }

float Animator::GetFloat(const std::string& name) const { return ValueOr(floats_, name, 0.f); }

int Animator::GetInteger(const std::string& name) const { return ValueOr(ints_, name, 0); }

void Animator::Advance(double dt, double unscaledDt) {
  if (!playing_) return;
  time_ += static_cast<float>((useUnscaledTime ? unscaledDt : dt) * speed);
  auto it = clips.find(current_);
  const float length = it == clips.end() ? 0.f : it->second.length;
  const bool loop = it != clips.end() && it->second.loop;
  if (time_ < length) return;
  // The length test keeps a looping clip of zero length from subtracting forever. Overshoot is
  // kept: time 2.5 with length 1 becomes 0.5.
  if (loop && length > 0) {
    while (time_ >= length) time_ -= length;
    return;
  }
  time_ = length;
  playing_ = false;
  // The name is copied and playing_ already cleared, so a listener can call Play, which overwrites
  // current_, and the new clip keeps playing.
  const std::string ended = current_;
  onClipEnded.Invoke(ended);
}

std::string Animator::Describe() const {
  if (current_.empty()) return "Animator";
  return "Animator " + current_ + (playing_ ? " playing" : " stopped");
}

}  // namespace platform::ui
