#pragma once
// The client as zarn-client runs it (the real services, every scene, the
// frame loop at 60 frames a second on the real clock) driven along a road
// against the stand-in servers, as the window's screenshot tests drive it:
// a benchmark reaches a table mid-round the way a player does and measures
// the frames from there.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace platform {
class Runtime;
}

namespace bench {

struct Road {
  std::string scenario;  // in tests/server/scenarios
  // The script up to the moment to measure from, which a "mark" line names
  // ("0.5 mark"); the lines are those of the screenshot test of that table.
  std::vector<std::string> lines;
};

// The roads of the screenshot tests to each table mid-round.
Road PokerRoad();
Road QiuQiuRoad();
Road SusunRoad();
Road BigTwoRoad();

class TableRoad {
 public:
  TableRoad();
  ~TableRoad();
  TableRoad(const TableRoad&) = delete;
  TableRoad& operator=(const TableRoad&) = delete;

  // Starts the stand-in servers and the client; false with the reason in
  // `error`.
  bool Start(const Road& road, std::string& error);
  // Runs frames (calling `after` after each Tick, as the window draws) until
  // the road's mark or `seconds` of real time; false when the mark was not
  // reached or a step of the road failed.
  template <class F>
  bool RunToMark(double seconds, F after) {
    while (!marked_) {
      if (!Frame() || Elapsed() > seconds) return false;
      after();
    }
    return true;
  }
  // One frame: waits for its time, runs the road's due steps and the Tick.
  // False once the road failed. TickMicros() is the Tick's own time.
  bool Frame();
  double TickMicros() const { return tickMicros_; }
  platform::Runtime& Rt() { return *rt_; }
  test::StandInServer& Server() { return *server_; }

 private:
  double Elapsed() const;

  std::optional<test::StandInServer> server_;
  test::TempDir dir_{"zarn-bench-table-"};
  std::optional<app::ScriptPlayer> script_;
  std::unique_ptr<platform::Runtime> rt_;
  bool marked_ = false;
  double tickMicros_ = 0;
  double started_ = 0, next_ = 0;
};

// The resident memory of this process, in MiB (from /proc/self/status).
double ResidentMiB();

// The median of the values (0 for none).
double Median(std::vector<double> v);

}  // namespace bench
