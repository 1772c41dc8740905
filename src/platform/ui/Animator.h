#pragma once
#include <map>
#include <string>

#include "platform/Event.h"
#include "platform/ui/Node.h"

namespace platform::ui {

// An animation player: named clips with lengths, the clip playing, its time
// and the parameters screens set. State only; a renderer samples it.
class Animator : public Part {
 public:
  struct Clip {
    float length = 1;
    bool loop = false;
  };
  std::map<std::string, Clip> clips;
  float speed = 1;
  bool useUnscaledTime = false;
  Event<const std::string&> onClipEnded;

  void AddClip(const std::string& name, float length, bool loop = false) { clips[name] = {length, loop}; }
  // Starts a clip from its beginning; an unknown name is kept as playing with
  // zero length so a screen that names a missing clip does not stall.
  void Play(const std::string& clip);
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  const std::string& CurrentClip() const { return current_; }
  float CurrentTime() const { return time_; }
  float NormalizedTime() const;
  int PlayCount(const std::string& clip) const;

  void SetTrigger(const std::string& name) { ++triggers_[name]; }
  int TriggerCount(const std::string& name) const;
  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int v) { ints_[name] = v; }
  int GetInteger(const std::string& name) const;

  std::string Describe() const override;
  bool Animated() const override { return true; }
  void Advance(double dt, double unscaledDt) override;

 private:
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  std::map<std::string, int> plays_, triggers_, ints_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
};

}  // namespace platform::ui
