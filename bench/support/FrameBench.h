#pragma once
// The frame a player sees at a table mid-round: reached along the
// screenshot test's road (TableRoad.h), then frame after frame on the real
// clock, the Tick and one layout and paint of the canvas after it, as the
// window runs them (the GL driver left out). A benchmark exits non-zero
// when the median paint takes 150 us or more.
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "support/TableRoad.h"

namespace platform {
class Runtime;
}

namespace bench {

struct TableFrames {
  TableFrames(std::string n, Road r) : name(std::move(n)), road(std::move(r)) {}
  std::string name;  // the benchmark's name
  Road road;
  // A message the stand-in's `turnServer` sends halfway through the frames
  // (a turn starting), as that server sends it; empty: none.
  std::string turnServer, turnEvent;
  nlohmann::json turnBody;
  // Whether a turn is running (its ring counting down) in this frame: the
  // Ticks are told apart by it. Null: no such split.
  std::function<bool(platform::Runtime&)> turnRunning;
};

int RunTableFrames(const TableFrames& table, int argc, char** argv);

}  // namespace bench
