#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

LayoutTables MakeSubLobbyTables(bool fourWays) {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(At("btnLobby", kTopLeft, 20, 12, 72, 68));
  // The balance in the balance slot, over the level badge; the code widens
  // it with the amount.
  p.push_back(At("chipHolder", kTopLeft, kBalanceSlot.x, kBalanceSlot.y, 182, 44));
  p.push_back(At("chipHolder/txtChip", kLeft, 40, 0, 82, 34));
  t.looks.push_back({"chipHolder/txtChip", 22});
  p.push_back(Centred("spriteSheet", -250, -20, 600, 560));
  // QiuQiu and Susun have a fourth way on: play now beside their own entry.
  const char* ways[] = {"btnPilihMeja", "btnCariMeja", "btnMainSekarang", "btnRequestMainSekarang"};
  const int n = fourWays ? 4 : 3;
  const float step = fourWays ? 112 : 130;
  for (int i = 0; i < n; ++i)
    p.push_back(At(ways[i], kRight, 80, step * (static_cast<float>(n - 1) / 2 - static_cast<float>(i)), 460, 100));
  return t;
}

}  // namespace

void ApplySubLobbyLayout(ui::Node& object, ui::Node& panel) {
  static const LayoutTables three = MakeSubLobbyTables(false), four = MakeSubLobbyTables(true);
  ApplyScreen(object, panel, panel.FindChild("btnRequestMainSekarang") ? four : three, "SubLobby");
}

}  // namespace lobby
