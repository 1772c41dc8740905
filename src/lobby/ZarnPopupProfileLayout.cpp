#include <string>

#include "foundation/GameCodes.h"
#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "lobby/ZarnPopupProfile.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

// Laid out at 1600 x 900 and shown at 0.8: the game marker stands at the
// game tab's x (TPK -628, BGT -209, DMS 172, DMQ 567) and the detail handle
// at -318, 0 and 318 under the detail tabs, both at y 0 of their anchors.
constexpr float kGameTabsY = 30, kMarkerY = -26, kSelectorY = -110;

LayoutTables MakePopupProfileTables() {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(ScaledScreen("Panel"));
  const CornerRow player[] = {
      {"Panel/btnClose", kTopLeft, 24, 20, 80, 80},     {"Panel/avatarBox", kTopLeft, 60, 150, 180, 180},
      {"Panel/genderIcon", kTopLeft, 260, 160, 48, 48}, {"Panel/txtUsername", kTopLeft, 316, 160, 600, 50},
      {"Panel/txtUserId", kTopLeft, 260, 220, 400, 40}, {"Panel/chipBox", kTopLeft, 260, 276, 300, 50},
      {"Panel/chipBox/iconChip", kLeft, 8, 0, 40, 40},  {"Panel/chipBox/txtChip", kLeft, 56, 0, 236, 44},
  };
  AddRows(t, player);
  // The square avatar inside the ring, corners and all (the ring's inside
  // edge lies 0.43 of its width from its middle).
  p.push_back(Cover("Panel/avatarBox/avatarFill", 10));
  p.push_back(Cover("Panel/avatarBox/imgAvatar", 37));
  p.push_back(Cover("Panel/avatarBox/avatarBorder"));
  t.looks.push_back({"Panel/txtUsername", 34});
  t.looks.push_back({"Panel/txtUserId", 26});
  t.looks.push_back({"Panel/chipBox/txtChip", 26});
  for (const char* game : foundation::kGameCodes)
    p.push_back(Centred(t.Path(std::string("Panel/btn") + game), ZarnPopupProfile::ArrowX(game), kGameTabsY, 280, 64));
  // The code sets the marker's and the handle's x and puts their y at 0:
  // their anchors hold their line.
  ui::Place marker = Centred("Panel/arrow", ZarnPopupProfile::ArrowX("TPK"), 0, 40, 20);
  marker.anchorMin = marker.anchorMax = {0.5f, 0.5f + kMarkerY / kScaledScreen.y};
  p.push_back(marker);
  p.push_back(Centred("Panel/selector", 0, kSelectorY, 1200, 12));
  const char* details[] = {"btnStatistic", "btnExperience", "btnAchievement"};
  for (const char* detail : details) {
    const std::string d = std::string("Panel/selector/") + detail;
    const std::string name = detail == details[0] ? "statistic" : detail == details[1] ? "experience" : "achievement";
    p.push_back(Centred(t.Path(d), ZarnPopupProfile::HandleX(name), 46, 300, 60));
    const std::string_view caption = t.Path(d + "/txtCaption");
    p.push_back(Cover(caption, 6));
    t.looks.push_back({caption, 26, ui::TextAlign::Center});
  }
  p.push_back(Centred("Panel/selector/handle", ZarnPopupProfile::HandleX("statistic"), 0, 300, 12));
  p.push_back(Centred("Panel/detailPanel", 0, -290, 1400, 300));
  for (const char* page : {"statisticObject", "experiencedObject", "tpkAchievement", "bgtAchievement",
                           "dmqAchievement", "dmsAchievement"})
    p.push_back(Cover(t.Path(std::string("Panel/detailPanel/") + page)));
  // The actions the popup offers for this player, in a row at the bottom:
  // round icons, each as wide as it is high.
  ui::Place actions = Pin("Panel/bottom_group", kBottom, 0, 24, 0, 96);
  actions.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Horizontal, .spacing = {40, 0},
                                     .cellSize = {96, 96}};
  p.push_back(actions);
  return t;
}

}  // namespace

void ApplyPopupProfileLayout(ui::Node& object) {
  static const LayoutTables tables = MakePopupProfileTables();
  ApplyFilling(object, tables, "ZarnPopupProfile");
  if (ui::Node* details = object.Find("Panel/detailPanel"))
    for (const auto& page : details->Children())
      LayOutPairs(*page, {.top = 12, .rowHeight = 46, .labelX = 80, .valueX = 700, .width = 560, .fontSize = 26});
}

}  // namespace lobby
