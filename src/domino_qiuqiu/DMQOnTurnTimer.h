#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

class DMQAudioManager;

// The ring on the seat whose turn it is: it empties over the turn's time,
// green through yellow to red, with the needle turning; in the last 4 s of
// the time left the local player's ring sounds its warning every 0.6 s and
// vibrates once.
class DMQOnTurnTimer : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr float kWarnSeconds = 4;
  static constexpr float kWarnInterval = 0.6f;
  static constexpr float kLocalRing = 195;
  static constexpr float kOtherRing = 155;
  static constexpr platform::ui::Vec2 kLocalMarker{0, 90};
  static constexpr platform::ui::Vec2 kOtherMarker{0, 75};

  // The timer `name` under `parent` from the local player's template or the
  // other players': its ring "back", the needle "centerKnob" and on it the
  // marker "timerKnob".
  static DMQOnTurnTimer& Create(Node& parent, std::string name, bool localTemplate);

  Node* centerKnob_ = nullptr;
  platform::ui::Image* back_ = nullptr;
  DMQAudioManager* audioManager_ = nullptr;
  float timerVal = 100;
  float spd_ = 0;
  bool isDone_ = false;
  bool isStart_ = false;
  float duration_ = 0;
  platform::ui::Image* timerKnob = nullptr;
  bool isLocalPlayer_ = false;
  bool isWarned_ = false;

  bool IsDone() const { return isDone_; }
  bool IsStart() const { return isStart_; }

  // `millis`: the turn's time.
  void InitTimer(float millis, bool localPlayer);
  void StartTimer();
  // The ring shows `millis` left when that is not more than the turn.
  void SetTimerVal(float millis);
  void reset(int speed);
  void ClearReference();

  void Start() override { audioManager_ = nullptr; }
  void OnDestroy() override { ClearReference(); }

 private:
  platform::Step Countdown();
  platform::StepHandle countdown_;
};

}  // namespace qiuqiu
