/*
 * Models playback without making any sound: Play starts a clock that Advance runs up to
 * clipLength, and the names of started clips are logged in order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Node.h"

namespace platform::ui {

// A sound player's state: what plays, at what volume, what was played.
class AudioSource : public Part {
 public:
  std::string clip;
  float clipLength = 1;  // seconds
  float volume = 1;
  bool mute = false;
  bool loop = false;

  void Play() {
    playing_ = true;
    time_ = 0;
    played_.push_back(clip);
  }
  // Only logged: playing_ and time_ stay as they are, so IsPlaying does not report it.
  void PlayOneShot(const std::string& c) { played_.push_back(c); }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  const std::vector<std::string>& Played() const { return played_; }

  std::string Describe() const override { return playing_ ? "Audio " + clip : ""; }
  bool Animated() const override { return true; }
  void Advance(double dt, double) override {
    // A looping source never ends by itself, so its time is not counted.
    if (!playing_ || loop) return;
    time_ += static_cast<float>(dt);
    if (time_ >= clipLength) playing_ = false;
  }

 private:
  bool playing_ = false;
  float time_ = 0;
  std::vector<std::string> played_;
};

}  // namespace platform::ui
