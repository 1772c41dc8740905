#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace big_two {

class BGTAudioManager;

// The ring round a seat's avatar that runs empty during the seat's turn:
// green to yellow to red, a light running round with the fill, and on the
// local seat a warning every 0.6 s near the end and one shake of the phone.
// The client sends nothing when it runs out: the server acts for the player.
class BGTTimeCircle : public platform::Component {
 public:
  static constexpr float kWarnEvery = 0.6f;
  static constexpr platform::ui::Color kGreen{0, 1, 0, 1};
  static constexpr platform::ui::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr platform::ui::Color kRed{1, 0, 0, 1};
  static constexpr platform::ui::Color kWhite{1, 1, 1, 1};

  BGTAudioManager* ScriptAudio = nullptr;
  platform::ui::Image* Image = nullptr;
  platform::ui::Node* LightParent = nullptr;
  platform::ui::Node* LightPoint = nullptr;
  float TimeCount = 5;
  float TimeAttention = 4;
  bool IsVibrated = false;
  // Whether the hint engine found a play for the local player; unset: none.
  std::function<bool()> PlayableCard;

  // The ring's colour at a fill; at exactly half, `previous` stays.
  static platform::ui::Color ColorAt(float fill, platform::ui::Color previous);

  // A length of 0 or less is a ring of time 0: empty at once.
  void NewCircle(float time, bool ismyseat);
  void Deactive();
  void DeleteReference();

  void Start() override { Deactive(); }
  void OnDestroy() override { DeleteReference(); }

 private:
  platform::Step Countdown(bool ismyseat);
  platform::StepHandle countdown_;
};

}  // namespace big_two
