#include "platform/ui/Animator.h"

namespace platform::ui {

void Animator::Play(const std::string& clip) {
  current_ = clip;
  time_ = 0;
  playing_ = true;
  ++plays_[clip];
}

float Animator::NormalizedTime() const {
  auto it = clips.find(current_);
  if (it == clips.end() || it->second.length <= 0) return playing_ ? 0.f : 1.f;
  return time_ / it->second.length;
}

int Animator::PlayCount(const std::string& clip) const {
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second;
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = triggers_.find(name);
  return it == triggers_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::Advance(double dt, double unscaledDt) {
  if (!playing_) return;
  time_ += static_cast<float>((useUnscaledTime ? unscaledDt : dt) * speed);
  auto it = clips.find(current_);
  const float length = it == clips.end() ? 0.f : it->second.length;
  const bool loop = it != clips.end() && it->second.loop;
  if (time_ < length) return;
  if (loop && length > 0) {
    while (time_ >= length) time_ -= length;
    return;
  }
  time_ = length;
  playing_ = false;
  const std::string ended = current_;
  onClipEnded.Invoke(ended);
}

std::string Animator::Describe() const {
  if (current_.empty()) return "Animator";
  return "Animator " + current_ + (playing_ ? " playing" : " stopped");
}

}  // namespace platform::ui
