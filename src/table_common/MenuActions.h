#pragma once
#include <optional>
#include <vector>

namespace table_common {

// The side menu's armed actions as values: which pending twins are shown and
// what each press does to them. The menu component applies the steps to its
// widgets; this holds no widget.
struct MenuActions {
  // Which pending twin is shown in place of its plain button. This is the
  // whole pending state: there is no other flag.
  struct Look {
    bool stand = false;
    bool newTable = false;
    bool exit = false;
    friend bool operator==(const Look&, const Look&) = default;
  };

  enum class Press {
    Stand,           // the stand button
    NewTable,        // the new-table button, or the buy-in panel's choose-table
    Exit,            // the exit button, or leaving for the shop
    CancelStand,     // the pending-stand twin
    CancelNewTable,  // the pending-new-table twin
    CancelExit,      // the pending-exit twin
    AutoJoin,        // the menu readied for leaving to a friend's table
  };

  enum class Callback { Stand, NewTable, Exit, CancelStand, CancelExit };

  // One change of look and what follows it, in this order: the look is
  // applied, the auto-join flag cleared, the callback run, the panel closed,
  // the action lock started.
  struct Step {
    Look look;
    bool clearAutoJoin = false;
    std::optional<Callback> callback;
    bool closePanel = false;
    bool lock = false;
    friend bool operator==(const Step&, const Step&) = default;
  };

  // The steps of `press`, in order (none when the press does not apply).
  // `shown`: each twin's own shown flag. `visible`: whether each twin is
  // effectively shown (its parents too), which is what an auto-join sees.
  // `standAccepts`: the stand button takes presses (not standing, not locked).
  static std::vector<Step> Next(Look shown, Look visible, bool standAccepts, Press press);
};

}  // namespace table_common
