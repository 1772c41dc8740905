/*
 * Feeds looks and presses to MenuActions::Next and compares the steps it returns, without a scene,
 * buttons or a clock. Looks are written as letters on the way in by L and turned back into letters
 * by Describe on the way out, so input and expectation share one notation. An empty list of steps
 * means that the press is refused.
 */
#include "table_common/MenuActions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace table_common {
namespace {

using Look = MenuActions::Look;
using Press = MenuActions::Press;

// "S", "T", "E" for the pending stand, new table and exit shown.
Look L(const std::string& s) {
  // Letters may come in any order, and an empty string gives a look with nothing shown. "SE" sets
  // stand and exit together, which auto-join can produce.
  return {.stand = s.find('S') != std::string::npos, .newTable = s.find('T') != std::string::npos,
          .exit = s.find('E') != std::string::npos};
}

// One line per step: the look, then what follows it in order.
std::vector<std::string> Describe(const std::vector<MenuActions::Step>& steps) {
  // Indexed by the numeric value of the callback, so the names must stay in the order of that
  // enum, and a callback added there needs its name here.
  static const char* const kNames[] = {"Stand", "NewTable", "Exit", "CancelStand", "CancelExit"};
  std::vector<std::string> out;
  for (const auto& s : steps) {
    // The first operand is made a std::string so that the plus signs join text instead of adding
    // pointers.
    std::string line = std::string(s.look.stand ? "S" : "") + (s.look.newTable ? "T" : "") + (s.look.exit ? "E" : "");
    // A bare look becomes "-", so a step that clears the look still has a first word: "-
    // CancelStand lock".
    if (line.empty()) line = "-";
    if (s.clearAutoJoin) line += " clearAutoJoin";
    if (s.callback) line += std::string(" ") + kNames[static_cast<int>(*s.callback)];
    if (s.closePanel) line += " close";
    // The words are appended in a fixed order, so expected lines must read clearAutoJoin,
    // callback, close, lock.
    if (s.lock) line += " lock";
    out.push_back(line);
  }
  return out;
}

TEST(MenuActionsTest, EachPressFromEachLook) {
  struct Case {
    const char* name;
    const char* shown;
    const char* visible;  // what is effectively shown (the panel may be closed)
    bool standAccepts;
    Press press;
    // One entry per step, in the order they are carried out; auto-join over a visible stand needs
    // two, the cancel and then the exit.
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"stand arms stand", "", "", true, Press::Stand, {"S Stand close lock"}},
      {"stand refused while standing or locked", "", "", false, Press::Stand, {}},
      {"stand refused while already armed", "S", "S", true, Press::Stand, {}},
      {"exit replaces an armed stand without cancelling it", "S", "", true, Press::Exit, {"E Exit close lock"}},
      {"new table replaces an armed exit", "E", "", true, Press::NewTable, {"T NewTable close lock"}},
      {"exit again while armed calls the game again", "E", "", true, Press::Exit, {"E Exit close lock"}},
      {"cancel stand keeps the panel open", "S", "S", true, Press::CancelStand, {"- CancelStand lock"}},
      {"cancel stand without an armed stand", "", "", true, Press::CancelStand, {}},
      {"cancel choose table leaves the auto-join flag", "T", "T", true, Press::CancelNewTable,
       {"- CancelExit lock"}},
      {"cancel exit clears the auto-join flag", "E", "E", true, Press::CancelExit,
       {"- clearAutoJoin CancelExit lock"}},
      {"cancel exit without an armed exit", "T", "T", true, Press::CancelExit, {}},
      {"auto-join with nothing armed arms the exit in look only", "", "", true, Press::AutoJoin, {"E"}},
      {"auto-join with an exit armed tells the game, look unchanged", "E", "E", true, Press::AutoJoin,
       {"E CancelExit"}},
      {"auto-join cancels a stand it sees, then arms the exit", "S", "S", true, Press::AutoJoin,
       {"- CancelStand lock", "E"}},
      {"auto-join cancels a new table it sees", "T", "T", true, Press::AutoJoin, {"- CancelExit lock", "E"}},
      {"auto-join does not see twins in a closed panel", "S", "", true, Press::AutoJoin, {"SE"}},
      {"auto-join adds the exit to an unseen new table", "T", "", true, Press::AutoJoin, {"TE"}},
      {"auto-join with a closed panel and an exit armed", "E", "", true, Press::AutoJoin, {"E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two looks differ when the panel is closed: shown "S" with visible "" lets auto-join give
    // "SE", while "S" in both gives a cancel first.
    EXPECT_EQ(Describe(MenuActions::Next(L(c.shown), L(c.visible), c.standAccepts, c.press)), c.steps);
  }
}

}  // namespace
}  // namespace table_common
