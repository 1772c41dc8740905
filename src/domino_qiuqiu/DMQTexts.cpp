#include "domino_qiuqiu/DMQTexts.h"

#include "foundation/StringShortcut.h"

namespace qiuqiu {

namespace {

using foundation::StringShortcut;

constexpr int32_t kFastTimer = 7;

bool RoundUnderWay(GameState state) { return state >= GameState::PlayerTurn; }

}  // namespace

std::string ErrorText(const std::string& code) { return StringShortcut::GetTextError(code, code, 0); }

std::string PendingExitText(GameState state) {
  return RoundUnderWay(state)
             ? StringShortcut::GetText("L_AUTO_EXIT_OVER", "You will automatically exit room when the round is over", 0)
             : StringShortcut::GetText("L_AUTO_EXIT_START", "You will automatically exit room when the round starts",
                                       0);
}

std::string PendingStandText(GameState state) {
  return RoundUnderWay(state)
             ? StringShortcut::GetText("L_AUTO_STAND_OVER", "You will automatically stand when the round is over", 0)
             : StringShortcut::GetText("L_AUTO_STAND_START", "You will automatically stand when the round starts", 0);
}

std::string SpeedText(int32_t timerSeconds) {
  return timerSeconds == kFastTimer ? StringShortcut::GetText("L_FAST", "Fast", 0)
                                    : StringShortcut::GetText("L_NORMAL", "Normal", 0);
}

}  // namespace qiuqiu
