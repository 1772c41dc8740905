#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace susun {

class DMSAudioManager;

// The ring under the seat whose turn it is: it empties over the turn, green
// through yellow to red, with its pivot turning; for the local player the
// last 4 s of the turn sound a warning at most every 0.6 s and vibrate once.
// It only shows time: when it runs out the server decides what happens.
class DMSOnTurnTimer : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr float kWarnSeconds = 4;
  static constexpr float kWarnInterval = 0.6f;
  static constexpr float kLocalRing = 200;
  static constexpr float kOtherRing = 160;
  static constexpr platform::ui::Vec2 kLocalMarker{0, 92};
  static constexpr platform::ui::Vec2 kOtherMarker{0, 77};
  static constexpr float kResizedRing = 195;
  static constexpr platform::ui::Vec2 kResizedMarker{0, 90};

  // The timer `name` under `parent`: the ring "back", the pivot "centerKnob"
  // and on it the marker "timerKnob".
  static DMSOnTurnTimer& Create(Node& parent, std::string name = "DMSOnTurnTimer");

  // The ring's colour and fill at `timerVal` percent left.
  static platform::ui::Color RingColour(float timerVal);
  static float RingFill(float timerVal) { return timerVal / 100; }
  // The pivot's turn: one full turn over the turn, the same angle at both ends.
  static float KnobAngle(float timerVal) { return 3.6f * timerVal + 360; }

  Node* centerKnob_ = nullptr;
  platform::ui::Image* back_ = nullptr;
  DMSAudioManager* audioManager_ = nullptr;
  float timerVal = 100;
  float dur = 0;
  float spd_ = 0;
  bool isDone_ = false;
  bool isStart_ = false;
  int pos_ = 0;
  float duration_ = 0;
  float millis_ = 0;
  platform::ui::Image* timerKnob = nullptr;
  bool isLocalPlayer_ = false;
  bool isWarned_ = false;

  bool IsDone() const { return isDone_; }
  void IsDone(bool on) { isDone_ = on; }
  bool IsStart() const { return isStart_; }
  void IsStart(bool on) { isStart_ = on; }
  int Poseation() const { return pos_; }
  void Poseation(int p) { pos_ = p; }
  float Duration() const { return duration_; }
  float Millis() const { return millis_; }

  // `millis`: the turn's length. The ring stays hidden until StartTimer.
  void InitTimer(float millis, bool isLocal);
  void StartTimer();
  // Shows `millis` left when that is not longer than the turn.
  void SetTimerVal(float millis);
  void reset(int speed);
  void ResizeTimer();
  void ClearReference();

  void OnDestroy() override { ClearReference(); }

 private:
  platform::Step Run();
  platform::StepHandle run_;
};

}  // namespace susun
