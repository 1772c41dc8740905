#pragma once
#include <memory>

#include "big_two/BGTComponent.h"
#include "big_two/BGTHint.h"
#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"

namespace big_two {

class BGTAnimation;
class BGTAutoPass;

// The round flow: the server's five round events drawn on the table, the
// local player's turn check with its automatic pass, and the Hint button.
class BGTGame : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTGame";
  static constexpr const char* kSeparator = "===========================================";
  BGTGame() : BGTComponent(kObjectName) {}

  // The seat whose play lies on top of the field.
  int SeatDominator = -1;
  // The five-card banner; shown over a five-card play.
  platform::ui::Node* CenterCombination = nullptr;
  platform::ui::Image* CenterCombinationText = nullptr;
  BGTAnimation* ScriptAnimation = nullptr;
  BGTAutoPass* ScriptAutoPass = nullptr;
  BGTHint Hint;

  void CallStart() override;
  void GotPrepare(const foundation::SocketIOEvent& e);
  void GotPreRoundStart(const foundation::SocketIOEvent& e);
  void GotRoundStart(const foundation::SocketIOEvent& e);
  void TurnAction(const foundation::SocketIOEvent& e);
  void GotRoundEnd(const foundation::SocketIOEvent& e);
  // Leaves the table `delay` seconds from now.
  void Leaving(float delay);

  // The turn check: nothing playable marks the pass and passes 3 s later.
  void CheckPlayable();
  // The Hint button: selects the turn's next candidate.
  void GetHint();
  void UpdateSScan();
  void ResetPlayableCard() { Hint.ResetPlayableCard(); }
  // Shows the banner for a play of five cards at `power` (hidden otherwise).
  void CheckFieldCombination(size_t cards, int power);
  // The banner's picture for a five-card power in the player's language;
  // empty below 300.
  static std::string CombinationPicture(int power, bool english);
  void DeleteReference() override;

 private:
  // The opening of every round handler: the log line, the controller there
  // and no warning code.
  BGTSystemSettings* Open(const foundation::SocketIOEvent& e);
  void DissolveGroupsOf(std::span<const int> played);
  platform::Step LeaveLater(float delay);

  std::weak_ptr<const void> autoPassLife_;
};

}  // namespace big_two
