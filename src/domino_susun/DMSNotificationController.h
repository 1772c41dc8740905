#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace susun {

class DMSAudioManager;

// The countdown before a round: 5, 4, 3, 2, 1 a second apart with a tick and
// a spinning wheel, then "GO" for 0.5 s. From 3 on it closes the score board,
// from 1 on it holds back a stand request, through the table's callbacks.
class DMSNotificationController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using CloseResultDelegate = std::function<void()>;
  static constexpr const char* kObjectName = "DMSNotificationController";
  static constexpr const char* kCountdownClip = "PlayNewRoundCountdown";
  static constexpr float kWheelDegreesPerSecond = -400;

  // One wake of the count: the label it shows, whether it ticks, which
  // callbacks run before it shows, and how long it waits after.
  struct CountStep {
    int count = 0;
    std::string label;
    bool tick = false;
    bool closeResult = false;
    bool preventStand = false;
    double wait = 0;
  };
  static const std::vector<CountStep>& Schedule();

  // The component on "DMSNotificationController" under `parent`, with its
  // panel "countdown" (number "timerCountdown", wheel "timerWheel").
  static DMSNotificationController& Create(Node& parent, DMSAudioManager* audio);

  DMSAudioManager* audioManager_ = nullptr;
  Node* countdown_ = nullptr;
  platform::ui::Text* timerCountdown_ = nullptr;
  Node* timerWheel_ = nullptr;
  platform::ui::Animator* animator_ = nullptr;
  bool isWinTextActive_ = false;
  bool isLoseTextActive_ = false;
  bool isAnimating_ = false;
  platform::StepHandle countStep_{};
  CloseResultDelegate CloseResultFunction;
  CloseResultDelegate PreventStandFunction;

  void StartCountdown();
  // Hides the panel at once; the running count still makes its next wake's
  // calls before it ends.
  void StopCountdown();
  void PlayNewroundCountdown();
  void StopNewRoundTimer();
  void PlayClockTickClip();
  void StopClockTickClip() {}
  void CloseResult();
  void ChangeText(const std::string& text);
  void ClearReference();

  void Start() override;
  void Update() override;
  void OnDestroy() override { ClearReference(); }

 private:
  platform::Step Count();
};

}  // namespace susun
