/*
 * Places the parts of the balance and level widget, using tables that are built once and applied
 * to each widget passed in.
 */
#include <string>

#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

// The balance with its shop button, the level bar and rank under them.
LayoutTables MakeGroupChipTables() {
  LayoutTables t;
  // The shop button starts at 156, 6 after the 150-wide plate, and ends at 200, which is the width
  // of the bar and the text below.
  const CornerRow rows[] = {
      {"chipHolder", kTopLeft, 0, 0, 150, 44},  {"btnShop", kTopLeft, 156, 0, 44, 44},
      {"expBar", kTopLeft, 0, 52, 200, 10},     {"expText", kTopLeft, 0, 62, 200, 18},
  };
  AddRows(t, rows);
  t.places.push_back(Cover("chipHolder/txtChip", 6));
  t.looks.push_back({"chipHolder/txtChip", 22, ui::TextAlign::Center});
  return t;
}

}  // namespace

void ApplyGroupChipLayout(ui::Node& widget) {
  // Built on the first call and then reused, since the rows do not depend on the widget.
  static const LayoutTables tables = MakeGroupChipTables();
  const ui::Place place[] = {
      Pin("", kTopLeft, kBalanceSlot.x, kBalanceSlot.y, kBalanceSlot.width, kBalanceSlot.height)};
  ui::Apply(widget, place, "ZarnGroupChip");
  tables.ApplyTo(widget, "ZarnGroupChip");
}

}  // namespace lobby
