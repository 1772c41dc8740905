// The frame a player sees at a Big Two table mid-round (the screenshot
// test's road: seated by play now with five cards in the hand, Rina on turn
// with her play on the field): the Tick and the canvas's layout and paint
// after it, frame after frame. Exits non-zero at 150 us a frame.
#include "support/FrameBench.h"

int main(int argc, char** argv) { return bench::RunTableFrames({"BigTwoTableMidRound", bench::BigTwoRoad()}, argc, argv); }
