#include <string>

#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "lobby/ZarnGroupChip.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

// Four buttons side by side, each caption under its button.
LayoutTables MakeTopRightTables() {
  LayoutTables t;
  const char* buttons[][2] = {
      {"btnFriend", "txtFriend"}, {"btnShop", "txtShop"}, {"btnSetting", "txtSetting"}, {"btnLobby", "txtLobby"}};
  for (int i = 0; i < 4; ++i) {
    const std::string b = buttons[i][0];
    t.places.push_back(At(t.Path(b), kTopLeft, 4 + 74 * static_cast<float>(i), 0, 70, 64));
    const std::string_view caption = t.Path(b + "/" + buttons[i][1]);
    t.places.push_back(At(caption, kBottom, 0, -26, 74, 24));
    t.looks.push_back({caption, 14, ui::TextAlign::Center});
  }
  t.places.push_back(At("btnFriend/notifBubble", kTopRight, -8, -8, 28, 28));
  t.places.push_back(Fill("btnFriend/notifBubble/RequestedFriend"));
  t.looks.push_back({"btnFriend/notifBubble/RequestedFriend", 14, ui::TextAlign::Center});
  return t;
}

// The balance with its shop button, the level bar and rank under them,
// where the level badge draws its own.
LayoutTables MakeGroupChipTables() {
  LayoutTables t;
  const float line = kLevelLineTop - kBalanceSlot.y;
  const CornerRow rows[] = {
      {"chipHolder", kTopLeft, 0, 0, 150, 44},  {"btnShop", kTopLeft, 156, 0, 44, 44},
      {"expBar", kTopLeft, 0, line, 200, 10},   {"expText", kTopLeft, 0, line + 10, 200, 18},
  };
  AddRows(t, rows);
  t.places.push_back(Fill("chipHolder/txtChip", 6));
  t.looks.push_back({"chipHolder/txtChip", 22, ui::TextAlign::Center});
  return t;
}

}  // namespace

void ApplyTopRightLayout(ui::Node& group) {
  static const LayoutTables tables = MakeTopRightTables();
  const ui::Place corner[] = {At("", kTopRight, 1280 - kTopRightCorner.x - kTopRightCorner.width,
                                 720 - kTopRightCorner.y - kTopRightCorner.height, kTopRightCorner.width,
                                 kTopRightCorner.height)};
  ui::Apply(group, corner, "TopRightButtonGroup");
  tables.ApplyTo(group, "TopRightButtonGroup");
}

void ApplyGroupChipLayout(ui::Node& widget) {
  static const LayoutTables tables = MakeGroupChipTables();
  const ui::Place place[] = {
      At("", kTopLeft, kBalanceSlot.x, kBalanceSlot.y, kBalanceSlot.width, kBalanceSlot.height)};
  ui::Apply(widget, place, "ZarnGroupChip");
  tables.ApplyTo(widget, "ZarnGroupChip");
}

void ApplyTopLeftProfileLayout(ui::Node& profile) {
  // Right of the balance slot, which holds the sub-lobby's balance.
  const ui::Place places[] = {At("", kTopLeft, 340, 10, 200, 80), At("btnAvatar", kLeft, 0, 0, 76, 76),
                              At("btnAddChip", kLeft, 92, 0, 44, 44)};
  ui::Apply(profile, places, "TopLeftProfile");
}

void ApplyLevelUpLayout(ui::Node& badge) {
  const float x = kBalanceSlot.x, w = kBalanceSlot.width;
  // The banner in the upper middle of the canvas, from the badge's middle.
  const float bannerX = 640 - (x + w / 2), bannerY = -(200 - (kLevelLineTop + 14));
  const ui::Place places[] = {At("", kTopLeft, x, kLevelLineTop, w, 28),
                              At("currentLevelAmount", kTopLeft, 0, 0, w, 10),
                              At("textLevelAndRank", kTopLeft, 0, 10, w, 18),
                              Centred("levelUpBar", bannerX, bannerY, 600, 100)};
  ui::Apply(badge, places, "LevelUp");
  // As the chip widget's own line, which it covers on the table browser.
  const TextLook line[] = {{"textLevelAndRank", ZarnGroupChip::kLevelFontSize}};
  ApplyTextLooks(badge, line, "LevelUp");
}

}  // namespace lobby
