/*
 * Turns one press on the side menu into the ordered steps the menu has to apply, working from
 * values alone and keeping nothing between calls. An action press arms that action and drops the
 * others, a cancel press lowers one twin and leaves the rest, and an auto-join gives one to three
 * steps. A press that does not apply gives an empty list.
 */
#include "table_common/MenuActions.h"

namespace table_common {

std::vector<MenuActions::Step> MenuActions::Next(Look shown, Look visible, bool standAccepts, Press press) {
  using C = Callback;
  // Arming one action drops the other two looks without cancelling them.
  const auto arm = [](Look only, C callback) {
    return std::vector<Step>{{.look = only, .callback = callback, .closePanel = true, .lock = true}};
  };
  switch (press) {
    case Press::Stand:
      if (shown.stand || !standAccepts) return {};
      return arm({.stand = true}, C::Stand);
    case Press::NewTable:
      return arm({.newTable = true}, C::NewTable);
    case Press::Exit:
      return arm({.exit = true}, C::Exit);
    case Press::CancelStand:
      if (!shown.stand) return {};
      shown.stand = false;
      return {{.look = shown, .callback = C::CancelStand, .lock = true}};
    case Press::CancelNewTable:
      if (!shown.newTable) return {};
      shown.newTable = false;
      // Callback has no cancel for a new table alone, so the exit's cancel is run here.
      return {{.look = shown, .callback = C::CancelExit, .lock = true}};
    case Press::CancelExit:
      if (!shown.exit) return {};
      shown.exit = false;
      return {{.look = shown, .clearAutoJoin = true, .callback = C::CancelExit, .lock = true}};
    case Press::AutoJoin: {
      std::vector<Step> steps;
      // `shown` carries over from step to step: with stand and new table both shown and visible,
      // the looks are {newTable}, then {}, then {exit}.
      if (visible.stand) {
        shown.stand = false;
        steps.push_back({.look = shown, .callback = C::CancelStand, .lock = true});
      }
      if (visible.newTable) {
        shown.newTable = false;
        steps.push_back({.look = shown, .callback = C::CancelExit, .lock = true});
      }
      // An exit already armed is only told to the game; otherwise it is armed
      // in look alone, without the game's exit.
      if (visible.exit) {
        steps.push_back({.look = shown, .callback = C::CancelExit});
      } else {
        shown.exit = true;
        steps.push_back({.look = shown, .callback = std::nullopt});
      }
      return steps;
    }
  }
  return {};
}

}  // namespace table_common
