// The frame a player sees at a poker table mid-hand (the screenshot test's
// road: seated by play now, the hole cards and the flop dealt, the pot
// holding the blinds and calls): the Tick and the canvas's layout and paint
// after it, frame after frame. Exits non-zero at 150 us a frame.
#include "support/FrameBench.h"

int main(int argc, char** argv) { return bench::RunTableFrames({"PokerTableMidHand", bench::PokerRoad()}, argc, argv); }
