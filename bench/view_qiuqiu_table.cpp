// The frame a player sees at a Domino QiuQiu table mid-round (the
// screenshot test's road: play now at table 21, the seats with their
// face-down tiles, the bets and the pot): the Tick and the canvas's layout
// and paint after it, frame after frame; halfway a turn starts, and the
// Ticks of the frames in which its ring counts down are told apart. Exits non-zero at
// 150 us a frame.
#include "domino_qiuqiu/DMQOnTurnTimer.h"
#include "platform/Runtime.h"
#include "support/FrameBench.h"

namespace {

bool Counting(const platform::ui::Node& n) {
  if (const auto* t = n.GetComponent<qiuqiu::DMQOnTurnTimer>(); t && t->IsStart() && !t->IsDone()) return true;
  for (const auto& c : n.Children())
    if (Counting(*c)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bench::TableFrames table{"QiuQiuTableMidRound", bench::QiuQiuRoad()};
  // Halfway, Rina's turn (seven seconds at this table) as the round's
  // server starts it.
  table.turnServer = "dmq";
  table.turnEvent = "gamestate_playerturn";
  table.turnBody = {{"currentTurnSeatID", 2}};
  table.turnRunning = [](platform::Runtime& rt) { return rt.HasCurrentScene() && Counting(rt.CurrentScene().Root()); };
  return bench::RunTableFrames(table, argc, argv);
}
