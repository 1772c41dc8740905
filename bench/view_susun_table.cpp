// The frame a player sees at a Domino Susun table mid-round (the screenshot
// test's road: joined from the table list, Rina's face-down tiles, tiles on
// the line, the prize pool): the Tick and the canvas's layout and paint
// after it, frame after frame. Exits non-zero at 150 us a frame.
#include "support/FrameBench.h"

int main(int argc, char** argv) { return bench::RunTableFrames({"SusunTableMidRound", bench::SusunRoad()}, argc, argv); }
